#include "engine/vadi_convert.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto::Engine;

namespace {

// Rules: judgement digit, standard Rilo code, judgement string, base holes, fixed, semi-fixed,
// follow-ups, other required, same values, then "$[towards standard]$[towards VADI]".
const char16_t kRules[] = uR"([SENSOR]
VSNM=1,KSNB,H,,A|B,,E=0|F=1,,,$[A,A|B,B|A+B,L]$[A,A|B,B]
VSNM-R=0,KSNR,P,P0|Q0,,,,,,$[A,A|A+P,L]$[A,A]
VSNP=2,KSNP,,,,,,,,$[N,N]$[N,N]
VSNQ=0,KSNQ,,,,,,,,$[A+Z,L]$[A,A]
VSNX=0,KSNX,,,,,,,,$[B-A,L]$[A,A]
[MOTOR]
VMTM=3,KMTB,,,,,,,,$[A,A|V,V]$[A,A]
VMTZ=6,KMTZ,,,,,,,,$[A,A]$[A,A]
[CYLINDER]
VCYM=5,KCYB,,,,,,,,$[A,A]$[A,A]
)";

class Vadi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root.write(u"veltodb/XCONV_VADI_STD_DATA.ini"_s, QString::fromUtf16(kRules));
        root.write(u"veltodb/ZEZ_TYPE_CHECK.ini"_s, u"[TREVO]\nKSNR=2\n"_s);
    }
    VeltoTest::TempRoot root;
};

} // namespace

TEST_F(Vadi, ConvertsToStandardCodes)
{
    struct Case
    {
        QString code;
        QString status;
        QString result;
        QString second;
    } cases[] = {
        // Items by name and by formula; fixed parameters marked; follow-ups appended.
        {u"VADI-VSNM-SS400-A100-B50-[1,12]"_s, u"0"_s,
         u"VADI-KSNB-SS400-@A100-@B50-L150-(E,0)-(F,1)-[1,12]"_s, {}},
        // Fixed and follow-up parameters of the source take part; the follow-up group is dropped.
        {u"VADI-VSNM-SS400-@A100-B50-(E,0)-[1,12]"_s, u"0"_s,
         u"VADI-KSNB-SS400-@A100-@B50-L150-(E,0)-(F,1)-[1,12]"_s, {}},
        // Judgement "1" for sensors: a parameter E other than 0 means no rule applies.
        {u"VADI-VSNM-SS400-A100-B50-E5-[1,12]"_s, u"1"_s, {}, {}},
        {u"VADI-VSNM-SS400-A100-B50-E0-[1,12]"_s, u"0"_s,
         u"VADI-KSNB-SS400-@A100-@B50-L150-(E,0)-(F,1)-[1,12]"_s, {}},
        // Mirror rule: a base-hole operand counts as 0, the base-hole form is the second code, and
        // the Rilo code marked "2" answers both.
        {u"VADI-VSNM-SS400-A100-[1,3]-{R}"_s, u"2"_s, u"VADI-KSNR-SS400-A100-L100-[1,3]"_s,
         u"VADI-KSNR-SS400-A100-L100-P0-Q0-[1,3]"_s},
        // Sensor "2": N and NA equal.
        {u"VADI-VSNP-SS400-N4-NA4-[1,1]"_s, u"0"_s, u"VADI-KSNP-SS400-N4-[1,1]"_s, {}},
        {u"VADI-VSNP-SS400-N4-NA5-[1,1]"_s, u"1"_s, {}, {}},
        // Motor "3": V = A - 2X and L = W / 2, both needed.
        {u"VADI-VMTM-A5052-A100-X10-V80-W60-L30-[2,5]"_s, u"0"_s, u"VADI-KMTB-A5052-A100-V80-[2,5]"_s, {}},
        {u"VADI-VMTM-A5052-A100-X10-V80-W60-L31-[2,5]"_s, u"1"_s, {}, {}},
        {u"VADI-VMTM-A5052-A100-X10-V81-W60-L30-[2,5]"_s, u"1"_s, {}, {}},
        // Motor "6": no Z before the first E, E 0 or absent, L >= X.
        {u"VADI-VMTZ-A5052-A1-E0-Z1-L5-X5-[2,5]"_s, u"0"_s, u"VADI-KMTZ-A5052-A1-[2,5]"_s, {}},
        {u"VADI-VMTZ-A5052-A1-Z1-E0-L5-X5-[2,5]"_s, u"1"_s, {}, {}},
        // Cylinder "5": L >= X, any cylinder kind.
        {u"VADI-VCYM-SS400-A1-L5-X6-[4,2]"_s, u"1"_s, {}, {}},
        {u"VADI-VCYM-SS400-A1-L6-X6-[5,2]"_s, u"0"_s, u"VADI-KCYB-SS400-A1-[5,2]"_s, {}},
        // A kind outside 1 to 5 has no rule.
        {u"VADI-VCYM-SS400-A1-L6-X6-[7,2]"_s, u"1"_s, {}, {}},
    };
    for (const Case &c : cases) {
        TXConvertVadiStd conv(root.path());
        conv.ConverVadiToStd(c.code);
        EXPECT_EQ(conv.FStatus, c.status) << c.code.toStdString() << " " << conv.FResultMes.toStdString();
        if (c.status == u"0"_s || c.status == u"2"_s) {
            EXPECT_EQ(conv.FVadiCodeRec.ConvertCode, c.result) << c.code.toStdString();
            EXPECT_EQ(conv.FVadiCodeRec.ConvertCode2, c.second) << c.code.toStdString();
        }
    }
}

