/*
 * Builds the estimate print preview. The constructor fixes an A4 portrait full-page layout and
 * sends the preview's paint requests to PrintReport, which paints a report made from the customer,
 * quotation and validity fields. Preview fills those fields on a dialog that lives on the stack,
 * sizes and zooms it, and runs it modally, so the fields are set before anything is painted.
 */
#include "orders/ui/er_parts_rep.h"

#include "app/comm_data.h"
#include "app/work_status.h"
#include "orders/er_parts_report.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace Velto {

TfrmERParts_Rep::TfrmERParts_Rep(TCommDataM &comm, QWidget *owner) : QPrintPreviewDialog(owner), m_comm(comm)
{
    setWindowTitle(tr("お見積書"));
    printer()->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    printer()->setFullPage(true);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TfrmERParts_Rep::PrintReport);
}

void TfrmERParts_Rep::PrintReport(QPrinter *target)
{
    target->setFullPage(true);
    QPainter painter(target);
    // The report is rebuilt on every paint request and stamped with the current time, so each
    // repaint or print shows the moment it was drawn.
    TERPartsReport::Make(FMyUser, FMyMitumori, FYoukokigen, m_comm.WorkStatus().REG_SysVer(),
                         QDateTime::currentDateTime())
        .Paint(painter);
}

void TfrmERParts_Rep::Preview(TCommDataM &comm, QWidget *owner, const TUserInfo &user,
                              const TVeltoMitumori &quotation, const QString &validity)
{
    TfrmERParts_Rep report(comm, owner);
    report.FMyUser = user;
    report.FMyMitumori = quotation;
    report.FYoukokigen = validity;
    report.resize(800, 700);
    if (auto *view = report.findChild<QPrintPreviewWidget *>())
        view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    report.exec();
}

} // namespace Velto
