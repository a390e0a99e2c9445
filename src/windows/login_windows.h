#pragma once

#include "app/work_status.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QLineEdit;

namespace Velto {

class TCommDataM;
class TfrmVeltowMain;

// Makes Enter in every line edit of `window` move the focus on, as Tab does.
void EnterMovesFocus(QWidget *window);
// Makes Enter in `edit` press `button` (the last field of a form, after EnterMovesFocus).
void EnterPresses(QLineEdit *edit, QAbstractButton *button);

// The wait cursor for the lifetime of the object.
class LoginWaitCursor
{
public:
    LoginWaitCursor();
    ~LoginWaitCursor();
    LoginWaitCursor(const LoginWaitCursor &) = delete;
    LoginWaitCursor &operator=(const LoginWaitCursor &) = delete;
};

// The login and member registration windows as the session and the main window open them:
// the session's login window (session mode of the customer login window) and the main window's
// member registration. Owned by the main window; it leaves the session when it goes.
class TLoginWindows : public QObject, public TWorkStatus::LoginWindow
{
public:
    TLoginWindows(TfrmVeltowMain &mainWindow, TCommDataM &commData);
    ~TLoginWindows() override;

    // The login window in session mode, with `title` when one is given; its MResult.
    int ShowSessionLogin(const QString &title) override;
    // The member registration window on page `pageIndex` (0 login, 3 fax registration), with
    // the session's login filled in; true when the user registered.
    bool ShowMemberRegistration(int pageIndex);

    // How the windows are run (tests drive them instead of a user); default: modally.
    std::function<void(QDialog &window)> RunModal;

private:
    QPointer<TfrmVeltowMain> m_main;
    TCommDataM &m_comm;
};

// Installs the login windows: the session's login window and the main window's member
// registration (its page 1 is the login page, 4 the fax registration).
TLoginWindows *RegisterLoginWindows(TfrmVeltowMain &mainWindow, TCommDataM &commData);

} // namespace Velto
