/*
 * Holds the process's session state and keeps it in step with the registry, the INI file, the
 * secret store and the server. The constructor runs a fixed order: defaults, INI conversion,
 * registry, INI, then the drive kind; the destructor writes the registry and the INI back. Logins
 * go through assy_auth on the SqlSession. A successful one records the bound id and password, so
 * the reconnect handler set in SetSqlSession can log in again through LoginAgain. Each WriteReg
 * ends by calling the state observers, so GetTokuInfo and the destructor both notify them.
 */
#include "app/work_status.h"

#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/fixed_text.h"
#include "app/prompt_service.h"
#include "app/sql_session.h"
#include "app/system_proxy.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

const QString kUser = u"USER_V2"_s;
const QString kSetInfo = u"VeltoSetInfo"_s;
// Used both as the default company text and as the key name under which VeltoSetInfo stores the
// company.
const QString kCompanyKey = u"株式会社Holven"_s;

QString keyText(QSettings &key, const QString &name)
{
    return key.value(name).toString();
}

// "ORVO" without a person ID falls back to an EC member; empty or unknown text means a first
// login.
TMemberType memberTypeOf(const QString &text, const QString &tantouId)
{
    if (text == u"EC"_s)
        return tECUser;
    if (text == u"ORVO"_s)
        return tantouId.isEmpty() ? tECUser : tORVOUser;
    if (text == u"NOTONLINE"_s)
        return tNotOnLine;
    if (text == u"NOHAVE"_s)
        return tNohaveID;
    return tFirstLogin;
}

// tNohaveID and tFirstLogin are both written as "NOHAVE", so a stored first-login state reads back
// as tNohaveID.
QString memberTypeText(TMemberType type)
{
    switch (type) {
    case tECUser:
        return u"EC"_s;
    case tORVOUser:
        return u"ORVO"_s;
    case tNotOnLine:
        return u"NOTONLINE"_s;
    case tNohaveID:
    case tFirstLogin:
        break;
    }
    return u"NOHAVE"_s;
}

// Opens one address; true when the server answered at all (any HTTP status).
bool probe(QNetworkAccessManager &nam, const QString &address)
{
    QNetworkRequest request{QUrl(address)};
    request.setHeader(QNetworkRequest::UserAgentHeader, u"VELTOW"_s);
    // The 15 s transfer timeout bounds the wait. A timeout or DNS failure leaves no status code,
    // while any HTTP status, even 404, counts as an answer.
    request.setTransferTimeout(15000);
    QNetworkReply *reply = nam.head(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit finished again, so waiting on the loop would
    // never end. User input is kept out while the loop runs.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    reply->deleteLater();
    return answered;
}

} // namespace

TWorkStatus::LoginWindow::~LoginWindow() = default;

// Each CP932 byte is XORed with EncodeValue and kept as one QChar in 0..255; 'A' (0x41) becomes
// U+001B.
QString TWorkStatus::Encode(const QString &Str)
{
    QString out;
    for (const char b : Cp932::encode(Str))
        out += QChar(char16_t(static_cast<unsigned char>(b) ^ EncodeValue));
    return out;
}

QString TWorkStatus::Decode(const QString &Str)
{
    QByteArray bytes;
    // Every character must fit in a byte. The bytes are XORed back and then decoded as CP932.
    for (const QChar c : Str) {
        if (c.unicode() > 0xFF)
            return Encode(Str); // not made by Encode: fall back to the symmetric form
        bytes.append(char(c.unicode() ^ EncodeValue));
    }
    return Cp932::decode(bytes);
}

quint16 TWorkStatus::VersionNumber(const QString &text)
{
    // "12.345" becomes "12345", which is 12345. "70.000" becomes "70000", which is above 0xFFFF
    // and so gives 0.
    QString digits = text;
    digits.remove(u'.');
    if (digits.size() == 3)
        digits += u'0';
    bool ok = false;
    const uint v = digits.toUInt(&ok, 10);
    return ok && v <= 0xFFFF ? quint16(v) : 0;
}

