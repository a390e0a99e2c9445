/*
 * Tests TSettingEditor, the layer without widgets behind the settings window. Load fills a
 * TSettingValues from the shared comm() state, and Apply(group, values) checks a single group.
 * Apply returns an empty string when the group is accepted and the refusal message when it is not,
 * and an accepted group reaches both the session and VeltoW.ini. The fixture builds each editor
 * with a lambda that reports a fixed system proxy. The tests check that refusals leave the state
 * untouched, that Reset brings back the defaults, and that the login check stops before reaching
 * the server.
 */
#include "app/fixed_text.h"
#include "app/ini_file.h"
#include "app/work_status.h"
#include "windows/setting_editor.h"
#include "windows_fixture.h"

using namespace Qt::StringLiterals;
using namespace Velto;
using Velto::PromptAnswer;

namespace {

class SettingEditor : public VeltoTest::WindowsFixture
{
protected:
    // "VeltoW.ini" as it is on disk.
    static IniFile savedIni() { return IniFile(TCommDataM::DefaultSettingsFolder() + u"VeltoW.ini"_s); }
    TSettingEditor editor(bool systemProxy = false)
    {
        // The lambda always fills in host and port, and its return value says whether a system
        // proxy exists.
        return TSettingEditor(comm(), [systemProxy](QString &host, int &port) {
            host = u"sysproxy"_s;
            port = 3128;
            return systemProxy;
        });
    }
};

TEST_F(SettingEditor, LoadShowsTheMakersCompanyEmptyAndTheProxyInForce)
{
    comm().WorkStatus().VeltoSetInfo.Company = u"株式会社Holven"_s;
    // The maker's own company name is loaded as empty.
    EXPECT_EQ(editor().Load().Company, QString());
    comm().WorkStatus().VeltoSetInfo.Company = u"田中製作所"_s;
    EXPECT_EQ(editor().Load().Company, u"田中製作所"_s);

    // Without a manual proxy the system's is shown; the stored credentials only with it.
    comm().ProxyUsername = u"kato"_s;
    // With no manual proxy, the system proxy's host and port are shown, with the port as text. The
    // stored user name stays hidden.
    TSettingValues v = editor(true).Load();
    EXPECT_EQ(v.ProxyAddress, u"sysproxy"_s);
    EXPECT_EQ(v.ProxyPort, u"3128"_s);
    EXPECT_EQ(v.ProxyUsername, QString());

    // Once the manual proxy is on, its stored values and both credentials are shown instead of the
    // system proxy.
    comm().UseProxy = true;
    comm().ProxyAddress = u"proxy.example"_s;
    comm().ProxyPort = 8080;
    comm().ProxyPassword = u"pw"_s;
    v = editor(true).Load();
    EXPECT_EQ(v.ProxyAddress, u"proxy.example"_s);
    EXPECT_EQ(v.ProxyPort, u"8080"_s);
    EXPECT_EQ(v.ProxyUsername, u"kato"_s);
    EXPECT_EQ(v.ProxyPassword, u"pw"_s);
}

TEST_F(SettingEditor, RefusedValuesChangeNothing)
{
    struct Case
    {
        TSettingEditor::Group group;
        std::function<void(TSettingValues &)> edit;
        QString message; // empty: accepted
    };
    // An empty message means the edit must be accepted.
    const Case cases[] = {
        {TSettingEditor::grpRiloTan, [](TSettingValues &v) { v.RiloTanKeta = 16; }, u"設定できる桁数は17以上です"_s},
        {TSettingEditor::grpRiloTan, [](TSettingValues &v) { v.RiloTanKeta = 17; }, {}},
        {TSettingEditor::grpProxy, [](TSettingValues &v) { v.ProxyAddress = u"  "_s; }, u"アドレスが不正です"_s},
        {TSettingEditor::grpProxy, [](TSettingValues &v) { v.ProxyPort.clear(); }, u"ポート値が不正です"_s},
        {TSettingEditor::grpProxy, [](TSettingValues &v) { v.ProxyPort = u"0"_s; }, u"ポート値が不正です"_s},
        {TSettingEditor::grpProxy, [](TSettingValues &v) { v.ProxyPort = u"70000"_s; }, u"ポート値が不正です"_s},
        {TSettingEditor::grpProxy, [](TSettingValues &v) { v.ProxyPort = u"8a"_s; }, u"ポート値が不正です"_s},
        {TSettingEditor::grpProxy, [](TSettingValues &) {}, {}},
    };
    for (const Case &c : cases) {
        // Each case starts from RiloTanKeta 74 and UseProxy off, so a refused case can be seen to
        // leave both unchanged.
        comm().WorkStatus().VeltoSetInfo.RiloTanKeta = 74;
        comm().UseProxy = false;
        TSettingValues v;
        v.UseProxy = true;
        // The blanks around the address are trimmed when it is stored, as the check after the loop
        // shows.
        v.ProxyAddress = u" proxy.example "_s;
        v.ProxyPort = u"8080"_s;
        c.edit(v);
        TSettingEditor e = editor();
        EXPECT_EQ(e.Apply(c.group, v), c.message) << c.message.toStdString();
        const bool accepted = c.message.isEmpty();
        // A proxy case is judged by UseProxy, which only turns on when the group is accepted.
        if (c.group == TSettingEditor::grpRiloTan)
            EXPECT_EQ(comm().WorkStatus().VeltoSetInfo.RiloTanKeta, accepted ? v.RiloTanKeta : 74);
        else
            EXPECT_EQ(comm().UseProxy, accepted);
    }
    // The last accepted proxy case is what remains in the session and the file.
    EXPECT_EQ(comm().ProxyAddress, u"proxy.example"_s);
    EXPECT_EQ(savedIni().readInteger(u"SETTING"_s, u"ProxyPort"_s, 0), 8080);

    // The customer code: six digits.
    for (const QString &code : {u"12345"_s, u"12a456"_s}) {
        TProfileValues p;
        p.TokuCD = code;
        EXPECT_EQ(editor().ApplyProfile(p), u"お客様コードは数字6桁です"_s);
    }
    // Neither refused code reaches the session.
    EXPECT_EQ(fixedText(comm().WorkStatus().NowUserInfo.UserInfo.TokuCD), QString());
}

TEST_F(SettingEditor, AppliedGroupsReachTheSessionAndTheFile)
{
    TSettingEditor e = editor();
    TSettingValues v = e.Load();
    // An empty company field is stored as empty.
    v.Company.clear(); // the maker's company shown empty is stored empty
    v.Kenzu = u"検図者"_s;
    v.ZadoOpenNum = 7;
    v.OFFLine = true;
    v.UseProxy = false;
    // Each group is applied in turn, and every one must be accepted.
    for (auto g : {TSettingEditor::grpDrawing, TSettingEditor::grpOpenLimit, TSettingEditor::grpBehaviour,
                   TSettingEditor::grpProxy})
        EXPECT_EQ(e.Apply(g, v), QString());
    // The first field is the six-digit customer code.
    EXPECT_EQ(e.ApplyProfile({u"123456"_s, u"山田工業"_s, u"03-1111"_s, {}, u"第二工場"_s, {}, u"山田"_s, {}}), QString());

    const TWorkStatus &ws = comm().WorkStatus();
    EXPECT_EQ(ws.VeltoSetInfo.Company, QString());
    EXPECT_EQ(ws.VeltoSetInfo.ZadoOpenNum, 7);
    EXPECT_TRUE(comm().OFFLine);
    // Applying the proxy group with UseProxy off leaves the stored port at 0.
    EXPECT_EQ(comm().ProxyPort, 0);
    EXPECT_EQ(fixedText(ws.NowUserInfo.UserInfo.TokuCD), u"123456"_s);
    EXPECT_EQ(fixedText(ws.NowUserInfo.UserInfo.Company), u"山田工業"_s);

    const IniFile ini = savedIni();
    // The default "x" shows that an empty value is actually stored under this key, not just
    // missing.
    EXPECT_TRUE(ini.valueExists(u"VeltoSetInfo"_s, u"株式会社Holven"_s));
    EXPECT_EQ(ini.readString(u"VeltoSetInfo"_s, u"株式会社Holven"_s, u"x"_s), QString());
    EXPECT_EQ(ini.readString(u"VeltoSetInfo"_s, u"Kenzu"_s), u"検図者"_s);
    EXPECT_EQ(ini.readInteger(u"VeltoSetInfo"_s, u"ZadoOpenNum"_s, 0), 7);
    EXPECT_TRUE(ini.readBool(u"SETTING"_s, u"OFFLine"_s, false));
    EXPECT_EQ(ini.readString(u"USER_V2"_s, u"TOKUCD"_s), u"123456"_s);
    EXPECT_EQ(ini.readString(u"USER_V2"_s, u"Koujou"_s), u"第二工場"_s);
    // The caption has the off-line mark because OFFLine was applied above.
    EXPECT_EQ(e.MainCaption(), u"アプリ版Velto V1.52 (ネット非接続モード）"_s);

    // Reset: the defaults, with the two checks on again.
    comm().isVerCheck = comm().OnlineCheck = false;
    e.Reset();
    v = e.Load();
    // The defaults after a reset are 74 digits and open limits of 3.
    EXPECT_EQ(v.RiloTanKeta, 74);
    EXPECT_EQ(v.ZadoOpenNum, 3);
    EXPECT_EQ(v.VadiOpenNum, 3);
    EXPECT_EQ(v.Company, QString()); // the maker's company again
    EXPECT_TRUE(v.isVerCheck && v.OnlineCheck);
    // The reset is also written to the file.
    EXPECT_EQ(savedIni().readInteger(u"VeltoSetInfo"_s, u"ZadoOpenNum"_s, 0), 3);
}

TEST_F(SettingEditor, LoginCheckStopsBeforeTheServer)
{
    // No server session is set: reaching the server would be told as an error box.
    TSettingEditor e = editor();
    // An id made only of blanks counts as empty. The checks run in this order: id, password, then
    // off-line.
    EXPECT_EQ(e.CheckLogin(u"  "_s, u"pw"_s, true), TSettingEditor::lcEmptyId);
    EXPECT_EQ(e.CheckLogin(u"user"_s, u" "_s, true), TSettingEditor::lcEmptyPassword);
    comm().OFFLine = true;
    EXPECT_EQ(e.CheckLogin(u"user"_s, u"pw"_s, true), TSettingEditor::lcOffline);
    EXPECT_EQ(TSettingEditor::LoginMessage(TSettingEditor::lcOffline),
              u"認証チェックで、インターネットに接続できませんでした"_s);
    // No message box was shown for any of these results.
    EXPECT_TRUE(prompts.records().empty());
}

} // namespace
