/*
 * Starts a full TCommDataM session over a temporary root, with the user and machine settings keys
 * cleared and passwords held in a memory secret store. Checks what startup reads, converts and
 * writes: proxy and online-check defaults, folders and web addresses, version numbers, taking over
 * an installation, member kinds, password storage, login checks, drive kinds and the online probe.
 * Dialogs are answered by a scripted prompt service, so every expected message must be scripted
 * with its text, or it is reported as a failure.
 */
#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/scripted_prompt_service.h"
#include "app/web_address.h"
#include "app/work_status.h"

#include <gtest/gtest.h>
#include <test_support.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QTcpServer>
#include <QTcpSocket>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

class Session : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts with no settings folder and empty settings keys, so nothing carries
        // over from an earlier test or run.
        QDir(TCommDataM::DefaultSettingsFolder()).removeRecursively();
        TCommDataM::UserKey()->clear();
        TCommDataM::MachineKey()->clear();
        // A converted settings file, so that the converter is not asked for, and an installation.
        settingsFile(u"VeltoW.ini"_s, u"[USER_V2]\r\nUPDATE=20240101\r\n"_s);
        auto user = TCommDataM::UserKey();
        // Without a version and an install path, startup reports a missing installation, as
        // TakesInstallationOverFromTheMachineKey shows.
        user->setValue(u"SYS_Version"_s, u"1.52"_s);
        user->setValue(u"InstallPath"_s, root.path());
    }

    void settingsFile(const QString &name, const QString &text)
    {
        QDir().mkpath(TCommDataM::DefaultSettingsFolder());
        // Files are written in code page 932 with CRLF, the form the program reads.
        ASSERT_TRUE(Cp932::writeFile(TCommDataM::DefaultSettingsFolder() + name, text));
    }
    // The real converter, beside the program as installed.
    void installConverter()
    {
        // Copies the converter built next to the test program into the root, where startup needs
        // it; the conversion test fails once it is removed from there.
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + u"/VeltoConvData"_s,
                                root.file(u"VeltoConvData"_s)));
    }
    QString settingsText(const QString &name) { return Cp932::readFile(TCommDataM::DefaultSettingsFolder() + name); }

    std::unique_ptr<TCommDataM> start(bool systemProxy = false)
    {
        TCommDataMOptions o;
        o.rootPath = root.path();
        o.documentsFolder = root.file(u"docs"_s);
        // Passing true makes a first start without a settings file switch the online check off.
        o.systemProxy = [systemProxy] { return systemProxy; };
        // Passwords go to this memory store, so the tests can read them back.
        o.secrets = &secrets;
        return std::make_unique<TCommDataM>(o);
    }

    // The settings object is taken by value and destroyed after sync, so the value is written
    // before the next start reads it.
    static void setKey(std::unique_ptr<QSettings> key, const QString &name, const QString &value)
    {
        key->setValue(name, value);
        key->sync();
    }

    MemorySecretStore secrets;
    VeltoTest::TempRoot root;
    ScriptedPromptService prompts;
    // It is declared last so it is destroyed first, which restores the previous prompt service
    // before the scripted one goes away.
    ScopedPromptService scoped{&prompts};
};

} // namespace

TEST_F(Session, FirstStartBehindProxySwitchesTheProbeOffOnce)
{
    QDir(TCommDataM::DefaultSettingsFolder()).removeRecursively(); // no VeltoW.ini at all
    installConverter();
    {
        // This first start, behind a system proxy and with no settings file, writes OnlineCheck
        // off and marks OnlineDefaultSet.
        auto dm = start(true);
        EXPECT_FALSE(dm->OnlineCheck);
    }
    IniFile saved(TCommDataM::DefaultSettingsFolder() + u"VeltoW.ini"_s);
    EXPECT_EQ(saved.readString(u"SETTING"_s, u"OnlineCheck"_s), u"0"_s);
    EXPECT_EQ(saved.readString(u"SETTING"_s, u"OnlineDefaultSet"_s), u"1"_s);

    saved.writeBool(u"SETTING"_s, u"OnlineCheck"_s, true); // the user's later choice
    ASSERT_TRUE(saved.save());
    auto second = start(true);
    // With OnlineDefaultSet already 1, the second start keeps the user's choice even behind a
    // proxy.
    EXPECT_TRUE(second->OnlineCheck);
}

