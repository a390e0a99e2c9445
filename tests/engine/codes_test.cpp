/*
 * Tests the parsing of catalogue codes and the two code converters. ParseCatalogCode is checked
 * for how it upper-cases a code and splits it at hyphens and blanks into a type, a thickness and
 * name/value fields, and for which faults refuse a code and which only leave a warning in the
 * message. The Convert fixture writes three small ini tables into a temporary root before each
 * test. TVeltoConvert maps a single code through the STD_TO_VELTO templates. TVeltoConvertEx
 * converts a batch through the CNV_TO_10STD tables and records a status, a result and a message
 * for each entry.
 */
#include "engine/catalog_code.h"
#include "engine/velto_convert.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto::Engine;

TEST(CatalogCode, ParsesFieldsAndLeavesWarnings)
{
    TCataLogCodeRec rec;
    QString message;
    // The lower-case type comes back upper-cased, and the digits right after the type letters
    // become T_Val. The five fields are KPLA6, SS400, A100, SPCC and B12X, so Params[2] is A100.
    ASSERT_TRUE(ParseCatalogCode(u"kpla6-SS400-A100-SPCC-B12X"_s, rec, tkStd, message));
    EXPECT_EQ(rec.CatalogCode, u"KPLA6-SS400-A100-SPCC-B12X"_s);
    EXPECT_EQ(rec.TypeCode, u"KPLA"_s);
    EXPECT_EQ(rec.T_Val, u"6"_s);
    ASSERT_EQ(rec.ParamCount, 5);
    EXPECT_EQ(rec.Params[2].ParamStr, u"A"_s);
    EXPECT_EQ(rec.Params[2].ParamVal, u"100"_s);
    // SPCC has no digits, so its value is a single blank rather than empty.
    EXPECT_EQ(rec.Params[3].ParamVal, u" "_s); // letters only
    // Index counts fields from 1, so the fifth field, Params[4], has index 5.
    EXPECT_EQ(rec.Params[4].Index, 5);
    EXPECT_EQ(message, u"数値が不正です"_s); // "12X" is kept, with a warning

    // With no digit after KPLA there is no thickness. The parse still succeeds, and the message
    // only warns. The fields are KPLA, SS400 and A100.
    ASSERT_TRUE(ParseCatalogCode(u"KPLA-SS400 A100"_s, rec, tkStd, message));
    EXPECT_EQ(rec.ParamCount, 3); // a blank separates fields too
    EXPECT_EQ(message, u"板厚の指定がありません"_s);
}

TEST(CatalogCode, RefusesEmptyAndOverlongFields)
{
    TCataLogCodeRec rec;
    QString message;
    // A trailing hyphen leaves an empty last field, and that refuses the whole code. Two hyphens
    // in a row are refused the same way.
    EXPECT_FALSE(ParseCatalogCode(u"KPLA6-SS400-"_s, rec, tkStd, message));
    EXPECT_EQ(message, u"パラメータが空です。カタログコードを確認してください。"_s);
    EXPECT_FALSE(ParseCatalogCode(u"KPLA6--A1"_s, rec, tkVelto, message));
    // Sixteen letters before the number make this field too long, and the code is refused with the
    // splitting message.
    EXPECT_FALSE(ParseCatalogCode(u"KPLA6-ABCDEFGHIJKLMNOP1"_s, rec, tkVelto, message));
    EXPECT_EQ(message, u"パラメータの分解に失敗"_s);
    // An empty code is refused; its message is not checked.
    EXPECT_FALSE(ParseCatalogCode(QString(), rec, tkVelto, message));
}

