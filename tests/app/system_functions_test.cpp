#include "app/app_error.h"
#include "app/file_association.h"
#include "app/system_functions.h"
#include "app/system_proxy.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SystemProxy, HostColonPortRule)
{
    struct Case
    {
        QString server;
        bool found;
        QString host;
        int port;
    };
    const Case cases[] = {
        {u"proxy.example.co.jp:8080"_s, true, u"proxy.example.co.jp"_s, 8080},
        {u"http=proxy:8080"_s, true, u"proxy"_s, 8080},
        {u"http=proxy:8080;https=proxy2:8443"_s, false, {}, 0},
        {u"ftp=f:21;http=proxy:8080"_s, false, {}, 0},
        {u"proxy"_s, false, {}, 0},
        {u"proxy:"_s, false, {}, 0},
        {u"proxy:0"_s, false, {}, 0},
        {u"proxy:http"_s, false, {}, 0},
        {u"proxy:70000"_s, false, {}, 0},
        {u"proxy:-8080"_s, false, {}, 0},
        {u"  :3128"_s, false, {}, 0},
        {u""_s, false, {}, 0},
    };
    for (const Case &c : cases) {
        QString host = u"unchanged"_s;
        int port = -1;
        EXPECT_EQ(parseProxyServer(c.server, host, port), c.found) << c.server.toStdString();
        EXPECT_EQ(host, c.found ? c.host : u"unchanged"_s) << c.server.toStdString();
        EXPECT_EQ(port, c.found ? c.port : -1) << c.server.toStdString();
    }
}

TEST(SystemProxy, FirstUsableSettingWins)
{
    QString host;
    int port = 0;
    EXPECT_TRUE(detectProxyFrom(
        {{false, u"off:1"_s}, {true, u"http=a:1;https=b:2"_s}, {true, u"machine:3128"_s}}, host, port));
    EXPECT_EQ(host, u"machine"_s);
    EXPECT_EQ(port, 3128);
    EXPECT_FALSE(detectProxyFrom({{false, u"off:1"_s}}, host, port));
}

#ifndef Q_OS_WIN
TEST(SystemProxy, ReadsTheProxyEnvironment)
{
    QString host;
    int port = 0;
    EXPECT_FALSE(DetectSystemProxy(host, port)); // the test main clears the environment

    qputenv("http_proxy", "http://user:secret@proxy.local:3128/");
    EXPECT_TRUE(DetectSystemProxy(host, port));
    EXPECT_EQ(host, u"proxy.local"_s);
    EXPECT_EQ(port, 3128);

    qputenv("http_proxy", "http://broken/");
    qputenv("https_proxy", "secure.local:8443");
    EXPECT_TRUE(DetectSystemProxy(host, port));
    EXPECT_EQ(host, u"secure.local"_s);
    EXPECT_EQ(port, 8443);
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
}
#endif

TEST(SystemFunctions, SpecialFoldersAndTicks)
{
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PERSONAL), VeltoTest::homeDir() + u"/Documents"_s);
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_LOCAL_APPDATA), VeltoTest::homeDir() + u"/.local/share"_s);
    try {
        GetSpecialFolderPath(10); // the recycle bin: no folder
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), u"仮想フォルダのため取得できません"_s);
    }
    EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{8}$"_s).match(TickCountHex()).hasMatch())
        << TickCountHex().toStdString();
}

#ifndef Q_OS_WIN
TEST(SystemFunctions, ReadMachineStringReadsTheMachineProductKey)
{
    const QString dir = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation).last();
    writeFile(dir + u"/HOLVEN CORP/VeltoW.conf"_s,
              "[General]\nInstallPath=/opt/velto\n[Setup]\nVersion=1520\nList=a, b\n");
    struct Case
    {
        QString key, name, value;
    };
    const Case cases[] = {
        {u"Software\\HOLVEN CORP\\VeltoW"_s, u"InstallPath"_s, u"/opt/velto"_s},
        {u"\\SOFTWARE\\HOLVEN CORP\\VeltoW\\"_s, u"InstallPath"_s, u"/opt/velto"_s},
        {u"Software\\HOLVEN CORP\\VeltoW\\Setup"_s, u"Version"_s, u"1520"_s},
        {u"Software\\HOLVEN CORP\\VeltoW\\Setup"_s, u"Missing"_s, u""_s},
        {u"Software\\HOLVEN CORP\\VeltoW\\Setup"_s, u"List"_s, u""_s},
        {u"Software\\HOLVEN CORP\\VeltoWX"_s, u"InstallPath"_s, u""_s},
        {u"Software\\Other"_s, u"InstallPath"_s, u""_s},
        {u"Software\\HOLVEN CORP\\VeltoW"_s, u""_s, u""_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadMachineString(c.key, c.name), c.value)
            << c.key.toStdString() << " " << c.name.toStdString();
}

TEST(FileAssociation, RegistersAndLooksUpTheOpenCommand)
{
    EXPECT_EQ(GetAssociatedCommand(u".velto-none"_s), u"Error"_s);

    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    writeFile(config + u"/mimeapps.list"_s, "[Default Applications]\ntext/plain=editor.desktop\n");

    ASSERT_TRUE(
        RegisterFileAssociation(u"/opt/Velto W/velto"_s, u"nvf"_s, u"Velto.nvf"_s, u"Velto部品\nファイル"_s));
    EXPECT_EQ(GetAssociatedCommand(u".nvf"_s), u"\"/opt/Velto W/velto\""_s);
    const QByteArray list = readFile(config + u"/mimeapps.list"_s);
    EXPECT_TRUE(list.contains("text/plain=editor.desktop")) << list.constData();
    EXPECT_TRUE(list.contains("application/x-velto.nvf=Velto.nvf.desktop")) << list.constData();
    const QString desktop =
        QString::fromUtf8(readFile(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                   u"/applications/Velto.nvf.desktop"_s));
    EXPECT_TRUE(desktop.contains(u"\nName=Velto部品 ファイル\n"_s)) << desktop.toStdString();

    // Registering again replaces the program; a plain path keeps its argument.
    ASSERT_TRUE(RegisterFileAssociation(u"/opt/velto/velto"_s, u"nvf"_s, u"Velto.nvf"_s, u"Velto"_s));
    EXPECT_EQ(GetAssociatedCommand(u".NVF"_s), u"/opt/velto/velto %f"_s);

    for (const auto &[ext, id] : {std::pair{u"nvf"_s, u"../evil"_s}, std::pair{u"n/v"_s, u"Velto.x"_s},
                                  std::pair{u""_s, u"Velto.x"_s}, std::pair{u"x"_s, u"a b"_s}})
        EXPECT_FALSE(RegisterFileAssociation(u"/opt/velto/velto"_s, ext, id, u"x"_s)) << id.toStdString();
}
#endif

TEST(FileAssociation, CommandIsCutAfterTheQuotedProgram)
{
    EXPECT_EQ(cutCommandAtQuotedProgram(u"\"C:\\Program Files\\Viewer\\v.exe\" \"%1\""_s),
              u"\"C:\\Program Files\\Viewer\\v.exe\""_s);
    EXPECT_EQ(cutCommandAtQuotedProgram(u"C:\\v.exe %1"_s), u"C:\\v.exe %1"_s);
    EXPECT_EQ(cutCommandAtQuotedProgram(u"\"C:\\v.exe\""_s), u"\"C:\\v.exe\""_s);
}
