/*
 * Runs engine requests end to end through EngineRig. Each test builds a request message, passes it
 * to rig.ask, and either compares the returned text with a full answer(...) envelope or checks
 * parts of it. Expected values such as "v0", "b1" or "PLT" follow the tables in the shared engine
 * fixture. Some tests set rig.link.afterAnswer before asking so they can read TZadoXML fields once
 * the answer is built. Tests that rewrite a table first copy the fixture into a TempRoot and build
 * the rig on that path, so the shared fixture is never changed.
 */
#include "engine/comma_text.h"
#include "engine/flash_data.h"
#include "engine/zado_xml.h"
#include "engine_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto::Engine;

namespace {

// The elements <p0>v0</p0>… of a row whose values are the given ones.
QString rowOf(const QString &namePrefix, const QStringList &values)
{
    QString out;
    // Element names are counted from 0 whatever the values are: rowOf("s", {"x", "y"}) gives
    // "<s0>x</s0><s1>y</s1>".
    for (qsizetype i = 0; i < values.size(); ++i)
        out += u"<%1%2>%3</%1%2>"_s.arg(namePrefix).arg(i).arg(values[i]);
    return out;
}

// seq("v", 3) gives {"v0", "v1", "v2"}, which matches fixture columns named that way.
QStringList seq(const QString &prefix, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out.append(prefix + QString::number(i));
    return out;
}

TEST(PatternRequests, LeaveOutColumnsThatDoNotApply)
{
    EngineRig rig;
    // The function name is sent in mixed case and the answer's fname repeats it exactly as sent,
    // so request names are matched regardless of case.
    const QString a = rig.ask(request(u"zado_getPATTERN_sensor"_s, u"<mount_type>S-A</mount_type>"_s));
    QStringList values = QStringList{u"S-A"_s} + seq(u"v"_s, 5);
    QString row = rowOf(u"s"_s, values);
    QStringList rest = seq(u"w"_s, 11);
    // The eleven remaining values are numbered from s7 to s17. The six leading values fill s0 to
    // s5, so the expected row has no s6 element at all.
    for (int i = 0; i < rest.size(); ++i)
        row += u"<s%1>%2</s%1>"_s.arg(i + 7).arg(rest[i]); // s6 held "無し"
    EXPECT_EQ(a, answer(u"<fname>zado_getPATTERN_sensor</fname><message></message><count>1</count>"
                        u"<status>0</status><data><row>"_s +
                        row + u"</row></data>"_s));

    // In the motor row m1 is skipped between m0 and m2, and the mount type comes back in lower
    // case, just as it was sent.
    const QString motor = rig.ask(request(u"ZADO_GetPattern_Moter"_s, u"<mount_type>m-a</mount_type>"_s));
    EXPECT_TRUE(motor.contains(u"<row><m0>m-a</m0><m2>v0</m2>"_s)) << qPrintable(motor);
}

TEST(PatternRequests, AnswerAWrongColumnCountByTable)
{
    EngineRig rig;
    EXPECT_EQ(rig.ask(request(u"ZADO_GetPattern_Sensor"_s, u"<mount_type>S-BAD</mount_type>"_s)),
              answer(u"<fname>ZADO_GetPattern_Sensor</fname><message></message><count>0</count>"
                     u"<status>0</status><data><row></row></data>"_s));
    // With a bad column count the sensor table still answers (count 0 and one empty row), while
    // the motor table gives no answer at all. An unknown mount type also gives no answer.
    EXPECT_EQ(rig.ask(request(u"ZADO_GetPattern_Moter"_s, u"<mount_type>M-BAD</mount_type>"_s)), QString());
    EXPECT_EQ(rig.ask(request(u"ZADO_GetPattern_Sensor"_s, u"<mount_type>NONE</mount_type>"_s)), QString());
    // Only the end of each row is checked here. With c0 holding the mount type, v9 lands in c10,
    // so the centre row ends after 11 elements and the end-face row ends at t14.
    EXPECT_TRUE(rig.ask(request(u"ZADO_GetPattern_Center_Cyl"_s, u"<mount_type>C-A</mount_type>"_s))
                    .contains(u"<c9>v8</c9><c10>v9</c10></row>"_s));
    EXPECT_TRUE(rig.ask(request(u"ZADO_GetPattern_Tanmen_Cyl"_s, u"<mount_type>T-A</mount_type>"_s))
                    .contains(u"<t14>v13</t14></row>"_s));
}

// kind, seq and rodDir go into the request. target is the expected FTargetNo, and row is the
// expected comma split of the first FDataList entry.
struct TargetCase
{
    const char *name;
    QString kind;
    QString seq;
    QString rodDir;
    int target;
    QStringList row; // expected columns; empty: no answer
};

class TargetInfo : public testing::TestWithParam<TargetCase>
{
};

TEST_P(TargetInfo, JoinsMasterAndDetailRows)
{
    const TargetCase &c = GetParam();
    EngineRig rig;
    QStringList built;
    int target = -1;
    rig.link.afterAnswer = [&](TZadoXML &engine) {
        // An empty FDataList gives an empty list, so the cases that expect no answer compare equal
        // to their empty row.
        built = engine.FDataList.isEmpty() ? QStringList() : splitCommaText(engine.FDataList[0]);
        target = engine.requestData()->FTargetNo;
    };
    rig.ask(request(u"zado_gettargetinfo"_s, u"<kind>"_s + c.kind + u"</kind><seq>"_s + c.seq +
                                                 u"</seq><rod_def_dir>"_s + c.rodDir + u"</rod_def_dir>"_s));
    EXPECT_EQ(built, c.row);
    // A built row must record exactly one page result. A refused request must leave rig.page with
    // no calls at all.
    if (!c.row.isEmpty()) {
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(rig.page.results().size(), 1);
    } else {
        EXPECT_TRUE(rig.page.calls.isEmpty());
    }
}

// Ten master columns for seq 200. Its last column "S1" selects the detail table, and both details
// are appended after it.
const QStringList kSensorS1Master{u"200"_s, u"b1"_s,   u"b2"_s, u"b3"_s, u"b4"_s,
                                  u"b5"_s,  u"丸型"_s, u"b7"_s, u"b8"_s, u"S1"_s};
// Columns 3 and 4 are read as empty. Columns 13 and 14 ("1" and "0") are what kinds 3 and 4 test
// to choose the end-face or centre detail.
const QStringList kCylMaster{u"400"_s, u"P"_s,  u"c2"_s,  QString(), QString(), u"c5"_s, u"c6"_s, u"c7"_s,
                             u"c8"_s,  u"c9"_s, u"c10"_s, u"c11"_s,  u"c12"_s,  u"1"_s,  u"0"_s,  u"1"_s};

INSTANTIATE_TEST_SUITE_P(
    Targets, TargetInfo,
    testing::Values(
        // Found under the second maker; "S1" chooses the round-sensor details, columns 0-1.
        TargetCase{"SensorRound", u"1"_s, u"200"_s, {}, 2, kSensorS1Master + QStringList{u"m0"_s, u"m1"_s}},
        TargetCase{"SensorScrew",
                   u"1"_s,
                   u"100"_s,
                   {},
                   1,
                   QStringList{u"100"_s, u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s, u"a5"_s, u"ネジ型"_s, u"a7"_s,
                               u"a8"_s, u"S0"_s, u"n0"_s}},
        TargetCase{"SensorBadClass", u"1"_s, u"101"_s, {}, 0, {}},
        TargetCase{"UnknownSeq", u"2"_s, u"999"_s, {}, 0, {}},
        TargetCase{"UnknownKind", u"7"_s, u"200"_s, {}, 0, {}},
        // "#" in master columns 2-4 reads empty; table version below 2.50: detail columns 0-14.
        TargetCase{"MotorShort",
                   u"2"_s,
                   u"300"_s,
                   {},
                   4,
                   QStringList{u"300"_s, u"m1"_s, QString(), QString(), QString(), u"m5"_s, u"m6"_s, u"m7"_s,
                               u"m8"_s, u"m9"_s} +
                       seq(u"d"_s, 15)},
        // Kind 4 looks at master column 14 ("0"): centre table, direction "1".
        TargetCase{
            "CylinderCentre", u"4"_s, u"400"_s, {}, 5, kCylMaster + QStringList{u"1"_s} + seq(u"e"_s, 16)},
        // Kind 3: column 13 is "1": end face, looked up with "#" for an empty rod direction.
        TargetCase{"CylinderEndFace",
                   u"3"_s,
                   u"400"_s,
                   {},
                   6,
                   kCylMaster + QStringList{u"0"_s, QString()} + seq(u"f"_s, 23)},
        TargetCase{"CylinderEndFaceRod", u"3"_s, u"400"_s, u"L"_s, 6,
                   kCylMaster + QStringList{u"0"_s, u"L"_s} + seq(u"g"_s, 23)},
        TargetCase{"CylinderNoDetail", u"5"_s, u"400"_s, {}, 0, {}}),
    [](const testing::TestParamInfo<TargetCase> &info) { return std::string(info.param.name); });

TEST(TargetInfoAnswer, UsesTheNamesOfItsTargetAndTheMotorTableVersion)
{
    // This test copies the fixture into a TempRoot because it rewrites TB_MOTER_DTL.ini halfway
    // through.
    VeltoTest::TempRoot root(VeltoTest::fixturePath(u"engine"_s));
    EngineRig rig(root.path());
    const QString msg = request(u"ZADO_GETTARGETINFO"_s, u"<kind>1</kind><seq>200</seq>"_s);
    const QString a = rig.ask(msg);
    // chopped(11) trims the tail of the built envelope so that the expected text can be compared
    // as a prefix of the answer.
    EXPECT_TRUE(a.startsWith(answer(u"<fname>ZADO_GETTARGETINFO</fname><message></message>"
                                    u"<count>1</count><status>0</status><data><row><b0>200</b0>"_s)
                                 .chopped(11)))
        << qPrintable(a);
    EXPECT_TRUE(a.contains(u"<b6>丸型</b6>"_s));
    // Kind 1, seq 200 gives 10 master columns (b0 to b9) and then the two detail values m0 and m1,
    // so m1 is named b11 and ends the row.
    EXPECT_TRUE(a.contains(u"<b11>m1</b11></row>"_s));

    // At 2.50 the motor row is long (33 columns) and no longer fits the 25 names.
    root.write(u"veltodb/TB_MOTER_DTL.ini"_s,
               u"[CONFIG]\r\nVER=2.50\r\n[DATA]\r\n300="_s + seq(u"d"_s, 23).join(u',') + u"\r\n"_s);
    // The mismatch still reports count 1, but with status -1 and a second message element. The
    // answer then ends with empty typecd, page, path and sinaname elements instead of data.
    EXPECT_EQ(rig.ask(request(u"zado_gettargetinfo"_s, u"<kind>2</kind><seq>300</seq>"_s)),
              answer(u"<fname>zado_gettargetinfo</fname><message></message><count>1</count>"
                     u"<message>データ数と項目数が一致しません</message><status>-1</status>"
                     u"<typecd></typecd><page></page><path></path><sinaname></sinaname>"_s));
}

TEST(MaterialRequest, MarksRowsAndLiftsTheTitles)
{
    EngineRig rig;
    const QString all = rig.ask(request(u"ZADO_GetMaterial_M"_s, u"<partsid>plt</partsid>"_s));
    // partsid "plt" is matched without regard to case and answered as "PLT". The titles appear
    // before status. treat and mark gain bracketed suffixes on the first row, and note is escaped
    // for XML (&apos;, &lt;, &gt;, &amp;, &quot;).
    EXPECT_EQ(all, answer(u"<fname>ZADO_GetMaterial_M</fname><message></message><count>2</count>"
                          u"<title3>表面処理A</title3><title4>熱処理A</title4><status>0</status><data>"
                          u"<row><partsid>PLT</partsid><codename>SS400</codename><matename>鉄鋼</matename>"
                          u"<kind>SS400</kind><gravity>7.85</gravity><price>100</price>"
                          u"<treat>黒染め(指定)</treat><mark>○(×)</mark><note>備考</note></row>"
                          u"<row><partsid>PLT</partsid><codename>A5052</codename><matename>アルミ</matename>"
                          u"<kind>A5052</kind><gravity>2.7</gravity><price>200</price>"
                          u"<treat>白アルマイト</treat><mark>○</mark>"
                          u"<note>it&apos;s &lt;ok&gt; &amp; &quot;fine&quot;</note></row></data>"_s));

    // Both partsid and codename filter the rows. For this row the title columns are empty, so the
    // default titles are used.
    const QString one =
        rig.ask(request(u"ZADO_GetMaterial_M"_s, u"<partsid>BRK</partsid><codename>ss400</codename>"_s));
    EXPECT_TRUE(one.contains(u"<title3>表面処理</title3><title4>熱処理</title4><status>0</status>"_s))
        << "empty title columns fall back to the default titles";
    EXPECT_TRUE(one.contains(u"<codename>ss400</codename>"_s));

    // When nothing matches, the empty title elements come after status rather than before it, and
    // the data holds one empty row.
    EXPECT_EQ(rig.ask(request(u"ZADO_GetMaterial_M"_s, u"<partsid>NONE</partsid>"_s)),
              answer(u"<fname>ZADO_GetMaterial_M</fname><message></message><count>0</count>"
                     u"<status>0</status><title3></title3><title4></title4>"
                     u"<data><row></row></data>"_s));
}

TEST(ListAnswer, WithoutElementNamesGivesNoAnswer)
{
    VeltoTest::TempRoot root(VeltoTest::fixturePath(u"engine"_s));
    // The rewritten function list keeps the function number but gives FUNCTION_RES_LIST no
    // entries, so the engine has no element names for this function.
    root.write(u"veltodb/FunctionList.ini"_s,
               u"[FUNCNO]\r\nzado_getmaterial_m=64\r\n[FUNCTION_RES_LIST]\r\n"_s);
    EngineRig rig(root.path());
    EXPECT_EQ(rig.ask(request(u"ZADO_GetMaterial_M"_s, u"<partsid>PLT</partsid>"_s)), QString());
    // A non-empty result without element names is refused and logs a line naming the request as it
    // was sent.
    EXPECT_TRUE(rig.logLines.contains(u"対象INIデータが見つかりません：ZADO_GetMaterial_M"_s));
    // ...but an empty list needs no names.
    EXPECT_FALSE(rig.ask(request(u"ZADO_GetMaterial_M"_s, u"<partsid>X</partsid>"_s)).isEmpty());
}

// code is sent as rilocd. rows are the expected document rows in order; an empty list means the
// answer carries one empty row.
struct TypeCase
{
    QString code;
    QString header; // rilocd … site
    QStringList rows;
};

TEST(TypeInfoRequest, PageCodesDocumentsAndOrder)
{
    // The first code is trimmed and upper-cased in rilocd. The other cases show how rtpage builds
    // the product-page file: "N9999" gives pdf/PN9999.pdf, "7" gives pdf/P7.pdf, and an all-zero
    // page gives no document.
    const TypeCase cases[] = {
        {u" plt-ss400-t5 "_s,
         u"<rilocd>PLT-SS400-T5</rilocd><page>0123</page><rtpage>0123</rtpage><path>plt.html</path>"
         u"<sinaname>プレート</sinaname><extra>VUROD:2011</extra><site>LOCAL</site>"_s,
         {u"<label>商品ページ</label><file>pdf/plt_p.pdf</file>"_s,
          u"<label>価格表</label><file>price/plt_price.pdf</file>"_s,
          u"<label>Velto専用オプション</label><file>Doc/PLT123-O.pdf</file>"_s,
          // sort keys "10" and "2": text order puts "10" first
          u"<label>取扱説明書</label><file>Doc/manual.pdf</file>"_s,
          u"<label>カタログ</label><file>Doc/cat.pdf</file>"_s}},
        {u"BRK-1"_s,
         u"<rilocd>BRK-1</rilocd><page>9999</page><rtpage>N9999</rtpage><path>brk.html</path>"
         u"<sinaname>ブラケット</sinaname><extra>VUROD:2011</extra><site>LOCAL</site>"_s,
         {u"<label>商品ページ</label><file>pdf/PN9999.pdf</file>"_s}},
        {u"SNS"_s,
         u"<rilocd>SNS</rilocd><page>007</page><rtpage>7</rtpage><path>sns.html</path>"
         u"<sinaname>センサ取付</sinaname><extra></extra><site>LOCAL</site>"_s,
         {u"<label>商品ページ</label><file>pdf/P7.pdf</file>"_s}},
        {u"XYZ-9"_s,
         u"<rilocd>XYZ-9</rilocd><page>9999</page><rtpage>X1</rtpage><path>xyz.html</path>"
         u"<sinaname>その他</sinaname><extra></extra><site>LOCAL</site>"_s,
         {u"<label>商品ページ</label><file>pdf/PX1.pdf</file>"_s}},
        {u"NOP-1"_s,
         u"<rilocd>NOP-1</rilocd><page>000</page><rtpage>0000000</rtpage><path>nop.html</path>"
         u"<sinaname>ページなし</sinaname><extra></extra><site>LOCAL</site>"_s,
         {}},
    };
    for (const TypeCase &c : cases) {
        EngineRig rig;
        bool trevo = false;
        QString typeRow;
        rig.link.afterAnswer = [&](TZadoXML &engine) {
            trevo = engine.FisTrevo;
            typeRow = engine.FType_Info;
        };
        const QString a = rig.ask(request(u"ZADO_GetTypeInfo"_s, u"<rilocd>"_s + c.code + u"</rilocd>"_s));
        QString rows;
        for (const QString &r : c.rows)
            rows += u"<row>"_s + r + u"</row>"_s;
        // An answer with no documents still has a single empty row element, and count reports 0.
        if (rows.isEmpty())
            rows = u"<row></row>"_s;
        EXPECT_EQ(a, answer(u"<fname>ZADO_GetTypeInfo</fname><message></message>"_s + c.header +
                            u"<count>%1</count><status>0</status><data>"_s.arg(c.rows.size()) + rows +
                            u"</data>"_s));
        // FisTrevo is expected to be set only for the first code, the only one containing
        // lower-case "plt".
        EXPECT_EQ(trevo, c.code.contains(u"plt"_s));
        EXPECT_FALSE(typeRow.isEmpty());
    }
}

TEST(TypeInfoRequest, GivesNoAnswerWithoutAThreeColumnTypeRow)
{
    EngineRig rig;
    // A type row of the wrong shape, a missing one, or a blank code all give an empty answer.
    for (const QString &code : {u"BAD-1"_s, u"NONE-1"_s, u"  "_s})
        EXPECT_EQ(rig.ask(request(u"ZADO_GetTypeInfo"_s, u"<rilocd>"_s + code + u"</rilocd>"_s)), QString());
    VeltoTest::TempRoot empty;
    // An empty TempRoot has no tables, so even a code that works with the fixture gives no answer.
    EngineRig noTables(empty.path());
    EXPECT_EQ(noTables.ask(request(u"ZADO_GetTypeInfo"_s, u"<rilocd>PLT</rilocd>"_s)), QString());
}

TEST(HoleRequest, StandardKindsAndTheTypesVariants)
{
    EngineRig rig;
    // The three standard hole kinds. These are returned unchanged for any code whose type has no
    // hole variant.
    const QString stdRows =
        u"<row><params>N1,N2,N3</params><prmcount>2</prmcount><format>φ{0}-{1}</format><values>3.4|4.5</"
        u"values></row>"
        u"<row><params>Z1,Z2</params><prmcount>3</prmcount><format>ザグリ{0}</format><values>M3|M4</values></"
        u"row>"
        u"<row><params>F1</params><prmcount>2</prmcount><format>皿{0}</format><values>M3</values></row>"_s;
    const QString head = u"<fname>ZADO_GetHoleInfo</fname><status>0</status><message></message>"_s;
    // A known code, an unknown code and a padded code all get the same standard list.
    for (const QString &code : {u"PLT-SS400"_s, u"UNKNOWN-1"_s, u" PLT "_s}) {
        EXPECT_EQ(rig.ask(request(u"ZADO_GetHoleInfo"_s, u"<sinacd>"_s + code + u"</sinacd>"_s)),
                  answer(head + u"<count>3</count><data>"_s + stdRows + u"</data>"_s));
    }
    // SLT-1 leaves only N2 in the first row. N1 and N3 move to a fourth row with their own format
    // and a prmcount of 3, which raises count to 4.
    EXPECT_EQ(
        rig.ask(request(u"ZADO_GetHoleInfo"_s, u"<sinacd>SLT-1</sinacd>"_s)),
        answer(
            head +
            u"<count>4</count><data>"
            u"<row><params>N2</params><prmcount>2</prmcount><format>φ{0}-{1}</format><values>3.4|4.5</"
            u"values></row>"
            u"<row><params>Z1,Z2</params><prmcount>3</prmcount><format>ザグリ{0}</format><values>M3|M4</"
            u"values></row>"
            u"<row><params>F1</params><prmcount>2</prmcount><format>皿{0}</format><values>M3</values></row>"
            u"<row><params>N1,N3</params><prmcount>3</prmcount><format>長穴{0}</format><values>3.4|4.5</"
            u"values></row>"
            u"</data>"_s));
    // Field 6 appends without removing duplicates.
    EXPECT_TRUE(rig.ask(request(u"ZADO_GetHoleInfo"_s, u"<sinacd>ADD</sinacd>"_s))
                    .contains(u"<row><params>N1,N2,N3,N1</params>"_s));
    // Swivel N2 out of the hole, low-head Z2 out of the counterbore, F1 out of all, N9 and F2 added.
    const QString mix = rig.ask(request(u"ZADO_GetHoleInfo"_s, u"<sinacd>MIX-1</sinacd>"_s));
    // The five rows are the reduced standard hole, counterbore and countersink, plus the swivel
    // row and the low-head counterbore row. F1 is gone from every row.
    EXPECT_TRUE(mix.contains(u"<count>5</count>"_s));
    EXPECT_TRUE(mix.contains(u"<row><params>N1,N3,N9</params>"_s)) << qPrintable(mix);
    EXPECT_TRUE(mix.contains(u"<row><params>Z1</params>"_s));
    EXPECT_TRUE(mix.contains(u"<row><params>F2</params>"_s));
    EXPECT_TRUE(mix.contains(u"<row><params>N2</params><prmcount>2</prmcount><format>旋回{0}</format>"_s));
    EXPECT_TRUE(mix.contains(
        u"<row><params>Z2</params><prmcount>3</prmcount><format>ザグリ{0}</format><values>M5</values>"_s));

    // A missing display format gives status 1 with a message, count 0 and no data element.
    EXPECT_EQ(
        rig.ask(request(u"ZADO_GetHoleInfo"_s, u"<sinacd>ZH-1</sinacd>"_s)),
        answer(u"<fname>ZADO_GetHoleInfo</fname><status>1</status>"
               u"<message>深さ指定無しサグリ穴の表示フォーマットがありません</message><count>0</count>"_s));
    // A blank sinacd gives no answer at all, unlike an unknown code, which still gets the standard
    // list.
    EXPECT_EQ(rig.ask(request(u"ZADO_GetHoleInfo"_s, u"<sinacd> </sinacd>"_s)), QString());
}

// Builds a program folder at program/app with secret.txt one level above it. It also puts a
// symbolic link at app/zado/link.txt that points to that outside file.
class B64File : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(VeltoTest::copyTree(VeltoTest::fixturePath(u"engine"_s), program.path() + u"/app"_s));
        QFile secret(program.path() + u"/secret.txt"_s);
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("outside");
        secret.close();
        // The link's path lies inside the folder but its target does not, so only a check of the
        // resolved target can refuse it.
        ASSERT_TRUE(QFile::link(program.path() + u"/secret.txt"_s, root() + u"zado/link.txt"_s));
    }
    QString root() const { return program.path() + u"/app/"_s; }
    // Removed together with its contents when the fixture is destroyed.
    QTemporaryDir program;
};