int TWorkStatus::DriveTypeOf(const QString &folder)
{
    static const QStringList remote = {u"nfs"_s,   u"nfs4"_s,  u"cifs"_s,       u"smb3"_s,
                                       u"smbfs"_s, u"sshfs"_s, u"fuse.sshfs"_s, u"9p"_s,
                                       u"afs"_s,   u"ncpfs"_s, u"davfs"_s,      u"fuse.davfs"_s};
    static const QStringList optical = {u"iso9660"_s, u"udf"_s};
    static const QStringList ram = {u"tmpfs"_s, u"ramfs"_s};
    const QStorageInfo storage(folder);
    // A missing folder or a mount that is not ready counts as kind 1.
    if (!QFileInfo::exists(folder) || !storage.isValid() || !storage.isReady())
        return 1;
    // File system names are checked in order: remote, optical, then RAM. Anything else is told
    // apart by the block device.
    const QString fs = QString::fromLatin1(storage.fileSystemType());
    if (remote.contains(fs))
        return 4;
    if (optical.contains(fs))
        return 5;
    if (ram.contains(fs))
        return 6;
    // A block device's "removable" flag (USB sticks, card readers).
    QString dev = QString::fromLatin1(storage.device()).section(u'/', -1);
    // A device name with no sysfs entry is chopped down to empty and ends as fixed (3).
    while (!dev.isEmpty()) {
        QFile flag(u"/sys/class/block/"_s + dev + u"/removable"_s);
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1" ? 2 : 3;
        dev.chop(1); // a partition: try its disk (sdb1 -> sdb)
    }
    return 3;
}

// `message` must point to a string. Kinds 1 and 6, zero and negatives get the "unknown drive"
// text; numbers above 6 get a text with the number. All of these give tError.
TVeltoInstType TWorkStatus::InstTypeOf(int driveType, QString *message)
{
    switch (driveType) {
    case 2:
        *message = tr("リムーバブルドライブ起動されました");
        return tNormal;
    case 3:
        *message = tr("ハードディスクドライブ起動されました");
        return tNormal;
    case 4:
        *message = tr("ネットワークドライブ起動されました");
        return tNetUse;
    case 5:
        *message = tr("CD起動されました");
        return tCDstart;
    default:
        break;
    }
    *message = driveType > 6 ? tr("ドライブタイプ取得不可：") + QString::number(driveType)
                             : tr("未知、不定、又は存在しないドライブです");
    return tError;
}

TWorkStatus::TWorkStatus(TCommDataM &commData, const QString &rootPath)
    : m_comm(commData), FRootPath(rootPath)
{
    // The defaults must be set before ReadIni overwrites them. The conversion runs and reloads the
    // INI before either settings store is read.
    ResetVeltoSetInfo();
    IniConvert();
    ReadReg();
    ReadIni();
    FDriveType = DriveTypeOf(FRootPath);
    FVeltoInstType = InstTypeOf(FDriveType, &FMyMessage);
    // Default answer sent as ANS_Q12 by VeltoTouroku.
    FANS_Q12 = u"1"_s;
}

TWorkStatus::~TWorkStatus()
{
    // WriteReg also calls the state observers, so they run during destruction.
    WriteReg();
    WriteINi();
}

void TWorkStatus::ShowError(const QString &text) const
{
    PromptService::instance().messageBox(nullptr, cmtError, u"Velto"_s, text, unsigned(MsgButton::Ok),
                                         MsgButton::Ok);
}

void TWorkStatus::ResetVeltoSetInfo()
{
    VeltoSetInfo = TVeltoSetInfo{};
    VeltoSetInfo.Company = kCompanyKey;
    // Resetting also turns the data module's version check and online check back on.
    m_comm.isVerCheck = true;
    m_comm.OnlineCheck = true;
}