TEST_F(Session, ProxyNeedsAddressAndPositivePort)
{
    struct Case { const char *address; int port; bool used; };
    // A port of zero or below, or an empty address, turns the proxy off even when UseProxy=1.
    for (const Case &c : {Case{"proxy.local", 8080, true}, Case{"proxy.local", 0, false},
                          Case{"proxy.local", -1, false}, Case{"", 8080, false}}) {
        settingsFile(u"VeltoW.ini"_s, u"[USER_V2]\r\nUPDATE=1\r\n[SETTING]\r\nUseProxy=1\r\nOnlineDefaultSet=1\r\n"
                                      u"ProxyAddress="_s + QString::fromLatin1(c.address) + u"\r\nProxyPort="_s
                                      + QString::number(c.port) + u"\r\n"_s);
        auto dm = start();
        EXPECT_EQ(dm->UseProxy, c.used) << c.address << ':' << c.port;
    }
}

TEST_F(Session, FoldersAddressesAndDebugMode)
{
    settingsFile(u"VeltoW.ini"_s, u"[USER_V2]\r\nUPDATE=1\r\n[SETTING]\r\nOdrPath=D:\\orders\\\r\n"_s);
    settingsFile(u"Control.ini"_s, u"[SETTING]\r\nIP=10.0.0.5\r\nUseSSL=0\r\n"_s);
    root.write(u"Browser.ini"_s, u"[URLS]\r\nURLORVO=https://shop/x\r\nPDF_CATALOG_VER=7\r\nRILOHOMEPATH=Doc\\index.html\r\n"
                                 u"[UPDATE]\r\nFULLVERSION=setup.exe\r\n"_s);
    {
        auto dm = start();
        const TVeltowIni &vi = dm->WorkStatus().VeltowIni;
        // Backslashes become forward slashes, and the DXF folder follows the order folder when it
        // is not set.
        EXPECT_EQ(vi.OdrPath, u"D:/orders/"_s);
        EXPECT_EQ(vi.DxfPath, u"D:/orders/"_s);
        // The parts folder lies under the documents folder given in the options.
        EXPECT_EQ(vi.NvfPath, root.file(u"docs/Veltoデータ/部品/"_s));
        EXPECT_EQ(vi.DocPath, u"Doc/"_s);
        EXPECT_EQ(vi.IP, u"10.0.0.5"_s);
        EXPECT_FALSE(dm->UseSSL);
        EXPECT_EQ(vi.URLOrvo, u"https://shop/x"_s);
        EXPECT_EQ(vi.RILOHOMEPATH, u"file://"_s + root.path() + u"Doc/index.html"_s);
        EXPECT_EQ(vi.HomePagePath, vi.RILOHOMEPATH);
        EXPECT_EQ(dm->FullVersionCommand, u"setup.exe"_s);
        EXPECT_TRUE(QDir(TCommDataM::DefaultSettingsFolder() + u"CustomCache"_s).exists());
        // A new user's short-code request queue starts empty.
        IniFile queue(TCommDataM::DefaultSettingsFolder() + u"RiloTan_Data.ini"_s);
        // A default of -1 proves that startup wrote each counter as 0.
        EXPECT_EQ(queue.readInteger(u"SETTING"_s, u"SEQ"_s, -1), 0);
        EXPECT_EQ(queue.readInteger(u"DATA"_s, u"CNT"_s, -1), 0);
        EXPECT_EQ(queue.readInteger(u"DATA"_s, u"MISHORI"_s, -1), 0);
    }
    // DEBUGMODE=1 replaces the configured IP and the web addresses with the test hosts. Values
    // from Browser.ini that are not addresses, such as the catalog version, stay.
    settingsFile(u"Control.ini"_s, u"[SETTING]\r\nIP=10.0.0.5\r\nDEBUGMODE=1\r\n"_s);
    auto dm = start();
    const TVeltowIni &vi = dm->WorkStatus().VeltowIni;
    EXPECT_EQ(vi.IP, TCommDataM::TestDbHost);
    EXPECT_TRUE(vi.URLOrvo.startsWith(u"https://"_s + TCommDataM::TestWebHost + u"/orvo/user/user_login01.jsp"_s));
    EXPECT_EQ(vi.PDFCatalogVer, u"7"_s);
    EXPECT_TRUE(vi.URLVeltoControl.startsWith(u"https://"_s + TCommDataM::TestWebHost));
}

