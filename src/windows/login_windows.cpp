/*
 * Provides the Enter-key behaviour of the login forms, a wait cursor tied to an object's lifetime,
 * and the login and member registration windows that the session and the main window open. On
 * construction, TLoginWindows registers itself with the work status as the session's login window
 * and unregisters in its destructor. Each Show method builds its dialog on the stack, parents it
 * to the main window and runs it through RunModal. RegisterLoginWindows creates the object as a
 * child of the main window and wires the main window's page numbers to the dialog's pages.
 */
#include "windows/login_windows.h"

#include "app/comm_data.h"
#include "windows/kaiin_touroku.h"
#include "windows/orvo_login.h"
#include "windows/velto_main.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace Velto {

namespace {

// Turns Enter in a line edit into Tab.
class EnterToTab : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // The Tab press is sent synchronously to the same widget, so its own Tab handling moves
        // the focus; returning true then keeps Enter itself from reaching the widget.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

// Turns Enter in a line edit into a click of a button.
class EnterToClick : public QObject
{
public:
    // m_button is a QPointer, so it becomes null if the button is destroyed; the filter's parent
    // is the edit it watches.
    EnterToClick(QAbstractButton *button, QObject *parent) : QObject(parent), m_button(button) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (m_button && m_button->isEnabled())
            m_button->click();
        // Enter is consumed even when the button is missing or disabled, so it never reaches the
        // Tab filter installed before this one.
        return true;
    }

private:
    QPointer<QAbstractButton> m_button;
};

} // namespace

void EnterPresses(QLineEdit *edit, QAbstractButton *button)
{
    // Filters installed later are asked first, so this one comes before EnterMovesFocus's.
    edit->installEventFilter(new EnterToClick(button, edit));
}

void EnterMovesFocus(QWidget *window)
{
    // One filter, owned by the window, is shared by all edits; line edits created after this call
    // are not covered.
    auto *filter = new EnterToTab(window);
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        edit->installEventFilter(filter);
}

LoginWaitCursor::LoginWaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

LoginWaitCursor::~LoginWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

TLoginWindows::TLoginWindows(TfrmVeltowMain &mainWindow, TCommDataM &commData)
    : QObject(&mainWindow), m_main(&mainWindow), m_comm(commData)
{
    // exec() blocks until the dialog closes; tests replace RunModal.
    RunModal = [](QDialog &window) { window.exec(); };
    m_comm.WorkStatus().SetLoginWindow(this);
}

TLoginWindows::~TLoginWindows()
{
    m_comm.WorkStatus().SetLoginWindow(nullptr);
}

int TLoginWindows::ShowSessionLogin(const QString &title)
{
    TfrmORVOLogin window(m_comm, m_main);
    if (!title.isEmpty())
        window.SetTitle(title);
    // MResult is read after RunModal returns, so it reflects how the user left the window.
    RunModal(window);
    return window.MResult();
}

bool TLoginWindows::ShowMemberRegistration(int pageIndex)
{
    TfrmKaiinTouroku window(m_comm, m_main);
    window.SetPage(pageIndex);
    const TNowUserInfo &user = m_comm.WorkStatus().NowUserInfo;
    // The login fields are prefilled from the session's current user before the window runs.
    window.IdEdit()->setText(user.LOGINID);
    window.PasswordEdit()->setText(user.PW);
    RunModal(window);
    return window.result() == QDialog::Accepted;
}

TLoginWindows *RegisterLoginWindows(TfrmVeltowMain &mainWindow, TCommDataM &commData)
{
    auto *windows = new TLoginWindows(mainWindow, commData);
    mainWindow.OpenMemberRegistration = [windows](int page) {
        // The main window counts pages differently: 4 maps to pgFax (3), and any other value, such
        // as 1, maps to pgLogin (0).
        return windows->ShowMemberRegistration(page == 4 ? TfrmKaiinTouroku::pgFax : TfrmKaiinTouroku::pgLogin);
    };
    return windows;
}

} // namespace Velto
