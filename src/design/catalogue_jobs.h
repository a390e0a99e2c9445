#pragma once

#include "windows/velto_custom_form.h"

namespace Velto {

class TCommDataM;
class TfrmVeltoGuide;
class TfrmVeltoWork;
class TfrmVeltowMain;

// The work-window tab that holds the guide window "商品検索".
class TfrmVeltoGuidePage : public TVeltoCustomForm
{
    Q_OBJECT

public:
    TfrmVeltoGuidePage(TCommDataM &comm, QWidget *parent = nullptr);
    TfrmVeltoGuide *Guide() const { return m_guide; }

private:
    TfrmVeltoGuide *m_guide;
};

// Opens (or brings forward) the guide window's tab, its tree and favourites loaded.
TfrmVeltoGuide *OpenShohinKensaku(TCommDataM &comm, TfrmVeltoWork &work);

// The search pop-up's parts list, code, page and name searches, the top page's categories and
// the similar-code search's choices open the guide window; its catalogue page opens series in a
// design window.
void RegisterCatalogueJobs(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
