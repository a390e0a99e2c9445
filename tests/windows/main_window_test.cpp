/*
 * Drives the main window through its test hooks: RunPopup replaces the popup's modal run and
 * returns the chosen job, SetJobAction and the Open*, StartUpdater and WaitForTopPage callbacks
 * catch what the window would open, and prompts answers the expected message boxes in the order
 * they were queued. A local HTTP responder serves the version file and CountingSql records
 * statements, so the first-show steps (RunShowSteps) and the later steps (RunPostShowSteps) can be
 * checked for what they reach on the network. The fixture builds the window lazily and drops it in
 * TearDown, and tests that start it again reset the shared comm() state first.
 */
#include "app/app_error.h"
#include "app/comm_data.h"
#include "app/sql_session.h"
#include "app/work_status.h"
#include "windows/pop_design.h"
#include "windows/pop_kensaku.h"
#include "windows/pop_order.h"
#include "windows/scroll_notice.h"
#include "windows/velto_custom_form.h"
#include "windows/velto_main.h"
#include "windows/velto_work.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

using namespace Qt::StringLiterals;
using namespace Velto;
using Velto::PromptAnswer;
using VeltoTest::HttpResponder;

namespace {

class MainWindow : public VeltoTest::WindowsFixture
{
protected:
    // Builds the window on the first call with the given command line; later calls return the same
    // window and ignore args, so a test needing other arguments resets main first, as the
    // no-connect test's start lambda does.
    TfrmVeltowMain &window(const QStringList &args = {u"velto"_s})
    {
        if (!main)
            main = std::make_unique<TfrmVeltowMain>(comm(), TVeltoStartUp::ParseCommandLine(args));
        return *main;
    }
    // Drops the window after each test so the next test builds a fresh one.
    void TearDown() override { main.reset(); }
    // Shows the window with its first-show steps kept off the network and the server.
    void showQuietly(TfrmVeltowMain &w)
    {
        comm().isVerCheck = false;
        comm().OFFLine = true;
        w.show();
    }

