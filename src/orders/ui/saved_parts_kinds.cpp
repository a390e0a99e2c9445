/*
 * Maps a kind number to the opener of its tab and passes the folder and file through unchanged.
 */
#include "orders/ui/saved_parts_kinds.h"

#include "orders/ui/este_order.h"
#include "orders/ui/redesign_trevo_form.h"
#include "orders/ui/rilo_calc_exp.h"

namespace Velto {

void OpenSavedPartsKind(TCommDataM &comm, TfrmVeltoWork &work, int kind, const QString &folder, const QString &file)
{
    switch (kind) {
    case 1:
        OpenReDesignTrevo(comm, work, folder, file);
        break;
    case 2:
        OpenRiloCalcExp(comm, work, folder, file);
        break;
    case 3:
        OpenEsteOrder(comm, work, folder, file);
        break;
    // Any other kind opens nothing and reports nothing.
    default:
        break;
    }
}

} // namespace Velto
