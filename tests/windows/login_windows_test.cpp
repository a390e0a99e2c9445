/*
 * Drives the login and member-registration windows. It covers TMemberRegistration's plain checks,
 * fax registration and cancelling on WindowsFixture, and logins on the local maker server through
 * LoginOnServer. No dialog runs modally: RegisterLoginWindows returns a TLoginWindows whose
 * RunModal hook the tests replace, so the opened dialog is handed to a lambda that works its
 * widgets directly. Each prompt is queued with prompts.expect before the click that shows it.
 * LoginOnServer starts the server in SetUp, points the work status at its own SqlClient, and
 * clears that pointer in TearDown.
 */
#include "../server/maker_server_fixture.h"
#include "app/fixed_text.h"
#include "app/work_status.h"
#include "windows/kaiin_touroku.h"
#include "windows/login_windows.h"
#include "windows/member_registration.h"
#include "windows/orvo_login.h"
#include "windows_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

TEST(MemberRegistration, FaxMemberIdsAnswersAndVersion)
{
    // A valid ID is upper-case VELTO- followed by exactly five digits, not all zero. Lower case,
    // spaces, signs, letters and other digit counts all fail.
    const struct
    {
        const char16_t *id;
        bool ok;
    } ids[] = {{u"VELTO-00001", true},  {u"VELTO-99999", true}, {u"VELTO-00000", false},
               {u"VELTO-0001", false},  {u"VELTO-000001", false}, {u"velto-00001", false},
               {u"VELTO-0000A", false}, {u"VELTO- 0001", false}, {u"VELTO-+0001", false}};
    for (const auto &c : ids)
        EXPECT_EQ(TMemberRegistration::IsFaxMemberId(QString::fromUtf16(c.id)), c.ok)
            << QString::fromUtf16(c.id).toStdString();

    // Only the first missing answer is told, industry before work, PC and seminar.
    TKaiinAnswers a{1, 1, 0, 1, true};
    EXPECT_EQ(TMemberRegistration::MissingAnswer(a), u"「御社の主な業種は次のうちどれですか？」にお答えください"_s);
    a = {0, 0, 2, 0, true};
    EXPECT_EQ(TMemberRegistration::MissingAnswer(a), u"「御社の主な担当業務は次のうちどれですか？」にお答えください"_s);
    a = {7, 0, 2, 0, true};
    EXPECT_EQ(TMemberRegistration::MissingAnswer(a), u"「Veltoをご利用になるＰＣ環境は次のうちどれですか？」にお答えください"_s);
    a = {7, 2, 3, 0, false};
    EXPECT_EQ(TMemberRegistration::MissingAnswer(a), u"「セミナー開催をご希望されますか？」にお答えください"_s);
    a.Q7 = 4;
    EXPECT_TRUE(TMemberRegistration::MissingAnswer(a).isEmpty());

    // RegVer writes 1520 as 1.52 and 2000 as 2.00, and keeps a non-zero third decimal: 1525 gives
    // 1.525.
    EXPECT_EQ(TMemberRegistration::RegVer(1520), u"1.52"_s);
    EXPECT_EQ(TMemberRegistration::RegVer(1525), u"1.525"_s);
    EXPECT_EQ(TMemberRegistration::RegVer(2000), u"2.00"_s);
}

class LoginWindows : public VeltoTest::WindowsFixture
{
protected:
    // The session's user, shared by the windows under test and by the checks.
    TNowUserInfo &user() { return comm().WorkStatus().NowUserInfo; }
};

