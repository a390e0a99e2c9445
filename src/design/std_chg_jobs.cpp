#include "design/std_chg_jobs.h"

#include "catalogue/ui/velto_guide.h"
#include "design/catalogue_jobs.h"
#include "design/zado_form.h"
#include "orders/ui/std_chg.h"
#include "windows/pop_kensaku.h"
#include "windows/velto_main.h"
#include "windows/velto_top.h"

namespace Velto {

void RegisterStdChgJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    main.SetJobAction(TfrmVeltowMain::tbtnKensaku, TfrmPopKensaku::JobSimilar, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &) {
                          if (work)
                              OpenStdChg(comm, *work);
                      });
    TfrmVeltoTop::OpenStdChg = [&comm](TfrmVeltoWork &work) { OpenStdChg(comm, work); };
    // The tool as a page of the main window; its codes open in the work window.
    main.SetPageMaker(TfrmVeltowMain::PageStdChg, [&comm, &main](QWidget *parent) -> QWidget * {
        return new TfrmSTDChg(comm, main.WorkWindow(), parent);
    });
    TfrmSTDChg::OpenDesign = [&comm](TfrmVeltoWork &work, const QString &code) {
        OpenZADO(comm, work, code);
    };
    // "類似商品検索画面を開く": the catalogue browser tab, whose "類似商品検索" then opens the one
    // similar-code search window and stays off while it is shown.
    TfrmSTDChg::OpenSimilarSearch = [&comm](TfrmVeltoWork &work) {
        if (TfrmVeltoGuide *guide = OpenShohinKensaku(comm, work))
            guide->btnRuijiClick();
    };
}

} // namespace Velto
