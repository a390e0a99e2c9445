#include "engine/weight_calc.h"
#include "engine/weight_formula.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto::Engine;

namespace {

// A small weight table: a plate formula over the code's fields, a class that evaluates to a
// chosen number (class 9 = #3 exactly), a gear class and a bearing.
const char16_t kCalcData[] = uR"([TYPES]
KPLA=101
KFIX=9
KGRB=103
KBHD=201,1
KTWO=102
KBIG=101
[MATE]
SS400=7.85
A5052=2.68
[MATE_DUP]
POM=1.41,1.42
[MATE_DUP_GP]
KPLA-POM=1
[BEARING]
B6204=110.3
B6205=abc
[CALC_FORM]
101=#1*#3*#4*WK/1000
9=#3
102=WK+WK
103=#3*#3*g
)";

class Weight : public ::testing::Test
{
protected:
    void SetUp() override { root.write(u"veltodb/VELTO_CALC_DATA.ini"_s, QString::fromUtf16(kCalcData)); }
    VeltoTest::TempRoot root;
};

} // namespace

TEST_F(Weight, ComputesAndRoundsAsTheCatalogueDoes)
{
    struct Case
    {
        QString code;
        int weight;
    } cases[] = {
        {u"KPLA6-SS400-A100-B50"_s, 236},  // 6*100*50*7.85/1000 = 235.5 -> 236
        {u"KFIX-SS400-C12.2"_s, 13},       // rounded up
        {u"KFIX-SS400-C12"_s, 12},         // an even whole result stays
        {u"KFIX-SS400-C13"_s, 14},         // an odd whole result goes up
        {u"KPLA6-POM-A100-B50"_s, 43},     // group RE takes the first gravity: 42.3 -> 43
        {u"KPLA6-A5052-A100-B50"_s, 81},   // 80.4 -> 81
        {u"KBHD-SS400-B6204"_s, 111},      // bearing: looked up, 110.3 -> 111
        {u"KGRB20-SS400-N4"_s, 200},       // gear default 12.5: 4*4*12.5 = 200
    };
    for (const Case &c : cases) {
        TVeltoWtCalc calc(root.path());
        EXPECT_EQ(calc.Execute(c.code), c.weight) << c.code.toStdString() << " " << calc.FResultMes.toStdString();
    }
}

TEST_F(Weight, FailsWithTheCatalogueMessages)
{
    struct Case
    {
        QString code;
        QString message;
    } cases[] = {
        {u"KPLA6-SS400"_s, u"比重取得エラー：パラメータの数不足しています：2"_s},
        {u"KXXX-SS400-A1"_s, u"重量係数取得エラー：Riloコードの重量区分データがありません"_s},
        {u"KPLA6-SUS999-A1-B1"_s, u"比重取得エラー：比重のデータがありません：SUS999"_s},
        {u"KBHD-SS400-B6205"_s, u"重量計算エラー：ベアリング重量が不正です：abc"_s},
        {u"KFIX-SS400-C99999.7"_s, u"重量計算エラー：計算結果が不正です：100000"_s},
        {u"KPLA6-SS400-A0-B1"_s, u"重量計算エラー：計算結果が不正です：0"_s},
        {u"KPLA-"_s, u"カタログコードのパースエラー：パラメータが空です。カタログコードを確認してください。"_s},
    };
    for (const Case &c : cases) {
        QString message;
        EXPECT_EQ(VeltoCalcWeight(c.code, message, root.path()), 0) << c.code.toStdString();
        EXPECT_EQ(message, c.message) << c.code.toStdString();
    }
    QString message;
    EXPECT_EQ(VeltoCalcWeight(QString(), message, root.path()), 0);
    EXPECT_TRUE(message.isEmpty());
}

TEST_F(Weight, SubstitutesPlaceholdersInTheirOrder)
{
    // Only the first "WK" is replaced: the second reaches the evaluator and fails there.
    TVeltoWtCalc two(root.path());
    EXPECT_EQ(two.Execute(u"KTWO-SS400-A1"_s), 0);
    EXPECT_EQ(two.FSiki, u"7.85+WK"_s);
    EXPECT_EQ(two.FResultMes, u"重量計算エラー：計算式実行でエラー：7.85+WK"_s);

    // "#12" takes field 12, not field 1 followed by "2".
    root.write(u"veltodb/VELTO_CALC_DATA.ini"_s,
               u"[TYPES]\nKX=5\n[MATE]\nSS400=1\n[CALC_FORM]\n5=#12+#1\n"_s);
    TVeltoWtCalc calc(root.path());
    EXPECT_EQ(calc.Execute(u"KX3-SS400-A1-A1-A1-A1-A1-A1-A1-A1-A1-Z40"_s), 44);
    EXPECT_EQ(calc.FSiki, u"40+3"_s);
}

TEST(WeightFormula, EvaluatesArithmeticAndBindsNames)
{
    EXPECT_DOUBLE_EQ(*Velto::Velto_WeightCalc(u"(1.5+2.5)*3/4-1"_s), 2.0);
    EXPECT_DOUBLE_EQ(*Velto::Velto_WeightCalc(u"A-2*X"_s, {{u"A"_s, 100}, {u"X"_s, 10}}), 80.0);
    QString error;
    EXPECT_FALSE(Velto::Velto_WeightCalc(u"1/0"_s, {}, &error));
    EXPECT_FALSE(Velto::Velto_WeightCalc(u"UNKNOWN*2"_s, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Velto::Velto_WeightCalc(u"2*(3"_s));
    EXPECT_EQ(Velto::formatShortestNumber(80.0), u"80"_s);
    EXPECT_EQ(Velto::formatShortestNumber(12.5), u"12.5"_s);
    EXPECT_EQ(Velto::formatShortestNumber(1000000.0), u"1000000"_s);
}