// The main window's member button, off-line, opens the fax page with the stored login filled
// in; the member ID typed there is checked and makes the user a member without internet access.
TEST_F(LoginWindows, FaxRegistrationFromTheMemberButton)
{
    comm().OFFLine = true;
    user().MemberType = tNohaveID;
    user().LOGINID = u"someone"_s;
    TfrmVeltowMain main(comm(), TVeltoStartUp::CommandLine{});
    TLoginWindows *windows = RegisterLoginWindows(main, comm());
    // Set again after construction, so the member-button click runs off-line even if building the
    // main window changed the flag.
    comm().OFFLine = true;
    int runs = 0;
    // The hook receives the dialog instead of running it modally. `runs` counts how often a dialog
    // was opened.
    windows->RunModal = [&](QDialog &dialog) {
        ++runs;
        auto &w = static_cast<TfrmKaiinTouroku &>(dialog);
        EXPECT_EQ(w.Page(), TfrmKaiinTouroku::pgFax);
        EXPECT_EQ(w.IdEdit()->text(), u"someone"_s);
        // The first ID typed, VELTO-00000, is refused with an error box and leaves the dialog not
        // accepted. The second, VELTO-00001, completes the registration.
        prompts.expect(PromptAnswer::inputBox(u"VELTO-00000"_s));
        prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"会員IDが正しくありません"_s));
        w.EnterMemberIdClick();
        EXPECT_EQ(w.result(), QDialog::Rejected);
        prompts.expect(PromptAnswer::inputBox(u"VELTO-00001"_s));
        prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"「Veltoクラブ会員」登録完了しました"_s));
        w.EnterMemberIdClick();
    };
    main.MemberButtonClick(false);
    EXPECT_EQ(runs, 1);
    // A fax registration makes the user tNotOnLine while staying off-line, and stores the ID and
    // NOTONLINE in the user key.
    EXPECT_EQ(user().MemberType, tNotOnLine);
    EXPECT_TRUE(comm().OFFLine);
    EXPECT_EQ(TCommDataM::UserKey()->value(u"FAX_MEMBER_ID"_s).toString(), u"VELTO-00001"_s);
    EXPECT_EQ(TCommDataM::UserKey()->value(u"MemberType"_s).toString(), u"NOTONLINE"_s);
    EXPECT_EQ(main.MemberButton()->text(), u"Velto会員登録済\n（認証ID変更はこちら）"_s);

    // The stored ID typed again changes nothing and says nothing.
    TfrmKaiinTouroku w(comm());
    w.SetPage(TfrmKaiinTouroku::pgFax);
    prompts.expect(PromptAnswer::inputBox(u"VELTO-00001"_s));
    w.EnterMemberIdClick();
    // The last record is still the input box's own text, so no message box followed it.
    EXPECT_EQ(prompts.records().back().text, u"「Veltoクラブ会員」ＩＤの入力を入力してください"_s);
}

TEST_F(LoginWindows, CancellingTheRegistrationForgetsTheLogin)
{
    TWorkStatus &ws = comm().WorkStatus();
    user().MemberType = tORVOUser;
    user().LOGINID = u"orvo.demo"_s;
    user().PW = u"orvo-demo-1"_s;
    user().TANTOUID = u"10001234"_s;
    user().CUST_NO = u"10001234"_s;
    user().TantouNM = u"杉浦 健太"_s;
    // WriteReg and WriteINi store the login, so the cancel below has stored values to remove.
    ws.WriteReg();
    ws.WriteINi();
    ASSERT_TRUE(secrets.read(SecretStore::loginPasswordKey()).has_value());

    TfrmKaiinTouroku w(comm());
    w.SetPage(TfrmKaiinTouroku::pgQuestions);
    // Answering No leaves the login untouched. Answering Yes then clears it from memory, the
    // secret store, the user key and the INI file.
    prompts.expect(PromptAnswer::messageBox(MsgButton::No, u"本当に登録をキャンセルしますか？"_s));
    w.CancelRegistrationClick();
    EXPECT_EQ(user().LOGINID, u"orvo.demo"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"本当に登録をキャンセルしますか？"_s));
    w.CancelRegistrationClick();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(user().MemberType, tNohaveID);
    EXPECT_TRUE(user().LOGINID.isEmpty() && user().PW.isEmpty() && user().CUST_NO.isEmpty());
    EXPECT_FALSE(secrets.read(SecretStore::loginPasswordKey()).has_value());
    EXPECT_TRUE(TCommDataM::UserKey()->value(u"LoginID"_s).toString().isEmpty());
    EXPECT_EQ(TCommDataM::UserKey()->value(u"MemberType"_s).toString(), u"NOHAVE"_s);
    EXPECT_TRUE(comm().IniCtrl.readString(u"USER_V2"_s, u"TantouName"_s).isEmpty());
}

