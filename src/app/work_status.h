#pragma once

#include "app/session_types.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QObject;
class QSettings;

namespace Velto {

class TCommDataM;
class SqlSession;

// The session object: one per process, created by the data module. It knows the installation
// (root folder, installed versions, start drive), the current user and customer, whether the
// user is an administrator and whether the machine is online; it reads and writes the user's
// registry values and the user section of "VeltoW.ini", logs the user in against the maker's
// server and registers members. Passwords go to the data module's secret store, never to the
// registry or a settings file. isAdmin starts from the registry's "Admin_Level" and, once a
// login succeeded, is what the server says of that login.
class TWorkStatus
{
    Q_DECLARE_TR_FUNCTIONS(TWorkStatus)

public:
    // The login window (it comes with the windows); returns its MResult: 1 logged in, -1 closed
    // without trying.
    class LoginWindow
    {
    public:
        virtual ~LoginWindow();
        virtual int ShowSessionLogin(const QString &title) = 0;
    };

    // The kind number of the drive (mount) a folder lives on, numbered as the platform's drive
    // types: 1 no such folder, 2 removable, 3 fixed, 4 remote, 5 optical, 6 RAM disk.
    static int DriveTypeOf(const QString &folder);
    // The installation kind and its message for a drive kind number.
    static TVeltoInstType InstTypeOf(int driveType, QString *message);

    // The fixed byte of the registry password scrambling; Encode is its own inverse on ASCII
    // text, Decode reverses Encode for any text.
    static constexpr unsigned char EncodeValue = 0x5A;
    static QString Encode(const QString &Str);
    static QString Decode(const QString &Str);
    // "1.52" -> 1520, "1.525" -> 1525, "2.1" -> 21, "10.5" -> 1050; 0 when not a number.
    static quint16 VersionNumber(const QString &text);

    TWorkStatus(TCommDataM &commData, const QString &rootPath);
    ~TWorkStatus();
    TWorkStatus(const TWorkStatus &) = delete;
    TWorkStatus &operator=(const TWorkStatus &) = delete;

    void ReadReg();
    void WriteReg();
    void ReadIni();
    void WriteINi();
    void IniConvert();
    void ResetVeltoSetInfo();

    bool GetTokuInfo(const QString &sID, const QString &sPW);
    bool isLogin();
    bool ORVOLoginCheck(const QString &title = {});
    bool VeltoTouroku();
    bool GetVeltoTouroku(const QString &sCust_CD);
    bool isOnline();

    quint16 REG_SysVer();
    quint16 REG_ExeVer();

    // Windows that show the session (the main window's member button and line state) follow it:
    // an observer is called whenever the login or the membership was written anew.
    int AddStateObserver(std::function<void()> observer);
    void RemoveStateObserver(int id);
    // True once a login was accepted by the maker's server in this session.
    bool ServerAnswered() const { return m_serverAnswered; }

    // The server connection (not owned) and the login window (not owned). A connection that is
    // opened again after being lost is logged in again with the session's login before use.
    void SetSqlSession(SqlSession *session);
    SqlSession *Sql() const { return m_sql; }
    void SetLoginWindow(LoginWindow *window) { m_loginWindow = window; }

    QString RootPath() const { return FRootPath; }
    TVeltoInstType VeltoInstType() const { return FVeltoInstType; }
    QString MyMessage() const { return FMyMessage; }
    bool isAdmin() const { return FisAdmin; }
    // What the server says of the session's login now: '1' from velto_is_admin() (false without a
    // login or a connection). isAdmin follows the answer.
    bool ServerAdmin();
    // True when `word` is the password of the session's login and that login is an administrator's;
    // checked without touching the session's login at the server.
    bool CheckAdminWord(const QString &word);
    // After a check-only login was accepted: a session without a login at the server takes that
    // login there (so the window that asked finds the customer's rows); a session logged in keeps
    // its own. Nothing is stored.
    void AdoptCheckedLogin(const QString &id, const QString &password);
    bool AutoLogin() const { return FAutoLogin; }
    void SetAutoLogin(bool on) { FAutoLogin = on; }
    QString ANS_Q12() const { return FANS_Q12; }
    void SetANS_Q12(const QString &v) { FANS_Q12 = v; }
    QString InstallPath() const { return m_installPath; }
    QString SysVerText() const { return FREG_SysVer; }
    QString ExeVerText() const { return FREG_ExeVer; }
    int DriveType() const { return FDriveType; }
    // The browser a window registered for shared use (not owned).
    QObject *WebBrowser() const { return FWebBrowser; }
    void SetWebBrowser(QObject *browser) { FWebBrowser = browser; }

    TVeltowIni VeltowIni;
    TNowUserInfo NowUserInfo;
    TVeltoSetInfo VeltoSetInfo;

private:
    void ReadLogin(QSettings &key, bool fromMachine);
    void StorePassword();
    void ShowError(const QString &text) const;
    // Logs a connection that was opened again in with the session's login, when it had one.
    void LoginAgain();

    TCommDataM &m_comm;
    QString FREG_SysVer;
    QString FREG_ExeVer;
    QString FRootPath;
    TVeltoInstType FVeltoInstType = tError;
    bool FAutoLogin = false;
    QString FMyMessage;
    int FDriveType = 0;
    QObject *FWebBrowser = nullptr;
    QString FTitle;
    QString FANS_Q12;
    bool FisAdmin = false;
    QString m_installPath;
    SqlSession *m_sql = nullptr;
    // The login the server accepted on the connection (cleared when a login fails), given again
    // when a lost connection is opened anew.
    bool m_serverLogin = false;
    QString m_boundLogin;
    QString m_boundPassword;
    std::shared_ptr<TWorkStatus *> m_self = std::make_shared<TWorkStatus *>(this);
    LoginWindow *m_loginWindow = nullptr;
    std::map<int, std::function<void()>> m_observers;
    int m_nextObserver = 0;
    bool m_serverAnswered = false;
};

} // namespace Velto
