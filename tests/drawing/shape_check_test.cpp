// The standards check of codes against the delivered shape definitions, in process.
#include "drawing/code_checker.h"
#include "drawing/shape_definition.h"
#include "drawing/shape_expression.h"
#include "drawing/zez_jobs.h"
#include "drawing/zez_result.h"

#include "app/cp932.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace Velto::Drawing;

namespace {

// Definitions are looked up under the delivery folder's select-parts tree, the same tree the
// catalogue-wide test below walks for parts_*.xml files.
QString shapesDir()
{
    return VeltoTest::deliveryDir() + u"/select-parts"_s;
}

// Loads the shape named by the code's type, then checks the code against it. When no shape can be
// loaded, the load's own result code and message are returned in a fresh CheckResult, so lookup
// faults are classified alongside check faults.
CheckResult check(const QString &code)
{
    ShapeDefinition shape;
    QString message;
    const int loaded = loadShapeOfCode(code, shapesDir(), shape, message);
    if (loaded != ZezResult::Ok) {
        CheckResult r;
        r.code = loaded;
        r.message = message;
        return r;
    }
    return checkCode(shape, code);
}

// One row of the classification table: the code as typed, the result code it must get, and a piece
// of text its message must contain.
struct CheckCase
{
    const char *code;
    int expected;
    const char *messagePart; // UTF-8; empty: not looked at
};

} // namespace

