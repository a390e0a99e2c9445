#include "design/saved_parts_jobs.h"

#include "design/zado_form.h"
#include "parts/ui/file_mente_comm.h"
#include "windows/pop_design.h"
#include "windows/velto_main.h"
#include "windows/velto_work.h"

#include <QVBoxLayout>

namespace Velto {

TfrmFileMentePage::TfrmFileMentePage(TCommDataM &comm, TfrmVeltoWork &work)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_window = new TfrmFileMenteComm(comm, 1, 1, this);
    layout->addWidget(m_window);
    m_window->SetTabCaption = [this, &work](const QString &caption) { work.ZezChgCaption(this, caption); };
    m_window->CloseRequested = [this, &work] { work.ZadoCloseMyForm(this); };
    m_window->SetBusy = [this](bool on) { SetWaiting(on); };
    m_window->OpenInDesign = [&comm, &work](const QString &nvfPath) { OpenZADO(comm, work, {}, nvfPath); };
    m_window->FOtherKinds = {1};
    m_window->OpenOtherWindow = [&comm, &work](int, const QString &folder, const QString &file) {
        OpenFileMente(comm, work, folder, file);
    };
}

TfrmFileMentePage *OpenFileMente(TCommDataM &comm, TfrmVeltoWork &work, const QString &folder, const QString &file)
{
    auto *page = static_cast<TfrmFileMentePage *>(work.OpenSinglePage(
        QString::fromLatin1(TfrmFileMentePage::staticMetaObject.className()).section(u':', -1),
        [&] { return new TfrmFileMentePage(comm, work); }));
    page->Window()->ShowLocation(folder, file);
    return page;
}

void RegisterSavedPartsJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    main.SetJobAction(TfrmVeltowMain::tbtnDesign, TfrmPopDesign::JobReDesign, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &) {
                          if (work)
                              OpenFileMente(comm, *work);
                      });
}

} // namespace Velto
