// The standard-code conversion tab reached from the top page and the search pop-up.
#include "windows_fixture.h"

#include "design/std_chg_jobs.h"
#include "orders/ui/std_chg.h"
#include "windows/pop_kensaku.h"
#include "windows/velto_tab_set.h"
#include "windows/velto_top.h"
#include "windows/velto_work.h"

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
