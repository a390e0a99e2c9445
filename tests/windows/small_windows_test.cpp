/*
 * Tests three small windows: a news board that links to a download and can switch its notice off,
 * a demo player that shows a local file in a web view, and a quiz popup placed beside a button.
 * Each test drives the widgets and then checks the prompts record, the settings file and how long
 * each window lives. Page loads finish asynchronously, so they are awaited with QTest::qWaitFor.
 */
#include "app/ini_file.h"
#include "windows/demo_preview.h"
#include "windows/news_bord.h"
#include "windows/quiz_window.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using namespace Velto;
using Velto::PromptAnswer;

namespace {

using SmallWindows = VeltoTest::WindowsFixture;

TEST_F(SmallWindows, NewsBoardSwitchesItselfOffOnlyWhenAsked)
{
    const QString settings = TCommDataM::DefaultSettingsFolder() + u"VeltoW.ini"_s;
    // Runs once with the notice left on and once with it switched off.
    for (const bool noMore : {false, true}) {
        SCOPED_TRACE(noMore);
        TfrmNewsBord notice(comm());
        notice.SetURL(u"https://dl.example/pdfs/"_s);
        notice.show();
        EXPECT_TRUE(notice.LinkLabel()->text().contains(u"https://dl.example/pdfs/"_s));
        // The download button must hand its URL to the system opener, whose record holds that URL.
        prompts.expect(PromptAnswer::openWithSystem());
        notice.findChild<QPushButton *>(u"btnDownload"_s)->click();
        EXPECT_EQ(prompts.records().back().text, u"https://dl.example/pdfs/"_s);
        if (noMore) {
            // Checking the box shows a message about downloading later.
            prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"後でダウンロードする場合は"_s));
            notice.NoMoreCheck()->click();
        }
        // Closing must add no prompt of its own.
        const size_t shown = prompts.records().size();
        notice.findChild<QPushButton *>(u"btnClose"_s)->click();
        EXPECT_EQ(prompts.records().size(), shown);
        EXPECT_FALSE(notice.isVisible());
        // Written to the settings file at once when checked; untouched otherwise.
        const IniFile onDisk(settings);
        // The key exists on disk only when the box was checked.
        EXPECT_EQ(onDisk.valueExists(u"SETTING"_s, u"PDF_CATALOG_MES_DISP_VER"_s), noMore);
        // The setting read through IniCtrl and the file agree. The default true means the notice
        // still shows.
        EXPECT_EQ(comm().IniCtrl.readBool(u"SETTING"_s, u"PDF_CATALOG_MES_DISP_VER"_s, true), !noMore);
        EXPECT_EQ(onDisk.readBool(u"SETTING"_s, u"PDF_CATALOG_MES_DISP_VER"_s, true), !noMore);
    }
}

TEST_F(SmallWindows, UncheckingTheNoticeSwitchTellsNothing)
{
    TfrmNewsBord notice(comm());
    notice.NoMoreCheck()->setChecked(true);
    notice.NoMoreCheck()->click(); // unchecks: no message (a prompt would fail the test)
    EXPECT_FALSE(notice.NoMoreCheck()->isChecked());
}