    // Null until window() is first called.
    std::unique_ptr<TfrmVeltowMain> main;
};

TEST_F(MainWindow, PopupJobsRunTheirActionsInTheWorkWindow)
{
    TfrmVeltowMain &w = window();
    int ran = 0;
    TfrmVeltoWork *seenWork = nullptr;
    // Job 1 of tbtnKanri is registered as needing a work window, so its action should receive one.
    w.SetJobAction(TfrmVeltowMain::tbtnKanri, 1, true, [&](TfrmVeltoWork *work, TfrmPopWinBase &) {
        ++ran;
        seenWork = work;
    });
    // Job 2 of tbtnMente is registered with false, so its action should receive a null work
    // window.
    w.SetJobAction(TfrmVeltowMain::tbtnMente, 2, false, [&](TfrmVeltoWork *work, TfrmPopWinBase &) {
        ++ran;
        seenWork = work;
    });
    QPoint placedAt;
    // RunPopup receives the built popup in place of its modal run, and its return value is taken
    // as the chosen job number.
    w.RunPopup = [&](TfrmPopWinBase &popup) {
        placedAt = popup.pos();
        // Only jobs with an action can be chosen.
        EXPECT_TRUE(popup.JobButton(1)->isEnabled());
        EXPECT_FALSE(popup.JobButton(2)->isEnabled());
        return 1;
    };
    w.ToolButtonClick(TfrmVeltowMain::tbtnKanri);
    EXPECT_EQ(ran, 1);
    ASSERT_NE(seenWork, nullptr);
    // The action gets the window's own work window, made for it since none existed; after that the
    // switch button is enabled.
    EXPECT_EQ(seenWork, w.WorkWindow());
    EXPECT_TRUE(w.SwitchButton()->isEnabled());
    QToolButton *button = w.ToolButton(TfrmVeltowMain::tbtnKanri);
    // The popup is placed just below the button, two pixels in from its left edge, in global
    // coordinates.
    EXPECT_EQ(placedAt, button->mapToGlobal(QPoint(2, button->height())));
    // The button is unchecked again once its popup has closed.
    EXPECT_FALSE(button->isChecked());

    // A job that needs no work window gets none.
    w.RunPopup = [](TfrmPopWinBase &) { return 2; };
    w.ToolButtonClick(TfrmVeltowMain::tbtnMente);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(seenWork, nullptr);
}

TEST_F(MainWindow, ClosingTheSearchPopupSwitchesToTheWorkWindow)
{
    TfrmVeltowMain &w = window();
    w.RunPopup = [](TfrmPopWinBase &popup) {
        // Emitting linkActivated on the close label acts as the user clicking it.
        popup.CloseLabel()->linkActivated(u"close"_s);
        EXPECT_EQ(popup.result(), QDialog::Rejected);
        return popup.JobNo();
    };
    w.ToolButtonClick(TfrmVeltowMain::tbtnKensaku); // no work window: nothing happens
    EXPECT_EQ(w.WorkWindow(), nullptr);

    // ShowWorkWindow makes the work window; minimising it sets up the restore check below.
    TfrmVeltoWork *work = w.ShowWorkWindow();
    work->showMinimized();
    // With a work window present, closing the search popup brings that window back from minimised
    // and shows it.
    w.ToolButtonClick(TfrmVeltowMain::tbtnKensaku);
    EXPECT_FALSE(work->isMinimized());
    EXPECT_TRUE(work->isVisible());
    EXPECT_FALSE(w.ToolButton(TfrmVeltowMain::tbtnKensaku)->isChecked());
}

// CheckCode trims surrounding spaces and line breaks and upper-cases the code; a refused code
// returns an empty string and fills the message, which quotes the first offending character.
TEST(DesignPopup, CodeChecks)
{
    const struct
    {
        QString typed;
        QString code;
        QString message;
    } cases[] = {
        {u"  kpla6-10.5 \r\n"_s, u"KPLA6-10.5"_s, {}},
        {u"KPLA６"_s, {}, u"入力したコードに全角文字が含まれています"_s},
        {u"KPLA 6"_s, {}, u"入力したコードに不正な文字が含まれています→\" \""_s},
        {u"KPLA_6"_s, {}, u"入力したコードに不正な文字が含まれています→\"_\""_s},
        {u"ｶﾅ"_s, {}, u"入力したコードに不正な文字が含まれています→\"ｶ\""_s},
    };
    for (const auto &c : cases) {
        QString message;
        EXPECT_EQ(TfrmPopDesign::CheckCode(c.typed, &message), c.code) << c.typed.toStdString();
        EXPECT_EQ(message, c.message) << c.typed.toStdString();
    }
}

TEST_F(MainWindow, DesignPopupRefusesAFullWidthCodeAndStaysOpen)
{
    TfrmVeltowMain &w = window();
    QString designed;
    // JobCodeInput is registered as needing a work window; its action reads the accepted code back
    // from the popup.
    w.SetJobAction(TfrmVeltowMain::tbtnDesign, TfrmPopDesign::JobCodeInput, true,
                   [&](TfrmVeltoWork *, TfrmPopWinBase &popup) { designed = static_cast<TfrmPopDesign &>(popup).Code(); });
    w.RunPopup = [&](TfrmPopWinBase &popup) {
        auto &design = static_cast<TfrmPopDesign &>(popup);
        EXPECT_FALSE(design.JobButton(TfrmPopDesign::JobReDesign)->isEnabled());
        design.CodeEdit()->setText(u"ＫPLA6"_s);
        // The expectation is queued before the click, since the click shows the message box at
        // once.
        prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"全角文字"_s));
        design.GoButton()->click();
        // After the refusal the popup is still open: no job chosen and no dialog result.
        EXPECT_EQ(design.JobNo(), TfrmPopWinBase::Cancel);
        EXPECT_EQ(design.result(), 0);
        design.CodeEdit()->setText(u"kpla6-20"_s);
        // Return in the code field submits as the Go button does, this time with a code that
        // CheckCode accepts and upper-cases.
        QTest::keyClick(design.CodeEdit(), Qt::Key_Return);
        return design.JobNo();
    };
    w.ToolButtonClick(TfrmVeltowMain::tbtnDesign);
    EXPECT_EQ(designed, u"KPLA6-20"_s);
    // The code went into the recent list.
    auto key = TCommDataM::MRUListKey();
    // The recent list is kept under the popup's MRUList0 group, with the entry at index 0.
    EXPECT_EQ(key->value(u"frmPopDesign.MRUList0/0"_s).toString(), u"KPLA6-20"_s);
}

