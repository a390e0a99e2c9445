/*
 * Holds the program's shared settings and derives them at start. The constructor resolves the
 * install root, settings and documents folders (options may override each one), creates the
 * settings subfolders, opens the settings files, chooses a secret store and a proxy probe, and
 * creates the work status. It then calls LoadSettings, which reads Control.ini and VeltoW.ini into
 * members and into the work status's VeltowIni, and finishes with ApplyBrowserIni for the web
 * addresses. The destructor writes the user settings back unless isCDStart is set. The proxy
 * password only ever passes through the secret store.
 */
#include "app/comm_data.h"

#include "app/prompt_service.h"
#include "app/root_path.h"
#include "app/system_functions.h"
#include "app/system_proxy.h"
#include "app/web_address.h"
#include "app/work_status.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace Velto {

// In DebugMode, LoadSettings and ApplyBrowserIni build addresses from the Test hosts and ignore
// the configured ones.
const QString TCommDataM::ProductionDbHost = u"db.holven.example"_s;
const QString TCommDataM::TestDbHost = u"testdb.holven.example"_s;
const QString TCommDataM::ProductionWebHost = u"www.holven.example"_s;
const QString TCommDataM::TestWebHost = u"test.holven.example"_s;
const QString TCommDataM::TestShopHost = u"testshop.holven.example"_s;

namespace {

const QString kSetting = u"SETTING"_s;
const QString kUrls = u"URLS"_s;
const QString kControlPage = u"/VELTOW/VetloControl.htm"_s;
const QString kVerInfo = u"/VELTOW/VELTOWVerInfoV3.dat"_s;

// Appends a slash only when one is missing; an empty folder becomes "/".
QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Removes every trailing slash, for example "a//" becomes "a", but leaves a lone "/" as it is.
QString withoutSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

// Only turns backslashes into forward slashes, so Windows-style paths in the settings files work
// here.
QString settingsPath(const QString &value)
{
    QString v = value;
    v.replace(u'\\', u'/');
    return v;
}

QString TCommDataM::DefaultSettingsFolder()
{
    return QDir::fromNativeSeparators(GetSpecialFolderPath(CSIDL_LOCAL_APPDATA)) + u"/HOLVEN CORP/VeltoW/"_s;
}

std::unique_ptr<QSettings> TCommDataM::UserKey()
{
    auto key = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, u"HOLVEN CORP"_s,
                                           u"VeltoW"_s);
    key->setFallbacksEnabled(false); // the machine key is a key of its own, not a fallback
    return key;
}

std::unique_ptr<QSettings> TCommDataM::MachineKey()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope, u"HOLVEN CORP"_s,
                                       u"VeltoW"_s);
}

// The key comes back already inside the "MRUList" group, so the caller's reads and writes are
// relative to it.
std::unique_ptr<QSettings> TCommDataM::MRUListKey()
{
    auto key = UserKey();
    key->beginGroup(u"MRUList"_s);
    return key;
}

