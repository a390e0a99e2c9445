#pragma once

#include <QString>

namespace Velto {

class TCommDataM;
class TfrmVeltowMain;

// The main window's start-up steps: the first-show steps (offline question, one-shot skip,
// version check and updater hand-over, caption), the post-show steps (update report, control row,
// part file on the command line, member state, PDF-catalogue notice), the version check itself,
// the update-check menu and the handling of uncaught errors. They drive the window's timers and
// controls, so they work on the window they belong to.
class TMainStartSteps
{
public:
    TMainStartSteps(TfrmVeltowMain &window, TCommDataM &commData);

    int VerCheck();
    void UpdateCheckMenu();
    bool ApplicationException(const QString &message);
    void RunShowSteps();
    void RunPostShowSteps();

private:
    bool launchUpdater();

    TfrmVeltowMain &w;
    TCommDataM &m_comm;
};

} // namespace Velto
