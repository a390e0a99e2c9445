// The guide window "商品検索" reached from the search pop-up, the top page and the similar-code search.
#include "windows_fixture.h"

#include "app/comm_data.h"
#include "app/work_status.h"
#include "catalogue/ui/online_kensaku.h"
#include "catalogue/ui/parts_disp.h"
#include "catalogue/ui/velto_guide.h"
#include "design/catalogue_jobs.h"
#include "design/std_chg_jobs.h"
#include "orders/ui/serch_rilo_code.h"
#include "orders/ui/std_chg.h"
#include "windows/pop_kensaku.h"
#include "windows/velto_main.h"
#include "windows/velto_tab_set.h"
#include "windows/velto_top.h"
#include "windows/velto_work.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// Work-window fixture that has the delivered catalogue database in its root and the catalogue jobs
// registered on the main window.
class CatalogueJobs : public VeltoTest::WorkFixture
{
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // The windows read the delivered data from the fixture's root; if the copy fails, the test
        // stops before any window opens.
        ASSERT_TRUE(VeltoTest::copyTree(VeltoTest::deliveryDir() + u"/veltodb"_s, root.file(u"veltodb"_s)));
        // Registration fills the static hooks that the test checks next: the top page's opener,
        // the series search and the design opener.
        RegisterCatalogueJobs(*main, comm());
    }
    void TearDown() override
    {
        // The hooks are static and outlive the fixture, so they are cleared before the base
        // tear-down; otherwise a later test could call into this test's windows.
        TfrmVeltoTop::OpenShohinKensaku = nullptr;
        TfrmSerchRiloCode::SearchSeries = nullptr;
        TfrmSerchRiloCode::ShowCategory = nullptr;
        TfrmPartsDisp::OpenDesign = nullptr;
        TfrmVeltoGuide::OpenSimilarSearch = nullptr;
        TfrmVeltoGuide::BrowserProfile = nullptr;
        WorkFixture::TearDown();
    }
};

TEST_F(CatalogueJobs, SearchPopupTopPageAndSimilarSearchOpenOneGuideTab)
{
    // All four search jobs of the pop-up must be registered on the search tool button.
    for (int job : {TfrmPopKensaku::JobPartsList, TfrmPopKensaku::JobCode, TfrmPopKensaku::JobPage,
                    TfrmPopKensaku::JobName})
        EXPECT_TRUE(main->HasJob(TfrmVeltowMain::tbtnKensaku, job)) << job;
    // These hooks are called directly below, so a null one stops the test here instead of crashing
    // it.
    ASSERT_TRUE(TfrmVeltoTop::OpenShohinKensaku && TfrmSerchRiloCode::SearchSeries &&
                TfrmPartsDisp::OpenDesign);

    // The code search of the pop-up: the guide tab with the code's catalogue page.
    main->RunPopup = [](TfrmPopWinBase &popup) {
        // The main window hands over the pop-up as its base class; the search tool button shows a
        // TfrmPopKensaku, so the cast is to that class.
        auto &search = static_cast<TfrmPopKensaku &>(popup);
        search.CodeEdit()->setText(u"kpla6"_s);
        QTest::keyClick(search.CodeEdit(), Qt::Key_Return);
        // The main window then runs the returned job, as if the pop-up had closed on the code
        // search.
        return int(TfrmPopKensaku::JobCode);
    };
    main->ToolButtonClick(TfrmVeltowMain::tbtnKensaku);
    ASSERT_EQ(work->TabSet().Count(), 1);
    EXPECT_EQ(work->TabBar()->tabText(0), u"商品検索"_s);
    TfrmVeltoGuide *guide = TfrmVeltoGuide::Instance();
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->ActivePage(), static_cast<QWidget *>(guide->CataloguePage()));

    // The top page's category: the same tab, the category's node.
    TfrmVeltoTop::OpenShohinKensaku(*work, 1);
    // A second way in reuses the one guide tab and does not add a tab.
    EXPECT_EQ(work->TabSet().Count(), 1);
    // QTRY_COMPARE polls until the node's text matches or its timeout ends.
    QTRY_COMPARE(guide->CurrentBunruiNode()->text(0), u"板金・プレート部品"_s);

    // The similar-code search's choices drive the guide.
    TfrmSerchRiloCode::SearchSeries(u"KSFT10"_s);
    EXPECT_EQ(guide->RiloCodeEdit()->text(), u"KSFT10"_s);
    // The similar-search button is enabled exactly when its hook is set, so this holds whether or
    // not registration set the hook.
    EXPECT_TRUE(guide->RuijiButton()->isEnabled() == bool(TfrmVeltoGuide::OpenSimilarSearch));
    // An unknown category code is refused; a known one becomes the guide's category.
    EXPECT_FALSE(TfrmSerchRiloCode::ShowCategory(u"09999-9"_s, {}));
    EXPECT_TRUE(TfrmSerchRiloCode::ShowCategory(u"02101-1"_s, {}));
    EXPECT_EQ(guide->GetBunruiCode(), u"02101-1"_s);
    EXPECT_EQ(work->TabSet().Count(), 1);
}

} // namespace

namespace {

// The main window's pages 2, 7 and 23: made once each, shown again when asked again; the on-line
// search browses as the settings say and checks the login.
TEST_F(CatalogueJobs, MainWindowPagesAreMadeOnceAndShownAgain)
{
    // The standard-change jobs set their own hooks, which TearDown does not clear, so the scope
    // guard below clears them.
    RegisterStdChgJobs(*main, comm());
    const auto reset = qScopeGuard([] {
        TfrmVeltoTop::OpenStdChg = nullptr;
        TfrmSTDChg::OpenDesign = nullptr;
        TfrmSTDChg::OpenSimilarSearch = nullptr;
    });
    // With local search off, the on-line search page is expected to browse on-line and to check
    // the login.
    comm().WorkStatus().VeltowIni.doLoacalKensaku = false;
    auto *guide = qobject_cast<TfrmVeltoGuide *>(main->FormDisplay(TfrmVeltowMain::PageCatalogue));
    ASSERT_NE(guide, nullptr);
    auto *search = qobject_cast<TfrmOnlineKensaku *>(main->FormDisplay(TfrmVeltowMain::PageOnlineSearch));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->BrowserMode(), TBrowserMode::bmOnline);
    EXPECT_TRUE(search->DoLoginCheck());
    auto *tool = qobject_cast<TfrmSTDChg *>(main->FormDisplay(TfrmVeltowMain::PageStdChg));
    ASSERT_NE(tool, nullptr);
    // Asking for the same page again returns the page already made, not a new one.
    EXPECT_EQ(main->FormDisplay(TfrmVeltowMain::PageCatalogue), guide);
    // Showing a page makes it the current widget of the main window's stacked form panel.
    EXPECT_EQ(main->findChild<QStackedWidget *>(u"pnlFormDisplay"_s)->currentWidget(), guide);
    EXPECT_EQ(main->PageWidget(TfrmVeltowMain::PageCatalogue), guide);
    // Page 5 has no form, so no widget is made for it.
    EXPECT_EQ(main->FormDisplay(5), nullptr);
}

} // namespace
