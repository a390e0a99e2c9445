/*
 * Builds the top window: a row of checkable tool buttons, a page stack, a notice line, a link bar
 * and a status bar. A tool button opens a popup, and the job number it returns is looked up in
 * m_jobs, which SetJobAction fills. A job may first create or raise the single work window, which
 * has no parent and is tracked through a QPointer. The first-show and post-show steps, the version
 * check and error handling are passed to TMainStartSteps. Outside code plugs in through
 * std::function hooks such as RunPopup, StartUpdater, OpenSettingsWindow, OpenMemberRegistration
 * and OpenPartFile. Closing first asks the work window to close.
 */
#include "windows/velto_main.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/root_path.h"
#include "app/ui/window_position.h"
#include "app/wait.h"
#include "app/work_status.h"
#include "windows/lock_keys.h"
#include "windows/m_calendar.h"
#include "windows/main_link_bar.h"
#include "windows/main_start_steps.h"
#include "windows/pop_design.h"
#include "windows/pop_kanri.h"
#include "windows/pop_kensaku.h"
#include "windows/pop_mente.h"
#include "windows/pop_order.h"
#include "windows/scroll_notice.h"
#include "windows/velto_work.h"
#include "windows/version_info.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Velto {

bool TfrmVeltowMain::TalvoStart = false;
bool TfrmVeltowMain::EC70Start = false;

namespace {

// Translates in the "TfrmVeltowMain" context, for code outside the class such as registeredText.
QString tr(const char *text)
{
    return QCoreApplication::translate("TfrmVeltowMain", text);
}

// The hint panel gets the window width minus this margin, never below 0; for example, 940 pixels
// wide gives 568.
constexpr int kHintMargin = 372;

QString registeredText()
{
    return tr("Velto会員登録済\n（認証ID変更はこちら）");
}

} // namespace

