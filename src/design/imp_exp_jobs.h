#pragma once

#include "windows/velto_custom_form.h"

namespace Velto {

class TCommDataM;
class TfrmImpExp;
class TfrmVeltoWork;
class TfrmVeltowMain;

// The import and export window in a tab of the work window, its hooks tied to the work window.
class TfrmImpExpPage : public TVeltoCustomForm
{
    Q_OBJECT

public:
    TfrmImpExpPage(TCommDataM &comm, TfrmVeltoWork &work);
    TfrmImpExp *Window() const { return m_window; }

private:
    TfrmImpExp *m_window = nullptr;
};

// Opens (or brings forward) the import and export page.
TfrmImpExpPage *OpenImpExp(TCommDataM &comm, TfrmVeltoWork &work);

// The maintenance pop-up's import and export job opens the page.
void RegisterImpExpJobs(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