TEST_F(MainWindow, SearchPopupIgnoresEmptyFieldsAndKeepsRecentValues)
{
    TfrmVeltowMain &w = window();
    QString code;
    w.SetJobAction(TfrmVeltowMain::tbtnKensaku, TfrmPopKensaku::JobCode, true,
                   [&](TfrmVeltoWork *, TfrmPopWinBase &popup) { code = static_cast<TfrmPopKensaku &>(popup).Code(); });
    w.RunPopup = [](TfrmPopWinBase &popup) {
        auto &search = static_cast<TfrmPopKensaku &>(popup);
        QTest::keyClick(search.CodeEdit(), Qt::Key_Return); // empty: nothing
        EXPECT_EQ(search.JobNo(), TfrmPopWinBase::Cancel);
        // Full-width letters and asterisk are accepted here and turned into half-width upper case,
        // unlike in the design popup.
        search.CodeEdit()->setText(u"ｋｐｌａ６＊"_s);
        QTest::keyClick(search.CodeEdit(), Qt::Key_Return);
        return search.JobNo();
    };
    w.ToolButtonClick(TfrmVeltowMain::tbtnKensaku);
    EXPECT_EQ(code, u"KPLA6*"_s);
    // The search code is remembered under the MRUListRilo group.
    EXPECT_EQ(TCommDataM::MRUListKey()->value(u"frmPopKensaku.MRUListRilo/0"_s).toString(), u"KPLA6*"_s);
}

TEST_F(MainWindow, MemberButton)
{
    TfrmVeltowMain &w = window();
    // What the member button does depends on this shared MemberType and on comm().OFFLine.
    TNowUserInfo &user = comm().WorkStatus().NowUserInfo;
    int settingsPage = 0, registrationPage = 0;
    bool registrationOk = false;
    // Both hooks record the page asked for instead of opening a window; the registration hook's
    // return value says whether registration succeeded.
    w.OpenSettingsWindow = [&](int page) { settingsPage = page; };
    w.OpenMemberRegistration = [&](int page) {
        registrationPage = page;
        return registrationOk;
    };

    user.MemberType = tECUser;
    // A member's plain click opens settings page 1 and no registration.
    w.MemberButtonClick(false);
    EXPECT_EQ(settingsPage, 1);
    EXPECT_EQ(registrationPage, 0);

    // Ctrl+Alt opens the registration even for a member; online gives its first page. The
    // balloon points at the button whatever the registration gave.
    w.show();
    registrationOk = true;
    // Hiding any earlier tooltip makes sure the text checked below comes from this click.
    QToolTip::hideText();
    w.MemberButtonClick(true);
    EXPECT_EQ(registrationPage, 1);
    EXPECT_EQ(w.MemberButton()->text(), u"Velto会員登録済\n（認証ID変更はこちら）"_s);
    EXPECT_EQ(QToolTip::text(), u"「Velto会員登録」はここをクリックしてください"_s);

    // Offline: the fax page; not registered: the red text.
    comm().OFFLine = true;
    user.MemberType = tNohaveID;
    registrationOk = false;
    w.MemberButtonClick(false);
    EXPECT_EQ(registrationPage, 4);
    EXPECT_EQ(w.MemberButton()->text(), u"Velto会員未登録\n（登録はこちら）"_s);
}

TEST_F(MainWindow, HintPanelFollowsTheWidthAndPositionIsKept)
{
    // An offset above the screen and a left offset are written before the window is built, so the
    // constructor reads them.
    comm().IniCtrl.writeInteger(u"frmVeltowMain"_s, u"TOP"_s, -20);
    comm().IniCtrl.writeInteger(u"frmVeltowMain"_s, u"Left"_s, 30);
    TfrmVeltowMain &w = window();
    // No size saved yet: the default size, or more on a larger screen, never more than the screen.
    const QRect room = w.screen()->availableGeometry();
    // The default 940x666 grows to 80% of the available area if that is larger, then is capped at
    // the area; on a 1920x1040 area that gives 1536x832.
    EXPECT_EQ(w.size(), QSize(940, 666).expandedTo(room.size() * 0.8).boundedTo(room.size()));
    // The negative top is held to the top of the area, and the left stays at 30 unless that would
    // push the window past the right edge.
    EXPECT_EQ(w.pos(), room.topLeft() + QPoint(std::min(30, room.width() - w.width()), 0));
    w.show();
    for (int width : {1000, 800, 1200}) {
        w.resize(width, 700);
        // The hint panel takes the window width less 372 pixels at every size, so 628 at a width
        // of 1000.
        EXPECT_EQ(w.HintPanel()->width(), width - 372);
    }
    // Closing is what writes the geometry; close() returns true only if the window accepted the
    // close.
    ASSERT_TRUE(w.close());
    // A new IniFile reads the file itself, so this checks what was written to disk.
    IniFile saved(comm().IniCtrl.fileName());
    EXPECT_EQ(saved.readInteger(u"frmVeltowMain"_s, u"Width"_s, 0), 1200);
    EXPECT_EQ(saved.readInteger(u"frmVeltowMain"_s, u"Height"_s, 0), 700);
    // The default of true makes a missing key fail the check.
    EXPECT_FALSE(saved.readBool(u"frmVeltowMain"_s, u"MaxMized"_s, true));
}

