#include "app/work_status.h"
#include "windows/pop_design.h"
#include "windows/pop_kensaku.h"
#include "windows/velto_main.h"
#include "windows/velto_work.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace Velto;
using Velto::PromptAnswer;
using VeltoTest::HttpResponder;

namespace {

class MainWindow : public VeltoTest::WindowsFixture
{
protected:
    TfrmVeltowMain &window(const QStringList &args = {u"velto"_s})
    {
        if (!main)
            main = std::make_unique<TfrmVeltowMain>(comm(), TVeltoStartUp::ParseCommandLine(args));
        return *main;
    }
    void TearDown() override { main.reset(); }

    std::unique_ptr<TfrmVeltowMain> main;
};

TEST_F(MainWindow, PopupJobsRunTheirActionsInTheWorkWindow)
{
    TfrmVeltowMain &w = window();
    int ran = 0;
    TfrmVeltoWork *seenWork = nullptr;
    w.SetJobAction(TfrmVeltowMain::tbtnKanri, 1, true, [&](TfrmVeltoWork *work, TfrmPopWinBase &) {
        ++ran;
        seenWork = work;
    });
    w.SetJobAction(TfrmVeltowMain::tbtnMente, 2, false, [&](TfrmVeltoWork *work, TfrmPopWinBase &) {
        ++ran;
        seenWork = work;
    });
    QPoint placedAt;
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
    EXPECT_EQ(seenWork, w.WorkWindow());
    EXPECT_TRUE(w.SwitchButton()->isEnabled());
    QToolButton *button = w.ToolButton(TfrmVeltowMain::tbtnKanri);
    EXPECT_EQ(placedAt, button->mapToGlobal(QPoint(2, button->height())));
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
        popup.CloseLabel()->linkActivated(u"close"_s);
        EXPECT_EQ(popup.result(), QDialog::Rejected);
        return popup.JobNo();
    };
    w.ToolButtonClick(TfrmVeltowMain::tbtnKensaku); // no work window: nothing happens
    EXPECT_EQ(w.WorkWindow(), nullptr);

    TfrmVeltoWork *work = w.ShowWorkWindow();
    work->showMinimized();
    w.ToolButtonClick(TfrmVeltowMain::tbtnKensaku);
    EXPECT_FALSE(work->isMinimized());
    EXPECT_TRUE(work->isVisible());
    EXPECT_FALSE(w.ToolButton(TfrmVeltowMain::tbtnKensaku)->isChecked());
}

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
    w.SetJobAction(TfrmVeltowMain::tbtnDesign, TfrmPopDesign::JobCodeInput, true,
                   [&](TfrmVeltoWork *, TfrmPopWinBase &popup) { designed = static_cast<TfrmPopDesign &>(popup).Code(); });
    w.RunPopup = [&](TfrmPopWinBase &popup) {
        auto &design = static_cast<TfrmPopDesign &>(popup);
        EXPECT_FALSE(design.JobButton(TfrmPopDesign::JobReDesign)->isEnabled());
        design.CodeEdit()->setText(u"ＫPLA6"_s);
        prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"全角文字"_s));
        design.GoButton()->click();
        EXPECT_EQ(design.JobNo(), TfrmPopWinBase::Cancel);
        EXPECT_EQ(design.result(), 0);
        design.CodeEdit()->setText(u"kpla6-20"_s);
        QTest::keyClick(design.CodeEdit(), Qt::Key_Return);
        return design.JobNo();
    };
    w.ToolButtonClick(TfrmVeltowMain::tbtnDesign);
    EXPECT_EQ(designed, u"KPLA6-20"_s);
    // The code went into the recent list.
    auto key = TCommDataM::MRUListKey();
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
        search.CodeEdit()->setText(u"ｋｐｌａ６＊"_s);
        QTest::keyClick(search.CodeEdit(), Qt::Key_Return);
        return search.JobNo();
    };
    w.ToolButtonClick(TfrmVeltowMain::tbtnKensaku);
    EXPECT_EQ(code, u"KPLA6*"_s);
    EXPECT_EQ(TCommDataM::MRUListKey()->value(u"frmPopKensaku.MRUListRilo/0"_s).toString(), u"KPLA6*"_s);
}

TEST_F(MainWindow, MemberButton)
{
    TfrmVeltowMain &w = window();
    TNowUserInfo &user = comm().WorkStatus().NowUserInfo;
    int settingsPage = 0, registrationPage = 0;
    bool registrationOk = false;
    w.OpenSettingsWindow = [&](int page) { settingsPage = page; };
    w.OpenMemberRegistration = [&](int page) {
        registrationPage = page;
        return registrationOk;
    };

    user.MemberType = tECUser;
    w.MemberButtonClick(false);
    EXPECT_EQ(settingsPage, 1);
    EXPECT_EQ(registrationPage, 0);

    // Ctrl+Alt opens the registration even for a member; online gives its first page.
    registrationOk = true;
    w.MemberButtonClick(true);
    EXPECT_EQ(registrationPage, 1);
    EXPECT_EQ(w.MemberButton()->text(), u"Velto会員登録済\n（認証ID変更はこちら）"_s);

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
    comm().IniCtrl.writeInteger(u"frmVeltowMain"_s, u"TOP"_s, -20);
    comm().IniCtrl.writeInteger(u"frmVeltowMain"_s, u"Left"_s, 30);
    TfrmVeltowMain &w = window();
    EXPECT_EQ(w.pos(), QPoint(30, 0));
    EXPECT_EQ(w.size(), QSize(940, 666));
    w.show();
    for (int width : {1000, 800, 1200}) {
        w.resize(width, 700);
        EXPECT_EQ(w.HintPanel()->width(), width - 372);
    }
    ASSERT_TRUE(w.close());
    IniFile saved(comm().IniCtrl.fileName());
    EXPECT_EQ(saved.readInteger(u"frmVeltowMain"_s, u"Width"_s, 0), 1200);
    EXPECT_EQ(saved.readInteger(u"frmVeltowMain"_s, u"Height"_s, 0), 700);
    EXPECT_FALSE(saved.readBool(u"frmVeltowMain"_s, u"MaxMized"_s, true));
}

