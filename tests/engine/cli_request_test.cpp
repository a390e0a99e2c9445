/*
 * Runs the velto-cli request command once per case as a child process, with the engine fixture
 * catalogue as root, and writes one message to its standard input. When a case expects a fragment,
 * the output must start with the XML declaration and the response tag, contain the fragment and
 * have no trailing newline. When a case expects nothing, the output must be exactly empty. Every
 * case must exit with code 0.
 */
#include "test_support.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// velto-cli request over the fixture catalogue: the answer exactly as the page would get it.
TEST(CliRequest, AnswersOneMessageFromStandardInput)
{
    // The program is built beside the test executable.
    QString bin = qEnvironmentVariable("VELTO_BUILD_BIN");
    // If VELTO_BUILD_BIN is unset or empty, the test's own directory is used.
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath();
    const QString cli = bin + u"/velto-cli"_s;
    struct Case
    {
        QString message;
        QString expected; // a part of the answer; empty: no answer at all
    };
    // The cases vary the input on purpose: with and without the "$FLASH:" marker, a lower-case
    // function name and a trailing newline. All of them must still give the same answer form, and
    // the last case gives no answer at all.
    const Case cases[] = {
        {u"<request><fname>ZADO_GetTypeInfo</fname><rilocd>SNS</rilocd></request>"_s,
         u"<page>007</page><rtpage>7</rtpage>"_s},
        {u"$FLASH:<request><fname>ZADO_GetMaterial_M</fname><partsid>PLT</partsid>"
         u"<codename>SS400</codename></request>"_s,
         u"<mark>○(×)</mark>"_s},
        {u"<request><fname>ZADO_GetPattern_Sensor</fname><mount_type>S-A</mount_type></request>"_s,
         u"<s5>v4</s5><s7>w0</s7>"_s},
        {u"<request><fname>zado_gettargetinfo</fname><kind>4</kind><seq>400</seq></request>"_s,
         u"<e16>1</e16>"_s},
        {u"<request><fname>ZADO_GetHoleInfo</fname><sinacd>SLT-1</sinacd></request>"_s,
         u"<count>4</count>"_s},
        {u"<request><fname>ZADO_GetB64File</fname><filepath>./parts/a.txt</filepath></request>\n"_s,
         u"<b64file>aGVsbG8=</b64file></response>"_s},
        {u"<request><fname>ZADO_GetPattern_Moter</fname><mount_type>none</mount_type></request>"_s,
         QString()},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh process, so no state from an earlier message carries over.
        QProcess p;
        p.start(cli, {u"--root"_s, VeltoTest::fixturePath(u"engine"_s), u"request"_s});
        ASSERT_TRUE(p.waitForStarted()) << qPrintable(cli);
        p.write(c.message.toUtf8());
        // Closing the write channel marks the end of input for a program that reads standard input
        // to its end.
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        if (c.expected.isEmpty()) {
            // An empty expectation demands exactly empty output, not just a missing fragment.
            EXPECT_EQ(out, QString()) << qPrintable(c.message);
        } else {
            EXPECT_TRUE(out.startsWith(u"<?xml version=\"1.0\" encoding=\"utf-8\"?><response>"_s))
                << qPrintable(out);
            EXPECT_TRUE(out.contains(c.expected)) << qPrintable(out);
            EXPECT_FALSE(out.endsWith(u'\n'));
        }
    }
}

} // namespace
