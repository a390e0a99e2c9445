/*
 * Keeps a single standalone Trevo browser window. The constructor records itself in a file-level
 * QPointer, Instance reads that pointer back, and closeEvent clears it so the next OpenTrevo
 * builds a fresh window. OpenTrevo shows the window or creates it, copies the work area's order
 * code into FSinacd and calls GoTrevo, which loads the service's login address and names the
 * window.
 */
#include "orders/ui/trevo_form.h"

#include "app/comm_data.h"
#include "orders/trevo_service.h"
#include "orders/ui/trevo_web.h"
#include "windows/browser_profile.h"
#include "windows/velto_work.h"

#include <QCloseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace Velto {

using namespace Qt::StringLiterals;

namespace {

QPointer<TfrmTrevo> g_trevo;

} // namespace

TfrmTrevo::TfrmTrevo(TCommDataM &comm) : TVeltoCustomForm(nullptr), m_comm(comm)
{
    setObjectName(u"frmTrevo"_s);
    setWindowFlag(Qt::Window);
    // Deleted on close; the QPointer would also null itself when the object is destroyed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Trevo"));
    resize(940, 666);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(u"WebBrowser1"_s);
    m_page = new TTrevoWebPage(VeltoBrowserProfile(comm), Trevo::webDomain(comm), this);
    WebBrowser1->setPage(m_page);
    layout->addWidget(WebBrowser1);
    g_trevo = this;
}

TfrmTrevo::~TfrmTrevo() = default;

TfrmTrevo *TfrmTrevo::Instance()
{
    return g_trevo.data();
}

void TfrmTrevo::GoTrevo()
{
    // With no code nothing happens: the window keeps its previous page and title.
    if (FSinacd.isEmpty())
        return;
    WebBrowser1->setUrl(QUrl(Trevo::loginAddress(Trevo::webSite(m_comm), FSinacd)));
    setWindowTitle(tr("Trevo(") + FSinacd.section(u'-', 0, 0) + u')');
    SetEdited(true);
}

void TfrmTrevo::closeEvent(QCloseEvent *event)
{
    if (g_trevo == this)
        g_trevo = nullptr;
    event->accept();
}

TfrmTrevo *OpenTrevo(TCommDataM &comm, TfrmVeltoWork &work)
{
    TfrmTrevo *w = TfrmTrevo::Instance();
    if (!w)
        w = new TfrmTrevo(comm);
    if (w->isMinimized())
        w->showNormal();
    w->show();
    w->raise();
    w->FSinacd = work.Sinacd();
    w->GoTrevo();
    return w;
}

} // namespace Velto