// The maker server's connection as the start steps see it: every statement is counted, none
// answers a row.
class CountingSql : public SqlSession
{
public:
    // Every override but AppendSQL does nothing, so the only effect of a query is its text being
    // recorded.
    void ClearSQL() override {}
    void AppendSQL(const QString &sql) override { statements << sql; }
    void BindValue(const QVariant &) override {}
    void Execute() override {}
    int GetRecordCount() override { return 0; }
    bool IsEof() override { return true; }
    void MoveNext() override {}
    QString GetValueAsString(const QString &) override { return {}; }
    QByteArray GetValueAsBinary(const QString &) override { return {}; }
    // Every SQL text appended since the last clear, in order.
    QStringList statements;
};

// A start with /NO_CONNECT asks whether to stay off-line from now on and, whatever the answer,
// reaches for nothing on the network: no version check, no update report, no control row and
// no registration prompt, all of which a connected start of the same user does.
TEST_F(MainWindow, NoConnectStartAsksAndSkipsTheNetwork)
{
    // The same reply for every request; only whether requests arrive is checked for the no-connect
    // starts.
    HttpResponder server([](const QByteArray &) { return HttpResponder::ok("9999\r\n"); });
    CountingSql sql;
    comm().WorkStatus().SetSqlSession(&sql);
    // The guard detaches the counting session at the end of the test, even after a failed ASSERT,
    // before sql goes out of scope.
    const auto detach = qScopeGuard([this] { comm().WorkStatus().SetSqlSession(nullptr); });
    int registrations = 0;
    // Each start resets the online flags, the version-file URL, the user state and the counters,
    // then builds a new window with the given arguments, so one start's effects cannot show up in
    // the next.
    const auto start = [&](const QStringList &args) {
        main.reset();
        comm().OFFLine = false;
        comm().OnlineCheck = false;
        comm().isVerCheck = true;
        comm().WorkStatus().VeltowIni.URLVerInfoDat = server.url(u"/ver.dat"_s);
        comm().WorkStatus().NowUserInfo.MemberType = tNohaveID;
        // CHECK_DONE at 0 leaves the update report due, so a connected start sends it.
        TCommDataM::UserKey()->setValue(u"CHECK_DONE"_s, u"0"_s);
        server.requests.clear();
        sql.statements.clear();
        registrations = 0;
        TfrmVeltowMain &w = window(args);
        // Counts registration prompts and reports failure, leaving the registration state
        // unchanged.
        w.OpenMemberRegistration = [&registrations](int) { return ++registrations, false; };
        w.show();
        return &w;
    };

    // What watches the network sees a connected start.
    TfrmVeltowMain *w = start({u"velto"_s});
    // The two step sets are run by hand so the checks follow them directly.
    w->RunShowSteps();
    w->RunPostShowSteps();
    EXPECT_FALSE(server.requests.isEmpty());
    EXPECT_TRUE(sql.statements.join(u'\n').contains(u"VELTO_USER_UPDATE"_s))
        << sql.statements.join(u'\n').toStdString();
    EXPECT_TRUE(sql.statements.join(u'\n').contains(u"APCONTROL"_s));
    EXPECT_GE(registrations, 1); // (the shown window's own post-show timer may ask as well)

    // Both answers are tried: only Yes leaves OFFLine set, and neither may reach the server or the
    // session.
    for (const MsgButton answer : {MsgButton::No, MsgButton::Yes}) {
        SCOPED_TRACE(answer == MsgButton::Yes ? "stay off-line" : "ask next time");
        w = start({u"velto"_s, u"/no_connect"_s});
        // The no-connect question comes during the first-show steps.
        prompts.expect(PromptAnswer::messageBox(answer, u"ネット非接続モードで起動されました。"_s));
        w->RunShowSteps();
        EXPECT_EQ(comm().OFFLine, answer == MsgButton::Yes);
        if (answer == MsgButton::Yes) {
            EXPECT_TRUE(w->windowTitle().endsWith(u"V1.52 (ネット非接続モード）"_s))
                << w->windowTitle().toStdString();
        }
        w->RunPostShowSteps();
        QTest::qWait(50); // a request would have reached the server by now
        EXPECT_TRUE(server.requests.isEmpty());
        EXPECT_TRUE(sql.statements.isEmpty()) << sql.statements.join(u'\n').toStdString();
        EXPECT_EQ(registrations, 0);
    }
}

