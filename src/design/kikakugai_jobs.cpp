/*
 * Makes the order pop-up's quotation list job open the list tab in the work window, and lets that
 * list reopen a code in a new design window.
 */
#include "design/kikakugai_jobs.h"

#include "design/zado_form.h"
#include "orders/ui/kikakugai_list.h"
#include "windows/pop_order.h"
#include "windows/velto_main.h"

namespace Velto {

void RegisterKikakugaiListJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    main.SetJobAction(TfrmVeltowMain::tbtnOrder, TfrmPopOrder::JobQuotationList, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &) {
                          if (work)
                              OpenKikakugaiList(comm, *work);
                      });
    TfrmKikakugaiList::OpenDesign = [&comm](TfrmVeltoWork &work, const QString &code) {
        OpenZADO(comm, work, code);
    };
}

} // namespace Velto
