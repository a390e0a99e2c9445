#pragma once

#include "app/ini_file.h"
#include "app/secret_store.h"

#include <QSettings>
#include <QString>

#include <functional>
#include <memory>

namespace Velto {

class TWorkStatus;

// What a data module is made with (tests point it at temporary folders).
struct TCommDataMOptions
{
    QString rootPath;        // installation folder; default Velto::rootPath()
    QString settingsFolder;  // default DefaultSettingsFolder()
    QString documentsFolder; // default the user's documents folder
    // Whether the system has a proxy configured; default asks the system.
    std::function<bool()> systemProxy;
    // The secret store (not owned); default a keyring store owned by the module.
    SecretStore *secrets = nullptr;
};

// The data module: one per process. It owns the settings files held in memory, the typed
// settings the rest of the program reads, the registry keys and the session object.
class TCommDataM
{
public:
    // The maker's hosts (configuration of this build; "Control.ini" [SETTING] "IP" overrides the
    // production database host).
    static const QString ProductionDbHost;
    static const QString TestDbHost;
    static const QString ProductionWebHost;
    static const QString TestWebHost;
    static const QString TestShopHost;

    using Options = TCommDataMOptions;

    // Local application data + "HOLVEN CORP/VeltoW/". Raises AppError when the system has no
    // such folder (as does the creation for the documents folder).
    static QString DefaultSettingsFolder();
    // The per-user and the machine product key; the machine key is only read.
    static std::unique_ptr<QSettings> UserKey();
    static std::unique_ptr<QSettings> MachineKey();
    // The per-user key opened at its "MRUList" group (recent-file lists of the windows).
    static std::unique_ptr<QSettings> MRUListKey();

    // Creates the settings folders, loads the settings files, creates the session object and
    // applies the loading order.
    explicit TCommDataM(Options options = {});
    // Saves the settings (unless isCDStart) and frees the session, which writes the registry.
    ~TCommDataM();
    TCommDataM(const TCommDataM &) = delete;
    TCommDataM &operator=(const TCommDataM &) = delete;

    // The loading order of the typed settings and the configuration record.
    void LoadSettings();
    // Writes the typed settings to "VeltoW.ini" and saves it.
    void SaveSettings();
    // Stores a new proxy password (keyring; for this session only when there is none).
    void SetProxyPassword(const QString &password);
    // Stores a secret; when it can be kept for this session only, the user is told once (at once,
    // or when the last NoticeHold goes).
    void StoreSecret(const QString &key, const QString &secret);

    // Holds back the data module's notices while an operation that keeps a clock runs (a
    // login): a box the user leaves open must not use up its time. Shown when the last hold goes.
    class NoticeHold
    {
    public:
        explicit NoticeHold(TCommDataM &comm) : m_comm(comm) { ++m_comm.m_noticeHolds; }
        ~NoticeHold()
        {
            if (--m_comm.m_noticeHolds == 0)
                m_comm.ShowDueNotices();
        }
        NoticeHold(const NoticeHold &) = delete;
        NoticeHold &operator=(const NoticeHold &) = delete;

    private:
        TCommDataM &m_comm;
    };
    // Asks which viewer shows PDF drawings (Yes = the system's PDF viewer, No = the built-in
    // one) and keeps the answer in "VeltoW.ini".
    void ChechPDFDispChenge();

    TWorkStatus &WorkStatus() { return *m_workStatus; }
    SecretStore &Secrets() { return *m_secrets; }

    IniFile IniCtrl;        // "VeltoW.ini"
    IniFile Ctrliniini;     // "Control.ini"
    IniFile RiloTanIniCtrl; // "RiloTan_Data.ini"
    IniFile EdgeV1IniCtrl;  // "EdgeV1.ini"
    IniFile BrowserIniCtrl; // "Browser.ini" in the installation folder, only read

    bool isVerCheck = true;
    bool OnlineCheck = true;
    bool OFFLine = false;
    bool UseProxy = false;
    QString ProxyAddress;
    int ProxyPort = 0;
    QString ProxyUsername;
    QString ProxyPassword;
    bool OpenPDFViewer = false;
    bool OnProxy = false;
    bool DebugMode = false;
    bool UseSSL = true;
    bool NotDelete = false;
    bool isCDStart = false;
    quint16 NEW_SysVer = 0;
    quint16 NEW_ExeVer = 0;
    QString EdgeUserDataFolder;
    QString ExePath;         // installation folder without trailing '/'
    QString IniFolder;       // settings folder with trailing '/'
    QString DocumentsFolder; // the user's documents folder without trailing '/'
    bool Work_TopGamen = true;
    bool Zado_Settei = true;
    bool Main_Design = true;
    QString FullVersionCommand; // "Browser.ini" [UPDATE] "FULLVERSION"
    // The two addresses the online check probes ("Control.ini" [SETTING]).
    QString OnlineProbe1;
    QString OnlineProbe2;
    // Secrets could be kept for this session only (no keyring); the windows say so.
    bool SecretsSessionOnly = false;

private:
    void ApplyBrowserIni();
    void ShowDueNotices();

    int m_noticeHolds = 0;
    bool m_secretNoticeDue = false;

    Options m_options;
    std::unique_ptr<SecretStore> m_ownedSecrets;
    SecretStore *m_secrets = nullptr;
    std::unique_ptr<TWorkStatus> m_workStatus;
};

// A path read from a settings file, with Windows separators turned into '/'.
QString settingsPath(const QString &value);

} // namespace Velto