TEST_F(Session, WebAddressesComeFromBrowserIniThroughTheLoopbackRule)
{
    {
        // Without a "Browser.ini": the production addresses, all over https.
        auto dm = start();
        const TVeltowIni &vi = dm->WorkStatus().VeltowIni;
        EXPECT_EQ(vi.URLVeltoControl,
                  u"https://"_s + TCommDataM::ProductionWebHost + u"/VELTOW/VetloControl.htm"_s);
        EXPECT_EQ(vi.URLVerInfoDat,
                  u"https://"_s + TCommDataM::ProductionWebHost + u"/VELTOW/VELTOWVerInfoV3.dat"_s);
        EXPECT_EQ(WebSite(*dm), u"https://"_s + TCommDataM::ProductionWebHost);
        EXPECT_TRUE(dm->OnlineProbe1.startsWith(u"https://"_s));
    }
    // A local site keeps http; another host is moved to https; the older probe keys of
    // "Control.ini" give way to those of "Browser.ini".
    settingsFile(
        u"Control.ini"_s,
        u"[SETTING]\r\nOnlineProbe1=https://old.example/\r\nOnlineProbe2=http://old2.example/\r\n"_s);
    const QString site = u"http://127.0.0.1:55329"_s;
    // Browser.ini sets the first probe but not the second, so the second probe still comes from
    // Control.ini.
    root.write(u"Browser.ini"_s, u"[URLS]\r\nURL_VELTO_CONTROL="_s + site +
                                     u"/VELTOW/VetloControl.htm\r\n"
                                     u"URLVerInfoDat="_s +
                                     site +
                                     u"/VELTOW/VELTOWVerInfoV3.dat\r\n"
                                     u"URL_ONLINE_PROBE1="_s +
                                     site +
                                     u"/probe/1\r\n"
                                     u"URLDIDOZU_TOP=http://trevo.example/trevo/HP.htm\r\n"
                                     u"URL_VELTO_NEWS=http://news.example:8080/velto/news/\r\n"_s);
    auto dm = start();
    const TVeltowIni &vi = dm->WorkStatus().VeltowIni;
    EXPECT_EQ(vi.URLVeltoControl, site + u"/VELTOW/VetloControl.htm"_s);
    EXPECT_EQ(WebSite(*dm), site);
    EXPECT_EQ(dm->OnlineProbe1, site + u"/probe/1"_s);
    // The Control.ini probe is kept, but moved from http to https.
    EXPECT_EQ(dm->OnlineProbe2, u"https://old2.example/"_s);
    EXPECT_EQ(vi.URLZezWeb_Top, u"https://trevo.example/trevo/HP.htm"_s);
    EXPECT_EQ(WebUrl(*dm, u"URL_VELTO_NEWS"_s), u"https://news.example:8080/velto/news/"_s);
    // A missing key falls back to the given default, which here is built from the loopback site.
    EXPECT_EQ(WebUrl(*dm, u"URL_ERROR_FORM"_s, WebSite(*dm) + u"/e"_s), site + u"/e"_s);
}

TEST_F(Session, VersionTextsAndLocalSearch)
{
    struct Case { const char16_t *text; quint16 number; };
    // The number is not simply the digits without the dot: "1.5" gives 15 but "10.5" gives 1050,
    // and "2.1" gives 21 but "2.10" gives 2100. Unreadable or empty text gives 0.
    for (const Case &c : {Case{u"1.52", 1520}, Case{u"1.525", 1525}, Case{u"1.5", 15}, Case{u"1.50", 1500},
                          Case{u"2.1", 21}, Case{u"2.10", 2100}, Case{u"10.5", 1050}, Case{u"x.y", 0},
                          Case{u"", 0}})
        EXPECT_EQ(TWorkStatus::VersionNumber(QString::fromUtf16(c.text)), c.number)
            << QString::fromUtf16(c.text).toStdString();

    // Local search needs this folder. "1.5" reads as 15 and does not get local search, while
    // "1.50" and "1.52" do.
    QDir().mkpath(root.file(u"Doc/holvencp/veltoset"_s));
    struct Search { const char16_t *version; bool local; };
    for (const Search &s : {Search{u"1.5", false}, Search{u"1.50", true}, Search{u"1.52", true}}) {
        SetUp(); // a version of 1.50 or less also saves the switch off
        setKey(TCommDataM::UserKey(), u"SYS_Version"_s, QString::fromUtf16(s.version));
        auto dm = start();
        EXPECT_EQ(dm->WorkStatus().VeltowIni.doLoacalKensaku, s.local) << QString::fromUtf16(s.version).toStdString();
    }
    // With the folder gone, local search is off even for 1.52.
    QDir(root.file(u"Doc"_s)).removeRecursively();
    auto dm = start();
    EXPECT_FALSE(dm->WorkStatus().VeltowIni.doLoacalKensaku);
}

