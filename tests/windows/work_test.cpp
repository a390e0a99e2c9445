/*
 * Exercises the work window's tabbed pages through WorkFixture, which opens a main window and its
 * work window. Design pages are limited by ZadoOpenNum with a maximum of ten, single pages are
 * reused by class name, and busy or edited pages refuse or ask before closing. Two minimal
 * TVeltoCustomForm subclasses stand in for a design page and another page kind; openDesign adds
 * one through OpenDesignWindow, and settle lets timer-driven work finish. Other tests follow the
 * tab bar, the page stack and the tab list after moves and replacements, and check the saved
 * window position.
 */
#include "app/work_status.h"
#include "windows/velto_custom_form.h"
#include "windows/velto_main.h"
#include "windows/velto_tab_set.h"
#include "windows/velto_work.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Velto;
using Velto::PromptAnswer;

namespace {

// Trivial pages: a design window and another page kind.
class TfrmZado : public TVeltoCustomForm
{
    Q_OBJECT
public:
    explicit TfrmZado(const QString &title = u"部品設計"_s) { setWindowTitle(title); }
};

// Q_OBJECT classes defined in this .cpp are compiled through the work_test.moc include at the end.
// Their class names matter, since the tab set is queried with them as text ('TfrmZado',
// 'TfrmVeltoGuide').
class TfrmVeltoGuide : public TVeltoCustomForm
{
    Q_OBJECT
public:
    TfrmVeltoGuide() { setWindowTitle(u"商品検索"_s); }
};

class WorkWindow : public VeltoTest::WorkFixture
{
protected:
    TfrmZado *openDesign(const QString &title = u"部品設計"_s)
    {
        // OpenDesignWindow takes the new page and returns it, or nullptr when refused; the maximum
        // test shows that a refused page is deleted.
        return static_cast<TfrmZado *>(work->OpenDesignWindow(new TfrmZado(title)));
    }
    // Waits 150 ms so deferred closes and deletions can run.
    static void settle() { QTest::qWait(150); }
};

TEST_F(WorkWindow, DesignWindowLimitAsksThenOpens)
{
    // With a limit of 3 the first three pages open without a question.
    comm().WorkStatus().VeltoSetInfo.ZadoOpenNum = 3;
    int settingsPage = 0;
    main->OpenSettingsWindow = [&](int page) { settingsPage = page; };
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(openDesign(), nullptr);
    EXPECT_TRUE(prompts.records().empty());

    // Past the limit the user is asked. Yes opens the settings window on page 2 and still opens
    // the page; No opens it too, giving five pages.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"制限値を超えています"_s));
    EXPECT_NE(openDesign(), nullptr);
    EXPECT_EQ(settingsPage, 2);
    prompts.expect(PromptAnswer::messageBox(MsgButton::No, u"制限値を超えています"_s));
    EXPECT_NE(openDesign(), nullptr);
    EXPECT_EQ(work->TabSet().SameClassCount(u"TfrmZado"_s), 5);

    // Other page kinds do not count.
    work->OpenSinglePage(u"TfrmVeltoGuide"_s, [] { return new TfrmVeltoGuide; });
    // SameFormCount counts the pages of Form(0)'s class, so the guide page is left out.
    EXPECT_EQ(work->SameFormCount(work->TabSet().Form(0)), 5);
}

TEST_F(WorkWindow, TenDesignWindowsAtMost)
{
    comm().WorkStatus().VeltoSetInfo.ZadoOpenNum = 10;
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(openDesign(), nullptr);
    QPointer<TfrmZado> refused = new TfrmZado;
    // The maximum holds even at the user's limit: refused without the limit question.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"最大値（１０）"_s));
    // The eleventh page is deleted, so its QPointer goes null, and the tab count stays at 10.
    EXPECT_EQ(work->OpenDesignWindow(refused), nullptr);
    EXPECT_TRUE(refused.isNull());
    EXPECT_EQ(work->TabSet().Count(), 10);
}

TEST_F(WorkWindow, SinglePagesAreReused)
{
    TVeltoCustomForm *guide = work->OpenSinglePage(u"TfrmVeltoGuide"_s, [] { return new TfrmVeltoGuide; });
    EXPECT_EQ(work->windowTitle(), u"商品検索"_s);
    openDesign();
    EXPECT_EQ(work->windowTitle(), u"部品設計"_s); // the title says what is shown
    int made = 0;
    // The factory is not run again. The existing page becomes the current tab, index 0, and the
    // window title follows it.
    EXPECT_EQ(work->OpenSinglePage(u"TfrmVeltoGuide"_s, [&] { ++made; return new TfrmVeltoGuide; }), guide);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(work->TabBar()->currentIndex(), 0);
    EXPECT_EQ(work->PageArea()->currentWidget(), guide);
    EXPECT_EQ(work->windowTitle(), u"商品検索"_s);
}

TEST_F(WorkWindow, BusyAndEditedPagesAskOrRefuse)
{
    TfrmZado *busy = openDesign(u"A"_s);
    TfrmZado *edited = openDesign(u"B"_s);
    busy->SetWaiting(true);
    edited->SetEdited(true);

    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"処理中のため閉じることはできません。"_s));
    // A busy page only informs with Ok and stays open. An edited one asks, and No keeps it.
    EXPECT_FALSE(work->TabSet().tabSetTabClose(0));
    prompts.expect(PromptAnswer::messageBox(MsgButton::No, u"現在の操作内容を破棄してよろしいですか？"_s));
    EXPECT_FALSE(work->TabSet().tabSetTabClose(1));
    EXPECT_EQ(work->TabSet().Count(), 2);

    // Closing the window: a busy page refuses before anything is asked.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"現在処理中の画面があるため閉じることはできません。"_s));
    EXPECT_FALSE(work->close());
    busy->SetWaiting(false);
    prompts.expect(PromptAnswer::messageBox(MsgButton::No, u"全ての画面を閉じます。"_s));
    // With the busy mark cleared, the close asks about all pages, and No keeps the window open.
    EXPECT_FALSE(work->close());
    EXPECT_TRUE(work->isVisible());

    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes, u"現在の操作内容を破棄してよろしいですか？"_s));
    EXPECT_TRUE(work->TabSet().tabSetTabClose(1));
    // A forced close does not ask.
    busy->SetEdited(true);
    work->TabSet().ForceClose = true;
    // ForceClose closes the edited page without a question and is reset afterwards. An index past
    // the tabs, 101, gives false.
    EXPECT_TRUE(work->TabSet().tabSetTabClose(0));
    EXPECT_FALSE(work->TabSet().ForceClose);
    EXPECT_EQ(work->TabSet().tabSetTabClose(101), false);
}