void TWorkStatus::IniConvert()
{
    IniFile &ini = m_comm.IniCtrl;
    ini.load();
    // A non-empty USER_V2/UPDATE entry means the conversion already ran.
    if (!ini.readString(kUser, u"UPDATE"_s).isEmpty())
        return;
#ifdef Q_OS_WIN
    const QString program = m_comm.ExePath + u"/VeltoConvData.exe"_s;
#else
    const QString program = m_comm.ExePath + u"/VeltoConvData"_s;
#endif
    QProcess process;
    process.start(program, {u"/cnv"_s});
    // The converter gets 10 s to start and 10 s to finish. A timeout or a crash counts as failure;
    // the process is killed and the earlier INI contents stay loaded.
    const bool done = process.waitForStarted(10000) && process.waitForFinished(10000);
    if (!done || process.exitStatus() != QProcess::NormalExit) {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(1000);
        }
        ShowError(tr("INIファイル更新失敗"));
        return;
    }
    // Reloaded so the converted contents replace what was read before.
    ini.load();
}

void TWorkStatus::ReadLogin(QSettings &key, bool fromMachine)
{
    TNowUserInfo &u = NowUserInfo;
    u.LOGINID = keyText(key, u"LoginID"_s);
    // A password scrambled into the registry by an older version moves to the secret store.
    const QString legacy = keyText(key, u"LoginPW"_s);
    // A password from the machine key is moved to the secret store, but the machine key itself is
    // left as it is.
    if (!legacy.isEmpty()) {
        u.PW = Decode(legacy);
        StorePassword();
        if (!fromMachine)
            key.remove(u"LoginPW"_s);
    } else if (fromMachine) {
        // Machine data carries no password of its own, so the takeover leaves the password empty.
        u.PW.clear();
    } else {
        u.PW = m_comm.Secrets().read(SecretStore::loginPasswordKey()).value_or(QString());
    }
    u.TANTOUID = keyText(key, u"ORVOID"_s);
    // A person ID holding '@' is dropped, together with the customer code.
    if (u.TANTOUID.contains(u'@')) {
        u.TANTOUID.clear();
        setFixedText(u.UserInfo.TokuCD, {});
    }
    u.MC = keyText(key, u"MC"_s);
    u.MemberType = memberTypeOf(keyText(key, u"MemberType"_s), u.TANTOUID);
    u.CUST_NO = keyText(key, u"CST_NO"_s);
    u.Velto_ID = keyText(key, u"FAX_MEMBER_ID"_s);
    setFixedText(u.UserInfo.CST_CD, u.CUST_NO);
    setFixedText(u.UserInfo.LOGINID, u.LOGINID);
    setFixedText(u.UserInfo.TantouCD, u.TANTOUID);
}

void TWorkStatus::StorePassword()
{
    m_comm.StoreSecret(SecretStore::loginPasswordKey(), NowUserInfo.PW);
}