// A session of the maker server's connection that keeps the values of the last statement.
class RecordingSql : public SqlSession
{
public:
    // Only a reference is kept, so the wrapped session must outlive this object.
    explicit RecordingSql(SqlSession &inner) : m_inner(inner) {}
    void ClearSQL() override
    {
        // `values` is emptied here, so afterwards it holds only the values bound since the last
        // ClearSQL.
        values.clear();
        m_inner.ClearSQL();
    }
    void AppendSQL(const QString &sql) override
    {
        // `text` keeps only the last AppendSQL call, not the statement as a whole.
        text = sql;
        m_inner.AppendSQL(sql);
    }
    void BindValue(const QVariant &value) override
    {
        values << value;
        m_inner.BindValue(value);
    }
    void Execute() override { m_inner.Execute(); }
    int GetRecordCount() override { return m_inner.GetRecordCount(); }
    bool IsEof() override { return m_inner.IsEof(); }
    void MoveNext() override { m_inner.MoveNext(); }
    QString GetValueAsString(const QString &c) override { return m_inner.GetValueAsString(c); }
    QByteArray GetValueAsBinary(const QString &c) override { return m_inner.GetValueAsBinary(c); }

    QString text;
    QVariantList values;

private:
    SqlSession &m_inner;
};

// Against the local maker server.
class LoginOnServer : public LoginWindows
{
protected:
    void SetUp() override
    {
        LoginWindows::SetUp();
        QString problem;
        const SqlClientSettings s = VeltoTest::startMakerServer(TCommDataM::DefaultSettingsFolder(), &problem);
        // An empty host means the server could not be started. A problem naming something that
        // "does not exist" skips the test, and any other problem fails it.
        if (s.host.isEmpty()) {
            if (problem.contains(u"does not exist"_s))
                GTEST_SKIP() << problem.toStdString();
            FAIL() << problem.toStdString();
        }
        // The client's settings are read from the data module, after the server start was given
        // the settings folder.
        client = std::make_unique<SqlClient>(SqlClient::SettingsFrom(comm()));
        comm().WorkStatus().SetSqlSession(client.get());
    }
    void TearDown() override
    {
        // SetUp can return early through GTEST_SKIP or FAIL before a client exists, and then there
        // is no session to clear.
        if (client)
            comm().WorkStatus().SetSqlSession(nullptr);
    }

    // Runs the session's login check with the login window driven by `drive`.
    bool loginCheck(TfrmVeltowMain &main, const std::function<void(TfrmORVOLogin &)> &drive, int *runs = nullptr)
    {
        // Each check registers a fresh TLoginWindows and deletes it afterwards. The RunModal
        // lambda captures `drive` and `runs` by reference, so it must not outlive this call.
        TLoginWindows *windows = RegisterLoginWindows(main, comm());
        windows->RunModal = [&](QDialog &dialog) {
            if (runs)
                ++*runs;
            auto &w = static_cast<TfrmORVOLogin &>(dialog);
            w.SetTimings(20, 400, 10);
            w.show();
            drive(w);
            // The login finishes after `drive` returns, so this waits up to 10 s for the window to
            // hide itself.
            QTRY_VERIFY_WITH_TIMEOUT(w.isHidden(), 10000);
        };
        // This text is the title the window must show; the first login test checks it.
        const bool ok = comm().WorkStatus().ORVOLoginCheck(u"設計データの価格を確認するにはログインが必要です"_s);
        delete windows;
        return ok;
    }

    static void typeLogin(TfrmORVOLogin &w, const QString &id, const QString &password)
    {
        w.IdEdit()->setText(id);
        w.PasswordEdit()->setText(password);
        w.LoginClick();
    }

    std::unique_ptr<SqlClient> client;
};