TEST_F(MainWindow, NewerVersionHandsOverToTheUpdater)
{
    HttpResponder server([](const QByteArray &) {
        // The reply carries the notice line checked below and a download entry whose URL goes to
        // the updater.
        return HttpResponder::ok("1600\r\n1600\r\nnotice\r\nNewLogin=OFF\r\nHTTPS=ON\r\n152x,https://upd/152x.zip\r\n");
    });
    comm().WorkStatus().VeltowIni.URLVerInfoDat = server.url(u"/ver.dat"_s);
    comm().ProxyUsername = u"taro"_s;
    comm().ProxyPassword = u"secret"_s;
    TfrmVeltowMain &w = window();
    w.show();
    QStringList updaterArgs;
    QString updaterPassword;
    // The updater hook receives the arguments and the proxy password apart; returning true reports
    // a successful start.
    w.StartUpdater = [&](const QStringList &args, const QString &password) {
        updaterArgs = args;
        updaterPassword = password;
        return true;
    };
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"最新バージョンがあります"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"一端終了します"_s));
    w.RunShowSteps();
    // The updater gets the download URL, the window's class name and the proxy user name, with the
    // password outside the argument list.
    EXPECT_EQ(updaterArgs, (QStringList{u"https://upd/152x.zip"_s, u"TfrmVeltowMain"_s, u"taro"_s}));
    EXPECT_EQ(updaterPassword, u"secret"_s);
    // The window arms its quit timer; the test stops it at the end so it never fires.
    EXPECT_TRUE(w.QuitTimer()->isActive());
    EXPECT_EQ(w.VerCheckResult(), 1);
    // The reply's notice line is shown in the scrolling notice.
    EXPECT_EQ(w.Notice()->Text(), u"notice"_s);
    EXPECT_TRUE(w.Notice()->Scrolling());
    w.QuitTimer()->stop();
}