TEST_F(Session, TakesInstallationOverFromTheMachineKey)
{
    // Only the machine key holds the installation.
    TCommDataM::UserKey()->clear();
    auto machine = TCommDataM::MachineKey();
    machine->setValue(u"SYS_Version"_s, u"1.52"_s);
    machine->setValue(u"EXE_Version"_s, u"1.52.3"_s);
    machine->setValue(u"InstallPath"_s, u"/opt/velto"_s);
    machine->setValue(u"LoginID"_s, u"taro"_s);
    // The machine key holds the password in TWorkStatus's encoded form.
    machine->setValue(u"LoginPW"_s, TWorkStatus::Encode(u"pw-machine"_s));
    machine->setValue(u"MemberType"_s, u"EC"_s);
    machine->sync();
    {
        auto dm = start();
        TWorkStatus &ws = dm->WorkStatus();
        EXPECT_EQ(ws.REG_SysVer(), 1520);
        EXPECT_EQ(ws.NowUserInfo.LOGINID, u"taro"_s);
        EXPECT_EQ(ws.NowUserInfo.PW, u"pw-machine"_s);
        EXPECT_EQ(ws.NowUserInfo.MemberType, tECUser);
    }
    auto user = TCommDataM::UserKey();
    EXPECT_EQ(user->value(u"SYS_Version"_s).toString(), u"1.52"_s);
    EXPECT_EQ(user->value(u"InstallPath"_s).toString(), u"/opt/velto"_s);
    EXPECT_EQ(user->value(u"LoginID"_s).toString(), u"taro"_s);
    // The password moves to the secret store rather than the user key, and no dialog is shown.
    EXPECT_FALSE(user->contains(u"LoginPW"_s));
    EXPECT_EQ(secrets.read(SecretStore::loginPasswordKey()), u"pw-machine"_s);
    EXPECT_TRUE(prompts.records().empty());

    // A newer version in the machine key is taken over again; nothing at all is an error.
    setKey(TCommDataM::MachineKey(), u"SYS_Version"_s, u"1.60"_s);
    // A higher version in the machine key, 1600 against the user key's 1520, is taken over on the
    // next start.
    EXPECT_EQ(start()->WorkStatus().REG_SysVer(), 1600);
    TCommDataM::MachineKey()->clear();
    TCommDataM::UserKey()->clear();
    // With both keys empty, startup shows this message; the checks below prove it was shown
    // exactly once and matched the script.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"インストール情報が見つかりませんでした。"_s));
    start();
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_TRUE(prompts.failures().isEmpty());
}

TEST_F(Session, MemberKindsReadAndWriteBack)
{
    struct Case { const char16_t *stored; const char16_t *orvoId; TMemberType type; const char16_t *written; };
    // An ORVO member with no ID, or with an ID containing "@", is read as EC, while an ID such as
    // "T0001" stays ORVO. Empty or unknown stored text reads as a first login and is written back
    // as "NOHAVE".
    for (const Case &c : {Case{u"ORVO", u"", tECUser, u"EC"}, Case{u"ORVO", u"T0001", tORVOUser, u"ORVO"},
                          Case{u"ORVO", u"a@b", tECUser, u"EC"}, Case{u"NOTONLINE", u"", tNotOnLine, u"NOTONLINE"},
                          Case{u"NOHAVE", u"", tNohaveID, u"NOHAVE"}, Case{u"", u"", tFirstLogin, u"NOHAVE"},
                          Case{u"junk", u"", tFirstLogin, u"NOHAVE"}}) {
        const std::string name = QString::fromUtf16(c.stored).toStdString() + '/' + QString::fromUtf16(c.orvoId).toStdString();
        setKey(TCommDataM::UserKey(), u"MemberType"_s, QString::fromUtf16(c.stored));
        setKey(TCommDataM::UserKey(), u"ORVOID"_s, QString::fromUtf16(c.orvoId));
        {
            auto dm = start();
            EXPECT_EQ(dm->WorkStatus().NowUserInfo.MemberType, c.type) << name;
            if (QString::fromUtf16(c.orvoId).contains(u'@')) {
                EXPECT_TRUE(dm->WorkStatus().NowUserInfo.TANTOUID.isEmpty());
            }
        }
        // Startup writes the kind back to the user key, as given in the last column.
        EXPECT_EQ(TCommDataM::UserKey()->value(u"MemberType"_s).toString(), QString::fromUtf16(c.written)) << name;
    }
}

