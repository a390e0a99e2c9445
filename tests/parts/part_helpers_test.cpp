/*
 * Checks the part-record helpers through their results. It covers joining and splitting the title
 * block with a \x01 separator, filling print data from a part (short code or full code, the
 * over-length notice, version text and the weight fallback), and weights and option-key positions
 * read from an order code. It also covers copying material data from a catalogue table and turning
 * a code into a file stem. Each test starts from a record made by emptyPart and fills fields
 * through FixedText::setText.
 */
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
    // memset clears every byte whatever the constructor set, so each fixed text field reads as
    // empty and each number as zero. The empty-string and zero expectations below rely on this.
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
    // The nine fields are joined in this order with \x01 between them, and the quantity is written
    // in decimal: 12 becomes "12".
    const QString joined = TitleBlockToText(*part);
    EXPECT_EQ(joined, u"客先品名\x01UC-1\x01株式会社テスト\x01山田\x01佐藤\x01鈴木\x01" u"12\x01" u"B7\x01備考"_s);

    auto back = emptyPart();
    TextToTitleBlock(joined, *back);
    EXPECT_EQ(TitleBlockToText(*back), joined);

    // Only eight fields are given here. "x12" does not parse as a number, so Suryo becomes 0. "g"
    // lands in Buban, and the ninth field is cleared rather than keeping its earlier value.
    TextToTitleBlock(u"a\x01" u"b\x01" u"c\x01" u"d\x01" u"e\x01" u"f\x01" u"x12\x01" u"g"_s, *back);
    EXPECT_EQ(back->Suryo, 0);
    EXPECT_EQ(text(back->Buban), u"g"_s);
    EXPECT_EQ(text(back->ZuBikou), QString()); // missing at the end: empty
}

TEST(PartHelpers, PartToPrintData)
{
    using FixedText::setText;
    // The prefix has 21 characters and 54 more are added, so the code is 75 characters long.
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
    // With a short code, Sinacd shows the short code. Without one, it shows the full code, and the
    // 20-character code is also repeated in KetaOver. The 75-character code gets KetaOverNotice()
    // for kind '1' and no notice for kind '2'.
    for (const auto &c : cases) {
        auto part = emptyPart();
        setText(part->RiloTanCode, QString::fromUtf16(c.shortCode));
        setText(part->SinaCD, c.code);
        setText(part->CatalogCD, u"KPLA6-SS400-A100-B50"_s);
        part->Kind = c.kind;
        part->Suryo = 4;
        TUserPrintData data = EmptyPrintData();
        PartToPrintData(*part, data, 1520);
        // A null sinacd in a case means the expected value is the code itself.
        EXPECT_EQ(shortText(data.Sinacd), c.sinacd ? QString::fromUtf16(c.sinacd) : c.code) << c.code.toStdString();
        EXPECT_EQ(shortText(data.KetaOver), c.ketaOver) << c.code.toStdString();
        // The version number is shown divided by 1000 with at least two decimals: 1520 gives
        // "1.52", 1525 gives "1.525" and 1500 gives "1.50".
        EXPECT_EQ(shortText(data.Ver), u"1.52"_s);
        EXPECT_EQ(shortText(data.Suryo), u"4"_s);
    }

    // Weight: the part's, else the catalogue code's.
    auto part = emptyPart();
    setText(part->CatalogCD, u"KSFT20-SUS304-L150"_s);
    TUserPrintData data = EmptyPrintData();
    // The part's weight is still zero, so the printed weight is computed from the catalogue code.
    PartToPrintData(*part, data, 1525);
    QString why;
    EXPECT_EQ(shortText(data.Weight), QString::number(Engine::VeltoCalcWeight(u"KSFT20-SUS304-L150"_s, why)));
    EXPECT_NE(shortText(data.Weight), u"0"_s);
    EXPECT_EQ(shortText(data.Ver), u"1.525"_s);
    // A nonzero weight stored in the part takes precedence over the computed one.
    part->Weight = 77;
    PartToPrintData(*part, data, 1500);
    EXPECT_EQ(shortText(data.Weight), u"77"_s);
    EXPECT_EQ(shortText(data.Ver), u"1.50"_s);
}