TCommDataM::TCommDataM(Options options) : m_options(std::move(options))
{
    // An empty option falls back to the default. The root keeps its trailing slash for joining
    // file names, while ExePath has it removed.
    const QString root = withSlash(m_options.rootPath.isEmpty() ? rootPath() : m_options.rootPath);
    ExePath = withoutSlash(root);
    IniFolder =
        withSlash(m_options.settingsFolder.isEmpty() ? DefaultSettingsFolder() : m_options.settingsFolder);
    // The empty entry creates IniFolder itself. Folders that already exist are left alone, and a
    // failure is not checked.
    for (const QString &sub : {u""_s, u"tmp"_s, u"Update"_s, u"pdfs"_s, u"Print_Data"_s, u"CustomCache"_s})
        QDir().mkpath(IniFolder + sub);
    EdgeUserDataFolder = IniFolder + u"CustomCache"_s;
    DocumentsFolder = withoutSlash(m_options.documentsFolder.isEmpty()
                                       ? QDir::fromNativeSeparators(GetSpecialFolderPath(CSIDL_PERSONAL))
                                       : m_options.documentsFolder);

    IniCtrl = IniFile(IniFolder + u"VeltoW.ini"_s);
    Ctrliniini = IniFile(IniFolder + u"Control.ini"_s);
    RiloTanIniCtrl = IniFile(IniFolder + u"RiloTan_Data.ini"_s);
    // A new user has no short-code request queue yet: start an empty one, so that the first
    // request can be queued off-line instead of failing on the missing counters.
    if (!QFile::exists(RiloTanIniCtrl.fileName())) {
        RiloTanIniCtrl.writeInteger(u"SETTING"_s, u"SEQ"_s, 0);
        RiloTanIniCtrl.writeInteger(u"DATA"_s, u"CNT"_s, 0);
        RiloTanIniCtrl.writeInteger(u"DATA"_s, u"MISHORI"_s, 0);
        RiloTanIniCtrl.save();
    }
    EdgeV1IniCtrl = IniFile(IniFolder + u"EdgeV1.ini"_s);
    // Browser.ini is read from the install root, not from the per-user settings folder.
    BrowserIniCtrl = IniFile(root + u"Browser.ini"_s);

    // A store passed in through the options is only borrowed; otherwise this object owns a
    // keychain store. All later secret calls go through m_secrets.
    if (m_options.secrets) {
        m_secrets = m_options.secrets;
    } else {
        m_ownedSecrets = std::make_unique<KeychainSecretStore>();
        m_secrets = m_ownedSecrets.get();
    }
    // The option lets a caller replace the system probe. In either case only whether a proxy is on
    // is kept; the detected host and port are dropped.
    if (m_options.systemProxy) {
        OnProxy = m_options.systemProxy();
    } else {
        QString host;
        int port = 0;
        OnProxy = DetectSystemProxy(host, port);
    }

    // The work status must exist before LoadSettings, which reads REG_SysVer and RootPath and
    // fills VeltowIni through it.
    m_workStatus = std::make_unique<TWorkStatus>(*this, root);
    LoadSettings();
}

TCommDataM::~TCommDataM()
{
    if (!isCDStart)
        SaveSettings();
    // The work status is released only after SaveSettings, which reads VeltowIni.doLoacalKensaku.
    m_workStatus.reset();
}

