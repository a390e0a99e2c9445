// The request engine started on the delivered catalogue answers the configurator's questions
// about the sample types with real rows.

#include "engine_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One request sent to the engine and the fragments its answer must contain; the cases below cover
// the catalogue, material, hole, mounting-pattern and target requests of the sample types.
struct RequestCase
{
    // Used as is for the test's name by the generator at the end of the suite, so each case needs
    // a distinct name made only of letters, digits and underscores.
    const char *name;
    // The request's function name, passed to request() as written; the cases use both upper-case
    // and lower-case names and each must be answered.
    QString fname;
    // The request's inner elements as XML text, sent along with the function name.
    QString elements;
    QStringList expected; // fragments of the answer, in order
};

// No setup of its own: each case builds its own engine rig on the delivered catalogue.
class DeliveryRequests : public testing::TestWithParam<RequestCase>
{
};

TEST_P(DeliveryRequests, AnswerWithRealRows)
{
    const RequestCase &c = GetParam();
    // The delivered catalogue directory with a trailing '/', the same form the models test passes
    // as its root.
    EngineRig rig(VeltoTest::deliveryDir() + u'/');
    const QString a = rig.ask(request(c.fname, c.elements));
    // An empty answer stops the case here and prints the rig's log lines, since every fragment
    // check below would fail without telling why.
    ASSERT_FALSE(a.isEmpty()) << rig.logLines.join(u'\n').toStdString();
    // Where the next fragment is searched from; moving it past each match makes the fragments
    // match in order and without overlap. For example, "<page>301</page>" found at 10, 16
    // characters long, starts the next search at 26.
    qsizetype at = 0;
    for (const QString &part : c.expected) {
        const qsizetype found = a.indexOf(part, at);
        EXPECT_GE(found, 0) << "missing " << part.toStdString() << " in " << a.toStdString();
        // A missing fragment leaves the search position unchanged, so the later fragments are
        // still looked for after the last match and each miss reports only itself.
        if (found >= 0)
            at = found + part.size();
    }
}

