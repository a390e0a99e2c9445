/*
 * Builds and runs the work window: a tab bar over a stacked page area, with a status bar holding a
 * button back to the main window and a hint label fed by status tips. Pages are managed through a
 * TVeltoTabSet that is given the tab bar and the stack. Single-instance pages are found by class
 * name and re-selected, while design windows are counted per class and capped. A page asking to
 * close is remembered and closed on a short one-shot timer. Closing the window first checks every
 * page for running work or edits, then marks the tab set as closing, saves the geometry and emits
 * Leaving.
 */
#include "windows/velto_work.h"
#include "windows/velto_main.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/ui/window_position.h"
#include "app/work_status.h"
#include "windows/velto_custom_form.h"
#include "windows/velto_tab_set.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

TfrmVeltoWork::TfrmVeltoWork(TCommDataM &commData, QWidget *parent) : QMainWindow(parent), m_comm(commData)
{
    setObjectName(u"frmVeltoWork"_s);
    // An accepted close deletes the window, which runs the destructor below.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Velto 設計画面"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabBar = new QTabBar(central);
    m_tabBar->setObjectName(u"tabSet"_s);
    m_tabBar->setExpanding(false);
    m_tabBar->setDocumentMode(true);
    m_pages = new QStackedWidget(central);
    m_pages->setObjectName(u"pnlFormDisplay"_s);
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->addWidget(m_tabBar, 1);
    layout->addLayout(tabRow);
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);

    m_topButton = new QPushButton(tr("トップ画面へ"), this);
    m_topButton->setObjectName(u"sbtnGotoTop"_s);
    m_topButton->setFixedWidth(80);
    m_hint = new QLabel(this);
    statusBar()->addWidget(m_topButton);
    statusBar()->addWidget(m_hint, 1);
    connect(m_topButton, &QPushButton::clicked, this, &TfrmVeltoWork::SwitchToMain);
    // A shortcut's default context is the window, so Ctrl+Tab switches only while this window is
    // active.
    auto *hotKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(hotKey, &QShortcut::activated, this, &TfrmVeltoWork::SwitchToMain);

    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(100);
    // Deferring the close lets the page's own call to ZadoCloseMyForm return before its tab is
    // closed.
    connect(m_closeTimer, &QTimer::timeout, this, [this] {
        // FCloseForm is a QPointer, so a page destroyed during the 100 ms wait reads as null and
        // nothing is closed.
        if (FCloseForm)
            FVeltoTabSet->tabSetTabClose(FVeltoTabSet->GetTabIndex(FCloseForm));
        FCloseForm = nullptr;
    });

    RestorePosition();
    FVeltoTabSet = new TVeltoTabSet(m_tabBar, m_pages, this);
    // The tab-list button sits right of the tab bar, which takes the row's stretch.
    tabRow->addWidget(FVeltoTabSet->TabListButton());
    // The close is queued so that the tab set finishes removing its last tab before the window's
    // close query runs.
    connect(FVeltoTabSet, &TVeltoTabSet::Emptied, this, [this] { QTimer::singleShot(0, this, &QWidget::close); });
    connect(FVeltoTabSet, &TVeltoTabSet::TabChosen, this, &QWidget::setWindowTitle);
    // The title says what is shown: the current tab's caption, or the window's own name.
    auto followTab = [this] {
        const int current = m_tabBar->currentIndex();
        // With no current tab (index -1) or an empty caption, the title falls back to "Velto
        // 設計画面".
        setWindowTitle(current >= 0 && !m_tabBar->tabText(current).isEmpty() ? m_tabBar->tabText(current)
                                                                             : tr("Velto 設計画面"));
    };
    connect(m_tabBar, &QTabBar::currentChanged, this, followTab);
    // Clicking the tab that is already current re-applies its caption, for example after TabChosen
    // set another title.
    connect(m_tabBar, &QTabBar::tabBarClicked, this, followTab);
}

TfrmVeltoWork::~TfrmVeltoWork()
{
    // The pages go before the window's own children.
    delete FVeltoTabSet;
    FVeltoTabSet = nullptr;
}

TVeltoCustomForm *TfrmVeltoWork::OpenSinglePage(const QString &className,
                                                const std::function<TVeltoCustomForm *()> &make)
{
    // This is a linear scan by class name; on the first match `make` is never called.
    for (int i = 0; i < FVeltoTabSet->Count(); ++i) {
        if (FVeltoTabSet->TabList.at(i).className == className) {
            FVeltoTabSet->SetActiveTab(i);
            return FVeltoTabSet->Form(i);
        }
    }
    TVeltoCustomForm *form = make();
    FVeltoTabSet->AddTab(form);
    return form;
}

