/*
 * Turns the settings of the data module and the session into editable value structs, and writes
 * edited values back one group at a time. Load and Profile read the values. Apply and ApplyProfile
 * check a group and either return a refusal message or store it; the work-status groups are then
 * written with WriteINi, and the behaviour and proxy groups through saveTypedSettings. MemberView,
 * LoginMessage and SaveQuestion only map an enum to texts and flags. CheckLogin runs the server
 * check and the re-registration through the work status.
 */
#include "windows/setting_editor.h"

#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/system_proxy.h"
#include "app/work_status.h"
#include "windows/start_up.h"

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// The maker's own company: the title block's default, shown as an empty company edit.
const QString kMakerCompany = u"株式会社Holven"_s;

// Only ASCII digits pass, so full-width digits and signs are refused; an empty text passes.
bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

TSettingEditor::TSettingEditor(TCommDataM &comm, ProxyDetector systemProxy)
    : m_comm(comm), m_systemProxy(std::move(systemProxy))
{
    // When no detector is given, DetectSystemProxy is used.
    if (!m_systemProxy)
        m_systemProxy = [](QString &host, int &port) { return DetectSystemProxy(host, port); };
}

TSettingValues TSettingEditor::Load() const
{
    const TVeltoSetInfo &s = m_comm.WorkStatus().VeltoSetInfo;
    TSettingValues v;
    v.RiloTanKeta = s.RiloTanKeta;
    v.Company = s.Company == kMakerCompany ? QString() : s.Company;
    v.Kenzu = s.Kenzu;
    v.Sekkei = s.Sekkei;
    v.Seizu = s.Seizu;
    v.ZadoOpenNum = s.ZadoOpenNum;
    v.VadiOpenNum = s.VadiOpenNum;
    v.isVerCheck = m_comm.isVerCheck;
    v.OnlineCheck = m_comm.OnlineCheck;
    v.OFFLine = m_comm.OFFLine;
    v.OpenPDFViewer = m_comm.OpenPDFViewer;
    v.UseProxy = m_comm.UseProxy;
    if (m_comm.UseProxy) {
        v.ProxyAddress = m_comm.ProxyAddress;
        v.ProxyPort = QString::number(m_comm.ProxyPort);
        // Shown (the password masked) so that applying the group again keeps them.
        v.ProxyUsername = m_comm.ProxyUsername;
        v.ProxyPassword = m_comm.ProxyPassword;
    } else {
        // With no manual proxy, the edits show the system proxy's address and port when the
        // detector finds one. The user name and password stay empty.
        QString host;
        int port = 0;
        if (m_systemProxy(host, port)) {
            v.ProxyAddress = host;
            v.ProxyPort = QString::number(port);
        }
    }
    return v;
}

TProfileValues TSettingEditor::Profile() const
{
    const TNowUserInfo &u = m_comm.WorkStatus().NowUserInfo;
    return {fixedText(u.UserInfo.TokuCD), u.TokuNM, u.Tel, u.Fax, u.Koujou, u.BushoNM, u.TantouNM, u.EMail};
}

TMemberView TSettingEditor::MemberView(TMemberType type)
{
    TMemberView view;
    switch (type) {
    case tORVOUser:
    case tECUser:
        // Both online member kinds hide registration and show the login panel, but only the EC
        // member's customer code can be typed in.
        view.codeEditable = type == tECUser;
        view.status = type == tORVOUser ? tr("ORVO会員で登録済みです。") : tr("ECサービスメンバーで登録済みです。");
        view.explanation = tr("他の認証IDに変更する場合、ﾛｸﾞｲﾝID,ﾊﾟｽﾜｰﾄﾞを入力して[認証ﾁｪｯｸ]してください");
        view.registrationVisible = false;
        view.loginAtLeft = true;
        view.focusLogin = true;
        break;
    case tNotOnLine:
        // Here every profile edit is editable, and the registration button is shown but disabled.
        view.profileEditable = view.codeEditable = true;
        view.status = tr("ネット非接続のVeltoクラブ会員で登録済みです。");
        view.explanation = tr("ネット接続が出来るようになると下のボタンから登録できます");
        view.registrationEnabled = false;
        view.loginVisible = false;
        break;
    case tNohaveID:
    case tFirstLogin:
        // For a member who is not yet registered or is logging in for the first time, the profile
        // is editable, the status is red, the login panel is hidden and focus goes to the
        // registration button.
        view.profileEditable = view.codeEditable = true;
        view.status = tr("Veltoクラブ会員　未登録です。");
        view.statusRed = true;
        view.explanation = tr("下のボタンをクリックして「Veltoクラブ会員登録」をお願いします");
        view.loginVisible = false;
        view.focusRegistration = true;
        break;
    }
    return view;
}