TEST(ShapeCheck, ClassifiesCodes)
{
    // Besides the standard faults, these cases show that lower-case codes are accepted and that an
    // empty field between two hyphens is a parameter fault. A type that begins with a path, or is
    // empty, finds no shape at all.
    const CheckCase cases[] = {
        // Within the standards: the example code of every type, and the optional and
        // series-bound fields where they belong.
        {"KPLA6-SS400-A100-B50", 0, ""},
        {"KPLT12-A5052-A150-B80", 0, ""},
        {"KPHL9-SS400-A120-B60-P80-M6", 0, ""},
        {"KPHL9-SS400-A120-B60-P80-MA5.5-MB10", 0, ""},
        {"KPHL12-SS400-A120-B60-P80-Z5", 0, ""},
        {"KPHL6-SUS304-A120-B60-P80-F4", 0, ""},
        {"KBLK20-A5052-A50-B40", 0, ""},
        {"KBLK20-A5052-A50-B40-M6", 0, ""},
        {"KLBR3.2-SPCC-A60-B40-W50", 0, ""},
        {"KSFT20-SUS304-L150", 0, ""},
        {"KSPC10-C3604-D20-L15", 0, ""},
        {"KBHD6204-SS400-A80-B60", 0, ""},
        {"KGRB20-SCM435-N30-M2", 0, ""},
        {"VADI-VSNM-SS400-A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]", 0, ""},
        {"VADI-VSNM-SS400-A60-B40-X10-M4-N2-E8-(K,1)-[1,S1001]", 0, ""},
        {"VADI-VMTM-SS400-A80-W60-X10-V60-L30-[2,M2001]", 0, ""},
        {"VADI-VCYM-SS400-A80-B60-X12-M6-[3,C1001]", 0, ""},
        {"kpla6-ss400-a100-b50", 0, ""},
        // Duplicates: a field, the material, a hole kind (the same one or two different ones).
        {"KPLA6-SS400-A100-B50-A60", ZezResult::DuplicateParameter, "A60"},
        {"KPLA6-SS400-A5052-A100-B50", ZezResult::DuplicateMaterial, "A5052"},
        {"KPHL9-SS400-A120-B60-P80-M6-M6", ZezResult::DuplicateHole, ""},
        {"KPHL6-SS400-A120-B60-P80-M6-F4", ZezResult::DuplicateHole, "F4"},
        // Out of range, off the step, outside the choices, not a number: named with the range.
        {"KPHL9-SS400-A700-B60-P80-M6", ZezResult::ValueOutOfStandard, "長さ(A)=700 は規格範囲外です（範囲：40～600mm）"},
        {"KPLA6-SS400-A100.2-B50", ZezResult::ValueOutOfStandard, "0.5刻み"},
        {"KPLA7-SS400-A100-B50", ZezResult::ValueOutOfStandard, "板厚(T)=7"},
        {"KGRB20-SCM435-N25-M2", ZezResult::ValueOutOfStandard, "20, 30, 40, 50, 60"},
        {"KSFT20-SUS304-L1X0", ZezResult::ValueOutOfStandard, "数値ではありません"},
        // Missing, unknown and misplaced fields, a wrong material.
        {"KPLA6-SS400-A100", ZezResult::ParameterFault, "幅(B) が指定されていません"},
        {"KPLA6-SS400-A100-B50-Q3", ZezResult::ParameterFault, "Q3"},
        {"KPLA6-S45C-A100-B50", ZezResult::ParameterFault, "S45C"},
        {"KPLA6-A100-B50", ZezResult::ParameterFault, "材質"},
        {"KPHL6-SS400-A120-B60-P80-MA5.5-MB10", ZezResult::ParameterFault, "KPHL6"},
        {"KPHL9-SS400-A120-B60-P80-MA5.5", ZezResult::ParameterFault, "長穴長さ(MB)"},
        {"KPHL9-SS400-A120-B60-P80", ZezResult::ParameterFault, "穴種"},
        {"KPLA6-SS400--A100-B50", ZezResult::ParameterFault, ""},
        // Relations between fields.
        {"KPHL9-SS400-A120-B60-P110-M6", ZezResult::RuleViolation, "縁距離"},
        {"KSPC10-C3604-D12-L15", ZezResult::RuleViolation, "外径D"},
        {"VADI-VMTM-SS400-A80-W60-X10-V60-L45-[2,M2001]", ZezResult::RuleViolation, "中心高さL"},
        // No shape for the type.
        {"KXYZ10-SS400-A10", ZezResult::ShapeNotFound, "KXYZ"},
        {"-SS400", ZezResult::ShapeNotFound, ""},
        {"../K/KPLA6-SS400-A100-B50", ZezResult::ShapeNotFound, ""},
    };
    for (const auto &c : cases) {
        // The trace names the code of any failing row, and the streamed message shows what the
        // checker actually said when the result is wrong.
        SCOPED_TRACE(c.code);
        const CheckResult r = check(QString::fromUtf8(c.code));
        EXPECT_EQ(r.code, c.expected) << qPrintable(r.message);
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.messagePart))) << qPrintable(r.message);
    }
}

TEST(ShapeCheck, BindsValuesDefaultsAndComputedValues)
{
    // The digits after the type give the series, so KPLA6 binds T to 6. The code leaves out B, yet
    // the result is still drawable with B bound.
    const CheckResult plate = check(u"KPLA6-SS400-A100"_s);
    EXPECT_TRUE(plate.drawable);
    EXPECT_EQ(plate.bound.values.value(u"B"_s), 50); // the default stands in for the missing field
    EXPECT_EQ(plate.bound.values.value(u"T"_s), 6);

    // Neither BD nor TH appears in the code; both are bound from the shape definition for series
    // 6204.
    const CheckResult holder = check(u"KBHD6204-SS400-A80-B60"_s);
    EXPECT_EQ(holder.bound.values.value(u"BD"_s), 47); // bearing outer diameter from the table
    EXPECT_EQ(holder.bound.values.value(u"TH"_s), 20);

    // For a mount type the series is the second field rather than digits after the type. The
    // parenthesised and bracketed trailing fields are kept, in their order, as references instead
    // of being read as values.
    const CheckResult mount = check(u"VADI-VSNM-SS400-A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]"_s);
    EXPECT_EQ(mount.bound.series, u"VSNM"_s);
    EXPECT_EQ(mount.bound.values.value(u"T"_s), 6); // the thickness of the standard form
    EXPECT_EQ(mount.bound.references, (QStringList{u"(K,1)"_s, u"[1,S1001]"_s}));
}