TEST_F(MainWindow, NoConnectStartAsksAndSkipsTheNetwork)
{
    HttpResponder server([](const QByteArray &) { return HttpResponder::ok("9999\r\n"); });
    comm().WorkStatus().VeltowIni.URLVerInfoDat = server.url(u"/ver.dat"_s);
    TfrmVeltowMain &w = window({u"velto"_s, u"/no_connect"_s});
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"ネット非接続モードで起動されました。"_s));
    w.RunShowSteps();
    EXPECT_TRUE(comm().OFFLine);
    EXPECT_TRUE(w.windowTitle().endsWith(u"V1.52 (ネット非接続モード）"_s)) << w.windowTitle().toStdString();
    EXPECT_FALSE(w.PartsSiteLink()->isVisibleTo(&w));
    // No update report, no control row, no registration prompt.
    w.RunPostShowSteps();
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(MainWindow, NewerVersionHandsOverToTheUpdater)
{
    HttpResponder server([](const QByteArray &) {
        return HttpResponder::ok("1600\r\n1600\r\nnotice\r\nNewLogin=OFF\r\nHTTPS=ON\r\n152x,https://upd/152x.zip\r\n");
    });
    comm().WorkStatus().VeltowIni.URLVerInfoDat = server.url(u"/ver.dat"_s);
    comm().ProxyUsername = u"taro"_s;
    comm().ProxyPassword = u"secret"_s;
    TfrmVeltowMain &w = window();
    w.show();
    QStringList updaterArgs;
    QString updaterPassword;
    w.StartUpdater = [&](const QStringList &args, const QString &password) {
        updaterArgs = args;
        updaterPassword = password;
        return true;
    };
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"最新バージョンがあります"_s));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"一端終了します"_s));
    w.RunShowSteps();
    EXPECT_EQ(updaterArgs, (QStringList{u"https://upd/152x.zip"_s, u"TfrmVeltowMain"_s, u"taro"_s}));
    EXPECT_EQ(updaterPassword, u"secret"_s);
    EXPECT_TRUE(w.QuitTimer()->isActive());
    EXPECT_EQ(w.VerCheckResult(), 1);
    w.QuitTimer()->stop();
}

TEST_F(MainWindow, SkipFlagSuppressesOneCheck)
{
    HttpResponder server([](const QByteArray &) { return HttpResponder::ok("1520\r\n"); });
    comm().WorkStatus().VeltowIni.URLVerInfoDat = server.url(u"/ver.dat"_s);
    comm().IniCtrl.writeString(u"SETTING"_s, u"SKIP"_s, u"1"_s);
    TfrmVeltowMain &w = window();
    w.show();
    w.RunShowSteps();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(IniFile(comm().IniCtrl.fileName()).readString(u"SETTING"_s, u"SKIP"_s), u"0"_s);
    w.RunShowSteps();
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(MainWindow, PostShowStepsOpenAPartFileAndReportAMissingServer)
{
    const QString nvf = root.file(u"part.nvf"_s);
    root.write(u"part.nvf"_s, u"x"_s);
    TfrmVeltowMain &w = window({u"velto"_s, nvf});
    QString opened;
    w.OpenPartFile = [&](const QString &file) { opened = file; };
    comm().WorkStatus().NowUserInfo.MemberType = tECUser;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"環境設定の読み込みに失敗しました"_s));
    w.RunPostShowSteps();
    EXPECT_EQ(opened, nvf);
    ASSERT_NE(w.WorkWindow(), nullptr);
    EXPECT_TRUE(w.WorkWindow()->isVisible());
    EXPECT_TRUE(TfrmVeltowMain::TalvoStart);
    EXPECT_EQ(w.MemberButton()->text(), u"Velto会員登録済\n（認証ID変更はこちら）"_s);
}

TEST_F(MainWindow, RendersWithJapaneseTexts)
{
    TfrmVeltowMain &w = window();
    w.show();
    const QImage image = w.grab().toImage();
    ASSERT_FALSE(image.isNull());
    QString folder = qEnvironmentVariable("VELTO_BUILD_BIN");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    const QString file = QDir(folder).absoluteFilePath(u"../main_window.png"_s);
    ASSERT_TRUE(image.save(file)) << file.toStdString();
    // Text was drawn: the picture is not a single colour.
    EXPECT_NE(image.pixel(10, 10), image.pixel(image.width() / 2, 30));
}

} // namespace