namespace {

// Each test gets a fresh temporary root. ZEZ_TYPE_CHECK maps the Rilo key KBX-STD to a quoted name
// with a tail and lists KPLC under T_VALUE_CHECK. STD_TO_VELTO_DATA holds the single-code
// templates, and CNV_TO_10STD_DATA holds the batch tables.
class Convert : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root.write(u"veltodb/ZEZ_TYPE_CHECK.ini"_s, u"[RILOCODE]\nKBX-STD=\"KBRACKET-BASE\",x\n"
                                                     u"[T_VALUE_CHECK]\nKPLC=1\n"_s);
        // A template is an output prefix followed by bracketed "source,target" pairs separated by
        // "|". "W;W2" writes one field to two targets, and "(A+B)*2" is a formula. KBRD has an
        // unpaired brace and KBRE a key missing from the Rilo table; both are used by the fault
        // test.
        root.write(u"veltodb/STD_TO_VELTO_DATA.ini"_s,
                   u"[DATA]\n"
                   u"KPLA=PLA[A,L|B,W;W2|(A+B)*2,P|KPLA,Q|ZZ,R]\n"
                   u"KPLC=PLC[A,L]\n"
                   u"KBRC=KB-<SS>-{KBX-STD}[A,L]\n"
                   u"KBRD=KB-{KBX-STD\n"
                   u"KBRE=KB-{KBX-NONE}\n"
                   u"KPLB_M=PLB-M[A,L]\n"
                   u"KPLN=PLN<X>\n"_s);
        // Under T_TYPE, KPLT thickness 12 becomes 9 with the added field FX, while 15 has no new
        // thickness. PARAM_DATA lists the required fields, with ";" giving alternatives.
        // JOGAI_LIST excludes KOLD, CHG_DATA replaces whole codes or gives a refusal message, and
        // AC_OPT and BC_OPT turn value ranges into extra fields.
        root.write(u"veltodb/CNV_TO_10STD_DATA.ini"_s,
                   u"[T_TYPE]\nT_TYPE_CODE=KPLT\nB=N,T\n12=FX,9\n15=FY,\n"
                   u"[DATA]\nKPLA=NPLA[A,L|B,W]\nKPLT=NPLT[A,L]\nKACX=NACX[A,A|AC,ACC]\n"
                   u"KBCX=NBCX[BC,BCC]\nKFRM=NFRM[A-B,D]\nKFRN=NFRN[A-C,D]\nKOLD=NOLD[A,A]\n"
                   u"[PARAM_DATA]\nKPLA=A,B\nKPLT=A\nKACX=A,B;BC,AC\nKBCX=BC\nKFRM=A,B\nKFRN=A\nKOLD=A\n"
                   u"KSPX=A\n"
                   u"[JOGAI_LIST]\nKOLD=1\n"
                   u"[SP_CHG]\nTYPE_CODDE=KSPX\n"
                   u"[CHG_DATA]\nCNT=2\n1=KSPX6-SS400-A10,KSPN6-SS400-A10,\n"
                   u"2=KSPX6-SS400-A20,,この型式は廃止されました\n"
                   u"[AC_OPT]\nCNT=1\n1=10～50,1～5,X1\n"
                   u"[BC_OPT]\n1=1,10\n2=11,20\n"_s);
    }
    // The catalogue root the tables are written to; every converter in these tests reads from
    // root.path().
    VeltoTest::TempRoot root;
};

} // namespace

// KPLA6-SS400-A100-B50 shows the arithmetic: A100 gives L100, B50 gives both W50 and W250, and
// (100+50)*2 = 300 gives P300. Each case uses a fresh converter, and FResultMes is printed when a
// case fails.
TEST_F(Convert, AppliesTemplates)
{
    struct Case
    {
        QString code;
        QString result;
    } cases[] = {
        // Fields by name, several targets, a formula, the type itself and an unknown name adding nothing.
        {u"KPLA6-SS400-A100-B50"_s, u"PLA-T6-L100-W50-W250-P300"_s},
        // The table asks for ".0" after a whole thickness.
        {u"KPLC6-SS400-A100"_s, u"PLC-T6.0-L100"_s},
        {u"KPLC6.5-SS400-A100"_s, u"PLC-T6.5-L100"_s},
        // Braces: the Rilo code of the key with the angle text spliced in, the key's tail kept.
        {u"KBRC3-SS400-A70"_s, u"RILO-KB-KBRACKET-SS-BASE-T3-L70-{STD}"_s},
        // A rule key with "_" matches field by field.
        {u"KPLB-M-A10"_s, u"PLB-M-T-L10"_s},
        {u"KPLN6-SS400"_s, u"PLNX"_s},
    };
    for (const Case &c : cases) {
        TVeltoConvert conv(root.path());
        conv.setStdSinaCD(c.code);
        EXPECT_TRUE(conv.Execute()) << c.code.toStdString() << " " << conv.FResultMes.toStdString();
        EXPECT_EQ(conv.FVeltoCode, c.result) << c.code.toStdString();
    }
}

// The exact message is expected. KPLB-X finds no template key and gets the out-of-scope message.
// KPLA6- fails in parsing, and the parse message comes after its own prefix line.
TEST_F(Convert, ReportsTemplateFaults)
{
    struct Case
    {
        QString code;
        QString message;
    } cases[] = {
        {u"KBRD3-SS400-A70"_s, u"{}記号が片側しかありません"_s},
        {u"KBRE3-SS400-A70"_s, u"RiloCode：KBX-NONE のデータが見つかりませんでした。"_s},
        {u"KPLB-X-A10"_s, u"置換データの取得エラー：\r\n型式変換ツールは 2009年度版カタログ掲載　板金/プレート加工品（KB□□□/KP□□□ のみ）が対象です。\r\nまた、現型式は先頭５文字以上を入力してください。"_s},
        {u"KPLA6-"_s, u"カタログコードのパースエラー：\r\nパラメータが空です。カタログコードを確認してください。"_s},
    };
    for (const Case &c : cases) {
        TVeltoConvert conv(root.path());
        conv.setStdSinaCD(c.code);
        EXPECT_FALSE(conv.Execute()) << c.code.toStdString();
        EXPECT_EQ(conv.FResultMes, c.message) << c.code.toStdString();
    }
    // An unpaired brace is refused before the Rilo code table is read: without the table the
    // message is the same.
    QFile::remove(root.file(u"veltodb/ZEZ_TYPE_CHECK.ini"_s));
    TVeltoConvert conv(root.path());
    conv.setStdSinaCD(u"KBRD3-SS400-A70"_s);
    EXPECT_FALSE(conv.Execute());
    EXPECT_EQ(conv.FResultMes, u"{}記号が片側しかありません"_s);
}