void TWorkStatus::ReadReg()
{
    auto user = TCommDataM::UserKey();
    // Only an Admin_Level of exactly "5" counts as administrator.
    FisAdmin = keyText(*user, u"Admin_Level"_s) == u"5"_s;
    FREG_SysVer = keyText(*user, u"SYS_Version"_s);
    FREG_ExeVer = keyText(*user, u"EXE_Version"_s);
    m_installPath = keyText(*user, u"InstallPath"_s);
    ReadLogin(*user, false);

    // Take the installation data over from the machine key after a (re)installation.
    auto machine = TCommDataM::MachineKey();
    const QString machineVersion = keyText(*machine, u"SYS_Version"_s);
    // Versions compare as text, character by character, so "1.6" is greater than "1.52". The
    // machine key wins when the user key lacks a version or path, or has an older version.
    if (FREG_SysVer.isEmpty() || m_installPath.isEmpty() ||
        (!machineVersion.isEmpty() && machineVersion > FREG_SysVer)) {
        FREG_SysVer = machineVersion;
        FREG_ExeVer = keyText(*machine, u"EXE_Version"_s);
        m_installPath = keyText(*machine, u"InstallPath"_s);
        // The error is shown, but the (possibly empty) values are still copied into the user key.
        if (FREG_SysVer.isEmpty() || m_installPath.isEmpty())
            ShowError(
                tr("インストール情報が見つかりませんでした。\r\n現在と違うユーザで「Velto」をインストールして"
                   "いる場合は、\r\n先にインストールしたユーザで最新に更新してください。\r\n上記以外の場合は"
                   "、インストールが不完全の可能性がありますので\r\n再インストールをお試しください。"));

        user->setValue(u"SYS_Version"_s, FREG_SysVer);
        user->setValue(u"EXE_Version"_s, FREG_ExeVer);
        user->setValue(u"InstallPath"_s, m_installPath);
        // Only non-empty machine values overwrite the user's.
        for (const QString &name : {u"CST_NO"_s, u"LoginID"_s, u"MC"_s, u"MemberType"_s, u"ORVOID"_s})
            if (!keyText(*machine, name).isEmpty())
                user->setValue(name, keyText(*machine, name));
        ReadLogin(*machine, true); // the password goes to the secret store, not the user key
    }
    // Flushed before the status check so that write errors show up in status().
    user->sync();
    if (user->status() != QSettings::NoError || machine->status() == QSettings::FormatError)
        ShowError(tr("レジストリの取得更新エラーが発生しました"));
}

void TWorkStatus::WriteReg()
{
    const TNowUserInfo &u = NowUserInfo;
    auto user = TCommDataM::UserKey();
    user->setValue(u"LoginID"_s, u.LOGINID);
    // Any scrambled password left from older data is removed; StorePassword keeps the current one
    // in the secret store.
    user->remove(u"LoginPW"_s);
    user->setValue(u"ORVOID"_s, u.TANTOUID);
    user->setValue(u"MC"_s, u.MC);
    user->setValue(u"MemberType"_s, memberTypeText(u.MemberType));
    user->setValue(u"CST_NO"_s, u.CUST_NO);
    user->sync();
    StorePassword();
    if (user->status() != QSettings::NoError)
        ShowError(tr("レジストリの取得更新エラーが発生しました"));
    // Copied: an observer may remove itself.
    const auto observers = m_observers;
    for (const auto &[id, observer] : observers)
        observer();
}

int TWorkStatus::AddStateObserver(std::function<void()> observer)
{
    // IDs start at 1, only grow and are never reused, so removing a stale ID cannot hit a newer
    // observer.
    m_observers.emplace(++m_nextObserver, std::move(observer));
    return m_nextObserver;
}

void TWorkStatus::RemoveStateObserver(int id)
{
    m_observers.erase(id);
}

void TWorkStatus::ReadIni()
{
    const IniFile &ini = m_comm.IniCtrl;
    TNowUserInfo &u = NowUserInfo;
    u.TokuNM = ini.readString(kUser, u"TokuName"_s);
    u.Koujou = ini.readString(kUser, u"Koujou"_s);
    u.BushoNM = ini.readString(kUser, u"BukaName"_s);
    u.TantouNM = ini.readString(kUser, u"TantouName"_s);
    u.Tel = ini.readString(kUser, u"TEL"_s);
    u.Fax = ini.readString(kUser, u"FAX"_s);
    u.EMail = ini.readString(kUser, u"EMail"_s);
    setFixedText(u.UserInfo.TokuCD, ini.readString(kUser, u"TOKUCD"_s));
    setFixedText(u.UserInfo.Company, u.TokuNM);
    setFixedText(u.UserInfo.Chubuka, u.BushoNM);
    setFixedText(u.UserInfo.ChuName, u.TantouNM);
    setFixedText(u.UserInfo.Tel, u.Tel);
    setFixedText(u.UserInfo.Fax, u.Fax);
    setFixedText(u.UserInfo.EMail, u.EMail);

    TVeltoSetInfo &s = VeltoSetInfo;
    // Defaults used when the INI lacks the key: 74 for RiloTanKeta, 3 for both open counts.
    s.RiloTanKeta = ini.readInteger(kSetInfo, u"RiloTanKeta"_s, 74);
    s.Company = ini.readString(kSetInfo, kCompanyKey);
    s.Kenzu = ini.readString(kSetInfo, u"Kenzu"_s);
    s.Sekkei = ini.readString(kSetInfo, u"Sekkei"_s);
    s.Seizu = ini.readString(kSetInfo, u"Seizu"_s);
    s.ZadoOpenNum = ini.readInteger(kSetInfo, u"ZadoOpenNum"_s, 3);
    s.VadiOpenNum = ini.readInteger(kSetInfo, u"VadiOpenNum"_s, 3);
}

