#pragma once

#include "windows/start_up.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>

class QBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace Velto {

class TCommDataM;
class TMainLinkBar;
class TMainStartSteps;
class TScrollNotice;
class TfrmPopWinBase;
class TfrmVeltoWork;

// The program's first window: six tool buttons with their pop-up menus, the page area with the
// top page, a row of links and buttons, and the status bar. Every real task goes to the work
// window. A job is run by the action a page's code registers for it (SetJobAction); a job
// without one has its pop-up button disabled.
class TfrmVeltowMain : public QMainWindow
{
    Q_OBJECT
public:
    enum Tool { tbtnKensaku, tbtnDesign, tbtnKanri, tbtnOrder, tbtnMente, tbtnSetumei };

    // What a job does; `work` is the work window (created and shown first unless the job needs
    // none, then nullptr) and `popup` the pop-up it was chosen in.
    using JobAction = std::function<void(TfrmVeltoWork *work, TfrmPopWinBase &popup)>;

    // The process-wide platform flags: set by the post-show steps and the server's control row.
    static bool TalvoStart;
    static bool EC70Start;

    TfrmVeltowMain(TCommDataM &commData, const TVeltoStartUp::CommandLine &commandLine, QWidget *parent = nullptr);

    // Initialises the working-day calendar from the installation's "MCALENDAR.INI"; a failure is
    // told and the start goes on.
    static bool InitCalendar(const TCommDataM &commData);
    ~TfrmVeltowMain() override;

    void SetJobAction(Tool tool, int job, bool needsWorkWindow, JobAction action);
    bool HasJob(Tool tool, int job) const;

    // Presses a tool button: runs its pop-up and the chosen job.
    void ToolButtonClick(Tool tool);
    // Restores, creates and shows the work window.
    TfrmVeltoWork *ShowWorkWindow();
    TfrmVeltoWork *WorkWindow() const;
    // The design switch: shows the work window when it exists.
    void GotoSub();

    // 1 a newer system version exists, 0 current, -1 failed.
    int VerCheck();
    // Asks the session whether it is online and writes it into the status bar (false when hidden).
    bool OnlineCheck();
    void ShowHint(const QString &hint);
    void ForceClose();
    void Doactive();
    void DoDeactive();
    bool GetQuorel_Status() const { return true; }
    void ZezAddNewBrrowser() {}
    void ZezChgCaption() {}

    // The member registration button (Ctrl and Alt held as given).
    void MemberButtonClick(bool ctrlAlt);
    // The update-check menu item.
    void UpdateCheckMenu();
    // The steps of the first show and of the post-show timer (run by the window itself).
    void RunShowSteps();
    void RunPostShowSteps();

    // An error no handler caught: reported; during the first-show steps with the version check
    // on, the next start is told to skip the check, the work window goes and true is returned
    // (the program ends).
    bool ApplicationException(const QString &message);
    // Another start handed over its command line: restore and raise; open a part file named.
    void SecondStart(const QStringList &arguments);
    // Places a page into the page area (the top page, page 0).
    void SetTopPage(QWidget *page);
    // The other pages of the page area: 2 the catalogue search, 7 the on-line search, 23 the
    // standard-code change tool, each made by the unit that owns it on first use.
    enum Page
    {
        PageTop = 0,
        PageCatalogue = 2,
        PageOnlineSearch = 7,
        PageStdChg = 23
    };
    void SetPageMaker(int page, std::function<QWidget *(QWidget *parent)> make);
    // Shows a page, made once and made active again afterwards; nullptr when there is none (an
    // error while making it is shown as "MAIN FormDisplay:" + the message).
    QWidget *FormDisplay(int page);
    QWidget *PageWidget(int page) const { return m_pageWidgets.value(page); }
    // Puts the similar-code search window into stay-on-top style (the main window is active) or
    // back to normal (the work window is).
    static void SetCodeSearchOnTop(bool onTop);

    QToolButton *ToolButton(Tool tool) const { return m_tools.value(tool); }
    QPushButton *SwitchButton() const { return m_switch; }
    QPushButton *MemberButton() const { return m_member; }
    QLabel *OnlinePanel() const { return m_online; }
    QLabel *HintPanel() const { return m_hint; }
    QLabel *PartsSiteLink() const { return m_partsSite; }
    TScrollNotice *Notice() const { return m_notice; }
    QTimer *QuitTimer() const { return m_quitTimer; }
    QString DLUrlPath() const { return FDLUrlPath; }
    void SetDLUrlPath(const QString &url) { FDLUrlPath = url; }
    int VerCheckResult() const { return FVerCheck_Result; }
    bool Showing() const { return FShowing; }

    // How a pop-up is run (tests answer it instead of a user); default: modally.
    std::function<int(TfrmPopWinBase &popup)> RunPopup;
    // Windows of other parts of the program (unset until they exist).
    std::function<void(int page)> OpenSettingsWindow;
    std::function<bool(int page)> OpenMemberRegistration;
    std::function<void(const QString &url)> OpenNewsBoard;
    std::function<void(const QString &nvfFile)> OpenPartFile;
    // Waits until the top page shows its pages (unset: no wait).
    std::function<void()> WaitForTopPage;
    // Starts the updater with its arguments; default: the updater beside the program.
    std::function<bool(const QStringList &arguments, const QString &proxyPassword)> StartUpdater;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class TMainStartSteps;
    struct Job
    {
        bool needsWork = true;
        JobAction action;
    };
    TfrmPopWinBase *createPopup(Tool tool);
    void buildToolBar(QWidget *parent, QBoxLayout *layout);
    void buildStatusBar();
    void showMemberState(bool registered);
    // The member button and the line state as the session has them now.
    void followSession();

    TCommDataM &m_comm;
    TVeltoStartUp::CommandLine m_commandLine;
    std::unique_ptr<TMainStartSteps> m_steps;
    QMap<QPair<int, int>, Job> m_jobs;
    QPointer<TfrmVeltoWork> m_work;

    bool FShowing = false;
    bool m_shownOnce = false;
    bool m_showStepsRan = false;
    int FVerCheck_Result = -1;
    QString FDLUrlPath;
    QString FOpenNvfFile;
    bool FQuorel_Start = false;
    int FJobNo = 0;

    QMap<Tool, QToolButton *> m_tools;
    QStackedWidget *m_pages = nullptr;
    QMap<int, QPointer<QWidget>> m_pageWidgets;
    QMap<int, std::function<QWidget *(QWidget *parent)>> m_pageMakers;
    TScrollNotice *m_notice = nullptr;
    TMainLinkBar *m_links = nullptr;
    QPushButton *m_member = nullptr;
    QLabel *m_partsSite = nullptr;
    QPushButton *m_switch = nullptr;
    QLabel *m_clock = nullptr;
    QLabel *m_caps = nullptr;
    QLabel *m_num = nullptr;
    QLabel *m_online = nullptr;
    QLabel *m_hint = nullptr;
    QTimer *m_postShowTimer = nullptr;
    QTimer *m_quitTimer = nullptr;
    QTimer *m_forceCloseTimer = nullptr;
    bool m_active = false;
    int m_sessionObserver = 0;
};

} // namespace Velto