TEST_F(LoginOnServer, SessionLoginIsRememberedWithThePasswordInTheSecretStoreOnly)
{
    TfrmVeltowMain main(comm(), TVeltoStartUp::CommandLine{});
    EXPECT_EQ(main.MemberButton()->text(), u"Velto会員未登録\n（登録はこちら）"_s);
    int runs = 0;
    EXPECT_TRUE(loginCheck(main, [](TfrmORVOLogin &w) {
        EXPECT_EQ(w.TitleLabel()->text(), u"設計データの価格を確認するにはログインが必要です"_s);
        // The spaces around the ID are trimmed: the user key later holds orvo.demo.
        typeLogin(w, u" orvo.demo "_s, u"orvo-demo-1"_s);
        // While the login runs, the title reports it and the button stays disabled.
        EXPECT_EQ(w.windowTitle(), u"お客様ログイン...ログイン中！！"_s);
        EXPECT_FALSE(w.LoginButton()->isEnabled());
    }, &runs));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(user().MemberType, tORVOUser);
    // The main window follows the session at once.
    EXPECT_EQ(main.MemberButton()->text(), u"Velto会員登録済\n（認証ID変更はこちら）"_s);
    EXPECT_EQ(main.OnlinePanel()->text(), u"ON LINE"_s);
    EXPECT_EQ(user().TokuNM, u"株式会社ミナセ精機"_s);
    EXPECT_TRUE(user().AutoLogin);
    EXPECT_EQ(secrets.read(SecretStore::loginPasswordKey()).value_or(QString()), u"orvo-demo-1"_s);
    auto key = TCommDataM::UserKey();
    EXPECT_EQ(key->value(u"LoginID"_s).toString(), u"orvo.demo"_s);
    // The password appears in no user-key value and not in the INI file, only in the secret store.
    for (const QString &name : key->allKeys())
        EXPECT_NE(key->value(name).toString(), u"orvo-demo-1"_s) << name.toStdString();
    QFile ini(TCommDataM::DefaultSettingsFolder() + u"VeltoW.ini"_s);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("orvo-demo-1"));

    // Remembered: the next check logs in from the stored login without the window.
    user().LOGINID.clear();
    user().PW.clear();
    EXPECT_TRUE(loginCheck(main, [](TfrmORVOLogin &) { ADD_FAILURE() << "login window shown"; }, &runs));
    EXPECT_EQ(runs, 1);
}

// Without a keyring the user is told once that passwords last the session, after the login:
// however long that box stays open, the login the server accepted stands.
TEST_F(LoginOnServer, KeyringNoticeComesAfterTheLoginAndHoldsNoClock)
{
    // Without persistent secrets the keyring notice is shown.
    secrets.setPersistent(false);
    TfrmVeltowMain main(comm(), TVeltoStartUp::CommandLine{});
    TfrmORVOLogin *login = nullptr;
    bool loginShownMeanwhile = true;
    PromptAnswer slowUser = PromptAnswer::messageBox(MsgButton::Ok, u"キーリングが見つからない"_s);
    // The hook runs while the notice is open. It records whether the login window is still
    // visible, which must be false, so the notice comes only after that window has closed.
    slowUser.whileShown = [&] {
        loginShownMeanwhile = login && login->isVisible();
        QTest::qWait(900); // more than the window's time-out
    };
    prompts.expect(slowUser);
    EXPECT_TRUE(loginCheck(main, [&](TfrmORVOLogin &w) {
        login = &w;
        typeLogin(w, u"orvo.demo"_s, u"orvo-demo-1"_s);
    }));
    EXPECT_FALSE(loginShownMeanwhile);
    EXPECT_EQ(user().MemberType, tORVOUser);
    // Only one message box, the notice, was shown by the first login.
    EXPECT_EQ(prompts.shown(PromptRecord::MessageBox).size(), 1u);

    // Said once: the next login says nothing.
    user().PW.clear();
    EXPECT_TRUE(loginCheck(main, [](TfrmORVOLogin &w) { typeLogin(w, u"orvo.demo"_s, u"orvo-demo-1"_s); }));
    EXPECT_EQ(prompts.shown(PromptRecord::MessageBox).size(), 1u);
}

// Enter in the ID goes to the password (past the clear buttons); Enter there logs in.
TEST_F(LoginOnServer, EnterInThePasswordLogsIn)
{
    TfrmVeltowMain main(comm(), TVeltoStartUp::CommandLine{});
    EXPECT_TRUE(loginCheck(main, [](TfrmORVOLogin &w) {
        w.activateWindow();
        w.IdEdit()->setFocus();
        w.IdEdit()->setText(u"orvo.demo"_s);
        QTest::keyClick(w.IdEdit(), Qt::Key_Return);
        // Return in the ID field moves the focus straight to the password field.
        EXPECT_EQ(w.focusWidget(), w.PasswordEdit());
        w.PasswordEdit()->setText(u"orvo-demo-1"_s);
        VeltoTest::saveScreenshot(&w, u"login_window"_s);
        QTest::keyClick(w.PasswordEdit(), Qt::Key_Return);
        EXPECT_EQ(w.windowTitle(), u"お客様ログイン...ログイン中！！"_s);
    }));
    EXPECT_EQ(user().MemberType, tORVOUser);
}

