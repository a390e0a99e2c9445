// velto-cli nvf dump / write, run as the program.
#include "part_test_util.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Result of one velto-cli run: the exit code and the bytes captured from standard output and
// standard error.
struct CliRun
{
    // Stays -1 unless the process exited normally, so no expected exit code can match a crash or a
    // run that never finished.
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs velto-cli with args and feeds input on standard input. It then closes that stream so a
// command reading to end of input can finish, and waits up to 30 seconds.
CliRun cli(const QStringList &args, const QByteArray &input = {})
{
    // velto-cli is built beside the test program.
    QString bin = qEnvironmentVariable("VELTO_BUILD_BIN");
    // VELTO_BUILD_BIN, when set, replaces the test program's own folder as the place where
    // velto-cli is looked for.
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath();
    QProcess p;
    p.start(bin + u"/velto-cli"_s, args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    QByteArray err = p.readAllStandardError();
    // UnknownError is QProcess's no-error state. Any other state adds the QProcess error text and
    // the program path to err, so an assertion message shows why the run failed.
    if (p.error() != QProcess::UnknownError)
        err += p.errorString().toUtf8() + " (" + p.program().toUtf8() + ')';
    // The exit code counts only after a normal exit; any other ending reports -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), err};
}

} // namespace

// Writes JSON through "nvf write" and dumps the file back. The dump must hold every written field
// plus the fields the write fills in itself.
TEST(NvfCli, WriteThenDumpGivesTheSameFields)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cli.nvf"_s);
    // Two parts: the first has a price range and a twelve-character Base64 drawing, the second
    // only a code. The write therefore sets PrtCount to 2.
    const QByteArray json = R"({"Prop":{"Title":"CLIの部品","isOrder":true},
        "UserInfo":{"Company":"会社","Hachuday":45000.25},
        "PartsRec":[{"SinaCD":"BRKA-1","Kind":"1","Suryo":3,"PriceRange":[{"NUMMIN":1,"Uri":500}],
                     "DrawData":"JVBERi0xLjQK"},
                    {"SinaCD":"BRKA-2"}]})";
    const CliRun write = cli({u"nvf"_s, u"write"_s, path}, json);
    ASSERT_EQ(write.code, 0) << write.err.constData();

    const CliRun dump = cli({u"nvf"_s, u"dump"_s, path});
    ASSERT_EQ(dump.code, 0) << dump.err.constData();
    // The dump also shows the check string, version 200 and the part count, so these are merged
    // into the expected object before the subset comparison.
    QJsonObject expected = QJsonDocument::fromJson(json).object();
    expected.insert("CheckStr"_L1, u"FNVF"_s);
    expected.insert("Ver"_L1, 200);
    QJsonObject prop = expected["Prop"_L1].toObject();
    prop.insert("PrtCount"_L1, 2);
    expected.insert("Prop"_L1, prop);
    const QJsonObject dumped = QJsonDocument::fromJson(dump.out).object();
    // An empty mismatch text means every expected value was found in the dump.
    EXPECT_EQ(PartTest::subsetMismatch(expected, dumped), QString());
    // Twelve Base64 characters without padding decode to 9 bytes, which the dump reports as the
    // part's DataSize.
    EXPECT_EQ(dumped["PartsRec"_L1][0]["DataSize"_L1].toInt(), 9);

    // The legacy form dumps too.
    const CliRun legacy = cli({u"nvf"_s, u"dump"_s, PartTest::dataDir(u"legacy_all_keys"_s) + u"part.nvf"_s});
    // The legacy text fixture is dumped through the same command and compared with the expected
    // JSON stored beside it.
    ASSERT_EQ(legacy.code, 0);
    EXPECT_EQ(PartTest::subsetMismatch(PartTest::readJson(PartTest::dataDir(u"legacy_all_keys"_s) +
                                                          u"expected.json"_s),
                                       QJsonDocument::fromJson(legacy.out).object()),
              QString());
}

// The password written into UserInfo.PW must not appear in the dump. The dump blanks PW and
// mentions the password on standard error, while LoginID is kept.
TEST(NvfCli, DumpLeavesThePasswordOut)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"pw.nvf"_s);
    const QByteArray json = R"({"Prop":{"isOrder":true},"UserInfo":{"LoginID":"user1","PW":"secret-pw"},"PartsRec":[{"SinaCD":"BRKA-1"}]})";
    ASSERT_EQ(cli({u"nvf"_s, u"write"_s, path}, json).code, 0);
    const CliRun dump = cli({u"nvf"_s, u"dump"_s, path});
    ASSERT_EQ(dump.code, 0) << dump.err.constData();
    EXPECT_FALSE(dump.out.contains("secret-pw"));
    EXPECT_TRUE(dump.err.contains("password"));
    const QJsonObject user = QJsonDocument::fromJson(dump.out).object()["UserInfo"_L1].toObject();
    EXPECT_EQ(user["LoginID"_L1].toString(), u"user1"_s);
    EXPECT_EQ(user["PW"_L1].toString(), QString());
}

// Each case gives the arguments, the standard input, the exit code and a text that standard error
// must contain. Refused data and a missing file give 1, and an unknown subcommand ("copy") gives
// 2.
TEST(NvfCli, BadInputIsRefusedWithAMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"x.nvf"_s);
    // The "holds 1" case declares PrtCount 2 but supplies one part record. "SinaCd" differs from
    // the real key only in letter case and is refused as unknown.
    const struct { QStringList args; QByteArray input; int code; const char *message; } cases[] = {
        {{u"nvf"_s, u"write"_s, path}, "not json", 1, "not a JSON object"},
        {{u"nvf"_s, u"write"_s, path}, R"({"PartsRec":[{"SinaCd":"x"}]})", 1, "PartsRec[0].SinaCd: unknown field"},
        {{u"nvf"_s, u"write"_s, path}, R"({"Prop":{"PrtCount":300}})", 1, "Prop.PrtCount: out of range"},
        {{u"nvf"_s, u"write"_s, path}, R"({"PartsRec":[{"Suryo":"3"}]})", 1, "expected an integer"},
        {{u"nvf"_s, u"write"_s, path}, R"({"PartsRec":[{"DrawData":"***"}]})", 1, "expected Base64"},
        {{u"nvf"_s, u"write"_s, path}, R"({"Prop":{"PrtCount":2},"PartsRec":[{}]})", 1, "holds 1"},
        {{u"nvf"_s, u"dump"_s, dir.filePath(u"missing.nvf"_s)}, {}, 1, "ファイルが見つかりません"},
        {{u"nvf"_s, u"copy"_s, path}, {}, 2, "usage"},
    };
    for (const auto &c : cases) {
        const CliRun r = cli(c.args, c.input);
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.message)))
            << c.message << " / " << r.err.constData();
    }
    // None of the refused writes may leave a file at the target path.
    EXPECT_FALSE(QFile::exists(path));
}