TEST_F(Session, PasswordsSurviveARestartWithoutAppearingInSettingsFiles)
{
    const QString login = u"Zq-login-7!"_s;
    const QString proxy = u"Zq-proxy-8!"_s;
    // Both older storage forms are set up: the encoded password in the user key and the plain
    // proxy password in VeltoW.ini.
    setKey(TCommDataM::UserKey(), u"LoginPW"_s, TWorkStatus::Encode(u"old-scrambled"_s));
    settingsFile(u"VeltoW.ini"_s, u"[USER_V2]\r\nUPDATE=1\r\n[SETTING]\r\nProxyPassWord=old-plain\r\n"_s);
    {
        auto dm = start();
        EXPECT_EQ(dm->WorkStatus().NowUserInfo.PW, u"old-scrambled"_s);
        EXPECT_EQ(dm->ProxyPassword, u"old-plain"_s);
        EXPECT_FALSE(settingsText(u"VeltoW.ini"_s).contains(u"old-plain"_s)); // erased at once
        // Both new values are read back after the restart below, through the secret store.
        dm->WorkStatus().NowUserInfo.PW = login; // typed once
        dm->ProxyPassword = proxy;
    }
    {
        auto dm = start(); // restart
        EXPECT_EQ(dm->WorkStatus().NowUserInfo.PW, login);
        EXPECT_EQ(dm->ProxyPassword, proxy);
    }
    // The user key's file and every file in the settings folder are searched for each password, in
    // plain and encoded form.
    QStringList files{TCommDataM::UserKey()->fileName()};
    for (QDirIterator it(TCommDataM::DefaultSettingsFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files.append(it.next());
    for (const QString &f : files) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
        const QByteArray bytes = file.readAll();
        for (const QString &secret : {login, proxy, u"old-scrambled"_s, u"old-plain"_s})
            for (const QString &form : {secret, TWorkStatus::Encode(secret)})
                EXPECT_FALSE(bytes.contains(form.toUtf8())) << f.toStdString();
    }
    // Encode and Decode round-trip non-ASCII text.
    EXPECT_EQ(TWorkStatus::Decode(TWorkStatus::Encode(u"日本語パス"_s)), u"日本語パス"_s);
}

TEST_F(Session, OlderSettingsFileIsConvertedOnce)
{
    installConverter();
    // The older USER section sits next to a USER_V2 section that has no UPDATE key, so the
    // converter runs.
    settingsFile(u"VeltoW.ini"_s, u"; kept\r\n[USER]\r\nTokuName=旧社名\r\nTEL=03-1111\r\n[USER_V2]\r\nTEL=03-2222\r\n"_s);
    {
        auto dm = start();
        EXPECT_EQ(dm->WorkStatus().NowUserInfo.TokuNM, u"旧社名"_s);
        // The USER_V2 value wins over the older USER one, and names found only in USER are taken
        // from USER.
        EXPECT_EQ(dm->WorkStatus().NowUserInfo.Tel, u"03-2222"_s);
        EXPECT_FALSE(dm->IniCtrl.readString(u"USER_V2"_s, u"UPDATE"_s).isEmpty());
    }
    EXPECT_TRUE(prompts.records().empty());
    // The conversion keeps the leading comment, and no dialog was needed.
    EXPECT_TRUE(settingsText(u"VeltoW.ini"_s).startsWith(u"; kept\r\n"_s));

    // Without the converter the conversion is reported as failed.
    QFile::remove(root.file(u"VeltoConvData"_s));
    settingsFile(u"VeltoW.ini"_s, u"[USER]\r\nTokuName=x\r\n"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"INIファイル更新失敗"_s));
    start();
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_TRUE(prompts.failures().isEmpty());
}

