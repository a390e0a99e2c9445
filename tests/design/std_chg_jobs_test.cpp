// The standard-code conversion tab reached from the top page and the search pop-up.
#include "design_test_support.h"
#include "windows_fixture.h"

#include "app/fixed_text.h"
#include "catalogue/ui/parts_disp.h"
#include "catalogue/ui/velto_guide.h"
#include "design/catalogue_jobs.h"
#include "design/std_chg_jobs.h"
#include "orders/ui/serch_rilo_code.h"
#include "orders/ui/std_chg.h"
#include "windows/pop_kensaku.h"
#include "windows/velto_tab_set.h"
#include "windows/velto_top.h"
#include "windows/velto_work.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

using StdChgJobs = VeltoTest::WorkFixture;

TEST_F(StdChgJobs, TopPageAndSearchPopupOpenTheTab)
{
    RegisterStdChgJobs(*main, comm());
    // RegisterStdChgJobs sets these static hooks, and the guard nulls them on any exit so other
    // tests start without them.
    const auto reset = qScopeGuard([] {
        TfrmVeltoTop::OpenStdChg = nullptr;
        TfrmSTDChg::OpenDesign = nullptr;
    });
    // Registration also adds the similar-search job to the search pop-up's button.
    EXPECT_TRUE(main->HasJob(TfrmVeltowMain::tbtnKensaku, TfrmPopKensaku::JobSimilar));
    ASSERT_TRUE(TfrmVeltoTop::OpenStdChg);
    EXPECT_TRUE(TfrmSTDChg::OpenDesign);
    const int before = work->TabSet().Count();
    TfrmVeltoTop::OpenStdChg(*work);
    TfrmVeltoTop::OpenStdChg(*work); // selects the same tab
    // Two calls but exactly one new tab, because the second call only selects the existing one.
    ASSERT_EQ(work->TabSet().Count(), before + 1);
    EXPECT_EQ(work->TabSet().Form(before)->ClassName(), u"TfrmSTDChg"_s);
    EXPECT_EQ(work->TabBar()->tabText(before), u"標準部品型式からVelto類似商品を検索"_s);
}

} // namespace

namespace {

// "類似商品検索画面を開く" opens the catalogue browser tab as well as the similar-code search
// window, and the guide's own "類似商品検索" stays off while that window is shown.
TEST_F(StdChgJobs, SimilarSearchButtonOpensTheCatalogueTabAndTheSearchWindow)
{
    // The delivered files are copied into the fixture's root before any window reads them.
    ASSERT_TRUE(VeltoTest::copyTree(VeltoTest::deliveryDir(), root.path()));
    // All three registrations are needed: the similar-code search window, the conversion tab and
    // the catalogue tab.
    RegisterSimilarCodeSearch(*main, comm());
    RegisterStdChgJobs(*main, comm());
    RegisterCatalogueJobs(*main, comm());
    // The guard clears every hook that the three registrations can set.
    const auto reset = qScopeGuard([] {
        TfrmVeltoTop::OpenStdChg = nullptr;
        TfrmSTDChg::OpenDesign = nullptr;
        TfrmSTDChg::OpenSimilarSearch = nullptr;
        TfrmVeltoTop::OpenShohinKensaku = nullptr;
        TfrmVeltoGuide::OpenSimilarSearch = nullptr;
        TfrmVeltoGuide::BrowserProfile = nullptr;
        TfrmSerchRiloCode::SearchSeries = nullptr;
        TfrmSerchRiloCode::ShowCategory = nullptr;
        TfrmPartsDisp::OpenDesign = nullptr;
    });
    TfrmSTDChg *form = OpenStdChg(comm(), *work);
    ASSERT_NE(form, nullptr);
    auto *similarButton = form->findChild<QPushButton *>(u"btnSimilar1"_s);
    ASSERT_NE(similarButton, nullptr);
    similarButton->click();

    auto *page = work->findChild<TfrmVeltoGuidePage *>();
    ASSERT_NE(page, nullptr);
    // After the click, the guide page's tab must be the current tab.
    EXPECT_EQ(work->TabBar()->currentIndex(), work->TabSet().GetTabIndex(page));
    auto *window = main->findChild<TfrmSerchRiloCode *>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The guide's RuijiButton is off while the search window is visible and comes back on once it
    // is hidden, so both states are checked.
    EXPECT_FALSE(page->Guide()->RuijiButton()->isEnabled());
    window->hide();
    EXPECT_TRUE(page->Guide()->RuijiButton()->isEnabled());
}

using StdChgDesign = VeltoTest::DesignFixture;

// "型式置換" as the user does it: the standard code becomes the configurator's code, which loads
// in the design window that opens; the list shows what the code became.
TEST_F(StdChgDesign, ConvertedCodeLoadsInTheDesignWindow)
{
    RegisterStdChgJobs(*main, comm());
    const auto reset = qScopeGuard([] {
        TfrmVeltoTop::OpenStdChg = nullptr;
        TfrmSTDChg::OpenDesign = nullptr;
    });
    TfrmVeltoTop::OpenStdChg(*work);
    // The conversion form is the newest tab, so it is read from the last index.
    auto *window = qobject_cast<TfrmSTDChg *>(work->TabSet().Form(work->TabSet().Count() - 1));
    ASSERT_NE(window, nullptr);
    // The standard code "KPA6-SS400-A100-B50" is expected to become "KPLA6-SS400-A100-B50".
    window->edtTypeCD->setText(u"KPA6-SS400-A100-B50"_s);
    window->findChild<QPushButton *>(u"btnChange"_s)->click();

    auto *design = qobject_cast<TfrmZado *>(work->TabSet().Form(work->TabSet().Count() - 1));
    ASSERT_NE(design, nullptr);
    // This waits until the page is ready and shows the converted code; on failure it prints the
    // page's current code and its code-entry message.
    EXPECT_TRUE(
        waitFor(design, u"document.body.dataset.ready === '1' && currentCode() === 'KPLA6-SS400-A100-B50'"_s))
        << js(design, u"currentCode() + ' / ' + document.getElementById('codeEntryMsg').textContent"_s)
               .toString()
               .toStdString();
    // The window knows the part: the drawing of it can be asked for.
    EXPECT_EQ(design->GetPartsInfo(u"2"_s), 0);
    EXPECT_EQ(Velto::FixedText::text(design->FZadoParts.SinaCD), u"KPLA6-SS400-A100-B50"_s);
    VeltoTest::saveScreenshot(design, u"design_window_from_standard_code"_s);

    // The recent list holds one line: the original code, an arrow, then an identifier starting
    // "RILO-KPLA-".
    ASSERT_EQ(window->lstRecent->count(), 1);
    const QString entry = window->lstRecent->item(0)->text();
    EXPECT_TRUE(entry.startsWith(u"KPA6-SS400-A100-B50  →  RILO-KPLA-"_s)) << entry.toStdString();
    // The design window is active at this point, so the conversion tab is selected again before
    // its screenshot.
    work->TabSet().SetActiveTab(work->TabSet().GetTabIndex(window));
    VeltoTest::saveScreenshot(window, u"standard_code_conversion"_s);
}

} // namespace