void TWorkStatus::WriteINi()
{
    IniFile &ini = m_comm.IniCtrl;
    const TNowUserInfo &u = NowUserInfo;
    ini.writeString(kUser, u"TokuName"_s, u.TokuNM);
    ini.writeString(kUser, u"Koujou"_s, u.Koujou);
    ini.writeString(kUser, u"BukaName"_s, u.BushoNM);
    ini.writeString(kUser, u"TantouName"_s, u.TantouNM);
    ini.writeString(kUser, u"TEL"_s, u.Tel);
    ini.writeString(kUser, u"FAX"_s, u.Fax);
    ini.writeString(kUser, u"EMail"_s, u.EMail);
    ini.writeString(kUser, u"TOKUCD"_s, fixedText(u.UserInfo.TokuCD));

    const TVeltoSetInfo &s = VeltoSetInfo;
    ini.writeInteger(kSetInfo, u"RiloTanKeta"_s, s.RiloTanKeta);
    ini.writeString(kSetInfo, kCompanyKey, s.Company);
    ini.writeString(kSetInfo, u"Kenzu"_s, s.Kenzu);
    ini.writeString(kSetInfo, u"Sekkei"_s, s.Sekkei);
    ini.writeString(kSetInfo, u"Seizu"_s, s.Seizu);
    ini.writeInteger(kSetInfo, u"ZadoOpenNum"_s, s.ZadoOpenNum);
    ini.writeInteger(kSetInfo, u"VadiOpenNum"_s, s.VadiOpenNum);
    // Nothing reaches disk until this save.
    ini.save();
}

void TWorkStatus::SetSqlSession(SqlSession *session)
{
    m_sql = session;
    // A new connection starts without a server login; the bound login is kept but not used until a
    // login succeeds again.
    m_serverLogin = false;
    if (!m_sql)
        return;
    // (the handler does nothing once this session is gone or uses another connection)
    std::weak_ptr<TWorkStatus *> self = m_self;
    m_sql->SetReconnectHandler([self, session] {
        if (const auto ws = self.lock(); ws && (*ws)->m_sql == session)
            (*ws)->LoginAgain();
    });
}

void TWorkStatus::LoginAgain()
{
    if (!m_serverLogin)
        return;
    // Cleared first, so a reconnect raised during this Run returns at once instead of recursing,
    // and a failed login leaves the flag false.
    m_serverLogin = false;
    m_sql->Run(u"SELECT status FROM assy_auth(?, ?)"_s, {m_boundLogin, m_boundPassword});
    if (m_sql->GetValueAsString(u"status"_s) != u"0"_s)
        throw SqlError(
            tr("サーバーとの接続が切れたあと、ログインし直せませんでした。もう一度ログインしてください。"));
    m_serverLogin = true;
}

void TWorkStatus::AdoptCheckedLogin(const QString &id, const QString &password)
{
    // A session already logged in keeps its own login; without a connection nothing happens.
    if (!m_sql || m_serverLogin)
        return;
    try {
        m_sql->Run(u"SELECT status FROM assy_auth(?, ?)"_s, {id.trimmed(), password});
        // A rejected check is ignored silently; only a server error is shown.
        if (m_sql->GetValueAsString(u"status"_s) != u"0"_s)
            return;
        m_serverLogin = true;
        m_boundLogin = id.trimmed();
        m_boundPassword = password;
    } catch (const SqlError &e) {
        ShowError(e.message());
    }
}

