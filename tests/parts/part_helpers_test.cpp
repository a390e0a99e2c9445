#include "parts/part_helpers.h"

#include "engine/weight_calc.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

std::unique_ptr<TZadoPartsFixed> emptyPart()
{
    auto part = std::make_unique<TZadoPartsFixed>();
    std::memset(part.get(), 0, sizeof(TZadoPartsFixed));
    return part;
}

} // namespace

TEST(PartHelpers, TitleBlockRoundTrip)
{
    auto part = emptyPart();
    using FixedText::setText;
    using FixedText::text;
    setText(part->UserSinaNm, u"客先品名"_s);
    setText(part->UserSinacd, u"UC-1"_s);
    setText(part->Shamei, u"株式会社テスト"_s);
    setText(part->Seizu, u"山田"_s);
    setText(part->Sekkei, u"佐藤"_s);
    setText(part->Kenzu, u"鈴木"_s);
    part->Suryo = 12;
    setText(part->Buban, u"B7"_s);
    setText(part->ZuBikou, u"備考"_s);
    const QString joined = TitleBlockToText(*part);
    EXPECT_EQ(joined, u"客先品名\x01UC-1\x01株式会社テスト\x01山田\x01佐藤\x01鈴木\x01" u"12\x01" u"B7\x01備考"_s);

    auto back = emptyPart();
    TextToTitleBlock(joined, *back);
    EXPECT_EQ(TitleBlockToText(*back), joined);

    TextToTitleBlock(u"a\x01" u"b\x01" u"c\x01" u"d\x01" u"e\x01" u"f\x01" u"x12\x01" u"g"_s, *back);
    EXPECT_EQ(back->Suryo, 0);
    EXPECT_EQ(text(back->Buban), u"g"_s);
    EXPECT_EQ(text(back->ZuBikou), QString()); // missing at the end: empty
}

TEST(PartHelpers, PartToPrintData)
{
    using FixedText::setText;
    const QString longCode = u"KPLA6-SS400-A100-B50-"_s + QString(54, u'Z');
    ASSERT_EQ(longCode.size(), 75);
    const struct
    {
        const char16_t *shortCode;
        QString code;
        char16_t kind;
        const char16_t *sinacd;
        QString ketaOver;
    } cases[] = {
        {u"S123", u"KPLA6-SS400-A100-B50"_s, u'1', u"S123", QString()},
        {u"", u"KPLA6-SS400-A100-B50"_s, u'1', u"KPLA6-SS400-A100-B50", u"KPLA6-SS400-A100-B50"_s},
        {u"", longCode, u'1', nullptr, KetaOverNotice()},
        {u"", longCode, u'2', nullptr, QString()},
    };
    for (const auto &c : cases) {
        auto part = emptyPart();
        setText(part->RiloTanCode, QString::fromUtf16(c.shortCode));
        setText(part->SinaCD, c.code);
        setText(part->CatalogCD, u"KPLA6-SS400-A100-B50"_s);
        part->Kind = c.kind;
        part->Suryo = 4;
        TUserPrintData data = EmptyPrintData();
        PartToPrintData(*part, data, 1520);
        EXPECT_EQ(shortText(data.Sinacd), c.sinacd ? QString::fromUtf16(c.sinacd) : c.code) << c.code.toStdString();
        EXPECT_EQ(shortText(data.KetaOver), c.ketaOver) << c.code.toStdString();
        EXPECT_EQ(shortText(data.Ver), u"1.52"_s);
        EXPECT_EQ(shortText(data.Suryo), u"4"_s);
    }

    // Weight: the part's, else the catalogue code's.
    auto part = emptyPart();
    setText(part->CatalogCD, u"KSFT20-SUS304-L150"_s);
    TUserPrintData data = EmptyPrintData();
    PartToPrintData(*part, data, 1525);
    QString why;
    EXPECT_EQ(shortText(data.Weight), QString::number(Engine::VeltoCalcWeight(u"KSFT20-SUS304-L150"_s, why)));
    EXPECT_NE(shortText(data.Weight), u"0"_s);
    EXPECT_EQ(shortText(data.Ver), u"1.525"_s);
    part->Weight = 77;
    PartToPrintData(*part, data, 1500);
    EXPECT_EQ(shortText(data.Weight), u"77"_s);
    EXPECT_EQ(shortText(data.Ver), u"1.50"_s);
}

TEST(PartHelpers, WeightAndOptionPosition)
{
    QString message;
    EXPECT_GT(CalcWeightOfCode(u"KPLA6-SS400-A100-B50"_s, message), 0);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(CalcWeightOfCode(u"KZZZ1-SS400"_s, message), 0);
    EXPECT_FALSE(message.isEmpty());

    const struct
    {
        const char16_t *code;
        int pos;
    } cases[] = {
        {u"KPLA6-SS400-A100-B50", 0},
        {u"KPLA6-SS400-A100-B50-TP2", 21},
        {u"KPLA6-SS400-A100-B50-NC1-CB4", 21}, // the first of several
        {u"KPLA6-SS400-CB4-A100", 12},
        {u"TPX-SS400", 0}, // an option key must follow "-"
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindTrevoOptionPos(QString::fromUtf16(c.code), VeltoTest::deliveryDir()), c.pos)
            << QString::fromUtf16(c.code).toStdString();
}
