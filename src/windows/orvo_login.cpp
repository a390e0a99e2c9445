/*
 * Runs the customer login dialog. In session mode, LoginClick copies the ID and password into the
 * current user and starts a retry timer. Each RetryTimerFire calls GetTokuInfo once, and the
 * time-out counts only the waits between tries. In check-only mode, CheckLogin asks
 * TOrvoLoginCheck once and fills UserInfo. showEvent refills the fields and starts a short timer
 * that logs in by itself when AutoLogin is set. Every exit goes through CloseWindow, which stops
 * the timers once and ends the dialog, Accepted only when MResult is 1.
 */
#include "windows/orvo_login.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/sql_session.h"
#include "app/wait.h"
#include "app/web_address.h"
#include "app/work_status.h"
#include "windows/login_windows.h"
#include "windows/orvo_login_check.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

QTimer *makeTimer(QObject *parent, int interval, bool singleShot)
{
    auto *timer = new QTimer(parent);
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    return timer;
}

QLabel *linkLabel(const QString &text, const QString &address, QWidget *parent)
{
    // The href is the fixed text "link". The lambda opens the captured address, and the tooltip
    // shows it.
    auto *label = new QLabel(u"<a href=\"link\">"_s + text.toHtmlEscaped() + u"</a>"_s, parent);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setToolTip(address);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [address] { PromptService::instance().openWithSystem(address); });
    return label;
}

} // namespace

