/*
 * Makes the management pop-up's job open the short-code and price window, and lets that window
 * open a saved part file in a design window with no code given.
 */
#include "design/rilo_calc_jobs.h"

#include "design/zado_form.h"
#include "orders/ui/rilo_calc_exp.h"
#include "windows/pop_kanri.h"
#include "windows/velto_main.h"
#include "windows/velto_work.h"

namespace Velto {

void RegisterRiloCalcJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    main.SetJobAction(TfrmVeltowMain::tbtnKanri, TfrmPopKanri::JobRiloCalc, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &) {
                          if (work)
                              OpenRiloCalcExp(comm, *work);
                      });
    TfrmRiloCalcExp::OpenPartInDesign = [&main, &comm](const QString &nvfPath) {
        if (TfrmVeltoWork *work = main.WorkWindow())
            OpenZADO(comm, *work, {}, nvfPath);
    };
}

} // namespace Velto