void TCommDataM::LoadSettings()
{
    TVeltowIni &vi = m_workStatus->VeltowIni;

    // 1. Server selection.
    DebugMode = Ctrliniini.readBool(kSetting, u"DEBUGMODE"_s, false);
    // SSL is on unless Control.ini turns it off.
    UseSSL = Ctrliniini.readBool(kSetting, u"UseSSL"_s, true);
    if (DebugMode) {
        vi.IP = TestDbHost;
        vi.URLVeltoControl = u"https://"_s + TestWebHost + kControlPage;
    } else {
        vi.IP = Ctrliniini.readString(kSetting, u"IP"_s, ProductionDbHost);
        // The control page of the production host; "Browser.ini" may name another (step 9).
        vi.URLVeltoControl = u"https://"_s + ProductionWebHost + kControlPage;
    }

    // 2. One-shot resets asked for by the installer.
    if (!Ctrliniini.readBool(kSetting, u"Read_ListViewColInfo"_s, true)) {
        // The installer sets this flag to false; the saved column layouts are cleared and the flag
        // is set back, so the reset happens once.
        for (const QString &key : {u"ListViewColInfo1"_s, u"ListViewColInfo2"_s, u"ListViewColInfo3"_s})
            IniCtrl.writeString(u"PartsList"_s, key, {});
        Ctrliniini.writeBool(kSetting, u"Read_ListViewColInfo"_s, true);
    }
    if (!Ctrliniini.readBool(kSetting, u"Read_ERListViewColInfo"_s, true)) {
        IniCtrl.writeString(u"KikakugaiList"_s, u"ListViewColInfo"_s, {});
        Ctrliniini.writeBool(kSetting, u"Read_ERListViewColInfo"_s, true);
    }
    // The installer's request turns local search on once; step 7 may still turn it off for this
    // run.
    if (Ctrliniini.readBool(kSetting, u"KensakuSetUp"_s, false)) {
        Ctrliniini.writeBool(kSetting, u"KensakuSetUp"_s, false);
        IniCtrl.writeBool(kSetting, u"doLoacalKensaku"_s, true);
    }

    // 3.
    vi.IniFolderPath = withoutSlash(IniFolder);
    // The reset flags written above reach the disk here. The layouts cleared in VeltoW.ini are
    // only written when that file is next saved.
    Ctrliniini.save();

    // 4. The first start behind a proxy switches the internet probe off once.
    isVerCheck = IniCtrl.readBool(kSetting, u"VerCheck"_s, true);
    UseProxy = IniCtrl.readBool(kSetting, u"UseProxy"_s, false);
    // For example, with a proxy detected and no OnlineDefaultSet, OnlineCheck becomes false and is
    // stored as false, so later starts take the else branch and read that stored false.
    if ((OnProxy || UseProxy) && !IniCtrl.readBool(kSetting, u"OnlineDefaultSet"_s, false)) {
        OnlineCheck = false;
        IniCtrl.writeBool(kSetting, u"OnlineDefaultSet"_s, true);
        IniCtrl.writeBool(kSetting, u"OnlineCheck"_s, false);
    } else {
        OnlineCheck = IniCtrl.readBool(kSetting, u"OnlineCheck"_s, true);
    }

    // 5. Proxy. A password left in the file by an older version moves to the secret store.
    OFFLine = IniCtrl.readBool(kSetting, u"OFFLine"_s, false);
    ProxyAddress = IniCtrl.readString(kSetting, u"ProxyAddress"_s);
    ProxyPort = IniCtrl.readInteger(kSetting, u"ProxyPort"_s, 0);
    ProxyUsername = IniCtrl.readString(kSetting, u"ProxyUserName"_s);
    const QString plainProxyPassword = IniCtrl.readString(kSetting, u"ProxyPassWord"_s);
    // The value is read before the key is deleted, so a password found in the file is still
    // migrated below.
    if (IniCtrl.valueExists(kSetting, u"ProxyPassWord"_s)) {
        IniCtrl.deleteKey(kSetting, u"ProxyPassWord"_s);
        IniCtrl.save();
    }
    // Without a password in the file, the stored one is used, or an empty string if the store has
    // none.
    if (!plainProxyPassword.isEmpty())
        SetProxyPassword(plainProxyPassword);
    else
        ProxyPassword = m_secrets->read(SecretStore::proxyPasswordKey()).value_or(QString());
    OpenPDFViewer = IniCtrl.readBool(kSetting, u"OpenPDFViewer"_s, false);
    // A proxy with no address or no positive port is switched off even if the file asks for it,
    // and SaveSettings then writes it back as off.
    if (ProxyAddress.isEmpty() || ProxyPort <= 0)
        UseProxy = false;

    // 6. Folders.
    const QString dataFolder = DocumentsFolder + u"/Veltoデータ/"_s;
    // The default is DocumentsFolder + "/Veltoデータ/" + sub + "/", for example ".../Veltoデータ/部品/"
    // for NvfPath.
    auto folder = [&](const QString &key, const QString &sub) {
        return settingsPath(IniCtrl.readString(kSetting, key, dataFolder + sub + u'/'));
    };
    vi.NvfPath = folder(u"NvfPath"_s, u"部品"_s);
    vi.BktPath = folder(u"BktPath"_s, u"ブラケット設計"_s);
    vi.OdrPath = folder(u"OdrPath"_s, u"見積・発注"_s);
    vi.DxfPath = folder(u"OdrPath"_s, u"DXF"_s); // no key of its own
    vi.RakPath = folder(u"RakPath"_s, u"楽々チェック"_s);
    vi.ExpPath = folder(u"ExpPath"_s, u"エクスポート"_s);
    // DocPath is relative by default and is joined to the work status's RootPath in step 7.
    vi.DocPath = settingsPath(IniCtrl.readString(kSetting, u"DocPath"_s, u"Doc/"_s));
    vi.MyDocPath = DocumentsFolder;

    // 7. Local search needs a system newer than 1.50 and the installed search pages.
    if (m_workStatus->REG_SysVer() <= 150)
        vi.doLoacalKensaku = false;
    else if (QDir(m_workStatus->RootPath() + vi.DocPath + u"holvencp/veltoset"_s).exists())
        vi.doLoacalKensaku = IniCtrl.readBool(kSetting, u"doLoacalKensaku"_s, true);
    else
        vi.doLoacalKensaku = false;

    // 8.
    Work_TopGamen = IniCtrl.readBool(kSetting, u"Work_TopGamen"_s, true);
    // These three flags default to on and are written back unchanged by SaveSettings.
    Zado_Settei = IniCtrl.readBool(kSetting, u"Zado_Settei"_s, true);
    Main_Design = IniCtrl.readBool(kSetting, u"Main_Design"_s, true);

    // 9.
    ApplyBrowserIni();
}