TEST_F(WorkWindow, ClosingTheLastTabClosesTheWindowAndDisablesTheSwitch)
{
    openDesign();
    EXPECT_TRUE(main->SwitchButton()->isEnabled());
    work->ZadoCloseMyForm(work->TabSet().Form(0));
    // The close runs on timers: waited for, however busy the machine is.
    for (int i = 0; i < 100 && !work.isNull(); ++i)
        settle();
    // The loop allows up to 100 waits of 150 ms, 15 s in all. Once the window is gone, the main
    // window's switch is disabled and WorkWindow() is null.
    EXPECT_TRUE(work.isNull());
    EXPECT_FALSE(main->SwitchButton()->isEnabled());
    EXPECT_EQ(main->WorkWindow(), nullptr);
}

TEST_F(WorkWindow, MovedTabKeepsItsPage)
{
    comm().WorkStatus().VeltoSetInfo.ZadoOpenNum = 10;
    QList<TfrmZado *> pages;
    for (const QString &t : {u"0"_s, u"1"_s, u"2"_s, u"3"_s})
        pages << openDesign(t);
    // Moving the last tab to the front gives the order 3, 0, 1, 2; the page stack, the titles and
    // Form(i) must all follow it.
    work->TabBar()->moveTab(3, 0);
    for (int i = 0; i < 4; ++i) {
        work->TabSet().SetActiveTab(i);
        EXPECT_EQ(work->PageArea()->currentWidget(), work->TabSet().Form(i));
        EXPECT_EQ(work->PageArea()->widget(i), work->TabSet().Form(i));
        EXPECT_EQ(work->TabBar()->tabText(i), work->TabSet().Form(i)->windowTitle());
    }
    EXPECT_EQ(work->TabSet().Form(0), pages[3]);
    // The tab list names the tabs in their new order and selects the one chosen.
    QMenu *list = work->TabSet().TabListButton()->menu();
    Q_EMIT list->aboutToShow();
    ASSERT_EQ(list->actions().size(), 4);
    EXPECT_EQ(list->actions().at(0)->text(), u"3"_s);
    // The third entry is '1', so pages[1] is shown.
    list->actions().at(2)->trigger();
    EXPECT_EQ(work->PageArea()->currentWidget(), pages[1]);
    // Closing a tab after the move removes the right page.
    EXPECT_TRUE(work->TabSet().tabSetTabClose(0));
    settle();
    EXPECT_EQ(work->TabSet().GetTabIndex(pages[0]), 0);
    EXPECT_EQ(work->PageArea()->count(), 3);
}

TEST_F(WorkWindow, ChangedTabReplacesItsPage)
{
    QPointer<TfrmZado> old = openDesign(u"old"_s);
    openDesign(u"other"_s);
    auto *replacement = new TfrmVeltoGuide;
    // The replacement takes the first tab's place. The old page is deleted later, hence the
    // settle() before checking it.
    work->TabSet().ChgTab(replacement, {}, 0);
    settle();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(work->TabSet().TabList.at(0).className, u"TfrmVeltoGuide"_s);
    EXPECT_EQ(work->TabBar()->tabText(0), u"商品検索"_s);
    EXPECT_EQ(work->PageArea()->currentWidget(), replacement);
    EXPECT_TRUE(work->isEnabled());
}

TEST_F(WorkWindow, PositionIsKept)
{
    // The work window opens maximised the first time.
    EXPECT_TRUE(work->windowState().testFlag(Qt::WindowMaximized));
    // The window leaves the maximised state first, so the close saves this geometry with MaxMized
    // off.
    work->showNormal();
    work->setGeometry(40, 50, 700, 500);
    ASSERT_TRUE(work->close());
    // The check reads the ini file from disk, so the close must have written it.
    IniFile saved(comm().IniCtrl.fileName());
    EXPECT_EQ(saved.readInteger(u"frmVeltoWork"_s, u"Width"_s, 0), 700);
    EXPECT_FALSE(saved.readBool(u"frmVeltoWork"_s, u"MaxMized"_s, true));
}

} // namespace

#include "work_test.moc"
