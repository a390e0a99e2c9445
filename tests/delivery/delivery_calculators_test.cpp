// The engine's calculators over the delivered tables: weights of the sample types from their
// formulas and specific gravities, the VADI conversion of the actuator mounts, and the
// conversion of old standard codes.

#include "engine/vadi_convert.h"
#include "engine/velto_convert.h"
#include "engine/weight_calc.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto::Engine;

namespace {

QString root()
{
    return VeltoTest::deliveryDir() + u'/';
}

struct WeightCase
{
    QString code;
    int grams; // worked out by hand from the formula of the type's weight class
};

class DeliveryWeights : public testing::TestWithParam<WeightCase>
{
};

TEST_P(DeliveryWeights, FollowTheTypesFormulaAndSpecificGravity)
{
    QString message;
    EXPECT_EQ(VeltoCalcWeight(GetParam().code, message, root()), GetParam().grams) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    SampleTypes, DeliveryWeights,
    testing::Values(WeightCase{u"KPLA6-SS400-A100-B50"_s, 236},          // 6*100*50*7.85/1000 = 235.5
                    WeightCase{u"KPLT12-A5052-A150-B80"_s, 386},         // 385.92
                    WeightCase{u"KPHL9-SS400-A120-B60-P80-M6"_s, 505},   // two holes of 6 taken out: 504.69
                    WeightCase{u"KLBR3.2-SPCC-A60-B40-W50"_s, 122},      // developed length 96.8: 121.58
                    WeightCase{u"KSFT20-SUS304-L150"_s, 374},            // 373.69
                    WeightCase{u"KBHD6204-SS400-A80-B60"_s, 2200},       // looked up as a bearing
                    WeightCase{u"KGRB20-SCM435-N30-M2"_s, 478},          // tip circle 64, bore area 176.71
                    WeightCase{u"KBLK20-A5052-A50-B40"_s, 108},          // 107.2
                    WeightCase{u"KSPC10-C3604-D20-L15"_s, 31},           // 30.04
                    WeightCase{u"KSPC10-POM-D20-L15"_s, 6},              // resin group of collars: 1.42
                    WeightCase{u"KBLK20-POM-A50-B40"_s, 57},             // other group: 1.41
                    WeightCase{u"VSNM6-SS400-A60-B40-X10-M4-N2-E0"_s, 114})); // standard form of a mount

struct VadiCase
{
    const char *name;
    QString vadi;
    QString status;
    QString code;  // fragment of the standard form
    bool twoForms; // a second form with the base holes
};

class DeliveryVadi : public testing::TestWithParam<VadiCase>
{
};

TEST_P(DeliveryVadi, ConvertsTheMountsToTheirStandardForm)
{
    const VadiCase &c = GetParam();
    TXConvertVadiStd conv(root());
    conv.ConverVadiToStd(c.vadi);
    EXPECT_EQ(conv.FStatus, c.status) << conv.FResultMes.toStdString();
    EXPECT_TRUE(conv.FVadiCodeRec.ConvertCode.contains(c.code)) << conv.FVadiCodeRec.ConvertCode.toStdString();
    EXPECT_EQ(conv.FVadiCodeRec.ConvertCode2.isEmpty(), !c.twoForms) << conv.FVadiCodeRec.ConvertCode2.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    SampleMounts, DeliveryVadi,
    testing::Values(
        VadiCase{"Sensor", u"VADI-VSNM-SS400-A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]"_s, u"0"_s,
                 u"VSNM6-SS400-A60-B40-@X10-M4-N2-E0"_s, false},
        // V = A - 2X and L = W / 2 hold; the motor plate is offered with the machining service
        // only in VADI form, so both forms come back.
        VadiCase{"Motor", u"VADI-VMTM-SS400-A80-W60-X10-V60-L30-[2,M2001]"_s, u"2"_s,
                 u"VMTM9-SS400-A80-B60-P60-@X10"_s, true},
        VadiCase{"MotorOutsideTheRule", u"VADI-VMTM-SS400-A80-W60-X10-V50-L30-[2,M2001]"_s, u"1"_s, QString(),
                 false},
        VadiCase{"CylinderMirror", u"VADI-VCYM-SS400-A80-W60-X12-V56-L30-{L}-[3,C1001]"_s, u"2"_s,
                 u"VCYM12-SS400-A80-B60-P56-@X12"_s, false}),
    [](const testing::TestParamInfo<VadiCase> &info) { return std::string(info.param.name); });

TEST(DeliveryConversion, OldStandardCodesBecomeRiloAndCurrentCodes)
{
    TVeltoConvert rilo(root());
    rilo.setStdSinaCD(u"KBL3-SPCC-A60-B40-W50"_s);
    ASSERT_TRUE(rilo.Execute()) << rilo.FResultMes.toStdString();
    // Rilo head and form letter, thickness with one decimal, the fields and the formula A+B.
    EXPECT_EQ(rilo.FVeltoCode.toStdString(), "RILO-KLBR-L-STD-T3.0-A60-B40-W50-S100-{STD}");

    struct Case
    {
        QString old, status, result; // result: the new code, or a fragment of the message
    };
    const Case cases[] = {
        {u"KPA6-SS400-A100-B50"_s, u"0"_s, u"KPLA6-SS400-A100-B50"_s},                  // listed change
        {u"KPA6-SS400-A200-B200"_s, u"-1"_s, u"特注品としてお問合せください"_s},          // change refused
        {u"KPA9-SUS304-A100-B50"_s, u"-1"_s, u"置換え型式がありません"_s},               // excluded
        {u"KPD6-SS400-HA40-B50"_s, u"0"_s, u"-A80-B50"_s},                              // formula HA*2
        {u"KBL3-SPCC-A60-B40-W50-AC3"_s, u"0"_s, u"-ACC3-A1"_s},                        // AC option range
        {u"KBL3-SPCC-A60-B40-W50-BC5"_s, u"0"_s, u"-BCC5-B2"_s},                        // BC option range
        {u"KPH9-SS400-A120-B60-P80"_s, u"-1"_s, u"必須パラメータがありません（M）"_s},    // required field
        {u"KPS6-SS400-A10-B50-C5"_s, u"-1"_s, u"０以下"_s},                             // formula result 0
    };
    for (const Case &c : cases) {
        TVeltoConvertEx conv(root());
        conv.FDispMesFlg = false;
        conv.Add({u"-1"_s, u"1"_s, c.old, {}, {}, {}});
        conv.ExecuteEx();
        const TConvList &e = conv.FConvListArray.first();
        EXPECT_EQ(e.status, c.status) << c.old.toStdString() << ": " << e.Msg.toStdString();
        EXPECT_TRUE((c.status == u"0" ? e.Sinacd : e.Msg).contains(c.result))
            << c.old.toStdString() << " gave " << e.Sinacd.toStdString() << " / " << e.Msg.toStdString();
    }
}

} // namespace
