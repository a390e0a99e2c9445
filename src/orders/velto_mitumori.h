#pragma once

#include "app/fixed_text.h"

#include <QByteArray>
#include <QDateTime>

#include <array>
#include <cstdint>

namespace Velto {

// What the quotation request form is opened for: a new request, a change of conditions, the
// maker's answer, the customer's reply.
enum class TERMode { emNew, emChg, emAns, emRoy };

// One special-order quotation request as the quotation list, the request form, the parts-list
// window and the quotation report hand it to each other. Text fields keep their documented widths
// (characters including the terminator); the server columns they come from are named beside them.
struct TVeltoMitumori
{
    char16_t Kind = u'1';        // '1' for a request
    std::uint16_t Ver = 0;       // VER
    std::uint16_t QR_Ver = 0;    // report version
    std::uint16_t Velto_Ver = 0; // VELTO_VER
    char16_t isFuka = u'0';      // MUKOU: '0' answered, '1' cannot be manufactured
    FixedText::WideChars<10> UKE_NO{};
    FixedText::WideChars<11> ERKanri_Key{};
    FixedText::WideChars<9> QueNo{};
    char16_t Status = u'0'; // STATUS
    FixedText::WideChars<5> SiireCD{};
    FixedText::WideChars<75> SinaCD{};
    FixedText::WideChars<256> CatalogCode{};
    FixedText::WideChars<81> SinaNM{};
    FixedText::WideChars<81> UserSinaNM{};
    FixedText::WideChars<75> UserSinaCD{};
    FixedText::WideChars<17> Seq{};
    char16_t OnORFAX = u'0'; // FAXFLG: '0' on line, '1' by FAX
    QDateTime Irai_day;
    QDateTime Ans_day;
    bool isAnsDay = false; // TIMELIMIT = "1"
    QDateTime ReqAns_Day;
    bool isNouki = false; // IS_NOUKI = "1"
    QDateTime Nouki;
    char16_t Baitai_KBN = u'\0';
    char16_t SERVICEID = u'\0';
    std::int32_t DefRangeCnt = 1; // DEF_RANGE_CNT
    FixedText::WideChars<20> KOUSINTIME{};
    // Quantity ranges 1..5 (R1_MIN … R5_MAX), sale and purchase unit prices, working days to
    // shipment, fixed shipping and limit dates, remarks.
    std::array<std::int32_t, 5> Min{};
    std::array<std::int32_t, 5> Max{};
    std::array<std::int32_t, 5> Tanka{};
    std::array<std::int32_t, 5> SiTanka{};
    std::array<std::uint16_t, 5> Nouki_{}; // Nouki1 … Nouki5 (R1_NOKI …)
    std::array<FixedText::WideChars<9>, 5> Shukka{};
    std::array<FixedText::WideChars<9>, 5> LimitDay{};
    std::array<FixedText::WideChars<81>, 5> Bikou{};
    FixedText::WideChars<256> MSM_MEMO{};
    FixedText::WideChars<501> Tokki{}; // BIKOU
    FixedText::WideChars<501> ANS_MEMO{};
    FixedText::WideChars<101> USER_MEMO{};
    char16_t DrawKind = u'\0';
    FixedText::WideChars<256> DRAWNM{};
    bool USER_PDF = false; // USER_PDF = "1"
    std::int32_t DataSize = 0;
    QByteArray DrawData;
};

} // namespace Velto