QString TSettingEditor::Apply(Group group, const TSettingValues &v)
{
    TVeltoSetInfo &s = m_comm.WorkStatus().VeltoSetInfo;
    switch (group) {
    case grpProfile:
        // The profile has its own values and is applied by ApplyProfile; here nothing is stored.
        return {}; // see ApplyProfile
    case grpRiloTan:
        // Values up to 16 are refused with a message; 17 and above are stored.
        if (v.RiloTanKeta <= 16)
            return tr("設定できる桁数は17以上です");
        s.RiloTanKeta = v.RiloTanKeta;
        break;
    case grpDrawing:
        s.Company = v.Company;
        s.Kenzu = v.Kenzu;
        s.Sekkei = v.Sekkei;
        s.Seizu = v.Seizu;
        break;
    case grpOpenLimit:
        s.ZadoOpenNum = v.ZadoOpenNum;
        s.VadiOpenNum = v.VadiOpenNum;
        break;
    case grpBehaviour:
        m_comm.isVerCheck = v.isVerCheck;
        m_comm.OnlineCheck = v.OnlineCheck;
        m_comm.OFFLine = v.OFFLine;
        // The behaviour and proxy groups live in the data module, so they return after saving its
        // settings and skip WriteINi.
        saveTypedSettings();
        return {};
    case grpProxy: {
        if (v.UseProxy) {
            const QString address = v.ProxyAddress.trimmed();
            if (address.isEmpty())
                return tr("アドレスが不正です");
            // A port the next start would not use (not a number, 0, too large) is refused.
            bool ok = false;
            const int port = v.ProxyPort.trimmed().toInt(&ok);
            // toInt alone would accept a sign, so allDigits also runs on the trimmed text. " 8080
            // " gives 8080, while "+80", "0" and "70000" are refused.
            if (!ok || !allDigits(v.ProxyPort.trimmed()) || port <= 0 || port > 65535)
                return tr("ポート値が不正です");
            m_comm.UseProxy = true;
            m_comm.ProxyAddress = address;
            m_comm.ProxyPort = port;
            m_comm.ProxyUsername = v.ProxyUsername;
            m_comm.ProxyPassword = v.ProxyPassword;
        } else {
            // Switching the manual proxy off clears every stored proxy value, the credentials
            // included.
            m_comm.UseProxy = false;
            m_comm.ProxyAddress.clear();
            m_comm.ProxyPort = 0;
            m_comm.ProxyUsername.clear();
            m_comm.ProxyPassword.clear();
        }
        saveTypedSettings();
        return {};
    }
    case GroupCount:
        return {};
    }
    // Only the save-length, drawing and open-limit groups reach this point, and they are written
    // to the file at once.
    m_comm.WorkStatus().WriteINi();
    return {};
}

QString TSettingEditor::ApplyProfile(const TProfileValues &v)
{
    // The code must be exactly six ASCII digits: "012345" passes, while "12345" and "12345a" are
    // refused and nothing is stored.
    if (v.TokuCD.size() != 6 || !allDigits(v.TokuCD))
        return tr("お客様コードは数字6桁です");
    TNowUserInfo &u = m_comm.WorkStatus().NowUserInfo;
    // The code goes into its fixed-width record field through setFixedText.
    setFixedText(u.UserInfo.TokuCD, v.TokuCD);
    u.TokuNM = v.TokuNM;
    u.Koujou = v.Koujou;
    u.TantouNM = v.TantouNM;
    u.BushoNM = v.BushoNM;
    u.Tel = v.Tel;
    u.Fax = v.Fax;
    u.EMail = v.EMail;
    m_comm.WorkStatus().WriteINi();
    // Read back, so that the record's fixed-width copies are what the next start reads.
    m_comm.WorkStatus().ReadIni();
    return {};
}

