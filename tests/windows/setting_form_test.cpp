/*
 * Tests TfrmSetting, the settings dialog built on TSettingEditor, by finding its child widgets by
 * object name and driving them directly. The fixture's prompts object is filled, in order, with
 * the message boxes expected and the answer to give each. Editing a group enables that group's
 * apply button. CloseClick asks about each edited group in turn, while reject writes nothing. The
 * static RunModal hook can be replaced, so callers that open the window do not block.
 */
#include "app/ini_file.h"
#include "app/work_status.h"
#include "windows/pop_mente.h"
#include "windows/setting_form.h"
#include "windows_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace Velto;
using Velto::PromptAnswer;

namespace {

class SettingWindow : public VeltoTest::WindowsFixture
{
protected:
    // RunModal is static, so it is reset after every test to stop a replaced hook from reaching
    // later tests.
    void TearDown() override { TfrmSetting::RunModal = nullptr; }

    // The window as it is shown.
    TfrmSetting &shown()
    {
        // Each call builds a fresh window from the current comm() state. The window is kept in the
        // member so child() can search it.
        window = std::make_unique<TfrmSetting>(comm());
        window->show();
        return *window;
    }
    template <typename T> T *child(const QString &name) const
    {
        T *w = window->findChild<T *>(name);
        // A missing widget is reported under its object name.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QByteArray iniBytes() const
    {
        QFile f(TCommDataM::DefaultSettingsFolder() + u"VeltoW.ini"_s);
        // A missing file reads as an empty array, so comparing the file before and after still
        // works when it does not exist.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<TfrmSetting> window;
};

TEST_F(SettingWindow, ShowsTheStoredValues)
{
    // The change history file is shown in memHistory.
    root.write(u"改変履歴.txt"_s, u"1.52 改良"_s);
    TVeltoSetInfo &s = comm().WorkStatus().VeltoSetInfo;
    s.RiloTanKeta = 40;
    s.Company = u"株式会社Holven"_s;
    s.Seizu = u"製図者"_s;
    s.VadiOpenNum = 5;
    comm().OFFLine = true;
    comm().UseProxy = false;
    TNowUserInfo &user = comm().WorkStatus().NowUserInfo;
    user.MemberType = tNohaveID;
    user.TokuNM = u"山田工業"_s;

    shown();
    EXPECT_EQ(child<QSpinBox>(u"spnRiloTanKeta"_s)->value(), 40);
    // The maker's company is shown empty, as in the editor.
    EXPECT_EQ(child<QLineEdit>(u"edtCompany"_s)->text(), QString());
    EXPECT_EQ(child<QLineEdit>(u"edtSeizu"_s)->text(), u"製図者"_s);
    EXPECT_EQ(child<QSpinBox>(u"spnVadiOpenNum"_s)->value(), 5);
    EXPECT_TRUE(child<QCheckBox>(u"chkOFFLine"_s)->isChecked());
    // Off-line mode disables both check boxes.
    EXPECT_FALSE(child<QCheckBox>(u"chkVerCheck"_s)->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(u"chkOnlineCheck"_s)->isEnabled());
    // With no manual proxy, the proxy edits are read-only.
    EXPECT_TRUE(child<QLineEdit>(u"edtProxyAddress"_s)->isReadOnly());
    // Nothing has been edited yet, so no group's apply button is enabled. A failure prints the
    // group's index.
    for (int g = 0; g < TSettingEditor::GroupCount; ++g)
        EXPECT_FALSE(window->ApplyButton(TSettingEditor::Group(g))->isEnabled()) << g;
    EXPECT_EQ(child<QLabel>(u"lbVersion"_s)->text(), u"1.52"_s);
    EXPECT_EQ(child<QPlainTextEdit>(u"memHistory"_s)->toPlainText(), u"1.52 改良"_s);

    // An unregistered member edits the profile and is pointed at the registration.
    EXPECT_EQ(child<QLabel>(u"lbStatus"_s)->text(), u"Veltoクラブ会員　未登録です。"_s);
    EXPECT_TRUE(child<QPushButton>(u"btnTouroku"_s)->isVisible());
    // For a member who is not registered, the registration button shows and the login panel stays
    // hidden.
    EXPECT_FALSE(child<QWidget>(u"pnlLogin"_s)->isVisible());
    EXPECT_EQ(child<QLineEdit>(u"edtTokuNM"_s)->text(), u"山田工業"_s);
    EXPECT_FALSE(child<QLineEdit>(u"edtTokuNM"_s)->isReadOnly());

    // Switching off-line mode off enables the two checks; the manual proxy opens its edits.
    child<QCheckBox>(u"chkOFFLine"_s)->setChecked(false);
    EXPECT_TRUE(child<QCheckBox>(u"chkVerCheck"_s)->isEnabled());
    child<QCheckBox>(u"chkUseProxy"_s)->setChecked(true);
    EXPECT_FALSE(child<QLineEdit>(u"edtProxyAddress"_s)->isReadOnly());
    EXPECT_TRUE(window->ApplyButton(TSettingEditor::grpBehaviour)->isEnabled());
    EXPECT_TRUE(window->ApplyButton(TSettingEditor::grpProxy)->isEnabled());
}

TEST_F(SettingWindow, RegisteredMemberSeesTheLoginCheck)
{
    TNowUserInfo &user = comm().WorkStatus().NowUserInfo;
    user.MemberType = tECUser;
    user.LOGINID = u"ec-user"_s;
    shown();
    EXPECT_EQ(child<QLabel>(u"lbStatus"_s)->text(), u"ECサービスメンバーで登録済みです。"_s);
    EXPECT_FALSE(child<QPushButton>(u"btnTouroku"_s)->isVisible());
    EXPECT_EQ(child<QLineEdit>(u"edtLoginID"_s)->text(), u"ec-user"_s);
    // A registered member cannot edit the name, but can still edit the customer code.
    EXPECT_TRUE(child<QLineEdit>(u"edtTokuNM"_s)->isReadOnly());
    EXPECT_FALSE(child<QLineEdit>(u"edtTokuCD"_s)->isReadOnly());

    // Off line the check fails before the server; the button is usable again.
    comm().OFFLine = true;
    child<QLineEdit>(u"edtPassword"_s)->setText(u"secret"_s);
    // The off-line failure is expected as a single box answered with OK.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"認証チェックで、インターネットに接続できませんでした"_s));
    window->LoginCheckClick();
    EXPECT_TRUE(child<QPushButton>(u"btnCheck"_s)->isEnabled());
}

TEST_F(SettingWindow, ClosingAsksForEachEditedGroupInOrder)
{
    TfrmSetting &w = shown();
    child<QLineEdit>(u"edtKenzu"_s)->setText(u"検図者"_s);
    child<QSpinBox>(u"spnZadoOpenNum"_s)->setValue(6);
    child<QCheckBox>(u"chkOFFLine"_s)->setChecked(true);
    QString caption;
    w.SetMainCaption = [&caption](const QString &c) { caption = c; };

    // Three groups were edited, and each is asked about in order. The answer No drops the second
    // group, so ZadoOpenNum stays 3.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"「図面出力時の設定」の更新を保存しますか？"_s))
        .expect(PromptAnswer::messageBox(MsgButton::No, u"「部品設計、ブラケットRiloの同時オープン制限数の設定」"_s))
        .expect(PromptAnswer::messageBox(MsgButton::Yes, u"「その他の動作設定」"_s));
    w.CloseClick();
    // The dialog is accepted even though one group was declined.
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const TWorkStatus &ws = comm().WorkStatus();
    EXPECT_EQ(ws.VeltoSetInfo.Kenzu, u"検図者"_s);
    EXPECT_EQ(ws.VeltoSetInfo.ZadoOpenNum, 3);
    EXPECT_TRUE(comm().OFFLine);
    // The saved OFFLine value is passed to the main caption through SetMainCaption and written to
    // the file.
    EXPECT_TRUE(caption.endsWith(u" (ネット非接続モード）"_s)) << caption.toStdString();
    EXPECT_TRUE(IniFile(TCommDataM::DefaultSettingsFolder() + u"VeltoW.ini"_s)
                    .readBool(u"SETTING"_s, u"OFFLine"_s, false));
}

TEST_F(SettingWindow, ARefusedValueKeepsTheWindowOpen)
{
    TfrmSetting &w = shown();
    // 16 is below the minimum of 17.
    child<QSpinBox>(u"spnRiloTanKeta"_s)->setValue(16);
    // Agreeing to save leads to the refusal message. The window then stays open with the group
    // still pending and the value not reverted.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"「部品保存時の設定」"_s))
        .expect(PromptAnswer::messageBox(MsgButton::Ok, u"設定できる桁数は17以上です"_s));
    w.CloseClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.ApplyButton(TSettingEditor::grpRiloTan)->isEnabled());
    EXPECT_EQ(child<QSpinBox>(u"spnRiloTanKeta"_s)->value(), 16);

    // The profile: a five-digit code is refused and focused.
    QLineEdit *code = child<QLineEdit>(u"edtTokuCD"_s);
    code->setText(u"12345"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"お客様コードは数字6桁です"_s));
    // ApplyGroup returns false when a group is refused.
    EXPECT_FALSE(w.ApplyGroup(TSettingEditor::grpProfile));
}

TEST_F(SettingWindow, CancellingWritesNothing)
{
    comm().WorkStatus().VeltoSetInfo.Company = u"田中製作所"_s;
    // The file is read before anything changes, so the whole file can be compared afterwards.
    const QByteArray before = iniBytes();
    TfrmSetting &w = shown();
    child<QLineEdit>(u"edtCompany"_s)->setText(u"別会社"_s);
    child<QCheckBox>(u"chkVerCheck"_s)->setChecked(false);
    child<QLineEdit>(u"edtTantou"_s)->setText(u"山田"_s);
    // Closing through reject applies none of the pending edits and asks nothing.
    w.reject(); // the close box asks nothing
    EXPECT_EQ(comm().WorkStatus().VeltoSetInfo.Company, u"田中製作所"_s);
    EXPECT_TRUE(comm().isVerCheck);
    EXPECT_EQ(comm().WorkStatus().NowUserInfo.TantouNM, QString());
    // The settings file is byte for byte the same.
    EXPECT_EQ(iniBytes(), before);
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(SettingWindow, ResetAsksAndReloads)
{
    comm().WorkStatus().VeltoSetInfo.RiloTanKeta = 30;
    comm().OnlineCheck = false;
    TfrmSetting &w = shown();
    // Answering No leaves the shown values as they were.
    prompts.expect(PromptAnswer::messageBox(MsgButton::No, u"初期値にリセットします。よろしいですか？"_s));
    w.ResetClick();
    EXPECT_EQ(child<QSpinBox>(u"spnRiloTanKeta"_s)->value(), 30);
    // The second answer lets the reset go ahead. The window reloads the defaults, and because
    // nothing is pending the apply button stays disabled.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok));
    w.ResetClick();
    EXPECT_EQ(child<QSpinBox>(u"spnRiloTanKeta"_s)->value(), 74);
    EXPECT_TRUE(child<QCheckBox>(u"chkOnlineCheck"_s)->isChecked());
    EXPECT_FALSE(w.ApplyButton(TSettingEditor::grpRiloTan)->isEnabled());
}

TEST_F(SettingWindow, CallersOpenTheirPage)
{
    comm().WorkStatus().NowUserInfo.MemberType = tECUser;
    TfrmVeltowMain main(comm(), TVeltoStartUp::CommandLine{});
    // The settings job is registered on the maintenance button.
    RegisterSettingsWindow(main, comm());
    EXPECT_TRUE(main.HasJob(TfrmVeltowMain::tbtnMente, TfrmPopMente::JobSettings));
    struct Seen
    {
        int page;
        bool resetVisible;
    };
    std::vector<Seen> seen;
    // The hook shows the window, records its page and whether the reset button is visible, and
    // returns 0 instead of running a modal loop.
    TfrmSetting::RunModal = [&seen](TfrmSetting &w) {
        w.show();
        seen.push_back({w.Page(), w.findChild<QPushButton *>(u"btnReset"_s)->isVisible()});
        return 0;
    };
    // Page 4 opens pgVersion with the reset button hidden, and page 2 opens pgSettings with it
    // shown.
    main.OpenSettingsWindow(4);                // version information
    main.ShowWorkWindow()->OpenSettingsWindow(2); // the design window's settings button
    // With an EC member set above, the member button opens the profile page.
    main.MemberButtonClick(false);             // a member (EC by default): the profile
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].page, TfrmSetting::pgVersion);
    EXPECT_FALSE(seen[0].resetVisible);
    EXPECT_EQ(seen[1].page, TfrmSetting::pgSettings);
    EXPECT_TRUE(seen[1].resetVisible);
    EXPECT_EQ(seen[2].page, TfrmSetting::pgProfile);
}

} // namespace