TEST_F(B64File, ReadsOnlyFilesInsideTheProgramFolder)
{
    EngineRig rig(root());
    // Paths are resolved from app/zado: "../veltodb" stays inside app, while "../../secret.txt"
    // reaches program/secret.txt.
    const auto ask = [&](const QString &path) {
        return rig.ask(request(u"ZADO_GetB64File"_s, u"<filepath>"_s + path + u"</filepath>"_s));
    };
    const auto status = [](const QString &s, const QString &m) {
        return answer(u"<fname>ZADO_GetB64File</fname><status>"_s + s + u"</status><message>"_s + m +
                      u"</message>"_s);
    };
    const QString ok = u"<fname>ZADO_GetB64File</fname><status>0</status><message></message><b64file>"_s;
    // Surrounding spaces are trimmed from the path before it is resolved.
    EXPECT_EQ(ask(u" ./parts/a.txt "_s), answer(ok + u"aGVsbG8=</b64file>"_s));
    // An empty file still succeeds with status 0 and an empty b64file element.
    EXPECT_EQ(ask(u"./empty.txt"_s), answer(ok + u"</b64file>"_s));
    EXPECT_EQ(ask(u"./PARTS/A.TXT"_s), answer(ok + u"aGVsbG8=</b64file>"_s)) << "names in any case";
    EXPECT_TRUE(ask(u"../veltodb/FunctionList.ini"_s).contains(u"<status>0</status>"_s));
    // An empty path is status -1, while a missing file inside the folder is status 1.
    EXPECT_EQ(ask(QString()), status(u"-1"_s, u"相対パスが空です"_s));
    EXPECT_EQ(ask(u"./parts/none.txt"_s), status(u"1"_s, u"ファイルが見つかりません"_s));
    // Two levels up, the symbolic link and a backslash-separated path must all be refused as
    // outside the program folder.
    for (const QString &bad : {u"../../secret.txt"_s, u"./../../../secret.txt"_s, u"./link.txt"_s,
                               u"..\\veltodb\\FunctionList.ini"_s}) {
        const QString a = ask(bad);
        EXPECT_TRUE(a.contains(u"<status>-1</status>"_s)) << qPrintable(bad);
        EXPECT_TRUE(a.contains(u"プログラムフォルダの外"_s)) << qPrintable(bad);
        EXPECT_FALSE(a.contains(u"b3V0c2lkZQ"_s)) << qPrintable(bad);
    }
}

} // namespace