TfrmVeltowMain::TfrmVeltowMain(TCommDataM &commData, const TVeltoStartUp::CommandLine &commandLine, QWidget *parent)
    : QMainWindow(parent), m_comm(commData), m_commandLine(commandLine),
      m_steps(std::make_unique<TMainStartSteps>(*this, commData))
{
    setObjectName(u"frmVeltowMain"_s);
    // By default runs the popup modally and returns the job it chose; the hook can be replaced.
    RunPopup = [](TfrmPopWinBase &popup) {
        popup.exec();
        return popup.JobNo();
    };
    // Starts WebUpdate from the program folder as a detached process that keeps running after this
    // QProcess is destroyed, and returns whether it started.
    StartUpdater = [this](const QStringList &arguments, const QString &proxyPassword) {
        QProcess process;
        process.setProgram(m_comm.ExePath + u"/WebUpdate"_s);
        process.setArguments(arguments);
        // The proxy password is passed in the variable named by UpdaterPasswordVariable, added to
        // a copy of the system environment rather than to the arguments.
        if (!proxyPassword.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(TUpdaterCall::UpdaterPasswordVariable), proxyPassword);
            process.setProcessEnvironment(env);
        }
        return process.startDetached();
    };

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    buildToolBar(central, layout);
    m_pages = new QStackedWidget(central);
    m_pages->setObjectName(u"pnlFormDisplay"_s);
    // Pages without a background of their own show white.
    m_pages->setAutoFillBackground(true);
    QPalette pal = m_pages->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_pages->setPalette(pal);
    layout->addWidget(m_pages, 1);
    m_notice = new TScrollNotice(central);
    m_notice->setObjectName(u"lblNotice"_s);
    layout->addWidget(m_notice);
    m_links = new TMainLinkBar(m_comm, central);
    layout->addWidget(m_links);
    m_member = m_links->MemberButton();
    m_partsSite = m_links->PartsSiteLink();
    connect(m_links, &TMainLinkBar::MemberClicked, this, &TfrmVeltowMain::MemberButtonClick);
    connect(m_links, &TMainLinkBar::UpdateCheckWanted, this, &TfrmVeltowMain::UpdateCheckMenu);
    connect(m_links, &TMainLinkBar::CloseWanted, this, &QWidget::close);
    // Version information is offered only when OpenSettingsWindow is set, and it opens settings
    // page 4.
    m_links->VersionAvailable = [this] { return bool(OpenSettingsWindow); };
    connect(m_links, &TMainLinkBar::VersionInfoWanted, this, [this] {
        if (OpenSettingsWindow)
            OpenSettingsWindow(4);
    });
    // The member button shows "not registered" until followSession reports otherwise.
    showMemberState(false);
    setCentralWidget(central);
    buildStatusBar();
    // followSession runs on each session state change. The returned token is kept so the
    // destructor can remove the observer.
    m_sessionObserver = m_comm.WorkStatus().AddStateObserver([this] { followSession(); });

    // When started, this timer fires once after 100 ms and runs the post-show steps.
    m_postShowTimer = new QTimer(this);
    m_postShowTimer->setSingleShot(true);
    m_postShowTimer->setInterval(100);
    connect(m_postShowTimer, &QTimer::timeout, this, &TfrmVeltowMain::RunPostShowSteps);
    m_quitTimer = new QTimer(this);
    m_quitTimer->setSingleShot(true);
    m_quitTimer->setInterval(300);
    connect(m_quitTimer, &QTimer::timeout, this, &QWidget::close);
    m_forceCloseTimer = new QTimer(this);
    m_forceCloseTimer->setSingleShot(true);
    m_forceCloseTimer->setInterval(100);
    // With no download path set, an error is shown and the window stays open. Otherwise the path
    // is opened with the system's handler, cleared and the window is closed.
    connect(m_forceCloseTimer, &QTimer::timeout, this, [this] {
        if (FDLUrlPath.isEmpty()) {
            ShowErrorMessage(tr("ダウンロードパスがセットされていません"), this);
            return;
        }
        PromptService::instance().openWithSystem(FDLUrlPath);
        FDLUrlPath.clear();
        close();
    });

    // FormCreate.
    const QString cleanUp = TVeltoStartUp::DeleteTmpFilesAll(m_comm.ExePath, m_comm.IniFolder);
    if (!cleanUp.isEmpty())
        ShowErrorMessage(cleanUp, this);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QCoreApplication::translate("TVeltoApplication", "アプリ版Velto"));
    setAccessibleName(tr("Velto トップメニュー"));
    // The result is ignored here; a failure only shows its message.
    InitCalendar(m_comm);
    // A first start takes a good part of a larger screen; a size the user chose is kept.
    WindowPosition::Restore(*this, m_comm.IniCtrl, u"frmVeltowMain"_s, {0, 0, 940, 666, false}, 0.8);
}

bool TfrmVeltowMain::InitCalendar(const TCommDataM &commData)
{
    // The calendar settings are read from MCALENDAR.INI in the program folder.
    if (TMCalendar::InitMCalendar(commData.ExePath + u"/MCALENDAR.INI"_s, 8) == TMCalendar::Ok)
        return true;
    ShowErrorMessage(QCoreApplication::translate("TfrmVeltowMain", "MCalendar.dllの初期化に失敗しました。"));
    return false;
}

TfrmVeltowMain::~TfrmVeltowMain()
{
    // The observer is removed first, so a state change can no longer call followSession on a
    // window being destroyed.
    m_comm.WorkStatus().RemoveStateObserver(m_sessionObserver);
    // The work window has no parent, so it is deleted here. The QPointer is null if the window was
    // already deleted.
    if (m_work)
        delete m_work.data();
}