void TSettingEditor::SetOpenPDFViewer(bool on)
{
    m_comm.OpenPDFViewer = on;
    saveTypedSettings();
}

void TSettingEditor::Reset()
{
    m_comm.WorkStatus().ResetVeltoSetInfo();
    m_comm.WorkStatus().WriteINi();
    saveTypedSettings();
}

TSettingEditor::LoginResult TSettingEditor::CheckLogin(const QString &loginId, const QString &password,
                                                       bool mailWanted)
{
    // The checks run in this order, and each one stops before anything is sent. The ID is trimmed
    // for the server; the password is sent as typed.
    if (loginId.trimmed().isEmpty())
        return lcEmptyId;
    if (password.trimmed().isEmpty())
        return lcEmptyPassword;
    TWorkStatus &ws = m_comm.WorkStatus();
    if (!ws.isOnline())
        return lcOffline;
    if (!ws.GetTokuInfo(loginId.trimmed(), password))
        return lcRefused;
    ws.SetAutoLogin(true);
    // The mail wish is stored as "1" or "0"; the result then depends on whether registration
    // succeeds.
    ws.SetANS_Q12(mailWanted ? u"1"_s : u"0"_s);
    return ws.VeltoTouroku() ? lcRegistered : lcNotRegistered;
}

QString TSettingEditor::LoginMessage(LoginResult result)
{
    switch (result) {
    case lcEmptyId:
        return tr("IDを入力してください");
    case lcEmptyPassword:
        return tr("パスワードを入力してください");
    case lcOffline:
        return tr("認証チェックで、インターネットに接続できませんでした");
    case lcRefused:
        return tr("認証に失敗しました。ＩＤ、パスワードを再度ご確認ください。");
    case lcRegistered:
        return tr("認証チェックが正常に終わりました。");
    case lcNotRegistered:
        return tr("認証チェックが正常に終わりましたが、再登録に失敗しました");
    }
    return {};
}

QString TSettingEditor::SaveQuestion(Group group)
{
    switch (group) {
    case grpProfile:
        return tr("「プロフィール設定」の更新を保存しますか？");
    case grpRiloTan:
        return tr("「部品保存時の設定」の更新を保存しますか？");
    case grpDrawing:
        return tr("「図面出力時の設定」の更新を保存しますか？");
    case grpOpenLimit:
        return tr("「部品設計、ブラケットRiloの同時オープン制限数の設定」の更新を保存しますか？");
    case grpBehaviour:
        return tr("「その他の動作設定」の設定の更新を保存しますか？");
    case grpProxy:
        return tr("「その他設定」タグの「プロキシサーバー」設定の更新を保存しますか？");
    case GroupCount:
        break;
    }
    return {};
}

QString TSettingEditor::MainCaption() const
{
    TWorkStatus &ws = m_comm.WorkStatus();
    // "アプリ版Velto V" + the version, with the off-line mark (and the debug marks of the start).
    return TVeltoStartUp::Caption(QCoreApplication::translate("TVeltoApplication", "アプリ版Velto"),
                                  ws.REG_SysVer(), m_comm.OFFLine, m_comm.DebugMode,
                                  ws.VeltowIni.IP == TCommDataM::TestDbHost);
}

QString TSettingEditor::InstalledVersion() const
{
    // Only one trailing zero is chopped from the three decimals: 1250 gives "1.25", 1200 gives
    // "1.20", and 1005 stays "1.005".
    QString version = QString::number(m_comm.WorkStatus().REG_SysVer() / 1000.0, 'f', 3);
    if (version.endsWith(u'0'))
        version.chop(1);
    return version;
}

void TSettingEditor::saveTypedSettings()
{
    // When the program runs from a CD, the typed settings are not saved and the values stay only
    // in memory.
    if (!m_comm.isCDStart)
        m_comm.SaveSettings();
}

} // namespace Velto