// Each XML must fail to parse, with an error naming its fault: a document cut off mid-way (the
// error names a line), one lacking a series field, a hole kind the parser does not know, and a
// bound that is not a number.
TEST(ShapeDefinition, RejectsBrokenDefinitions)
{
    const struct
    {
        const char *xml;
        const char *errorPart;
    } cases[] = {
        {"<shape type='KX'><fields>", "line"},
        {"<shape type='KX'><fields><material choices='SS400'/></fields><geometry><plate width='A'/></geometry></shape>",
         "series"},
        {"<shape type='KX'><fields><series letters='T'/><material/><hole letters='M' kind='drilled'/></fields></shape>",
         "unknown kind"},
        {"<shape type='KX'><fields><series letters='T'/><field letters='A' min='x'/></fields></shape>", "not a number"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.xml);
        ShapeDefinition shape;
        QString error;
        EXPECT_FALSE(ShapeDefinition::parse(QByteArray(c.xml), shape, error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart))) << qPrintable(error);
    }
}

// The check expression 'A +* 2' passes parsing, so the definition loads. Only evaluating it inside
// checkCode finds the fault, and that is reported as the shape being unreadable rather than as a
// fault of the code KX1-SS400-A5.
TEST(ShapeCheck, AFaultyExpressionIsAFaultOfTheShape)
{
    ShapeDefinition shape;
    QString error;
    ASSERT_TRUE(ShapeDefinition::parse(
        "<shape type='KX'><fields><series letters='T' choices='1'/><material choices='SS400'/>"
        "<field letters='A' min='1' max='9'/></fields><checks><check test='A +* 2' message='m'/></checks>"
        "<geometry><plate width='A' height='A' thickness='T'/></geometry></shape>",
        shape, error))
        << qPrintable(error);
    EXPECT_EQ(checkCode(shape, u"KX1-SS400-A5"_s).code, ZezResult::ShapeUnreadable);
}

// With A=120, P=80 and N=1: (120-80)/2 = 20; N>1 is false, so 120/2 = 60; 120/7 = 17.142… shows
// two decimals; 2^3^2 groups from the right as 2^9 = 512, where left grouping would give 64. Since
// ^ binds tighter than unary minus, the next case is -(4)+10-6 = 0. Since && binds before ||, the
// logic case is 0 || 1 = 1.
TEST(ShapeExpression, EvaluatesAndFormats)
{
    const ValueMap values{{u"A"_s, 120}, {u"P"_s, 80}, {u"N"_s, 1}};
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"2-φ{(A - P) / 2}", "2-φ20"},
        {"{N > 1 ? A : A / 2}", "60"},
        {"{A / 7}", "17.14"},
        {"{MB}", "0"}, // an absent field reads as 0
        {"{2 ^ 3 ^ 2}", "512"},
        {"{-2 ^ 2 + 10 - 4 / 2 * 3}", "0"},
        {"{(0.1 + 0.2 <= 0.3) + (0.1 + 0.2 == 0.3) + (0.3 < 0.1 + 0.2)}", "2"}, // decimals at a limit
        {"{1 < 2 && 3 > 4 || 5 >= 5}", "1"},
        {"{A +}", "?"},
        {"no placeholder", "no placeholder"},
    };
    // expandText replaces each braced expression with its formatted value and keeps the text
    // around it, as the leading 2-φ shows; a broken expression becomes ?.
    for (const auto &c : cases)
        EXPECT_EQ(expandText(QString::fromUtf8(c.text), values), QString::fromUtf8(c.expected)) << c.text;
}