// Every code goes into one batch, and the results are checked entry by entry. KFRM shows the
// formula rule: A10-B30 gives -20, which is refused as zero or less, while A50-B30 gives D20. For
// BC, 15 lies in the second range, 11 to 20, and adds B2; 25 lies in no range.
TEST_F(Convert, ConvertsBatchesToCurrentCodes)
{
    // The common tail after the list of missing fields, which opens with a full-width parenthesis.
    const QString required = u"）\r\n現型式は発注型式を入力してください。"_s;
    struct Case
    {
        QString code;
        QString status;
        QString result;
        QString message;
    } cases[] = {
        {u"KPLA6-A100"_s, u"-1"_s, {}, u"型式変換ツールは 2009年度版カタログ掲載　板金/プレート加工品（KB□□□/KP□□□ のみ）が対象です。\r\nまた、現型式は発注型式を入力してください。"_s},
        // Fields the template does not consume move to the end.
        {u"KPLA6-SS400-A100-B50-Z3"_s, u"0"_s, u"NPLA-T6-L100-W50-SS400-Z3"_s, {}},
        {u"KPLA6-SS400-A100-C5"_s, u"-1"_s, {}, u"必須パラメータがありません（B"_s + required},
        {u"KACX6-SS400-A100-C5"_s, u"-1"_s, {}, u"必須パラメータがありません（[B;BC]，AC"_s + required},
        // Thickness types: the pairs before "T" are kept, "T" gives the new thickness.
        {u"KPLT12-SS400-A100"_s, u"0"_s, u"NPLT-T9-L100-NFX-SS400"_s, {}},
        {u"KPLT15-SS400-A100"_s, u"-1"_s, {}, u"板厚の指定がありません"_s},
        {u"KACX6-SS400-A100-B30-AC3"_s, u"0"_s, u"NACX-T6-A100-ACC3-AX1-SS400-B30"_s, {}},
        {u"KACX6-SS400-A100-B30-AC9"_s, u"-1"_s, {}, u"ACの値が範囲外です"_s},
        {u"KBCX6-SS400-BC15"_s, u"0"_s, u"NBCX-T6-BCC15-B2-SS400"_s, {}},
        {u"KBCX6-SS400-BC25"_s, u"-1"_s, {}, u"BCの値が範囲外です"_s},
        {u"KFRM6-SS400-A10-B30"_s, u"-1"_s, {}, u"標準型式に置換の計算式の結果が０以下で不正です（A-B）"_s},
        {u"KFRM6-SS400-A50-B30"_s, u"0"_s, u"NFRM-T6-D20-SS400"_s, {}},
        {u"KFRN6-SS400-A50-B30"_s, u"-1"_s, {}, u"標準型式に置換の計算式に必要なパラメータがありません（C）"_s},
        {u"KSPX6-SS400-A10"_s, u"0"_s, u"KSPN6-SS400-A10"_s, {}},
        {u"KSPX6-SS400-A20"_s, u"-1"_s, {}, u"この型式は廃止されました"_s},
        {u"KOLD6-SS400-A10"_s, u"-1"_s, {}, u"誠に申し訳ございませんが置換え型式がありません。（KOLD）\r\nあいにくプライスダウン・納期短縮には対応しておりませんが、継続供給しておりますのでそのままの型式でご注文ください。"_s},
    };
    TVeltoConvertEx conv(root.path());
    // FDispMesFlg is cleared before the batch; the messages are then checked in each entry's Msg.
    conv.FDispMesFlg = false;
    for (const Case &c : cases)
        conv.Add({QString(), QString(), c.code, QString(), QString(), QString()});
    EXPECT_FALSE(conv.ExecuteEx()); // the last entry failed
    // There is one result for each added code, in the order added, whether it succeeded or not.
    ASSERT_EQ(conv.FConvListArray.size(), std::size(cases));
    for (qsizetype i = 0; i < conv.FConvListArray.size(); ++i) {
        const TConvList &e = conv.FConvListArray[i];
        // Success has status "0" and an empty Msg; refusal has status "-1", an empty Sinacd and a
        // message.
        EXPECT_EQ(e.status, cases[i].status) << e.StdCode.toStdString() << " " << e.Msg.toStdString();
        EXPECT_EQ(e.Sinacd, cases[i].result) << e.StdCode.toStdString();
        EXPECT_EQ(e.Msg, cases[i].message) << e.StdCode.toStdString();
    }
}