TEST_F(LoginOnServer, SessionLoginWithAWrongPasswordTimesOutAndCancelSaysNothing)
{
    TfrmVeltowMain main(comm(), TVeltoStartUp::CommandLine{});
    // The two answers are used in order: the time-out box first, then the login failure box.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"処理がタイムアウトしました。\r\n自動ログインに失敗する場合は"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ログインに失敗しました"_s));
    int mresult = 99;
    EXPECT_FALSE(loginCheck(main, [&](TfrmORVOLogin &w) {
        typeLogin(w, u"orvo.demo"_s, u"wrong"_s);
        QTRY_VERIFY_WITH_TIMEOUT(w.isHidden(), 10000);
        // A timed-out login leaves MResult at 0, the title reports the time-out, and LoginOK is
        // false.
        mresult = w.MResult();
        EXPECT_EQ(w.windowTitle(), u"お客様ログイン...処理がタイムアウトしました！！"_s);
        EXPECT_FALSE(w.LoginOK());
    }));
    EXPECT_EQ(mresult, 0);
    EXPECT_EQ(prompts.pendingAnswers(), 0);

    // Cancelled: nothing more is said.
    user().LOGINID.clear();
    user().PW.clear();
    EXPECT_FALSE(loginCheck(main, [&](TfrmORVOLogin &w) {
        w.CancelButton()->click();
        mresult = w.MResult();
    }));
    // Cancel gives MResult -1, and no prompt was queued for it.
    EXPECT_EQ(mresult, -1);
}

TEST_F(LoginOnServer, CheckOnlyLoginHandsBackTheCustomerAndLeavesTheSession)
{
    ASSERT_TRUE(comm().WorkStatus().GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
    // velto_cst() reports the customer the server holds for this connection, whatever the program
    // holds.
    const auto sessionCustomer = [this] {
        client->Run(u"SELECT velto_cst() AS cst"_s);
        return client->GetValueAsString(u"cst"_s);
    };
    TfrmORVOLogin w(comm());
    w.SetDoLoginCheck(true);
    w.show();
    // A blank ID is refused with a prompt, and the button is enabled again for another try.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ログインIDを入力してください"_s));
    typeLogin(w, u"  "_s, u"x"_s);
    EXPECT_TRUE(w.LoginButton()->isEnabled());

    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok,
                                            u"ユーザー認証に失敗しました。\r\nログインID、パスワードをお確かめください"_s));
    // orvo.demo2 with another user's password is refused. The window stays open, auto-login stays
    // unchecked and MResult stays 0.
    typeLogin(w, u"orvo.demo2"_s, u"orvo-demo-1"_s);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.LoginButton()->isEnabled());
    EXPECT_FALSE(w.AutoLoginBox()->isChecked());
    EXPECT_EQ(w.MResult(), 0);
    EXPECT_EQ(sessionCustomer(), u"10001234"_s); // a refused check keeps the session's login

    // The right password hides the window and fills the window's UserInfo with orvo.demo2's data.
    // The session keeps orvo.demo both at the server and in NowUserInfo.
    typeLogin(w, u"orvo.demo2"_s, u"orvo-demo-2"_s);
    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(w.LoginOK());
    EXPECT_EQ(w.LoginID(), u"orvo.demo2"_s);
    EXPECT_EQ(fixedText(w.UserInfo.TokuCD), u"304418"_s);
    EXPECT_EQ(fixedText(w.UserInfo.Company), u"トキワ自動機工業株式会社"_s);
    EXPECT_EQ(fixedText(w.UserInfo.ChuName), u"早川 由紀"_s);
    EXPECT_EQ(fixedText(w.UserInfo.CST_CD), u"10005678"_s);
    EXPECT_EQ(fixedText(w.UserInfo.LOGINID), u"orvo.demo2"_s);
    // the session is still the one it was, at the server and in the program
    EXPECT_EQ(sessionCustomer(), u"10001234"_s);
    EXPECT_EQ(user().LOGINID, u"orvo.demo"_s);
    EXPECT_EQ(secrets.read(SecretStore::loginPasswordKey()).value_or(QString()), u"orvo-demo-1"_s);
}

// A session without a login at the server takes the checked one there (the window that asked reads
// that customer's rows), and stores nothing.
TEST_F(LoginOnServer, CheckOnlyLoginOnASessionWithoutLoginTakesItAtTheServer)
{
    // No GetTokuInfo is run first, so the server connection has no login. The check's login is
    // taken there, while nothing is stored in the user or the secret store.
    TfrmORVOLogin w(comm());
    w.SetDoLoginCheck(true);
    w.show();
    typeLogin(w, u"orvo.demo2"_s, u"orvo-demo-2"_s);
    EXPECT_TRUE(w.LoginOK());
    client->Run(u"SELECT velto_cst() AS cst"_s);
    EXPECT_EQ(client->GetValueAsString(u"cst"_s), u"10005678"_s);
    EXPECT_TRUE(user().LOGINID.isEmpty());
    EXPECT_FALSE(secrets.read(SecretStore::loginPasswordKey()).has_value());
}

