#pragma once

#include "windows/velto_custom_form.h"

namespace Velto {

class TCommDataM;
class TfrmFileMenteComm;
class TfrmVeltoWork;
class TfrmVeltowMain;

// The saved-parts re-design page: the saved-parts window in a tab of the work window, its
// hooks tied to the work window and the design window.
class TfrmFileMentePage : public TVeltoCustomForm
{
    Q_OBJECT

public:
    TfrmFileMentePage(TCommDataM &comm, TfrmVeltoWork &work);
    TfrmFileMenteComm *Window() const { return m_window; }

private:
    TfrmFileMenteComm *m_window = nullptr;
};

// Opens (or brings forward) the saved-parts re-design page on a folder or a file.
TfrmFileMentePage *OpenFileMente(TCommDataM &comm, TfrmVeltoWork &work, const QString &folder = {},
                                 const QString &file = {});

// The design pop-up's re-design job opens the saved-parts page.
void RegisterSavedPartsJobs(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
