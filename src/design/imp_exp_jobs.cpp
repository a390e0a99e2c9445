/*
 * Puts the import and export window into a single work-window tab and ties its caption, close and
 * busy requests to that tab and the work window. The maintenance pop-up's job opens the tab or
 * brings an existing one forward.
 */
#include "design/imp_exp_jobs.h"

#include "parts/ui/imp_exp.h"
#include "windows/pop_mente.h"
#include "windows/velto_main.h"
#include "windows/velto_work.h"

#include <QVBoxLayout>

namespace Velto {

TfrmImpExpPage::TfrmImpExpPage(TCommDataM &comm, TfrmVeltoWork &work)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_window = new TfrmImpExp(comm, this);
    layout->addWidget(m_window);
    // These hooks hold this page and the work window by reference, so the page must not outlive
    // the work window.
    m_window->SetTabCaption = [this, &work](const QString &caption) { work.ZezChgCaption(this, caption); };
    m_window->CloseRequested = [this, &work] { work.ZadoCloseMyForm(this); };
    m_window->SetBusy = [this](bool on) { SetWaiting(on); };
}

TfrmImpExpPage *OpenImpExp(TCommDataM &comm, TfrmVeltoWork &work)
{
    return static_cast<TfrmImpExpPage *>(work.OpenSinglePage(
        QString::fromLatin1(TfrmImpExpPage::staticMetaObject.className()).section(u':', -1),
        [&] { return new TfrmImpExpPage(comm, work); }));
}

void RegisterImpExpJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    main.SetJobAction(TfrmVeltowMain::tbtnMente, TfrmPopMente::JobImpExp, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &) {
                          if (work)
                              OpenImpExp(comm, *work);
                      });
}

} // namespace Velto