// Builds a tools tree in a temporary folder. It holds one cut-off definition at
// K/KXYZ/parts_KXYZ.xml and a Print.Dat in code page 932 whose TEMP_PATH points back at that
// folder, so the answer file pdf.msg lands where the test reads it.
TEST(ShapeCheck, AnUnreadableDefinitionStopsTheCheckTool)
{
    QTemporaryDir tools;
    QDir().mkpath(tools.filePath(u"K/KXYZ"_s));
    QFile broken(tools.filePath(u"K/KXYZ/parts_KXYZ.xml"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<shape type='KXYZ'><fields>");
    broken.close();
    const QString dat = tools.filePath(u"Print.Dat"_s);
    Velto::Cp932::writeFile(dat, u"[CONTROL]\r\nSIZE=A4\r\nCOPY=1\r\nTEMP_PATH="_s + tools.path()
                                     + u"\r\n[DATA]\r\nSINACD=KXYZ1-SS400\r\nVER=1\r\nCATALOGNO=KXYZ1-SS400\r\nDIMFLG=ON\r\n"_s);
    // runCheckTool takes the tool's arguments and the shapes root. The unreadable definition gives
    // ShapeUnreadable, and the message written to pdf.msg names the broken file.
    EXPECT_EQ(runCheckTool({u"/C"_s, dat}, tools.path()), ZezResult::ShapeUnreadable);
    QFile msg(tools.filePath(u"pdf.msg"_s));
    ASSERT_TRUE(msg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(msg.readAll().contains("parts_KXYZ.xml"));
    // A folder given as the job file cannot be read as one.
    EXPECT_EQ(runCheckTool({u"/C"_s, tools.path()}, tools.path()), ZezResult::FileAccess);
}

// The page builds its first code from the defaults: for every delivered shape that code is
// within the standards.
TEST(ShapeCheck, DefaultsOfEveryShapeMakeACodeWithinTheStandards)
{
    // Walks every delivered definition, builds the code the page would start from, and requires
    // that code to pass. The final count pins the catalogue at 12 shapes, so a lost or extra file
    // fails the test.
    QDirIterator it(shapesDir(), {u"parts_*.xml"_s}, QDir::Files, QDirIterator::Subdirectories);
    int shapes = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        ShapeDefinition shape;
        QString error;
        ASSERT_TRUE(ShapeDefinition::load(path, shape, error)) << qPrintable(error);
        ++shapes;
        // A field's starting value is its default, or failing that its first choice.
        auto valueOf = [](const ShapeField &f) { return f.defaultValue.isEmpty() ? f.choices.value(0) : f.defaultValue; };
        const ShapeField &series = *shape.seriesField();
        // A mount type's series is the type after its first five characters, and its code begins
        // with the type itself. Any other type forms its series by appending the series value;
        // e.g. a type KPLA and a series value 6 would give KPLA6.
        const QString seriesName = shape.isMountType() ? shape.type.mid(5) : shape.type + valueOf(series);
        QStringList code{shape.isMountType() ? shape.type : seriesName, valueOf(*shape.materialField())};
        bool holeTaken = false;
        for (const auto &f : shape.fields) {
            // Fields not allowed in this series are skipped, and so are fields tied to another
            // field through with.
            if (!f.allowedIn(seriesName) || !f.with.isEmpty())
                continue;
            // Every required value field is written. Of the hole fields, only the first one is
            // written, and only when the shape requires holes, so the code never carries two hole
            // kinds, which the checker reports as a duplicate.
            const bool take = (f.role == ShapeField::Role::Value && f.required)
                || (f.role == ShapeField::Role::Hole && shape.holesRequired && !holeTaken);
            if (!take)
                continue;
            holeTaken = holeTaken || f.role == ShapeField::Role::Hole;
            code << f.letters + valueOf(f);
        }
        // The parts are joined with hyphens in definition order: series, material, then each
        // letter with its value.
        const CheckResult r = checkCode(shape, code.join(u'-'));
        EXPECT_EQ(r.code, 0) << qPrintable(code.join(u'-')) << " " << qPrintable(r.message);
    }
    EXPECT_EQ(shapes, 12);
}