TEST_F(MainWindow, SkipFlagSuppressesOneCheck)
{
    HttpResponder server([](const QByteArray &) { return HttpResponder::ok("1520\r\n"); });
    comm().WorkStatus().VeltowIni.URLVerInfoDat = server.url(u"/ver.dat"_s);
    // SKIP=1 in the SETTING section suppresses the next version check.
    comm().IniCtrl.writeString(u"SETTING"_s, u"SKIP"_s, u"1"_s);
    TfrmVeltowMain &w = window();
    w.show();
    w.RunShowSteps();
    EXPECT_TRUE(server.requests.isEmpty());
    // The skipped check writes SKIP back as 0, so the second RunShowSteps asks the server once.
    EXPECT_EQ(IniFile(comm().IniCtrl.fileName()).readString(u"SETTING"_s, u"SKIP"_s), u"0"_s);
    w.RunShowSteps();
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(MainWindow, PostShowStepsOpenAPartFileAndReportAMissingServer)
{
    const QString nvf = root.file(u"part.nvf"_s);
    root.write(u"part.nvf"_s, u"x"_s);
    // A part file named on the command line is opened by the post-show steps through OpenPartFile,
    // in a shown work window.
    TfrmVeltowMain &w = window({u"velto"_s, nvf});
    QString opened;
    w.OpenPartFile = [&](const QString &file) { opened = file; };
    comm().WorkStatus().NowUserInfo.MemberType = tECUser;
    // The missing server shows up as this message box, and the steps carry on after it.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"環境設定の読み込みに失敗しました"_s));
    w.RunPostShowSteps();
    EXPECT_EQ(opened, nvf);
    ASSERT_NE(w.WorkWindow(), nullptr);
    EXPECT_TRUE(w.WorkWindow()->isVisible());
    EXPECT_TRUE(TfrmVeltowMain::TalvoStart);
    EXPECT_EQ(w.MemberButton()->text(), u"Velto会員登録済\n（認証ID変更はこちら）"_s);
}

// A first start asks one thing at a time, once the top page shows its pages: the member
// registration, then the PDF catalogue notice.
TEST_F(MainWindow, FirstStartQuestionsFollowTheTopPageOneAfterTheOther)
{
    TfrmVeltowMain &w = window();
    comm().OFFLine = true; // no server to ask for its control row
    comm().WorkStatus().NowUserInfo.MemberType = tFirstLogin;
    comm().WorkStatus().VeltowIni.PDFCatalogVer = u"2026"_s;
    // The delivered catalogue version differs from the one saved for the user, which makes the
    // catalogue notice due.
    TCommDataM::UserKey()->setValue(u"PDF_Catalog_Ver"_s, u"2025"_s);
    QStringList order;
    // Each hook only records its name, so the list shows the order the steps called them in.
    w.WaitForTopPage = [&] { order << u"top page"_s; };
    w.OpenMemberRegistration = [&](int) { return order << u"registration"_s, false; };
    w.OpenNewsBoard = [&](const QString &) { order << u"notice"_s; };
    w.RunPostShowSteps();
    EXPECT_EQ(order, (QStringList{u"top page"_s, u"registration"_s, u"notice"_s}));
}

TEST_F(MainWindow, RendersWithJapaneseTexts)
{
    TfrmVeltowMain &w = window();
    w.show();
    const QImage image = w.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // VELTO_BUILD_BIN, when set, picks the folder for the screenshot, otherwise the test binary's
    // folder; the file goes one level above it.
    QString folder = qEnvironmentVariable("VELTO_BUILD_BIN");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    const QString file = QDir(folder).absoluteFilePath(u"../main_window.png"_s);
    ASSERT_TRUE(image.save(file)) << file.toStdString();
    // Text was drawn: the picture is not a single colour.
    EXPECT_NE(image.pixel(10, 10), image.pixel(image.width() / 2, 30));
}

} // namespace

namespace {

TEST_F(MainWindow, UpdateCheckMenuAnswers)
{
    QByteArray body;
    HttpResponder server([&](const QByteArray &) { return HttpResponder::ok(body); });
    comm().WorkStatus().VeltowIni.URLVerInfoDat = server.url(u"/ver.dat"_s);
    TfrmVeltowMain &w = window();
    TNowUserInfo &user = comm().WorkStatus().NowUserInfo;
    user.MemberType = tECUser;
    int updaterStarts = 0;
    // Each updater start is counted and reported as failed.
    w.StartUpdater = [&](const QStringList &, const QString &) { return ++updaterStarts, false; };

    body = "1520\r\n1520\r\n\r\nx\r\ny\r\n";
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"お使いのバージョンは最新です"_s));
    // This reply gets the up-to-date message; the unreadable body next gets the check-failed
    // message.
    w.UpdateCheckMenu();

    body = "garbage";
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"バージョンチェックに失敗しました"_s));
    w.UpdateCheckMenu();

    body = "1600\r\n1600\r\n\r\nx\r\ny\r\n9999,https://upd/all.zip\r\n";
    user.MemberType = tNohaveID;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"会員登録」がお済みで無いため"_s));
    // A newer version for a user without an ID only gets the registration notice; the updater is
    // not started.
    w.UpdateCheckMenu();
    EXPECT_EQ(updaterStarts, 0);

    // A member says yes; the updater cannot be started: told, and the window closes anyway.
    user.MemberType = tECUser;
    // showQuietly keeps the show steps off the server, so the only prompts are the ones queued
    // below.
    showQuietly(w);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"最新バージョンがあります"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"「Velto」を終了します。"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"Updateの起動に失敗しました"_s));
    // With StartUpdater returning false, the failure is told after the exit notice, and the window
    // still hides.
    w.UpdateCheckMenu();
    EXPECT_EQ(updaterStarts, 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindow, MissingCalendarIsToldAndTheStartGoesOn)
{
    // Without the calendar file in the test root the constructor's calendar load fails; the
    // message is shown and construction still finishes with a title.
    QFile::remove(root.file(u"MCALENDAR.INI"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"MCalendar.dllの初期化に失敗しました。"_s));
    EXPECT_FALSE(window().windowTitle().isEmpty());
}