// A login without a customer code: the code typed on the profile page is sent with the answers.
TEST_F(LoginOnServer, RegistrationChecksTheLoginAndTheAnswersAndInsertsTheRow)
{
    // The wrapper records the last statement and its bound values, so the registration row can be
    // checked field by field.
    RecordingSql recording(*client);
    comm().WorkStatus().SetSqlSession(&recording);
    TfrmKaiinTouroku w(comm());
    // Check without a password prompts for one. A wrong password keeps the login page, with Next
    // disabled and Later and Check enabled.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"パスワードを入力してください"_s));
    w.IdEdit()->setText(u"ec.demo"_s);
    w.CheckClick();
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"認証に失敗しました。ＩＤ、パスワードを再度ご確認ください。"_s));
    w.PasswordEdit()->setText(u"ec-demo-0"_s);
    w.CheckClick();
    EXPECT_EQ(w.Page(), TfrmKaiinTouroku::pgLogin);
    EXPECT_FALSE(w.NextButton()->isEnabled());
    EXPECT_TRUE(w.LaterButton()->isEnabled() && w.CheckButton()->isEnabled());

    w.PasswordEdit()->setText(u"ec-demo-1"_s);
    w.CheckClick();
    ASSERT_EQ(w.Page(), TfrmKaiinTouroku::pgProfile);
    EXPECT_TRUE(w.NextButton()->isEnabled());
    EXPECT_TRUE(w.TokuCdEdit()->text().isEmpty());
    EXPECT_FALSE(w.TokuCdEdit()->isReadOnly());
    EXPECT_EQ(w.NameEdit()->text(), u"森下 直樹"_s);
    w.TokuCdEdit()->setText(u"1234567"_s);
    // The customer-code field keeps six characters: 1234567 becomes 123456.
    EXPECT_EQ(w.TokuCdEdit()->text(), u"123456"_s);

    // Questions 1, 2 and 7 are answered but industry (question 6) is not. Register then prompts,
    // and the button stays enabled for another try.
    w.ChooseAnswer(1, 3);
    w.ChooseAnswer(2, 2);
    w.ChooseAnswer(7, 4);
    w.MailBox()->setChecked(false);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"「御社の主な業種は次のうちどれですか？」にお答えください"_s));
    w.RegisterClick();
    EXPECT_TRUE(w.RegisterButton()->isEnabled());

    w.ChooseAnswer(6, 1);
    client->Run(u"BEGIN"_s); // the shared server is left as it was
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"登録完了しました\r\nご登録ありがとうございました"_s));
    w.RegisterClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(recording.text.contains(u"VELTO_USERREG_TBL"_s));
    QStringList sent;
    for (const QVariant &v : recording.values)
        sent << v.toString();
    const QString today = QDate::currentDate().toString(u"yyyyMMdd"_s);
    // The values are joined with '|'. 20009876 is the customer code the count below looks for,
    // 123456 is the code typed on the profile page, and today's date and 1.52 come last.
    EXPECT_EQ(sent.join(u'|').toStdString(),
              QString(u"20009876|0||||開発部|森下 直樹|045-555-0198||morishita@ec-member.example|0|3|2|0|0|0|1|4|"
                      u"0|0|0|0|0|123456|"_s + today + u"||1.52"_s).toStdString());
    // The query runs on the same inner client inside the open transaction, so the row inserted by
    // Register is visible before the ROLLBACK.
    recording.Run(u"SELECT count(*) AS n FROM velto_userreg_tbl WHERE cst_cd = 20009876"_s);
    EXPECT_EQ(recording.GetValueAsString(u"n"_s), u"1"_s);
    client->Run(u"ROLLBACK"_s);
    // A completed registration sets SETTING/IDCHECK to true in the INI file.
    EXPECT_TRUE(comm().IniCtrl.readBool(u"SETTING"_s, u"IDCHECK"_s, false));
    // The session goes back to the client so the work status does not point at `recording` once it
    // is destroyed at the end of the test.
    comm().WorkStatus().SetSqlSession(client.get());
}

} // namespace
