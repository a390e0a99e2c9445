/*
 * Routes the design pop-up's re-design job, part files handed to the main window and the re-design
 * tab's own hooks to the re-design tab and to design windows.
 */
#include "design/saved_parts_jobs.h"

#include "design/zado_form.h"
#include "orders/ui/redesign_trevo_form.h"
#include "windows/pop_design.h"
#include "windows/velto_main.h"
#include "windows/velto_work.h"

#include <QFileInfo>

namespace Velto {

TfrmReDesignTrevo *OpenFileMente(TCommDataM &comm, TfrmVeltoWork &work, const QString &folder, const QString &file)
{
    // A plain forward to OpenReDesignTrevo with the same folder and file.
    return OpenReDesignTrevo(comm, work, folder, file);
}

void RegisterSavedPartsJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    main.SetJobAction(TfrmVeltowMain::tbtnDesign, TfrmPopDesign::JobReDesign, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &) {
                          if (work)
                              OpenReDesignTrevo(comm, *work);
                      });
    main.OpenPartFile = [&main, &comm](const QString &nvfFile) {
        if (TfrmVeltoWork *work = main.WorkWindow())
            OpenReDesignTrevo(comm, *work, QFileInfo(nvfFile).absolutePath(), nvfFile);
    };
    // The work window already holds the query mode, the file and the check flag.
    TfrmReDesignTrevo::OpenDesign = [&comm](TfrmVeltoWork &work, const QString &code, const QString &nvfPath) {
        OpenZADO(comm, work, code, nvfPath);
    };
    TfrmReDesignTrevo::OpenMemberRegistration = [&main] { main.MemberButtonClick(true); };
}

} // namespace Velto