// In DebugMode every address is built from the test hosts. Otherwise each one comes through WebUrl
// by its key; only the control page and the version file have defaults, and the others get none.
void TCommDataM::ApplyBrowserIni()
{
    TVeltowIni &vi = m_workStatus->VeltowIni;
    const IniFile &b = BrowserIniCtrl;
    FullVersionCommand = b.readString(u"UPDATE"_s, u"FULLVERSION"_s);
    if (DebugMode) {
        const QString web = u"https://"_s + TestWebHost;
        const QString shop = u"https://"_s + TestShopHost;
        vi.URLVerInfoDat = web + kVerInfo;
        vi.URLZezWeb = web + u"/orvo/user/user_login01.jsp?OK_URL="_s + web + kControlPage;
        vi.URLOrvo = web + u"/orvo/user/user_login01.jsp?OK_URL="_s + shop + u"/orvo/user/orvologin.do"_s;
        vi.URLZezWeb_Top = web + u"/trevo/HP.htm"_s;
        vi.URLOrvo_Top = shop + u"/orvo/user/orvologin.do"_s;
        vi.URLReLogin = web + u"/orvo/user/user_login02.jsp"_s;
        vi.URLCSS_Admin = web + u"/trevo/trevo-mente/index.php"_s;
        vi.URLORVO_Admin =
            web + u"/orvokanri/kanri/holven_login01.jsp?OK_URL="_s + web + u"/Kanri/Asp/Resonate.asp"_s;
        vi.URLORVO_RELOGIN = web + u"/orvokanri/kanri/holven_login02.jsp"_s;
    } else {
        // The control page chosen in step 1 is the default, so Browser.ini can only replace it.
        vi.URLVeltoControl = WebUrl(*this, u"URL_VELTO_CONTROL"_s, vi.URLVeltoControl);
        vi.URLVerInfoDat = WebUrl(*this, u"URLVerInfoDat"_s, u"https://"_s + ProductionWebHost + kVerInfo);
        vi.URLZezWeb = WebUrl(*this, u"URLDIDOZU"_s);
        vi.URLOrvo = WebUrl(*this, u"URLORVO"_s);
        vi.URLCSS_Admin = WebUrl(*this, u"URLCSS_ADMIN"_s);
        vi.URLORVO_Admin = WebUrl(*this, u"URLORVO_ADMIN"_s);
        vi.URLReLogin = WebUrl(*this, u"URLRELOGIN"_s);
        vi.URLORVO_RELOGIN = WebUrl(*this, u"URLORVO_RELOGIN"_s);
        vi.URLZezWeb_Top = WebUrl(*this, u"URLDIDOZU_TOP"_s);
        vi.URLOrvo_Top = WebUrl(*this, u"URLORVO_TOP"_s);
    }
    // The on-line probes: "Browser.ini" first, then the older keys of "Control.ini".
    OnlineProbe1 = WebUrl(*this, u"URL_ONLINE_PROBE1"_s,
                          Ctrliniini.readString(kSetting, u"OnlineProbe1"_s, u"https://www.example.com/"_s));
    // The probes are read in both modes.
    OnlineProbe2 =
        WebUrl(*this, u"URL_ONLINE_PROBE2"_s,
               Ctrliniini.readString(kSetting, u"OnlineProbe2"_s, u"https://www.wikipedia.org/"_s));
    vi.PDFCatalogVer = b.readString(kUrls, u"PDF_CATALOG_VER"_s);
    vi.RILOHOMEPATH = u"file://"_s + ExePath + u'/' + settingsPath(b.readString(kUrls, u"RILOHOMEPATH"_s));
    // A home page that is already set is kept; only an empty one takes RILOHOMEPATH.
    if (vi.HomePagePath.isEmpty())
        vi.HomePagePath = vi.RILOHOMEPATH;
}