bool TWorkStatus::ServerAdmin()
{
    // Without a connection or login the administrator flag is cleared, not left at its registry
    // value.
    if (!m_sql || !m_serverLogin)
        return FisAdmin = false;
    try {
        m_sql->Run(u"SELECT velto_is_admin() AS is_admin"_s);
        FisAdmin = m_sql->GetValueAsString(u"is_admin"_s) == u"1"_s;
    } catch (const SqlError &e) {
        ShowError(e.message());
        FisAdmin = false;
    }
    return FisAdmin;
}

bool TWorkStatus::CheckAdminWord(const QString &word)
{
    if (!m_sql || !m_serverLogin || word.isEmpty())
        return false;
    try {
        m_sql->Run(u"SELECT status, is_admin FROM velto_auth.check_login(?, ?)"_s, {m_boundLogin, word});
        // All three must hold: the word is accepted, the row marks an administrator, and
        // ServerAdmin confirms the session's own login, which also updates FisAdmin.
        return m_sql->GetValueAsString(u"status"_s) == u"0"_s &&
               m_sql->GetValueAsString(u"is_admin"_s) == u"1"_s && ServerAdmin();
    } catch (const SqlError &e) {
        ShowError(e.message());
        return false;
    }
}

bool TWorkStatus::GetTokuInfo(const QString &sID, const QString &sPW)
{
    // Blank input returns early and leaves the current server login untouched.
    if (sID.trimmed().isEmpty() || sPW.trimmed().isEmpty())
        return false;
    if (!m_sql) {
        ShowError(tr("サーバーに接続されていません"));
        return false;
    }
    TNowUserInfo &u = NowUserInfo;
    // (a lost connection opened again by this login needs no login of its own before it)
    m_serverLogin = false;
    try {
        SqlSession &sql = *m_sql;
        sql.Run(u"SELECT * FROM assy_auth(?, ?)"_s, {sID, sPW});
        // Exactly one row with status "0" is required; anything else is a failed login, and
        // m_serverLogin stays false.
        if (sql.GetRecordCount() != 1 || sql.GetValueAsString(u"status"_s) != u"0"_s)
            return false;
        m_serverLogin = true;
        m_boundLogin = sID;
        m_boundPassword = sPW;
        u.TANTOUID = sql.GetValueAsString(u"userCode"_s);
        u.LOGINID = sID;
        u.PW = sPW;
        u.TantouNM = sql.GetValueAsString(u"ntvUserName"_s);
        u.BushoNM = sql.GetValueAsString(u"ntvDeptName"_s);
        u.Tel = sql.GetValueAsString(u"TEL"_s);
        u.Fax = sql.GetValueAsString(u"FAX"_s);
        u.CUST_NO = sql.GetValueAsString(u"usercode"_s);
        u.EMail = sql.GetValueAsString(u"EMAIL"_s);
        u.AuthCode = sql.GetValueAsString(u"authorityCodes"_s);
        setFixedText(u.UserInfo.TokuCD, sql.GetValueAsString(u"customerCode"_s));

        sql.Run(u"SELECT customer_name_native1 TOKUNAME, default_order_pic_department_native CHUBUKA, "
                u"default_order_pic_name_native CHUNAME, null NOUBUKA, null NOUNAME FROM VEZORURI.M_CUSTOMER "
                u"WHERE SUBSIDIARY_CODE = 'HJP' AND CUSTOMER_CODE = ?"_s,
                {fixedText(u.UserInfo.TokuCD)});
        TUserInfo &info = u.UserInfo;
        // A customer row makes the user an ORVO member with the company data. Without one the user
        // is an EC member and the company fields are blanked.
        if (sql.GetRecordCount() == 1) {
            u.MemberType = tORVOUser;
            u.TokuNM = sql.GetValueAsString(u"TOKUNAME"_s);
            u.MC.clear();
            setFixedText(info.CST_CD, u.CUST_NO);
            setFixedText(info.TantouCD, u.TANTOUID);
            setFixedText(info.EMail, u.EMail);
            setFixedText(info.Tel, u.Tel);
            setFixedText(info.Fax, u.Fax);
            setFixedText(info.LOGINID, sID);
            setFixedText(info.Company, u.TokuNM);
            setFixedText(info.Chubuka, sql.GetValueAsString(u"CHUBUKA"_s));
            setFixedText(info.ChuName, sql.GetValueAsString(u"CHUNAME"_s));
            setFixedText(info.Noubuka, sql.GetValueAsString(u"NOUBUKA"_s));
            setFixedText(info.NouName, sql.GetValueAsString(u"NOUNAME"_s));
        } else {
            u.MemberType = tECUser;
            u.TokuNM.clear();
            u.MC.clear();
            for (auto *field : {&info.Company, &info.Chubuka, &info.ChuName, &info.Noubuka, &info.NouName})
                setFixedText(*field, {});
        }
        // The administrator mode follows the authenticated login, not the registry switch.
        sql.Run(u"SELECT velto_is_admin() AS is_admin"_s);
        FisAdmin = sql.GetValueAsString(u"is_admin"_s) == u"1"_s;
        // Set only after every query succeeded.
        m_serverAnswered = true;
    } catch (const SqlError &e) {
        ShowError(e.message());
        return false;
    }
    // Reached only on success, so observers hear about new logins only.
    WriteReg();
    WriteINi();
    return true;
}