// Each case's name becomes the last part of the test name, as in
// SampleTypes/DeliveryRequests.AnswerWithRealRows/TypeInfoBySeriesCode.
INSTANTIATE_TEST_SUITE_P(
    SampleTypes, DeliveryRequests,
    testing::Values(
        // A series with its own catalogue row: product page, price list, option sheet, then the
        // further documents ordered by their sort keys as text ("10" before "2" before "A").
        RequestCase{"TypeInfoOfAPlateSeries",
                    u"ZADO_GetTypeInfo"_s,
                    u"<rilocd>kpla6-ss400-a100-b50</rilocd>"_s,
                    {u"<page>0101</page><rtpage>0101</rtpage>"_s,
                     u"<sinaname>プレート（標準板厚）</sinaname>"_s,
                     u"<extra>VUROD:2011</extra><site>LOCAL</site>"_s, u"<status>0</status>"_s,
                     u"Doc/catalogpdf/P0101.pdf"_s, u"<label>表面処理のご案内</label>"_s,
                     u"<label>材質・比重一覧</label>"_s}},
        RequestCase{"TypeInfoBySeriesCode",
                    u"ZADO_GetTypeInfo"_s,
                    u"<rilocd>KSFT20</rilocd>"_s,
                    {u"<page>301</page>"_s,
                     u"<label>商品ページ</label><path>Doc/catalogpdf/KSFT20.pdf</path>"_s,
                     u"<label>価格表</label><path>Doc/Price/KSFT20-P.pdf</path>"_s}},
        RequestCase{"TypeInfoWithThreeDocuments",
                    u"ZADO_GetTypeInfo"_s,
                    u"<rilocd>KPHL9</rilocd>"_s,
                    {u"<label>価格表</label><path>Doc/Price/KPHL9-P.pdf</path>"_s,
                     u"<label>穴加工の標準寸法</label>"_s, u"<label>表面処理のご案内</label>"_s,
                     u"<label>材質・比重一覧</label>"_s}},
        RequestCase{
            "MaterialsWithAWithdrawnOneMarked",
            u"ZADO_GetMaterial_M"_s,
            u"<partsid>KPLA16</partsid><codename></codename>"_s,
            {u"<title3>表面処理</title3><title4>熱処理</title4>"_s, u"<codename>SS400</codename>"_s,
             u"<codename>SPCC</codename>"_s,
             u"<remark>(廃止)</remark><stock>×(×)</stock><dispname>SPCC（冷間圧延鋼板）</dispname>"_s}},
        RequestCase{
            "OneMaterial",
            u"ZADO_GetMaterial_M"_s,
            u"<partsid>KSPC10</partsid><codename>POM</codename>"_s,
            {u"<count>1</count>"_s, u"<title4>熱処理</title4>"_s, u"<matename>ポリアセタール</matename>"_s}},
        RequestCase{"HolesWithSlottedHoles",
                    u"ZADO_GetHoleInfo"_s,
                    u"<sinacd>KPHL9-SS400-A120-B60-P80-M6</sinacd>"_s,
                    {u"<count>4</count>"_s, u"<params>M</params><prmcount>1</prmcount>"_s,
                     u"<params>MA,MB</params><prmcount>2</prmcount>"_s}},
        RequestCase{"HolesOfAPlainPlate",
                    u"ZADO_GetHoleInfo"_s,
                    u"<sinacd>KPLA6-SS400-A100-B50</sinacd>"_s,
                    {u"<count>3</count>"_s, u"<params>M,MA,MB</params>"_s, u"<params>Z,ZA</params>"_s,
                     u"<params>F,FA</params>"_s}},
        RequestCase{"SensorPattern",
                    u"ZADO_GetPattern_Sensor"_s,
                    u"<mount_type>SB20</mount_type>"_s,
                    {u"<mount_type>SB20</mount_type><pattern_name>角形20取付</pattern_name>"_s,
                     u"<image>sb20.png</image>"_s}},
        RequestCase{"MotorPattern",
                    u"ZADO_GetPattern_Moter"_s,
                    u"<mount_type>MF60</mount_type>"_s,
                    {u"<pcd>70</pcd>"_s}},
        RequestCase{"CentreCylinderPattern",
                    u"ZADO_GetPattern_Center_Cyl"_s,
                    u"<mount_type>CC32</mount_type>"_s,
                    {u"<note>中心線合わせ</note>"_s}},
        RequestCase{"EndFaceCylinderPattern",
                    u"ZADO_GetPattern_Tanmen_Cyl"_s,
                    u"<mount_type>CT40</mount_type>"_s,
                    {u"<rod_hole>20</rod_hole>"_s}},
        RequestCase{"BoxSensorTarget",
                    u"zado_gettargetinfo"_s,
                    u"<kind>1</kind><seq>S2003</seq>"_s,
                    {u"<seq>S2003</seq><maker>北辰電機</maker>"_s,
                     u"<mount_class>S2</mount_class><body_w>25</body_w>"_s,
                     u"<note>ケーブル引出し後方</note>"_s}},
        RequestCase{
            "MotorTargetOfTheSecondMaker",
            u"zado_gettargetinfo"_s,
            u"<kind>2</kind><seq>M2002</seq>"_s,
            {u"<maker>三葉精機</maker>"_s, u"<flange_size>80</flange_size>"_s, u"<note>付属品無し</note>"_s}},
        RequestCase{"EndFaceCylinderTarget",
                    u"zado_gettargetinfo"_s,
                    u"<kind>4</kind><seq>C1002</seq>"_s,
                    {u"<seq>C1002</seq><model>YCA-32</model>"_s,
                     u"<direction>1</direction><rod_def_dir></rod_def_dir>"_s, u"<note>端面取付</note>"_s}},
        RequestCase{"CentreCylinderTarget",
                    u"zado_gettargetinfo"_s,
                    u"<kind>3</kind><seq>C2001</seq>"_s,
                    {u"<direction>0</direction><mount_w>38</mount_w>"_s, u"<note>中心取付</note>"_s}}),
    [](const testing::TestParamInfo<RequestCase> &info) { return std::string(info.param.name); });

} // namespace