TEST_F(MainWindow, UnreachableVersionFileIsTold)
{
    // Port 1 on the loopback address takes no connection, so VerCheck shows the error text and
    // returns -1.
    comm().WorkStatus().VeltowIni.URLVerInfoDat = u"http://127.0.0.1:1/ver.dat"_s;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"refused"_s));
    EXPECT_EQ(window().VerCheck(), -1);
}

TEST_F(MainWindow, ClosingWaitsForTheWorkWindow)
{
    TfrmVeltowMain &w = window();
    showQuietly(w);
    TfrmVeltoWork *work = w.ShowWorkWindow();
    // An edited page in the work window makes closing ask first; the page is made with new and
    // handed over through the maker passed to OpenSinglePage.
    auto *page = new TVeltoCustomForm;
    page->SetEdited(true);
    work->OpenSinglePage(u"TVeltoCustomForm"_s, [page] { return page; });

    // The user keeps the work window: the main window stays.
    prompts.expect(PromptAnswer::messageBox(MsgButton::No, u"全ての画面を閉じます。"_s));
    // Answering No refuses the close and keeps the work window.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.WorkWindow(), nullptr);

    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"全ての画面を閉じます。"_s));
    EXPECT_TRUE(w.close());
    // The work window goes away through a deferred delete, so those events are flushed before
    // WorkWindow() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.WorkWindow(), nullptr);
}

TEST_F(MainWindow, ForcedCloseAndUncaughtErrors)
{
    TfrmVeltowMain &w = window();
    showQuietly(w);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ダウンロードパスがセットされていません"_s));
    // With no download path set, ForceClose only shows a message, and after the wait the window is
    // still visible.
    w.ForceClose();
    QTest::qWait(200);
    EXPECT_TRUE(w.isVisible());

    w.SetDLUrlPath(u"https://dl.example/setup.zip"_s);
    prompts.expect(PromptAnswer::openWithSystem());
    // With a path set, ForceClose opens it with the system handler, hides the window and clears
    // the path.
    w.ForceClose();
    QTest::qWait(200);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.DLUrlPath().isEmpty());
    EXPECT_EQ(prompts.records().back().text, u"https://dl.example/setup.zip"_s);

    // Outside the first-show steps an uncaught error is told and the program carries on.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"boom"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"アプリケーションレベルの例外エラーが発生しました"_s));
    // ApplicationException returns false here, after showing the error text and then the general
    // exception message.
    EXPECT_FALSE(w.ApplicationException(u"boom"_s));
}

} // namespace

namespace {

TEST_F(MainWindow, OrderPopupOpensPriceLists)
{
    // The price list name pads the page number to three digits, so page 7 opens P007-P.pdf.
    root.write(u"Doc/Price/P007-P.pdf"_s, u"%PDF"_s, false);
    // The supplement section gives one entry with a code and one without.
    root.write(u"veltodb/ZEZ_TYPE_CHECK.ini"_s, u"[TUIKA_PRICE_PDF]\r\n追加工=0101\r\nご案内=\r\n"_s);
    TfrmVeltowMain &w = window();
    w.RunPopup = [&](TfrmPopWinBase &popup) {
        auto &order = static_cast<TfrmPopOrder &>(popup);
        prompts.expect(PromptAnswer::openWithSystem());
        order.PageEdit()->setText(u"7"_s);
        QTest::keyClick(order.PageEdit(), Qt::Key_Return);
        EXPECT_EQ(prompts.records().back().text, root.file(u"Doc/Price/P007-P.pdf"_s));
        // The supplement list: an entry with a value opens its list, one without does nothing.
        EXPECT_EQ(order.SupplementList()->count(), 3);
        prompts.expect(PromptAnswer::openWithSystem());
        order.SupplementList()->activated(1);
        // The code is used as written, so 0101 gives P0101-P.pdf.
        EXPECT_EQ(prompts.records().back().text, root.file(u"Doc/Price/P0101-P.pdf"_s));
        order.SupplementList()->activated(2);
        return TfrmPopWinBase::Cancel;
    };
    w.ToolButtonClick(TfrmVeltowMain::tbtnOrder);
    // Only the two opens were recorded: the entry without a value opened nothing.
    EXPECT_EQ(prompts.records().size(), 2u);
}

} // namespace

