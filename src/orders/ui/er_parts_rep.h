#pragma once

#include "app/session_types.h"
#include "orders/velto_mitumori.h"

#include <QPrintPreviewDialog>

class QPrinter;

namespace Velto {

class TCommDataM;

// "お見積書": the print preview of the estimate of a registered quoted part. The caller sets the
// customer, the quotation and the validity, then runs it; printing is done from the preview.
class TfrmERParts_Rep : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    explicit TfrmERParts_Rep(TCommDataM &comm, QWidget *owner = nullptr);

    TUserInfo FMyUser{};
    TVeltoMitumori FMyMitumori;
    QString FYoukokigen;

    // Draws the page on a printer (each time the preview or a print asks for it).
    void PrintReport(QPrinter *printer);

    // Opens the preview modally (800 × 700, zoomed to the page width) and frees it afterwards.
    static void Preview(TCommDataM &comm, QWidget *owner, const TUserInfo &user,
                        const TVeltoMitumori &quotation, const QString &validity);

private:
    TCommDataM &m_comm;
};

} // namespace Velto