void TfrmVeltowMain::buildToolBar(QWidget *parent, QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    // The names become object names. The texts are only marked for translation here and are
    // translated when set on the buttons.
    const struct
    {
        Tool tool;
        const char *name;
        const char *text;
    } tools[] = {
        {tbtnKensaku, "tbtnKensaku", QT_TRANSLATE_NOOP("TfrmVeltowMain", "商品検索")},
        {tbtnDesign, "tbtnDesign", QT_TRANSLATE_NOOP("TfrmVeltowMain", "設計")},
        {tbtnKanri, "tbtnKanri", QT_TRANSLATE_NOOP("TfrmVeltowMain", "登録部品管理")},
        {tbtnOrder, "tbtnOrder", QT_TRANSLATE_NOOP("TfrmVeltowMain", "見積・発注")},
        {tbtnMente, "tbtnMente", QT_TRANSLATE_NOOP("TfrmVeltowMain", "メンテナンス")},
        {tbtnSetumei, "tbtnSetumei", QT_TRANSLATE_NOOP("TfrmVeltowMain", "説明")},
    };
    for (const auto &t : tools) {
        auto *button = new QToolButton(parent);
        button->setObjectName(QString::fromLatin1(t.name));
        button->setText(tr(t.text));
        // A checkable button looks pressed while its popup is open; ToolButtonClick unchecks it
        // afterwards.
        button->setCheckable(true);
        button->setMinimumSize(120, 56);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QFont font = button->font();
        // The font is enlarged by 1.3; for example, 9 pt becomes 11.7 pt.
        font.setPointSizeF(font.pointSizeF() * 1.3);
        font.setBold(true);
        button->setFont(font);
        const Tool tool = t.tool;
        connect(button, &QToolButton::clicked, this, [this, tool] { ToolButtonClick(tool); });
        m_tools.insert(tool, button);
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addLayout(row);
}

void TfrmVeltowMain::buildStatusBar()
{
    m_switch = new QPushButton(tr("設計画面へ"), this);
    m_switch->setObjectName(u"sbtnGotoSub"_s);
    m_switch->setFixedWidth(80);
    m_switch->setEnabled(false);
    connect(m_switch, &QPushButton::clicked, this, &TfrmVeltowMain::GotoSub);
    auto panel = [this](int width, const QString &text = {}) {
        auto *label = new QLabel(text, this);
        label->setFixedWidth(width);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        return label;
    };
    // The documented width, or what the date and time need in the font of this screen.
    m_clock = panel(132);
    // Sample text sets the width, so the clock panel widens beyond 132 when the screen's font
    // needs it.
    m_clock->setText(u"0000/00/00 00:00:00"_s);
    m_clock->setFixedWidth(std::max(132, m_clock->sizeHint().width()));
    m_caps = panel(40);
    m_num = panel(40);
    m_online = panel(80, u"OFF LINE"_s);
    // The width is taken from the window's size at construction; resizeEvent keeps it up to date
    // afterwards.
    m_hint = panel(qMax(0, width() - kHintMargin));
    for (QWidget *w : std::initializer_list<QWidget *>{m_switch, m_clock, m_caps, m_num, m_online, m_hint})
        statusBar()->addWidget(w);
    auto *clock = new QTimer(this);
    auto tick = [this] {
        m_clock->setText(QDateTime::currentDateTime().toString(u"yyyy/MM/dd hh:mm:ss"_s));
        // When the lock-key state cannot be read, CAPS and NUM keep their last text.
        if (const std::optional<LockKeys> keys = LockKeys::Current()) {
            m_caps->setText(keys->capsLock ? u"CAPS"_s : QString());
            m_num->setText(keys->numLock ? u"NUM"_s : QString());
        }
    };
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
    // One tick right away, so the clock shows the time before the first second passes.
    tick();

    // Ctrl+Tab acts like the switch button, but only while the button is enabled.
    auto *hotKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(hotKey, &QShortcut::activated, this, [this] {
        if (m_switch->isEnabled())
            m_switch->click();
    });
}

void TfrmVeltowMain::SetJobAction(Tool tool, int job, bool needsWorkWindow, JobAction action)
{
    // The key is the pair (tool, job); a second call for the same pair replaces the earlier
    // action.
    m_jobs.insert({int(tool), job}, Job{needsWorkWindow, std::move(action)});
}

bool TfrmVeltowMain::HasJob(Tool tool, int job) const
{
    return m_jobs.contains({int(tool), job});
}

// The description tool has no popup and gives nullptr; ToolButtonClick handles that tool before
// calling here.
TfrmPopWinBase *TfrmVeltowMain::createPopup(Tool tool)
{
    switch (tool) {
    case tbtnKensaku:
        return new TfrmPopKensaku(u"L"_s, this);
    case tbtnDesign:
        return new TfrmPopDesign(u"L"_s, this);
    case tbtnKanri:
        return new TfrmPopKanri(u"L"_s, this);
    case tbtnOrder:
        return new TfrmPopOrder(u"L"_s, m_comm.ExePath + u'/' + m_comm.WorkStatus().VeltowIni.DocPath + u"price/"_s,
                                m_comm.ExePath + u"/veltodb/ZEZ_TYPE_CHECK.ini"_s, this);
    case tbtnMente:
        return new TfrmPopMente(u"L"_s, this);
    case tbtnSetumei:
        break;
    }
    return nullptr;
}

void TfrmVeltowMain::ToolButtonClick(Tool tool)
{
    QToolButton *button = m_tools.value(tool);
    // The description tool opens the menu PDF directly, without a popup.
    if (tool == tbtnSetumei) {
        button->setChecked(false);
        TMainLinkBar::OpenInstalledFile(
            m_comm, m_comm.WorkStatus().VeltowIni.DocPath + u"holvencp/VeltoMenu.pdf"_s, this);
        return;
    }
    // The popup is deleted when this function returns, after the action has used it.
    std::unique_ptr<TfrmPopWinBase> popup(createPopup(tool));
    // The popup offers only the jobs that have a registered action for this tool.
    popup->SetJobFilter([this, tool](int job) { return HasJob(tool, job); });
    // The popup is placed just below the button, 2 pixels in from its left edge.
    popup->PlaceAt(button->mapToGlobal(QPoint(2, button->height())));
    FJobNo = RunPopup(*popup);
    button->setChecked(false);
    // Cancelling the search popup switches to the work window; GotoSub does nothing when no work
    // window exists.
    if (FJobNo == TfrmPopWinBase::Cancel) {
        if (tool == tbtnKensaku)
            GotoSub();
        return;
    }
    const auto found = m_jobs.constFind({int(tool), FJobNo});
    // A chosen job without a registered action does nothing.
    if (found == m_jobs.constEnd())
        return;
    // A job that needs the work window gets it shown, or created, first; other jobs get nullptr.
    TfrmVeltoWork *work = found->needsWork ? ShowWorkWindow() : nullptr;
    if (found->action)
        found->action(work, *popup);
}

TfrmVeltoWork *TfrmVeltowMain::ShowWorkWindow()
{
    // The work window is created on first use and has no parent. If it is deleted, the QPointer
    // clears and the next call creates a new one.
    if (!m_work) {
        m_work = new TfrmVeltoWork(m_comm);
        m_work->OpenSettingsWindow = [this](int page) {
            if (OpenSettingsWindow)
                OpenSettingsWindow(page);
        };
        connect(m_work, &TfrmVeltoWork::MainWindowWanted, this, [this] {
            if (isMinimized())
                showNormal();
            show();
            raise();
            activateWindow();
        });
        connect(m_work, &TfrmVeltoWork::Leaving, this, [this] {
            m_switch->setEnabled(false);
            m_switch->setStyleSheet({});
        });
        // The switch is enabled and turned yellow only when a work window is created; Leaving
        // turns it off again.
        m_switch->setEnabled(true);
        m_switch->setStyleSheet(u"background: yellow;"_s);
    }
    if (m_work->isMinimized())
        m_work->showNormal();
    m_work->show();
    m_work->raise();
    m_work->activateWindow();
    return m_work;
}

TfrmVeltoWork *TfrmVeltowMain::WorkWindow() const
{
    return m_work.data();
}

void TfrmVeltowMain::GotoSub()
{
    // Does nothing when there is no work window.
    if (!m_work)
        return;
    if (m_work->isMinimized())
        m_work->showNormal();
    m_work->show();
    m_work->raise();
    m_work->activateWindow();
}


int TfrmVeltowMain::VerCheck()
{
    return m_steps->VerCheck();
}

void TfrmVeltowMain::UpdateCheckMenu()
{
    m_steps->UpdateCheckMenu();
}

bool TfrmVeltowMain::ApplicationException(const QString &message)
{
    return m_steps->ApplicationException(message);
}

void TfrmVeltowMain::RunShowSteps()
{
    m_steps->RunShowSteps();
}

void TfrmVeltowMain::RunPostShowSteps()
{
    m_steps->RunPostShowSteps();
}

bool TfrmVeltowMain::OnlineCheck()
{
    // When the window is hidden, returns false and leaves the panel unchanged.
    if (!isVisible())
        return false;
    const bool online = m_comm.WorkStatus().isOnline();
    m_online->setText(online ? u"ON LINE"_s : u"OFF LINE"_s);
    return online;
}

void TfrmVeltowMain::ShowHint(const QString &hint)
{
    if (isVisible())
        m_hint->setText(hint);
}

void TfrmVeltowMain::ForceClose()
{
    // The close happens 100 ms later, through the timer.
    m_forceCloseTimer->start();
}

void TfrmVeltowMain::Doactive()
{
    m_active = true;
    // An error while activating is shown in a message instead of leaving the event handler.
    try {
        SetCodeSearchOnTop(true);
    } catch (const std::exception &e) {
        ShowErrorMessage(tr("MAIN FormActivate:") + QString::fromUtf8(e.what()), this);
    }
}

void TfrmVeltowMain::DoDeactive()
{
    m_active = false;
}



void TfrmVeltowMain::showMemberState(bool registered)
{
    if (registered) {
        m_member->setText(registeredText());
        m_member->setStyleSheet(u"color: black;"_s);
    } else {
        m_member->setText(tr("Velto会員未登録\n（登録はこちら）"));
        m_member->setStyleSheet(u"color: red;"_s);
    }
}

void TfrmVeltowMain::followSession()
{
    const TWorkStatus &ws = m_comm.WorkStatus();
    const TMemberType type = ws.NowUserInfo.MemberType;
    // The button shows "registered" for every member type except no ID and first login.
    showMemberState(type != tNohaveID && type != tFirstLogin);
    // A login the server accepted is the line working.
    if (ws.ServerAnswered() && !m_comm.OFFLine)
        m_online->setText(u"ON LINE"_s);
}

void TfrmVeltowMain::MemberButtonClick(bool ctrlAlt)
{
    const TMemberType type = m_comm.WorkStatus().NowUserInfo.MemberType;
    // A member (EC or ORVO type) without Ctrl+Alt gets settings page 1. Anyone else, or a member
    // with Ctrl+Alt, gets registration: page 1 when online, page 4 when offline.
    const bool member = type == tECUser || type == tORVOUser;
    if (member && !ctrlAlt) {
        if (OpenSettingsWindow)
            OpenSettingsWindow(1);
        return;
    }
    const int page = m_comm.WorkStatus().isOnline() ? 1 : 4;
    // An unset hook counts as a failed registration.
    const bool ok = OpenMemberRegistration && OpenMemberRegistration(page);
    // A failed registration changes the button only for a user with no ID, who is shown as
    // unregistered again.
    if (ok)
        showMemberState(true);
    else if (type == tNohaveID)
        showMemberState(false);
    // Whatever came of it, the balloon shows where registration is found again.
    QToolTip::showText(m_member->mapToGlobal(QPoint(m_member->width() / 2, 0)),
                       tr("「Velto会員登録」はここをクリックしてください"), m_member);
}

void TfrmVeltowMain::SetTopPage(QWidget *page)
{
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
    // The top page is stored under PageTop, so FormDisplay(PageTop) returns it without a maker.
    m_pageWidgets[PageTop] = page;
}

void TfrmVeltowMain::SetPageMaker(int page, std::function<QWidget *(QWidget *parent)> make)
{
    m_pageMakers[page] = std::move(make);
}

// Each page is built once by its maker with the stack as parent, then cached and shown again on
// later calls. Returns nullptr when no maker is set or the maker returns none.
QWidget *TfrmVeltowMain::FormDisplay(int page)
{
    try {
        QWidget *widget = m_pageWidgets.value(page);
        if (!widget) {
            const auto make = m_pageMakers.value(page);
            if (!make)
                return nullptr;
            widget = make(m_pages);
            if (!widget)
                return nullptr;
            m_pages->addWidget(widget);
            m_pageWidgets[page] = widget;
        }
        m_pages->setCurrentWidget(widget);
        return widget;
    } catch (const std::exception &e) {
        ShowErrorMessage(tr("MAIN FormDisplay:") + QString::fromUtf8(e.what()), this);
        return nullptr;
    }
}

void TfrmVeltowMain::SetCodeSearchOnTop(bool onTop)
{
    // The similar-code search window is a window of its own (the main window owns it).
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        // Only windows with this name whose stay-on-top flag differs from onTop are changed.
        // setWindowFlag hides a visible window, so it is shown again.
        if (w->objectName() != "frmSerchRiloCode"_L1 ||
            w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
            continue;
        const bool shown = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (shown)
            w->show();
    }
}

// Handles the arguments of a second start: the window comes to the front, and a part file is
// opened in the work window when the OpenPartFile hook is set. "/NO_CONNECT" yields no file.
void TfrmVeltowMain::SecondStart(const QStringList &arguments)
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    const TVeltoStartUp::CommandLine line = TVeltoStartUp::ParseCommandLine(arguments);
    const QString nvf = line.nvfFile();
    if (!nvf.isEmpty() && OpenPartFile) {
        ShowWorkWindow();
        OpenPartFile(nvf);
    }
}

void TfrmVeltowMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show schedules the show steps. The zero-delay timer runs them once the event
    // loop has drawn the window, and m_showStepsRan keeps them from running twice.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // After the window is on the screen, as the first show's steps ask questions.
    QTimer::singleShot(0, this, [this] {
        if (!m_showStepsRan)
            RunShowSteps();
    });
}



void TfrmVeltowMain::closeEvent(QCloseEvent *event)
{
    // The work window is asked to close, and messages are processed for 50 ms. If it is still
    // visible, for example because a page refused to close, the main window stays open. m_work is
    // checked again because the window may be deleted during the wait.
    if (m_work) {
        if (m_work->isMinimized())
            m_work->showNormal();
        m_work->raise();
        m_work->close();
        WaitWithMessages(50);
        if (m_work && m_work->isVisible()) {
            event->ignore();
            return;
        }
    }
    // The position is saved only when the close goes ahead.
    WindowPosition::Save(*this, m_comm.IniCtrl, u"frmVeltowMain"_s);
    event->accept();
}

void TfrmVeltowMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_hint)
        m_hint->setFixedWidth(qMax(0, width() - kHintMargin));
}

bool TfrmVeltowMain::event(QEvent *event)
{
    switch (event->type()) {
    // Status tips go to the hint panel and are consumed, so QMainWindow does not also show them in
    // the status bar over the panels.
    case QEvent::StatusTip:
        ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    // Activation and deactivation are recorded and then passed on to QMainWindow.
    case QEvent::WindowActivate:
        Doactive();
        break;
    case QEvent::WindowDeactivate:
        DoDeactive();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

} // namespace Velto
