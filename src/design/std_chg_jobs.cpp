#include "design/std_chg_jobs.h"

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
    TfrmSTDChg::OpenDesign = [&comm](TfrmVeltoWork &work, const QString &code) { OpenZADO(comm, work, code); };
}

} // namespace Velto
