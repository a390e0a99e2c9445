// The standard-code conversion tab reached from the top page and the search pop-up.
#include "windows_fixture.h"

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
    const auto reset = qScopeGuard([] {
        TfrmVeltoTop::OpenStdChg = nullptr;
        TfrmSTDChg::OpenDesign = nullptr;
    });
    EXPECT_TRUE(main->HasJob(TfrmVeltowMain::tbtnKensaku, TfrmPopKensaku::JobSimilar));
    ASSERT_TRUE(TfrmVeltoTop::OpenStdChg);
    EXPECT_TRUE(TfrmSTDChg::OpenDesign);
    const int before = work->TabSet().Count();
    TfrmVeltoTop::OpenStdChg(*work);
    TfrmVeltoTop::OpenStdChg(*work); // selects the same tab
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
    ASSERT_TRUE(VeltoTest::copyTree(VeltoTest::deliveryDir(), root.path()));
    RegisterSimilarCodeSearch(*main, comm());
    RegisterStdChgJobs(*main, comm());
    RegisterCatalogueJobs(*main, comm());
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
    EXPECT_EQ(work->TabBar()->currentIndex(), work->TabSet().GetTabIndex(page));
    auto *window = main->findChild<TfrmSerchRiloCode *>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(page->Guide()->RuijiButton()->isEnabled());
    window->hide();
    EXPECT_TRUE(page->Guide()->RuijiButton()->isEnabled());
}

} // namespace