TEST_F(Session, WithoutAKeyringPasswordsLastTheSessionAndTheUserIsTold)
{
    // With no session bus, the program's keyring store cannot persist, and secrets are kept only
    // for this session.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no secret service here
    TCommDataMOptions o;
    o.rootPath = root.path();
    o.documentsFolder = root.file(u"docs"_s);
    o.systemProxy = [] { return false; };
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"この起動の間だけ保持されます"_s));
    {
        TCommDataM dm(o); // the keyring store of the program
        dm.WorkStatus().NowUserInfo.PW = u"typed-once"_s;
        dm.SetProxyPassword(u"proxy-once"_s);
        EXPECT_TRUE(dm.SecretsSessionOnly);
        EXPECT_FALSE(dm.Secrets().isPersistent());
        EXPECT_EQ(dm.Secrets().read(SecretStore::proxyPasswordKey()), u"proxy-once"_s);
    }
    EXPECT_FALSE(settingsText(u"VeltoW.ini"_s).contains(u"proxy-once"_s));
    EXPECT_FALSE(TCommDataM::UserKey()->contains(u"LoginPW"_s));
    // The session-only notice is given once, as information, even though two passwords were set.
    ASSERT_EQ(prompts.records().size(), 1u); // said once
    EXPECT_EQ(prompts.records().front().messageType, cmtInformation);
    EXPECT_TRUE(prompts.failures().isEmpty());
}

TEST_F(Session, LoginCheckAsksTheLoginWindow)
{
    struct Window : TWorkStatus::LoginWindow
    {
        int result = 0;
        QString title;
        int ShowSessionLogin(const QString &t) override
        {
            title = t;
            return result;
        }
    };
    auto dm = start();
    TWorkStatus &ws = dm->WorkStatus();
    EXPECT_FALSE(ws.ORVOLoginCheck(u"価格"_s)); // no login window yet: nothing tried, nothing said
    Window window;
    ws.SetLoginWindow(&window);
    struct Case { int result; bool ok; bool told; };
    // A result of 1 is success, -1 fails silently and 0 fails with a message. Each time, the
    // window receives the title that was passed in.
    for (const Case &c : {Case{1, true, false}, Case{-1, false, false}, Case{0, false, true}}) {
        prompts.clear();
        if (c.told)
            prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ログインに失敗しました"_s));
        window.result = c.result;
        EXPECT_EQ(ws.ORVOLoginCheck(u"価格"_s), c.ok) << c.result;
        EXPECT_EQ(window.title, u"価格"_s);
        EXPECT_EQ(prompts.records().size(), c.told ? 1u : 0u) << c.result;
        EXPECT_TRUE(prompts.failures().isEmpty());
    }
}

TEST(WorkStatusDrive, KindOfTheStartDrive)
{
    struct Case { int type; TVeltoInstType kind; const char16_t *message; };
    // Types 2 and 3 both give a normal start. Types 1 and 6 share the unknown-drive message, while
    // 7 gives a message that quotes the type.
    for (const Case &c : {Case{2, tNormal, u"リムーバブルドライブ起動されました"},
                          Case{3, tNormal, u"ハードディスクドライブ起動されました"},
                          Case{4, tNetUse, u"ネットワークドライブ起動されました"}, Case{5, tCDstart, u"CD起動されました"},
                          Case{7, tError, u"ドライブタイプ取得不可：7"},
                          Case{6, tError, u"未知、不定、又は存在しないドライブです"},
                          Case{1, tError, u"未知、不定、又は存在しないドライブです"}}) {
        QString message;
        EXPECT_EQ(TWorkStatus::InstTypeOf(c.type, &message), c.kind) << c.type;
        EXPECT_EQ(message, QString::fromUtf16(c.message)) << c.type;
    }
    VeltoTest::TempRoot root;
    // A folder that does not exist gives type 1, and an existing one gives 2 or more.
    EXPECT_EQ(TWorkStatus::DriveTypeOf(root.file(u"no/such/folder"_s)), 1);
    EXPECT_GE(TWorkStatus::DriveTypeOf(root.path()), 2);
}

