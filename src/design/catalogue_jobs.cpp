/*
 * Wires the main window's catalogue search jobs and pages, and the hooks of the guide,
 * similar-code search and catalogue page windows, to a guide window held in a single work-window
 * tab. OpenShohinKensaku reuses or creates that tab through OpenSinglePage and loads the guide
 * before returning it. RegisterCatalogueJobs must run before these jobs and hooks fire. Its
 * lambdas capture main and comm by reference, so both must outlive every registered action.
 */
#include "design/catalogue_jobs.h"

#include "app/comm_data.h"
#include "app/work_status.h"
#include "catalogue/ui/online_kensaku.h"
#include "catalogue/ui/parts_disp.h"
#include "catalogue/ui/velto_guide.h"
#include "design/zado_form.h"
#include "orders/ui/serch_rilo_code.h"
#include "windows/browser_profile.h"
#include "windows/pop_kensaku.h"
#include "windows/velto_main.h"
#include "windows/velto_top.h"
#include "windows/velto_work.h"

#include <QVBoxLayout>

namespace Velto {

TfrmVeltoGuidePage::TfrmVeltoGuidePage(TCommDataM &comm, QWidget *parent) : TVeltoCustomForm(parent)
{
    // Zero margins let the guide fill the whole tab, and the tab takes the guide's own title.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_guide = new TfrmVeltoGuide(comm, this);
    layout->addWidget(m_guide);
    setWindowTitle(m_guide->windowTitle());
}

TfrmVeltoGuide *OpenShohinKensaku(TCommDataM &comm, TfrmVeltoWork &work)
{
    // The key is the class name after its last colon: "Velto::TfrmVeltoGuidePage" gives
    // "TfrmVeltoGuidePage". The maker lambda runs only when no tab with that key exists yet.
    auto *page = static_cast<TfrmVeltoGuidePage *>(work.OpenSinglePage(
        QString::fromLatin1(TfrmVeltoGuidePage::staticMetaObject.className()).section(u':', -1),
        [&comm, &work] { return new TfrmVeltoGuidePage(comm, &work); }));
    // FormOpen runs on every call, including when an existing tab is only brought forward.
    page->Guide()->FormOpen();
    return page->Guide();
}

void RegisterCatalogueJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    using Job = TfrmPopKensaku::Job;
    // Registers one search-button job. run is a plain function pointer, so each captureless lambda
    // below converts to it.
    auto search = [&main, &comm](Job job, void (*run)(TfrmVeltoGuide &, TfrmPopKensaku &)) {
        main.SetJobAction(TfrmVeltowMain::tbtnKensaku, job, true,
                          [&comm, run](TfrmVeltoWork *work, TfrmPopWinBase &popup) {
                              // Without a work window the job does nothing. The popup is cast to
                              // the search pop-up these jobs belong to.
                              if (work)
                                  run(*OpenShohinKensaku(comm, *work), static_cast<TfrmPopKensaku &>(popup));
                          });
    };
    search(TfrmPopKensaku::JobPartsList,
           [](TfrmVeltoGuide &guide, TfrmPopKensaku &) { guide.ShowCategory(0); });
    search(TfrmPopKensaku::JobCode,
           [](TfrmVeltoGuide &guide, TfrmPopKensaku &popup) { guide.SearchRiloCode(popup.Code()); });
    search(TfrmPopKensaku::JobPage,
           [](TfrmVeltoGuide &guide, TfrmPopKensaku &popup) { guide.SearchPage(popup.Page()); });
    search(TfrmPopKensaku::JobName,
           [](TfrmVeltoGuide &guide, TfrmPopKensaku &popup) { guide.SearchName(popup.PartName()); });

    TfrmVeltoTop::OpenShohinKensaku = [&comm](TfrmVeltoWork &work, int category) {
        OpenShohinKensaku(comm, work)->ShowCategory(category);
    };

    TfrmVeltoGuide::BrowserProfile = [&comm] { return VeltoBrowserProfile(comm); };

    // The main window's own pages: the catalogue search and the on-line search (local or on-line
    // browsing as the settings say, with its login check on).
    main.SetPageMaker(TfrmVeltowMain::PageCatalogue, [&comm](QWidget *parent) -> QWidget * {
        auto *guide = new TfrmVeltoGuide(comm, parent);
        // The main window's catalogue page is its own guide instance, separate from the guide in
        // the work-window tab.
        guide->FormOpen();
        return guide;
    });
    main.SetPageMaker(TfrmVeltowMain::PageOnlineSearch, [&comm](QWidget *parent) -> QWidget * {
        auto *search = new TfrmOnlineKensaku(comm, VeltoBrowserProfile(comm), parent);
        // The settings' local-search flag selects local browsing; otherwise browsing is on-line.
        search->SetBrowserMode(comm.WorkStatus().VeltowIni.doLoacalKensaku ? TBrowserMode::bmLocal
                                                                           : TBrowserMode::bmOnline);
        search->SetDoLoginCheck(true);
        return search;
    });
    // The one similar-code search window of the session.
    TfrmVeltoGuide::OpenSimilarSearch = [&main]() -> QWidget * {
        // An existing search window is only found and raised. When there is none, null is returned
        // and nothing is created here.
        auto *window = main.findChild<TfrmSerchRiloCode *>();
        if (window) {
            window->show();
            window->raise();
            window->activateWindow();
        }
        return window;
    };
    TfrmSerchRiloCode::SearchSeries = [&main, &comm](const QString &series) {
        // When ShowWorkWindow gives no window, the series search is dropped without a message.
        if (TfrmVeltoWork *work = main.ShowWorkWindow()) {
            TfrmVeltoGuide *guide = OpenShohinKensaku(comm, *work);
            guide->SearchRiloCode(series);
            guide->SimilarSearchDone();
        }
    };
    TfrmSerchRiloCode::ShowCategory = [&main, &comm](const QString &classId, const QString &pageRef) {
        TfrmVeltoWork *work = main.ShowWorkWindow();
        if (!work)
            return false;
        TfrmVeltoGuide *guide = OpenShohinKensaku(comm, *work);
        // Returns false when there is no work window or the guide cannot show the category;
        // SimilarSearchDone runs only on success.
        if (!guide->ShowSimilarCategory(classId, pageRef))
            return false;
        guide->SimilarSearchDone();
        return true;
    };

    // The catalogue page's design button: the series code in a new design window.
    TfrmPartsDisp::OpenDesign = [&main, &comm](const QString &seriesCode) {
        // The query mode is set to catalogue code before OpenZADO, which reads it from the work
        // window into the new design form.
        if (TfrmVeltoWork *work = main.WorkWindow()) {
            work->SetZADO_QueryMode(tCatalogcd);
            OpenZADO(comm, *work, seriesCode);
        }
    };
}

} // namespace Velto