TEST(PartHelpers, WeightAndOptionPosition)
{
    QString message;
    // A code the engine knows gives a positive weight and no message. An unknown series gives 0
    // and fills the message.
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
    // The result is the index of the option key's first character. For "KPLA6-SS400-CB4-A100" that
    // is 12, the 'C' after the hyphen at index 11. 0 means no key was found.
    for (const auto &c : cases)
        EXPECT_EQ(FindTrevoOptionPos(QString::fromUtf16(c.code), VeltoTest::deliveryDir()), c.pos)
            << QString::fromUtf16(c.code).toStdString();
}

// Material and treatments from the catalogue's material table, by the order code's series and
// material (a VADI code's type and material), into the record and from there the print data.
TEST(PartHelpers, MaterialFromTheCatalogueIntoThePrintData)
{
    using FixedText::setText;
    using FixedText::text;
    VeltoTest::TempRoot root;
    // In each row the value list gives the material name first and the treatments second and
    // third, with the material code last. The key is series-material, or type-material for a VADI
    // code.
    root.write(u"veltodb/TB_NAME_MATERIAL_M.ini"_s,
               u"[DATA]\r\nKSFT20-SCM435=クロムモリブデン鋼,黒染め,調質,表面処理,熱処理,鉄,,C,SCM435\r\n"
               u"VSNM-A5052=アルミニウム合金,白アルマイト,無し,表面処理,熱処理,アルミ,,B,A5052\r\n"_s);
    const struct
    {
        QString code, mate, face, netu;
    } cases[] = {
        {u"KSFT20-SCM435-L150"_s, u"SCM435"_s, u"黒染め"_s, u"調質"_s},
        {u"VADI-VSNM-A5052-A60-[1,S1001]"_s, u"A5052"_s, u"白アルマイト"_s, u"無し"_s},
        {u"KSFT20-POM-L150"_s, u"kept"_s, u"kept"_s, u"kept"_s}, // no row: left as it was
        {u"KSFT20"_s, u"kept"_s, u"kept"_s, u"kept"_s},
    };
    // Mate takes the last field of the row, Face the second and Netu the third. A code with no
    // matching row, or with no material part, leaves all three as they were.
    for (const auto &c : cases) {
        auto part = emptyPart();
        setText(part->SinaCD, c.code);
        setText(part->Mate, u"kept"_s);
        setText(part->Face, u"kept"_s);
        setText(part->Netu, u"kept"_s);
        FillMaterial(*part, root.path());
        EXPECT_EQ(text(part->Mate), c.mate) << c.code.toStdString();
        EXPECT_EQ(text(part->Face), c.face) << c.code.toStdString();
        EXPECT_EQ(text(part->Netu), c.netu) << c.code.toStdString();
        TUserPrintData data = EmptyPrintData();
        // Given the same root, the print data copies the record's Mate, Face and Netu into
        // Zaisitu, Menshori and Netushori.
        PartToPrintData(*part, data, 1520, root.path());
        EXPECT_EQ(shortText(data.Zaisitu), c.mate);
        EXPECT_EQ(shortText(data.Menshori), c.face);
        EXPECT_EQ(shortText(data.Netushori), c.netu);
    }
}

TEST(PartHelpers, FileStemOfCode)
{
    // Path separators, reserved characters, CR and LF each become '_', as does a leading dot.
    // Inner dots are kept, so "../../etc/x" becomes "_._.._etc_x". An empty code gives "_".
    const std::pair<QString, QString> cases[] = {
        {u"V1-260201"_s, u"V1-260201"_s},
        {u"../../etc/x"_s, u"_._.._etc_x"_s},
        {u"A:B*C?D\"E<F>G|H\\I"_s, u"A_B_C_D_E_F_G_H_I"_s},
        {u"KPLA\r\n6"_s, u"KPLA__6"_s},
        {u".hidden"_s, u"_hidden"_s},
        {QString(), u"_"_s},
    };
    for (const auto &[code, stem] : cases)
        EXPECT_EQ(FileStemOfCode(code), stem) << code.toStdString();
}