TEST_F(SmallWindows, DemoPlayerPlaysItsFileAndStopsOnClose)
{
    root.write(u"Doc/velto.swf"_s, u"<html><body>demo</body></html>"_s, false);
    const QUrl demoUrl = QUrl::fromLocalFile(root.file(u"Doc/velto.swf"_s));
    QPointer<TfrmVeltoInstallDemoPreview> demo = new TfrmVeltoInstallDemoPreview(comm());
    // CaptionFor picks the title from the file name, so a different demo file gets a different
    // title.
    demo->setWindowTitle(TfrmVeltoInstallDemoPreview::CaptionFor(root.file(u"Doc/brilo.swf"_s)));
    EXPECT_EQ(demo->windowTitle(), u"ＢRiloご利用デモ"_s);
    demo->SetFileName(root.file(u"Doc/velto.swf"_s));
    QSignalSpy loaded(demo->Browser(), &QWebEngineView::loadFinished);
    demo->show();
    // The browser has a fixed size of 800 by 600.
    EXPECT_EQ(demo->Browser()->size(), QSize(800, 600));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 20000));
    EXPECT_EQ(demo->Browser()->url(), demoUrl);

    // "最初からご利用デモ見る" starts the file again.
    demo->Browser()->setUrl(QUrl(u"about:blank"_s));
    demo->findChild<QPushButton *>(u"btnRestart"_s)->click();
    EXPECT_EQ(demo->Browser()->url(), demoUrl);

    demo->findChild<QPushButton *>(u"btnClose"_s)->click();
    ASSERT_TRUE(demo);
    // Closing first blanks the browser, which stops the demo, and only then does the window go
    // away.
    EXPECT_EQ(demo->Browser()->url(), QUrl(u"about:blank"_s));
    // The QPointer becomes null once the window has been deleted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return demo.isNull(); }, 2000)); // it frees itself
}

TEST_F(SmallWindows, QuizPopupGoesWhenLeftAndTheNextClickMakesAFreshOne)
{
    // The quiz address in Browser.ini is relative and resolves to a file in the root folder.
    root.write(u"Browser.ini"_s, u"[URLS]\r\nURL_VELTO_QUIZ=quiz.html\r\n"_s);
    root.write(u"quiz.html"_s, u"<html><body>Q</body></html>"_s, false);
    QWidget caller;
    caller.setGeometry(300, 300, 400, 300);
    auto *button = new QPushButton(u"quiz"_s, &caller);
    button->setGeometry(200, 200, 80, 24);
    caller.show();

    QPointer<TfrmQuiz> first = TfrmQuiz::Popup(comm(), button);
    // While a popup exists, Popup returns that same window.
    EXPECT_EQ(TfrmQuiz::Popup(comm(), button), first.data()); // at most one
    EXPECT_EQ(first->size(), QSize(364, 121));
    // Qt's bottomRight lies one pixel inside the frame, so adding (1, 1) puts the popup's corner
    // exactly at the button's top-right corner in screen coordinates.
    EXPECT_EQ(first->frameGeometry().bottomRight() + QPoint(1, 1), button->mapToGlobal(QPoint(button->width(), 0)));
    EXPECT_EQ(first->Browser()->url(), QUrl::fromLocalFile(root.file(u"quiz.html"_s)));

    QEvent deactivate(QEvent::WindowDeactivate);
    // Losing activation deletes the popup and clears Current.
    QApplication::sendEvent(first, &deactivate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));
    EXPECT_EQ(TfrmQuiz::Current(), nullptr);

    // After that, the next call builds a new popup that is visible.
    QPointer<TfrmQuiz> second = TfrmQuiz::Popup(comm(), button);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    // This popup was never deactivated, so it is deleted here.
    delete second.data();
}

TEST_F(SmallWindows, QuizAnswerOpensOutsideAndThePopupGoesWhenIdle)
{
    root.write(u"Browser.ini"_s, u"[URLS]\r\nURL_VELTO_QUIZ=quiz.html\r\n"_s);
    root.write(u"quiz.html"_s, u"<html><body>Q</body></html>"_s, false);
    QPointer<TfrmQuiz> quiz = TfrmQuiz::Popup(comm(), nullptr);
    QSignalSpy loaded(quiz->Browser(), &QWebEngineView::loadFinished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 20000));

    prompts.expect(PromptAnswer::openWithSystem());
    // A window.open call from the page is redirected to the system opener.
    quiz->Browser()->page()->runJavaScript(u"window.open('https://quiz.example/answer');"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.records().empty(); }, 5000));
    EXPECT_EQ(prompts.records().back().text, u"https://quiz.example/answer"_s);
    // A null override cursor counts as the arrow, so only a wait cursor that has really been set
    // passes.
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::WaitCursor);
    EXPECT_TRUE(quiz->WaitTimer()->isActive());
    // When the wait timer fires, the popup deletes itself and the override cursor is removed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return quiz.isNull(); }, 5000));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
