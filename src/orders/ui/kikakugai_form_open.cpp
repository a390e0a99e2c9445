#include "orders/ui/kikakugai_list.h"

#include "orders/ui/kikakugai_input.h"

#include <QCheckBox>

namespace Velto {

// Made for each opening, shown modally and freed afterwards.
TfrmKikakugaiList::RequestForm KikakugaiRequestForm(TCommDataM &comm, TfrmKikakugaiList *owner)
{
    return [&comm, owner](TERMode mode, const TUserInfo &user, const TVeltoMitumori &request,
                          TZadoParts *parts, QString *newUkeNo) {
        TfrmKikakugaiInput form(comm, owner);
        form.SetERMode(mode);
        // The form's drawing follows the list's choice of drawing.
        form.SetUserUploadedDrawing(owner && owner->chkUserDraw && owner->chkUserDraw->isChecked());
        form.SetRecords(user, request, parts);
        const bool refresh = form.exec() == QDialog::Accepted;
        *newUkeNo = form.NewUkeNo();
        return refresh;
    };
}

} // namespace Velto