namespace {

// A local HTTP server that answers every request with 204 and keeps the first request line.
class TinyHttp
{
public:
    TinyHttp()
    {
        // Listening without a port picks a free local one, which url() reads back.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket *s = server.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                const QByteArray data = s->readAll();
                // Only the first request's text up to the first CR is kept, which is its request
                // line.
                if (firstLine.isEmpty())
                    firstLine = data.left(data.indexOf('\r'));
                // A 204 reply with Connection: close ends each exchange at once, so the probe gets
                // its answer without delay.
                s->write("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
                s->disconnectFromHost();
            });
        });
    }
    QString url() const { return u"http://127.0.0.1:"_s + QString::number(server.serverPort()) + u"/probe"_s; }
    QTcpServer server;
    QByteArray firstLine;
};

QString closedPortUrl()
{
    // The server is destroyed when the function returns, so nothing in this test listens on that
    // port afterwards.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return u"http://127.0.0.1:"_s + QString::number(s.serverPort()) + u"/"_s;
}

} // namespace

TEST_F(Session, OnlineCheckRules)
{
    TinyHttp http;
    settingsFile(u"Control.ini"_s, u"[SETTING]\r\nOnlineProbe1="_s + closedPortUrl() + u"\r\nOnlineProbe2="_s + http.url() + u"\r\n"_s);
    auto dm = start();
    TWorkStatus &ws = dm->WorkStatus();
    // The first probe fails and the second answers, which is enough.
    EXPECT_TRUE(ws.isOnline()); // the second address answers
    // A probe is a HEAD request for the address's path.
    EXPECT_EQ(http.firstLine, "HEAD /probe HTTP/1.1");

    dm->OnlineProbe2 = closedPortUrl();
    EXPECT_FALSE(ws.isOnline());

    // The configured proxy carries the probe.
    TinyHttp proxy;
    dm->UseProxy = true;
    dm->ProxyAddress = u"127.0.0.1"_s;
    dm->ProxyPort = proxy.server.serverPort();
    dm->OnlineProbe1 = u"http://www.holven.example/"_s;
    EXPECT_TRUE(ws.isOnline());
    // Through a proxy, the request line carries the full address, which shows the proxy received
    // it; the host need not exist.
    EXPECT_EQ(proxy.firstLine, "HEAD http://www.holven.example/ HTTP/1.1");

    // Without a configured one, the system's proxy carries it.
    TinyHttp systemProxy;
    dm->UseProxy = false;
    // http_proxy is taken as the system proxy here. It is unset before the checks, so a failing
    // check cannot leave it set for later tests.
    qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(systemProxy.server.serverPort()));
    const bool viaSystem = ws.isOnline();
    qunsetenv("http_proxy");
    EXPECT_TRUE(viaSystem);
    EXPECT_EQ(systemProxy.firstLine, "HEAD http://www.holven.example/ HTTP/1.1");

    dm->OnlineProbe1 = dm->OnlineProbe2 = closedPortUrl();
    dm->OnlineCheck = false;
    // With the check off, the session counts as online without probing, even though both addresses
    // are closed.
    EXPECT_TRUE(ws.isOnline());
    dm->OFFLine = true;
    dm->OnlineCheck = true;
    // OFFLine wins over the check and reports offline.
    EXPECT_FALSE(ws.isOnline());
}

TEST_F(Session, PdfViewerChoiceIsAskedAndKept)
{
    installConverter();
    auto dm = start();
    struct Case { MsgButton answer; bool external; };
    for (const Case c : {Case{MsgButton::Yes, true}, Case{MsgButton::No, false}}) {
        // Each answer must be saved: Yes chooses the external viewer and No the built-in one.
        prompts.expect(PromptAnswer::messageBox(c.answer, u"はい＝PDFに関連付けされたビュワーに切替"_s));
        dm->ChechPDFDispChenge();
        EXPECT_EQ(dm->OpenPDFViewer, c.external);
        IniFile saved(TCommDataM::DefaultSettingsFolder() + u"VeltoW.ini"_s);
        // The default is the opposite of the expected value, so only a key that was actually
        // written passes.
        EXPECT_EQ(saved.readBool(u"SETTING"_s, u"OpenPDFViewer"_s, !c.external), c.external);
    }
    EXPECT_TRUE(prompts.records().size() == 2);
}