TEST_F(Vadi, RefusesBrokenCodesWithMessages)
{
    struct Case
    {
        QString code;
        QString message;
    } cases[] = {
        {QString(), u"VADIコードが空です"_s},
        {u"KPLA6-SS400-A1"_s, u"VADI-で始まるコードが必要です"_s},
        {u"VADI-VSNM-SS400-A100-B50"_s, u"設計対象商品情報が欠落しています"_s},
        {u"VADI-VSNM-SS400-A100--B5-[1,12]"_s, u"パラメータが空です。カタログコードを確認してください。"_s},
        {u"VADI-VSNQ-SS400-A100-[1,1]"_s, u"置換の計算式に必要なパラメータがありません（Z）"_s},
        {u"VADI-VSNX-SS400-A100-B50-[1,1]"_s, u"置換の計算式の結果がマイナスで不正です（B-A）"_s},
    };
    for (const Case &c : cases) {
        TXConvertVadiStd conv(root.path());
        EXPECT_FALSE(conv.ConverVadiToStd(c.code)) << c.code.toStdString();
        EXPECT_EQ(conv.FStatus, u"-1"_s) << c.code.toStdString();
        EXPECT_EQ(conv.FResultMes, c.message) << c.code.toStdString();
    }
}

TEST_F(Vadi, ConvertsStandardCodesBack)
{
    struct Case
    {
        QString std;
        QString vadi;
        QString status;
        QString result;
    } cases[] = {
        {u"KSNB-SS400-A120-B60"_s, u"VADI-VSNM-SS400-A100-B50-[1,12]"_s, u"0"_s,
         u"VADI-VSNM-SS400-@A120-@B60-[1,12]"_s},
        // A standard code given in VADI form is cleaned first.
        {u"VADI-KSNB-SS400-@A120-B60-(E,0)-[1,12]"_s, u"VADI-VSNM-SS400-A100-B50-[1,12]"_s, u"0"_s,
         u"VADI-VSNM-SS400-@A120-@B60-[1,12]"_s},
        // The mirror code, marked parameters without a new value and follow-ups are carried over.
        {u"KSNR-SUS304-A120"_s, u"VADI-VSNM-SS400-A100-$K5-(E,0)-[1,3]-{R}"_s, u"0"_s,
         u"VADI-VSNM-SUS304-A120-$K5-(E,0)-[1,3]-{R}"_s},
        {u"KSNB-SS400-A120"_s, u"VADI-VSNM-SS400-A100-E3-[1,12]"_s, u"1"_s, {}},
        {QString(), u"VADI-VSNM-SS400-A100-[1,12]"_s, u"-1"_s, {}},
        {u"KSNB-SS400-A120"_s, u"KSNB-SS400"_s, u"-1"_s, {}},
    };
    for (const Case &c : cases) {
        TXConvertVadiStd conv(root.path());
        conv.ConverStdToVadi(c.std, c.vadi);
        EXPECT_EQ(conv.FStatus, c.status) << c.std.toStdString() << " " << conv.FResultMes.toStdString();
        if (c.status == u"0"_s) {
            EXPECT_EQ(conv.FVadiCodeRec.ConvertCode, c.result) << c.std.toStdString();
        }
    }
}