bool TWorkStatus::isLogin()
{
    TNowUserInfo &u = NowUserInfo;
    // If either the ID or the password is missing in memory, both are reloaded: the password from
    // the registry's scrambled value if present, otherwise from the secret store.
    if (u.LOGINID.isEmpty() || u.PW.isEmpty()) {
        auto user = TCommDataM::UserKey();
        u.LOGINID = keyText(*user, u"LoginID"_s);
        const QString legacy = keyText(*user, u"LoginPW"_s);
        u.PW = legacy.isEmpty() ? m_comm.Secrets().read(SecretStore::loginPasswordKey()).value_or(QString())
                                : Decode(legacy);
    }
    // Every call asks the server again; nothing is cached.
    return GetTokuInfo(u.LOGINID.trimmed(), u.PW);
}

bool TWorkStatus::ORVOLoginCheck(const QString &title)
{
    if (isLogin())
        return true;
    // Without a login window the result is -1, so no error is shown.
    const int result = m_loginWindow ? m_loginWindow->ShowSessionLogin(title) : -1;
    if (result == 1)
        return true;
    if (result != -1)
        ShowError(tr("ログインに失敗しました"));
    return false;
}

bool TWorkStatus::VeltoTouroku()
{
    const TNowUserInfo &u = NowUserInfo;
    if (!m_sql) {
        ShowError(tr("サーバーに接続されていません"));
        return false;
    }
    // REG_SysVer 1520 gives "1.520", and one trailing zero goes: "1.52". 1500 gives "1.50".
    QString regver = QString::number(REG_SysVer() / 1000.0, 'f', 3);
    if (regver.endsWith(u'0'))
        regver.chop(1); // "0.00#"
    // A blank customer number is sent as NULL; the person ID is cut to 6 characters.
    QVariantList values{u.CUST_NO.trimmed().isEmpty() ? QVariant() : QVariant(u.CUST_NO.trimmed()),
                        QString::number(int(u.MemberType)),
                        u.MC,
                        u.TANTOUID.left(6),
                        u.TokuNM,
                        u.BushoNM,
                        u.TantouNM,
                        u.Tel,
                        u.Fax,
                        u.EMail};
    for (int i = 0; i < 12; ++i) // ANS_KENGEN, ANS_Q1 .. ANS_Q11
        values.append(u"0"_s);
    // 10 user values, 12 zeros and these 5 make the 27 values for the 27 columns.
    values << FANS_Q12 << u"000000"_s << QDate::currentDate().toString(u"yyyyMMdd"_s) << u.Velto_ID << regver;
    QString marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks += i == 0 ? u"CAST(? AS bigint)"_s : u", ?"_s;
    try {
        m_sql->Run(
            u"INSERT INTO VELTO_USERREG_TBL (CST_CD, MEMBER_TYPE, MC, TOKUCD, TOKUNAME, BUSHONAME, "
            u"USERNAME, TEL, FAX, EMAIL, ANS_KENGEN, ANS_Q1, ANS_Q2, ANS_Q3, ANS_Q4, ANS_Q5, ANS_Q6, "
            u"ANS_Q7, ANS_Q8, ANS_Q9, ANS_Q10, ANS_Q11, ANS_Q12, ANS_TOKUCD, TOUROKUDAY, VELTO_ID, REGVER) "
            u"VALUES ("_s +
                marks + u')',
            values);
    } catch (const SqlError &e) {
        ShowError(e.message());
        return false;
    }
    return true;
}