int TfrmVeltoWork::SameFormCount(const TVeltoCustomForm *AForm) const
{
    // Counting by class name means the form need not be in the tabs yet, which is how
    // OpenDesignWindow uses it.
    return FVeltoTabSet->SameClassCount(AForm->ClassName());
}

TVeltoCustomForm *TfrmVeltoWork::OpenDesignWindow(TVeltoCustomForm *form, const QString &sCode)
{
    // For example, with a limit of 3 and 3 open, the user is asked and the window still opens as
    // the fourth; with 10 open it is refused.
    const int open = SameFormCount(form);
    const int limit = m_comm.WorkStatus().VeltoSetInfo.ZadoOpenNum;
    // The maximum holds whatever the user's limit says, so it is checked first.
    if (open >= MaxDesignWindows) {
        ShowWarningMessage(tr("設計画面の同時オープン数が、最大値（１０）を超えています。\r\nこれ以上画面を開くことは出来ません。"), this);
        // The caller's form is freed here, so after a nullptr return the caller must not touch it.
        delete form;
        return nullptr;
    }
    if (open >= limit) {
        const MsgButton answer = PromptService::instance().messageBox(
            this, cmtWarning, captionOf(cmtWarning),
            tr("設計画面の同時オープン数が、制限値を超えています。\r\n不要な画面を閉じてください。現在の設定値を変更しますか？"),
            MsgButton::Yes | MsgButton::No, MsgButton::No);
        // Yes opens settings page 2 only when the hook is set; the design window is added
        // regardless of the answer.
        if (answer == MsgButton::Yes && OpenSettingsWindow)
            OpenSettingsWindow(2);
    }
    FVeltoTabSet->AddTab(form, sCode);
    return form;
}

bool TfrmVeltoWork::ZezChgCaption(QObject *aOwner, const QString &sNewCation)
{
    Q_UNUSED(aOwner);
    // With no tab, only the window title changes; aOwner plays no part, so the active tab is
    // renamed whichever page calls.
    if (m_tabBar->currentIndex() >= 0)
        m_tabBar->setTabText(m_tabBar->currentIndex(), sNewCation);
    setWindowTitle(sNewCation);
    return true;
}

void TfrmVeltoWork::ZadoCloseMyForm(TVeltoCustomForm *aForm)
{
    // Requests arriving once the window is closing are ignored.
    if (FClosing)
        return;
    FCloseForm = aForm;
    m_closeTimer->start();
}

void TfrmVeltoWork::SwitchToMain()
{
    // The flag is cleared before the signal, so listeners already see it false.
    m_comm.Work_TopGamen = false;
    Q_EMIT MainWindowWanted();
}

bool TfrmVeltoWork::FormCloseQuery()
{
    bool edited = false;
    for (int i = 0; i < FVeltoTabSet->Count(); ++i) {
        TVeltoCustomForm *form = FVeltoTabSet->Form(i);
        if (!form)
            continue;
        // A page still busy vetoes at once, before any question about edits.
        if (form->Waiting()) {
            ShowWarningMessage(tr("現在処理中の画面があるため閉じることはできません。"), this);
            return false;
        }
        // Edits are gathered over all pages so that a single prompt covers them.
        edited = edited || form->Edited();
    }
    if (edited) {
        const MsgButton answer = PromptService::instance().messageBox(
            this, cmtConfirmation, captionOf(cmtConfirmation),
            tr("全ての画面を閉じます。未保存の項目は破棄されます。よろしいですか？"), MsgButton::Yes | MsgButton::No,
            MsgButton::No);
        // Any answer but Yes, including dismissing the box, keeps the window open.
        if (answer != MsgButton::Yes)
            return false;
    }
    return true;
}

void TfrmVeltoWork::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The flag is set before SetClosing and Leaving, so close requests that pages make during
    // shutdown are dropped.
    FClosing = true;
    FVeltoTabSet->SetClosing(true);
    // Geometry is saved only when the close is accepted.
    SavePosition();
    Q_EMIT Leaving();
    event->accept();
}

bool TfrmVeltoWork::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Status tips from child widgets show in the hint label; returning true keeps them from
        // going to the status bar's temporary message.
        m_hint->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    // Work goes on here: the similar-code search window no longer stays above everything.
    if (event->type() == QEvent::WindowActivate)
        TfrmVeltowMain::SetCodeSearchOnTop(false);
    return QMainWindow::event(event);
}

void TfrmVeltoWork::RestorePosition()
{
    // Opens maximised; its normal size, until the user chooses one, shows a design page's
    // configurator without scrolling where the screen allows.
    WindowPosition::Restore(*this, m_comm.IniCtrl, u"frmVeltoWork"_s, {0, 0, 900, 600, true}, 0.9);
}

void TfrmVeltoWork::SavePosition()
{
    WindowPosition::Save(*this, m_comm.IniCtrl, u"frmVeltoWork"_s);
}

} // namespace Velto