TfrmORVOLogin::TfrmORVOLogin(TCommDataM &commData, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_comm(commData)
{
    setWindowTitle(tr("お客様ログイン"));
    setModal(true);

    m_title = new QLabel(tr("Zuz Idura Veveda (ORVO) にログインする必要があります"), this);
    m_title->setWordWrap(true);
    m_id = new QLineEdit(this);
    m_id->setMaxLength(50);
    m_password = new QLineEdit(this);
    m_password->setMaxLength(15);
    m_password->setEchoMode(QLineEdit::Password);
    auto *grid = new QGridLayout;
    int row = 0;
    for (QLineEdit *edit : {m_id, m_password}) {
        auto *clear = new QPushButton(tr("ｸﾘｱ"), this);
        clear->setAutoDefault(false);
        // Clicked only: Tab and Enter go from the ID to the password and on to the login.
        clear->setFocusPolicy(Qt::ClickFocus);
        // The lambda's context is the edit, so the connection ends together with that field.
        connect(clear, &QPushButton::clicked, edit, [edit] {
            edit->clear();
            edit->setFocus();
        });
        grid->addWidget(new QLabel(row == 0 ? tr("ログインID：") : tr("パスワード："), this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(clear, row, 2);
        ++row;
    }
    m_autoLogin = new QCheckBox(tr("自動ログインする"), this);
    // The box is hidden but checked, so a session login saves AutoLogin as true unless a refused
    // check-only login unchecked it.
    m_autoLogin->setChecked(true);
    m_autoLogin->setVisible(false);

    m_login = new QPushButton(tr("ログイン(&L)"), this);
    m_cancel = new QPushButton(tr("ｷｬﾝｾﾙ(&R)"), this);
    for (QPushButton *b : {m_login, m_cancel})
        b->setAutoDefault(false);
    connect(m_login, &QPushButton::clicked, this, &TfrmORVOLogin::LoginClick);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmORVOLogin::CancelClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_login);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(grid);
    layout->addWidget(m_autoLogin);
    layout->addLayout(buttons);
    layout->addWidget(
        linkLabel(tr("IDをまだお持ちでない方はこちら"), WebUrl(m_comm, u"URL_ID_TOUROKU"_s), this));
    layout->addWidget(linkLabel(tr("失敗する場合はＩＥで先にログインして下さい"),
                                m_comm.WorkStatus().VeltowIni.URLOrvo, this));
    EnterMovesFocus(this);
    EnterPresses(m_password, m_login);

    // Defaults are 1.5 s repeating retries, a 60 s time-out and a 200 ms single start delay.
    // SetTimings changes the first two and the pause, not the start delay.
    m_retryTimer = makeTimer(this, 1500, false);
    m_timeOutTimer = makeTimer(this, 60000, false);
    m_startTimer = makeTimer(this, 200, true);
    connect(m_retryTimer, &QTimer::timeout, this, &TfrmORVOLogin::RetryTimerFire);
    connect(m_timeOutTimer, &QTimer::timeout, this, &TfrmORVOLogin::TimeOutTimerFire);
    connect(m_startTimer, &QTimer::timeout, this, &TfrmORVOLogin::StartTimerFire);
}

TfrmORVOLogin::~TfrmORVOLogin() = default;

void TfrmORVOLogin::SetTitle(const QString &text)
{
    m_title->setText(text);
}

void TfrmORVOLogin::SetTimings(int retryMs, int timeOutMs, int pauseMs)
{
    m_retryTimer->setInterval(retryMs);
    // The value is kept because LoginClick restarts the time-out with start(m_timeOutMs).
    m_timeOutMs = timeOutMs;
    m_timeOutTimer->setInterval(timeOutMs);
    m_pauseMs = pauseMs;
}

void TfrmORVOLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const TNowUserInfo &user = m_comm.WorkStatus().NowUserInfo;
    m_id->setText(user.LOGINID);
    m_password->setText(user.PW);
    // Resetting m_closed and refilling the fields on every show lets a dialog shown again work
    // anew.
    m_closed = false;
    // The automatic login starts only after the show event has returned.
    m_startTimer->start();
}

void TfrmORVOLogin::StartTimerFire()
{
    // The login starts by itself only with AutoLogin set and both fields filled; otherwise the
    // dialog waits for the user.
    if (FAutoLogin && !m_id->text().isEmpty() && !m_password->text().isEmpty())
        LoginClick();
}

void TfrmORVOLogin::StopTimers()
{
    m_retryTimer->stop();
    m_timeOutTimer->stop();
}

void TfrmORVOLogin::LoginClick()
{
    // The button is re-enabled only on the empty-ID and refused paths. In session mode it stays
    // disabled until the window closes.
    m_login->setEnabled(false);
    // 0 records that a login was tried, so a time-out or a check-only close ends with 0 rather
    // than -1.
    FMResult = 0;
    if (m_id->text().trimmed().isEmpty()) {
        ShowWarningMessage(tr("ログインIDを入力してください"), this);
        m_id->setFocus();
        // This also stops a retry loop that may already be running.
        StopTimers();
        m_login->setEnabled(true);
        return;
    }
    if (FDoLoginCheck) {
        FLoginID = m_id->text();
        // Any true result closes the window, including after NoAnswer or an SqlError; FMResult
        // stays 0, so the dialog ends Rejected and the caller reads LoginOK.
        if (!CheckLogin()) {
            m_login->setEnabled(true); // refused: the window stays for another try
            return;
        }
        CloseWindow();
        return;
    }
    setWindowTitle(tr("お客様ログイン...ログイン中！！"));
    TNowUserInfo &user = m_comm.WorkStatus().NowUserInfo;
    // The ID is stored untrimmed here, while GetTokuInfo later receives it trimmed.
    user.LOGINID = m_id->text();
    user.PW = m_password->text();
    user.AutoLogin = m_autoLogin->isChecked();
    // The first try comes one retry interval later, not at once.
    m_retryTimer->start();
    m_timeOutTimer->start(m_timeOutMs);
}

// The check-only login. False when the server refused the login (the window stays open); true
// when the window is to close, LoginOK telling whether the login was found.
bool TfrmORVOLogin::CheckLogin()
{
    // The flag is reset first, so an error or NoAnswer reports false.
    FLoginOK = false;
    SqlSession *sql = m_comm.WorkStatus().Sql();
    try {
        if (!sql)
            throw SqlError(tr("サーバーに接続されていません"));
        LoginWaitCursor wait;
        const auto result = TOrvoLoginCheck::Check(*sql, m_id->text(), m_password->text(), UserInfo);
        if (result == TOrvoLoginCheck::Refused) {
            // A refusal also unchecks the hidden auto-login box.
            m_autoLogin->setChecked(false);
            ShowErrorMessage(tr("ユーザー認証に失敗しました。\r\nログインID、パスワードをお確かめください"), this);
            return false;
        }
        FLoginOK = result == TOrvoLoginCheck::Accepted;
        if (FLoginOK)
            m_comm.WorkStatus().AdoptCheckedLogin(m_id->text(), m_password->text());
    } catch (const SqlError &e) {
        // The error is shown and the method still returns true, so the window closes with LoginOK
        // false.
        ShowErrorMessage(e.message(), this);
    }
    return true;
}

void TfrmORVOLogin::RetryTimerFire()
{
    m_retryTimer->stop();
    // What a try has to tell besides its result (the keyring notice) comes after the window
    // closed; and the time-out counts the waits between tries, never a try itself, so a box
    // left open during one cannot turn a login the server accepted into a failure.
    TCommDataM::NoticeHold notices(m_comm);
    // The remaining time is taken before stopping, or -1 when no time-out runs. For example, 58
    // 500 ms left resumes as 58 500 ms after a failed try.
    const int timeLeft = m_timeOutTimer->isActive() ? m_timeOutTimer->remainingTime() : -1;
    m_timeOutTimer->stop();
    TWorkStatus &ws = m_comm.WorkStatus();
    bool ok = false;
    {
        LoginWaitCursor wait;
        ok = ws.GetTokuInfo(m_id->text().trimmed(), m_password->text());
    }
    // The window may have been closed while GetTokuInfo ran; then nothing more is done.
    if (m_closed)
        return;
    if (!ok && timeLeft >= 0) {
        // qMax keeps the restart interval at 1 ms or more, because remainingTime can be 0 when the
        // timer was due.
        m_timeOutTimer->start(qMax(1, timeLeft));
    }
    if (ok) {
        FLoginOK = true;
        ws.NowUserInfo.AutoLogin = m_autoLogin->isChecked();
        // The user's auto-login choice is saved as well as set on the current user.
        ws.SetAutoLogin(m_autoLogin->isChecked());
        setWindowTitle(tr("お客様ログイン...ログイン完了！！"));
        FMResult = 1;
        CloseWindow();
        return;
    }
    // With no time-out running, no further try is scheduled.
    if (m_timeOutTimer->isActive())
        m_retryTimer->start(); // tried again until the time-out
}

void TfrmORVOLogin::TimeOutTimerFire()
{
    StopTimers();
    // When the login has already succeeded, the time-out just closes the window.
    if (!FLoginOK) {
        setWindowTitle(tr("お客様ログイン...処理がタイムアウトしました！！"));
        ShowErrorMessage(tr("処理がタイムアウトしました。\r\n自動ログインに失敗する場合は、Internet ExplorerでＯＲＶＯに先にログインしてください。"),
                         this);
        FMResult = 0;
        // The window stays up with the time-out title for m_pauseMs before closing.
        WaitWithMessages(m_pauseMs);
    }
    CloseWindow();
}

void TfrmORVOLogin::CancelClick()
{
    FMResult = -1;
    CloseWindow();
}

void TfrmORVOLogin::reject()
{
    // Esc and the window's close button route here, so they end with MResult -1.
    CancelClick();
}

void TfrmORVOLogin::CloseWindow()
{
    // The guard makes done run only once when success, time-out and cancel come close together.
    if (m_closed)
        return;
    m_closed = true;
    StopTimers();
    m_startTimer->stop();
    // Check-only mode never sets 1, so it always ends Rejected.
    done(FMResult == 1 ? Accepted : Rejected);
}

} // namespace Velto
