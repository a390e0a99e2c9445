#pragma once

#include "app/session_types.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace Velto {

class TCommDataM;

// The customer login window. In session mode (the default) it logs the session in, trying again
// every 1.5 seconds until the time-out; in check-only mode (DoLoginCheck) it only checks an ID
// and password and hands back the customer record, leaving the session as it is.
class TfrmORVOLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmORVOLogin(TCommDataM &commData, QWidget *parent = nullptr);
    ~TfrmORVOLogin() override;

    void SetTitle(const QString &text);

    // -1 nothing tried or cancelled, 0 a login was tried and not confirmed, 1 logged in.
    int MResult() const { return FMResult; }
    bool LoginOK() const { return FLoginOK; }
    bool DoLoginCheck() const { return FDoLoginCheck; }
    void SetDoLoginCheck(bool on) { FDoLoginCheck = on; }
    int CheckMode() const { return FCheckMode; }
    void SetCheckMode(int mode) { FCheckMode = mode; }
    QString LoginID() const { return FLoginID; }
    bool AutoLogin() const { return FAutoLogin; }
    void SetAutoLogin(bool on) { FAutoLogin = on; }

    // The customer record found by the check-only mode.
    TUserInfo UserInfo{};

    // "ログイン(&L)" and "ｷｬﾝｾﾙ(&R)".
    void LoginClick();
    void CancelClick();

    // The retry and time-out intervals and the pause after a time-out (tests shorten them).
    void SetTimings(int retryMs, int timeOutMs, int pauseMs);

    QLabel *TitleLabel() const { return m_title; }
    QLineEdit *IdEdit() const { return m_id; }
    QLineEdit *PasswordEdit() const { return m_password; }
    QCheckBox *AutoLoginBox() const { return m_autoLogin; }
    QPushButton *LoginButton() const { return m_login; }
    QPushButton *CancelButton() const { return m_cancel; }
    QTimer *RetryTimer() const { return m_retryTimer; }
    QTimer *TimeOutTimer() const { return m_timeOutTimer; }

    void reject() override; // Esc and closing the window cancel

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool CheckLogin();
    void RetryTimerFire();
    void TimeOutTimerFire();
    void StartTimerFire();
    void CloseWindow();
    void StopTimers();

    TCommDataM &m_comm;
    int FMResult = -1;
    bool FLoginOK = false;
    bool FDoLoginCheck = false;
    int FCheckMode = 1;
    QString FLoginID;
    bool FAutoLogin = false;
    bool m_closed = false;
    int m_pauseMs = 1500;
    int m_timeOutMs = 60000;

    QLabel *m_title = nullptr;
    QLineEdit *m_id = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_autoLogin = nullptr;
    QPushButton *m_login = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer *m_retryTimer = nullptr;
    QTimer *m_timeOutTimer = nullptr;
    QTimer *m_startTimer = nullptr;
};

} // namespace Velto