// The member is set even when the store refuses the password, so it still lasts for this session.
void TCommDataM::SetProxyPassword(const QString &password)
{
    ProxyPassword = password;
    StoreSecret(SecretStore::proxyPasswordKey(), password);
}

// An empty secret removes the stored one. An unchanged value is not written again. The first write
// that fails switches to SecretsSessionOnly and raises one notice, shown now unless m_noticeHolds
// defers it to a later ShowDueNotices; later failures stay silent.
void TCommDataM::StoreSecret(const QString &key, const QString &secret)
{
    if (secret.isEmpty()) {
        m_secrets->remove(key);
        return;
    }
    if (m_secrets->read(key) == secret || m_secrets->write(key, secret) || SecretsSessionOnly)
        return;
    SecretsSessionOnly = true;
    m_secretNoticeDue = true;
    if (m_noticeHolds == 0)
        ShowDueNotices();
}

// The flag is cleared before the box is shown, so each due notice appears at most once.
void TCommDataM::ShowDueNotices()
{
    if (!m_secretNoticeDue)
        return;
    m_secretNoticeDue = false;
    PromptService::instance().messageBox(
        nullptr, cmtInformation, u"Velto"_s,
        QCoreApplication::translate(
            "TCommDataM",
            "パスワードを保存できるキーリングが見つからないため、パスワードはこの起動の間だけ保持されます。"),
        unsigned(MsgButton::Ok), MsgButton::Ok);
}

void TCommDataM::ChechPDFDispChenge()
{
    const QString question = QCoreApplication::translate(
        "TCommDataM", "PDF図面表示を内蔵ビュワーと、PDFに関連付けされたビュワーで切替ることが出来ます。\r\n内"
                      "蔵ビュワーで図面が表示されない場合は、PDFに関連付けされたビュワーに切替てください\r\n"
                      "この設定は、「メンテンス＞プロフィール設定・初期設定＞その他設定」からも設定できます。"
                      "\r\n　はい＝PDFに関連付けされたビュワーに切替\r\nいいえ＝内蔵ビュワーに切替");
    const MsgButton answer = PromptService::instance().messageBox(
        nullptr, cmtInformation, captionOf(cmtInformation), question,
        unsigned(MsgButton::Yes) | unsigned(MsgButton::No), MsgButton::Yes);
    // Any answer other than Yes or No leaves the setting unchanged and unsaved.
    if (answer != MsgButton::Yes && answer != MsgButton::No)
        return;
    // Yes selects the viewer linked to PDF files, and No selects the built-in one; the choice is
    // saved at once.
    OpenPDFViewer = answer == MsgButton::Yes;
    IniCtrl.writeBool(kSetting, u"OpenPDFViewer"_s, OpenPDFViewer);
    IniCtrl.save();
}

void TCommDataM::SaveSettings()
{
    IniCtrl.writeBool(kSetting, u"VerCheck"_s, isVerCheck);
    IniCtrl.writeBool(kSetting, u"OnlineCheck"_s, OnlineCheck);
    IniCtrl.writeBool(kSetting, u"OFFLine"_s, OFFLine);
    IniCtrl.writeBool(kSetting, u"UseProxy"_s, UseProxy);
    IniCtrl.writeString(kSetting, u"ProxyAddress"_s, ProxyAddress);
    IniCtrl.writeInteger(kSetting, u"ProxyPort"_s, ProxyPort);
    IniCtrl.writeString(kSetting, u"ProxyUserName"_s, ProxyUsername);
    // The proxy password lives in the secret store, never in the file.
    StoreSecret(SecretStore::proxyPasswordKey(), ProxyPassword);
    IniCtrl.writeBool(kSetting, u"OpenPDFViewer"_s, OpenPDFViewer);
    IniCtrl.writeBool(kSetting, u"Work_TopGamen"_s, Work_TopGamen);
    IniCtrl.writeBool(kSetting, u"Zado_Settei"_s, Zado_Settei);
    IniCtrl.writeBool(kSetting, u"Main_Design"_s, Main_Design);
    // The local search flag is saved as step 7 left it, which may be off even if the user had it
    // on.
    IniCtrl.writeBool(kSetting, u"doLoacalKensaku"_s, m_workStatus->VeltowIni.doLoacalKensaku);
    IniCtrl.save();
}

} // namespace Velto
