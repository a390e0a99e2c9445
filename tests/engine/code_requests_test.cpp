// The page's code requests (weight, VADI conversion) through the real engine on the delivered
// catalogue, and velto-cli giving the same results.
#include "engine/weight_calc.h"
#include "engine_test_support.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs velto-cli with the delivered catalogue as root plus the given arguments, waiting up to 30
// seconds. The output is trimmed, so a printed trailing newline does not change comparisons.
// exitCode is written only when a pointer is passed.
QString runCli(const QStringList &args, int *exitCode = nullptr)
{
    QString bin = qEnvironmentVariable("VELTO_BUILD_BIN");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath();
    QProcess p;
    p.start(bin + u"/velto-cli"_s, QStringList{u"--root"_s, VeltoTest::deliveryDir()} + args);
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Writes the value as it stands, with no escaping, so values here must hold no markup characters;
// element("sinacd", "KPLA6") gives "<sinacd>KPLA6</sinacd>".
QString element(const QString &name, const QString &value)
{
    return u'<' + name + u'>' + value + u"</"_s + name + u'>';
}

} // namespace

// The calculator's weight is the reference for each code. The page request must answer that number
// with status 0 and an empty message, and the CLI weight command must print only the number and
// exit with 0.
TEST(CodeRequests, WeightAnswersMatchTheCalculatorAndTheCli)
{
    EngineRig rig(VeltoTest::deliveryDir());
    const QString codes[] = {u"KPLA6-SS400-A100-B50"_s, u"KBHD6204-SS400-A80-B60"_s, u"KGRB20-SCM435-N30-M2"_s,
                             u"KSFT20-SUS304-L150"_s};
    for (const QString &code : codes) {
        QString message;
        const int weight = Velto::Engine::VeltoCalcWeight(code, message, VeltoTest::deliveryDir());
        // A zero or negative weight stops this code here, printing the calculator's message,
        // before the other two paths are compared.
        ASSERT_GT(weight, 0) << code.toStdString() << " " << message.toStdString();
        EXPECT_EQ(rig.ask(request(u"ZADO_CalcWeight"_s, element(u"sinacd"_s, code))),
                  answer(u"<fname>ZADO_CalcWeight</fname><status>0</status><message></message><weight>"_s +
                         QString::number(weight) + u"</weight>"_s));
        int exitCode = -1;
        EXPECT_EQ(runCli({u"weight"_s, code}, &exitCode), QString::number(weight));
        EXPECT_EQ(exitCode, 0);
    }
}

// Both failures answer status 1 and weight 0. "KPLA6-SS400" has only two fields, and the message
// ends with that count, 2. The CLI prints the same message alone and exits with 1.
TEST(CodeRequests, WeightFailuresAnswerStatusOne)
{
    EngineRig rig(VeltoTest::deliveryDir());
    EXPECT_EQ(rig.ask(request(u"ZADO_CalcWeight"_s, u"<sinacd></sinacd>"_s)),
              answer(u"<fname>ZADO_CalcWeight</fname><status>1</status><message>商品コードがありません</message>"
                     u"<weight>0</weight>"_s));
    EXPECT_EQ(rig.ask(request(u"ZADO_CalcWeight"_s, element(u"sinacd"_s, u"KPLA6-SS400"_s))),
              answer(u"<fname>ZADO_CalcWeight</fname><status>1</status><message>比重取得エラー：パラメータの数不足しています：2"
                     u"</message><weight>0</weight>"_s));
    int exitCode = 0;
    EXPECT_EQ(runCli({u"weight"_s, u"KPLA6-SS400"_s}, &exitCode), u"比重取得エラー：パラメータの数不足しています：2"_s);
    EXPECT_EQ(exitCode, 1);
}

// Converts one VADI code to the standard form and back through the engine. The CLI vadi to-std and
// to-vadi subcommands must print exactly the engine's answers.
TEST(CodeRequests, VadiConversionsAnswerAsTheCliPrints)
{
    EngineRig rig(VeltoTest::deliveryDir());
    const QString vadi = u"VADI-VMTM-SS400-A80-W60-X10-V60-L30-[2,M2001]"_s;
    const QString toStd = rig.ask(request(u"ZADO_ConvVadiToStd"_s, element(u"bdascode"_s, vadi)));
    EXPECT_TRUE(toStd.contains(u"<status>"_s)) << toStd.toStdString();
    EXPECT_FALSE(toStd.contains(u"<status>-1</status>"_s)) << toStd.toStdString();
    EXPECT_EQ(runCli({u"vadi"_s, u"to-std"_s, vadi}), toStd);

    // Back from the standard form: the VADI code of the same part.
    const qsizetype a = toStd.indexOf(u"<bdascode>"_s) + 10;
    const QString std = toStd.mid(a, toStd.indexOf(u"</bdascode>"_s) - a);
    // The reverse request needs both the standard code as catalogcd and the original VADI code.
    const QString toVadi = rig.ask(request(u"ZADO_ConvStdToVadi"_s,
                                           element(u"catalogcd"_s, std) + element(u"bdascode"_s, vadi)));
    EXPECT_TRUE(toVadi.contains(u"<status>0</status>"_s)) << toVadi.toStdString();
    // Only the prefix is checked, so the rest of the returned VADI code may differ from the input.
    EXPECT_TRUE(toVadi.contains(u"<bdascode>VADI-VMTM-SS400-"_s)) << toVadi.toStdString();
    EXPECT_EQ(runCli({u"vadi"_s, u"to-vadi"_s, std, vadi}), toVadi);

    // Errors are answers with status -1; an empty code gets no answer at all.
    EXPECT_EQ(rig.ask(request(u"ZADO_ConvVadiToStd"_s, element(u"bdascode"_s, u"VADI-VMTM-SS400-A80"_s))),
              answer(u"<fname>ZADO_ConvVadiToStd</fname><status>-1</status><message>設計対象商品情報が欠落しています"
                     u"</message><bdascode></bdascode><bdascode2></bdascode2>"_s));
    // An empty bdascode gets no answer, unlike the too-short code above, which answers status -1.
    EXPECT_EQ(rig.ask(request(u"ZADO_ConvVadiToStd"_s, u"<bdascode></bdascode>"_s)), QString());
    // Without catalogcd, the reverse conversion answers status -1 with an empty bdascode.
    EXPECT_EQ(rig.ask(request(u"ZADO_ConvStdToVadi"_s, element(u"bdascode"_s, vadi))),
              answer(u"<fname>ZADO_ConvStdToVadi</fname><status>-1</status><message>カタログコードが空です</message>"
                     u"<bdascode></bdascode>"_s));
}