bool TWorkStatus::GetVeltoTouroku(const QString &sCust_CD)
{
    if (sCust_CD.isEmpty())
        return false;
    try {
        // A missing connection goes through the same catch, so it shows the same registration
        // error.
        if (!m_sql)
            throw SqlError(tr("サーバーに接続されていません"));
        m_sql->Run(u"SELECT Count(*) Cnt FROM VELTO_USERREG_TBL WHERE CST_CD = CAST(? AS bigint)"_s,
                   {sCust_CD});
        return m_sql->GetValueAsString(u"Cnt"_s) != u"0"_s;
    } catch (const SqlError &) {
        ShowError(tr("Veltoクラブ会員登録エラー"));
        return false;
    }
}

bool TWorkStatus::isOnline()
{
    // Offline mode wins over everything; with the online check off, the machine is taken as online
    // without probing.
    if (m_comm.OFFLine)
        return false;
    if (!m_comm.OnlineCheck)
        return true;
    QNetworkAccessManager nam;
    QString systemHost;
    int systemPort = 0;
    // Proxy choice runs in order: the configured proxy, then a detected system proxy, then Qt's
    // system configuration.
    if (m_comm.UseProxy) {
        nam.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, m_comm.ProxyAddress, quint16(m_comm.ProxyPort),
                                   m_comm.ProxyUsername, m_comm.ProxyPassword));
    } else if (DetectSystemProxy(systemHost, systemPort)) {
        nam.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, systemHost, quint16(systemPort)));
    } else {
        // This setting is global to the process and affects every network manager that has no
        // proxy of its own.
        QNetworkProxyFactory::setUseSystemConfiguration(true); // the system's own setting
    }
    if (probe(nam, m_comm.OnlineProbe1))
        return true;
    QNetworkAccessManager second;
    // The second probe uses a fresh manager with the same proxy.
    second.setProxy(nam.proxy());
    return probe(second, m_comm.OnlineProbe2);
}

// The versions are read again at every use; only the version values are re-read, so that the
// user's login held in memory is left as it is.
quint16 TWorkStatus::REG_SysVer()
{
    auto user = TCommDataM::UserKey();
    // Without the key, the last value held in memory stays.
    if (user->contains(u"SYS_Version"_s))
        FREG_SysVer = keyText(*user, u"SYS_Version"_s);
    return VersionNumber(FREG_SysVer);
}

quint16 TWorkStatus::REG_ExeVer()
{
    auto user = TCommDataM::UserKey();
    if (user->contains(u"EXE_Version"_s))
        FREG_ExeVer = keyText(*user, u"EXE_Version"_s);
    return VersionNumber(FREG_ExeVer);
}

} // namespace Velto
