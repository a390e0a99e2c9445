#pragma once

#include <QString>

namespace Velto {

class TCommDataM;
class TfrmReDesignTrevo;
class TfrmVeltoWork;
class TfrmVeltowMain;

// Opens (or brings forward) the re-design tab of the saved parts on a folder or a file.
TfrmReDesignTrevo *OpenFileMente(TCommDataM &comm, TfrmVeltoWork &work, const QString &folder = {},
                                 const QString &file = {});

// The design pop-up's re-design job and part files named on the command line (or handed over by a
// second start) open the re-design tab; its parts open again in design windows.
void RegisterSavedPartsJobs(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