namespace {

TEST_F(MainWindow, SecondStartRestoresAndOpensItsPartFile)
{
    root.write(u"b.nvf"_s, u"x"_s);
    root.write(u"c.bkt"_s, u"x"_s);
    TfrmVeltowMain &w = window();
    showQuietly(w);
    w.showMinimized();
    QStringList opened;
    w.OpenPartFile = [&](const QString &file) { opened << file; };
    // A second start with a file other than .nvf restores the window but opens nothing and makes
    // no work window.
    w.SecondStart({u"velto"_s, root.file(u"c.bkt"_s)});
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(w.WorkWindow(), nullptr);
    // A .nvf file is opened through the hook, in a newly made work window.
    w.SecondStart({u"velto"_s, root.file(u"b.nvf"_s)});
    EXPECT_EQ(opened, QStringList{root.file(u"b.nvf"_s)});
    EXPECT_NE(w.WorkWindow(), nullptr);
}

} // namespace

namespace {

TEST_F(MainWindow, ErrorDuringTheVersionCheckStopsAndSkipsTheNextCheck)
{
    HttpResponder server([](const QByteArray &) {
        return HttpResponder::ok("1600\r\n1600\r\n\r\nx\r\ny\r\n9999,https://upd/all.zip\r\n");
    });
    comm().WorkStatus().VeltowIni.URLVerInfoDat = server.url(u"/ver.dat"_s);
    TfrmVeltowMain &w = window();
    w.show();
    // The updater hook throws, so the error comes in the middle of the version check.
    w.StartUpdater = [](const QStringList &, const QString &) -> bool { throw std::runtime_error("disk full"); };
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"最新バージョンがあります"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"一端終了します"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"disk full"_s));
    w.RunShowSteps();
    EXPECT_TRUE(w.QuitTimer()->isActive());
    // Showing() is false once the error has stopped the first-show steps.
    EXPECT_FALSE(w.Showing());
    // SKIP is left at 1 after the error, so the next start skips its check.
    EXPECT_EQ(IniFile(comm().IniCtrl.fileName()).readString(u"SETTING"_s, u"SKIP"_s), u"1"_s);
    w.QuitTimer()->stop();
}

} // namespace

namespace {

TEST(ScrollNotice, ScrollsItsPassesThenHides)
{
    QWidget parent;
    auto *notice = new TScrollNotice(&parent);
    notice->setFixedWidth(100);
    parent.show();
    // The second argument asks for two passes.
    notice->ShowNotice(u"メンテナンスのお知らせ"_s, 2);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->Scrolling());
    int steps = 0;
    // Step() is driven by hand; the cap of 10000 ends the loop if the notice never hides.
    while (notice->isVisible() && steps < 10000) {
        notice->Step();
        ++steps;
    }
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(notice->Scrolling());
    // Two passes across the width and the text: about twice the steps of one.
    const int onePass = (100 + notice->fontMetrics().horizontalAdvance(notice->Text())) / 2;
    EXPECT_NEAR(steps, 2 * onePass, 4);

    // Text of only spaces hides the notice instead of scrolling it.
    notice->ShowNotice(u"  "_s);
    EXPECT_FALSE(notice->isVisible());
}

} // namespace

namespace {

// A page that cannot be made is reported; the similar-code search window stays on top while the
// main window is active and goes back to normal when the work window is.
TEST_F(MainWindow, PageErrorsAreToldAndTheCodeSearchWindowFollowsTheActiveWindow)
{
    TfrmVeltowMain &w = window();
    // The maker throws AppError; FormDisplay shows it with the MAIN FormDisplay prefix and returns
    // nullptr.
    w.SetPageMaker(TfrmVeltowMain::PageOnlineSearch,
                   [](QWidget *) -> QWidget * { throw AppError(u"壊れた"_s); });
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"MAIN FormDisplay:壊れた"_s));
    EXPECT_EQ(w.FormDisplay(TfrmVeltowMain::PageOnlineSearch), nullptr);

    auto *search = new QWidget(&w, Qt::Window);
    // The similar-code search window is found by this object name.
    search->setObjectName(u"frmSerchRiloCode"_s);
    search->show();
    QEvent activate(QEvent::WindowActivate);
    // Activating the main window sets stay-on-top on that search window.
    QCoreApplication::sendEvent(&w, &activate);
    EXPECT_TRUE(search->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(search->isVisible());
    TfrmVeltoWork *work = w.ShowWorkWindow();
    ASSERT_NE(work, nullptr);
    // Activating the work window clears it again; in both cases the search window stays visible.
    QCoreApplication::sendEvent(work, &activate);
    EXPECT_FALSE(search->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(search->isVisible());
}

} // namespace
