/*
 * Shows the quiz page in a single tool window kept in a guarded pointer, so Popup reuses an open
 * window and Current returns nullptr once the window has been deleted on close. Each programmatic
 * show loads the quiz address, and load signals track whether the page is busy. When the page asks
 * for a new window, its address goes to the system and a wait cursor is set. A 500 ms single-shot
 * timer then polls until loading stops and closes the window. Losing activation also closes it.
 */
#include "windows/quiz_window.h"

#include "app/prompt_service.h"
#include "windows/browser_profile.h"
#include "windows/top_menu_data.h"

#include <QApplication>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

QPointer<TfrmQuiz> g_quiz;

} // namespace

TfrmQuiz::TfrmQuiz(TCommDataM &comm, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_comm(comm)
{
    setObjectName(u"frmQuiz"_s);
    setWindowTitle(tr("設計クイズの回答"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(u"WebBrowser1"_s);
    auto *page = new QWebEnginePage(VeltoBrowserProfile(comm), m_browser);
    m_browser->setPage(page);
    layout->addWidget(m_browser);
    connect(m_browser, &QWebEngineView::loadStarted, this, [this] { m_busy = true; });
    connect(m_browser, &QWebEngineView::loadFinished, this, [this] { m_busy = false; });
    connect(page, &QWebEnginePage::newWindowRequested, this, &TfrmQuiz::answerOpened);
    m_waitTimer = new QTimer(this);
    m_waitTimer->setSingleShot(true);
    m_waitTimer->setInterval(500);
    connect(m_waitTimer, &QTimer::timeout, this, &TfrmQuiz::waitTick);
    resize(364, 121);
}

TfrmQuiz::~TfrmQuiz()
{
    // Undoes the override cursor that answerOpened set, in case the window goes while it is still
    // waiting.
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
}

TfrmQuiz *TfrmQuiz::Popup(TCommDataM &comm, QWidget *button)
{
    // The QPointer is null once a closed window has been deleted, so a new window is made.
    const bool fresh = !g_quiz;
    if (fresh)
        g_quiz = new TfrmQuiz(comm, button ? button->window() : nullptr);
    g_quiz->show();
    // Only a new window is placed; an open one stays where it is. frameGeometry is read after show
    // so that the frame is counted.
    if (fresh && button) {
        // Its lower-right corner at the button's upper-right corner, frame included.
        const QPoint corner = button->mapToGlobal(QPoint(button->width(), 0));
        const QRect frame = g_quiz->frameGeometry();
        g_quiz->move(corner - QPoint(frame.width(), frame.height()));
    }
    g_quiz->raise();
    g_quiz->activateWindow();
    return g_quiz;
}

TfrmQuiz *TfrmQuiz::Current()
{
    return g_quiz;
}

void TfrmQuiz::answerOpened(QWebEngineNewWindowRequest &request)
{
    // The answer opens in the user's browser; this window waits for its own page and goes.
    PromptService::instance().openWithSystem(request.requestedUrl().toString());
    // The flag keeps repeated requests from stacking override cursors.
    if (!m_waitCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursor = true;
    }
    m_waitTimer->start();
}

void TfrmQuiz::waitTick()
{
    // While a load is in progress the timer is restarted, so the check runs again 500 ms later.
    if (m_busy) {
        m_waitTimer->start();
        return;
    }
    close();
}

void TfrmQuiz::showEvent(QShowEvent *event)
{
    // A spontaneous show, such as a restore by the window system, does not reload the page.
    if (!event->spontaneous())
        m_browser->setUrl(TTopMenuData(m_comm).AddressOf(TTopMenuData(m_comm).QuizUrl()));
    QWidget::showEvent(event);
}

bool TfrmQuiz::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        close();
    return QWidget::event(event);
}

} // namespace Velto
