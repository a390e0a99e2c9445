/*
 * Runs the main window's start-up on that window's own members and timers. RunShowSteps runs at
 * first show: it handles the offline question, the skip flag, the version check and the updater
 * hand-over. It then either quits through the quit timer or sets the caption and starts the
 * post-show timer. RunPostShowSteps reports an update once, reads the control row, opens a part
 * file given on the command line and deals with the member state. VerCheck stores the parsed
 * version data in the comm data and the ini, and its result in FVerCheck_Result. Errors during a
 * version-checked show set the skip flag, so the next start skips the web check.
 */
#include "windows/main_start_steps.h"

#include "app/app_error.h"
#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/sql_session.h"
#include "app/wait.h"
#include "app/web_address.h"
#include "app/work_status.h"
#include "windows/scroll_notice.h"
#include "windows/start_up.h"
#include "windows/velto_main.h"
#include "windows/velto_work.h"
#include "windows/version_check.h"
#include "windows/version_info.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// This local tr uses the TfrmVeltowMain context, so these strings translate together with the main
// window's.
QString tr(const char *text)
{
    return QCoreApplication::translate("TfrmVeltowMain", text);
}

const QString kSetting = u"SETTING"_s;
// QT_TRANSLATE_NOOP only marks the text for extraction; it is translated where it is used, through
// tr.
const char *const kNewVersionQuestion =
    QT_TRANSLATE_NOOP("TfrmVeltowMain", "「Velto」の最新バージョンがあります。\r\nインストールしますか？");

} // namespace

TMainStartSteps::TMainStartSteps(TfrmVeltowMain &window, TCommDataM &commData) : w(window), m_comm(commData) {}

int TMainStartSteps::VerCheck()
{
    TWorkStatus &ws = m_comm.WorkStatus();
    const QNetworkProxy proxy = TVersionFetcher::ProxyFor(m_comm.UseProxy, m_comm.ProxyAddress, m_comm.ProxyPort,
                                                          m_comm.ProxyUsername, m_comm.ProxyPassword);
    const TVersionFetcher::Result fetched = TVersionFetcher::Fetch(ws.VeltowIni.URLVerInfoDat, proxy);
    // A fetch without text shows the fetcher's error and gives -1 without touching any stored
    // version data.
    if (!fetched.text) {
        PromptService::instance().messageBox(&w, cmtInformation, u"Velto"_s, fetched.error,
                                             unsigned(MsgButton::Ok), MsgButton::Ok);
        w.FVerCheck_Result = -1;
        return w.FVerCheck_Result;
    }
    const TVersionInfo info = TVersionInfo::Parse(*fetched.text, ws.REG_SysVer());
    m_comm.NEW_SysVer = info.NEW_SysVer;
    m_comm.NEW_ExeVer = info.NEW_ExeVer;
    ws.VeltowIni.Mes = info.Mes;
    ws.VeltowIni.NewLogin = info.NewLogin;
    ws.VeltowIni.isHTTPS = info.isHTTPS;
    // The updater address is passed through SecureWebAddress before it is stored.
    ws.VeltowIni.UpdateFilePath = SecureWebAddress(info.UpdateFilePath);
    w.m_notice->ShowNotice(info.Mes);
    // The callers read 1 as a newer version available, 0 as up to date and any other value as a
    // failure.
    w.FVerCheck_Result = TVersionInfo::Compare(ws.REG_SysVer(), info.NEW_SysVer);
    return w.FVerCheck_Result;
}

bool TMainStartSteps::launchUpdater()
{
    const TUpdaterCall call = TUpdaterCall::Build(m_comm.WorkStatus().VeltowIni.UpdateFilePath, m_comm.UseProxy,
                                                  m_comm.ProxyAddress, m_comm.ProxyPort, m_comm.ProxyUsername,
                                                  m_comm.ProxyPassword);
    // The result is false when the window has no StartUpdater set.
    return w.StartUpdater && w.StartUpdater(call.arguments, call.proxyPassword);
}

void TMainStartSteps::UpdateCheckMenu()
{
    const int result = VerCheck();
    TWorkStatus &ws = m_comm.WorkStatus();
    // A result of 1 with an empty UpdateFilePath falls to the next branch, so the user sees the
    // check-failed warning rather than the up-to-date message.
    if (result == 1 && !ws.VeltowIni.UpdateFilePath.isEmpty()) {
        // Users without an ID are only told why no automatic update happens; the updater is not
        // started.
        if (ws.NowUserInfo.MemberType == tNohaveID) {
            ShowWarningMessage(tr("「Velto」のアップデート情報がありますが\r\n「Veltoクラブ会員登録」がお済みで無いため、自動更新されません。\r\n　登録をお願い致します。\r\n（ご登録完了後、「Velto」を再起動すると自動更新がかかります。）"), &w);
            return;
        }
        if (PromptService::instance().messageBox(&w, cmtConfirmation, captionOf(cmtConfirmation),
                                                 tr(kNewVersionQuestion),
                                                 MsgButton::Yes | MsgButton::No, MsgButton::Yes)
            != MsgButton::Yes)
            return;
        PromptService::instance().messageBox(
            &w, cmtInformation, captionOf(cmtInformation),
            tr("「Velto」を終了します。\r\nダンロードが始まり、完了後にアップデートが開始されます。\r\nアップデートが終了したら、「Velto」を再度、起動してください。"),
            unsigned(MsgButton::Ok), MsgButton::Ok);
        if (!launchUpdater())
            ShowErrorMessage(tr("Updateの起動に失敗しました"), &w);
        // The window closes whether or not the updater started.
        w.close();
    } else if (result != 0) {
        ShowWarningMessage(tr("バージョンチェックに失敗しました"), &w);
    } else {
        PromptService::instance().messageBox(&w, cmtInformation, captionOf(cmtInformation),
                                             tr("お使いのバージョンは最新です"), unsigned(MsgButton::Ok), MsgButton::Ok);
    }
}

bool TMainStartSteps::ApplicationException(const QString &message)
{
    ShowErrorMessage(message, &w);
    // During a version-checked show, the skip flag is set and any work window is deleted; the true
    // result tells the caller start-up was aborted. Otherwise it returns false after the restart
    // advice.
    if (w.FShowing && m_comm.isVerCheck) {
        TVeltoStartUp::SetSkipFlag(m_comm.IniCtrl);
        ShowWarningMessage(tr("Web接続チェック処理でエラーが発生しましたので、Veltoの起動を中断しました。\r\n次回起動時は処理をスキップしますので、お手数ですが再度Velto起動を実行してください。"), &w);
        if (w.m_work)
            delete w.m_work.data();
        return true;
    }
    ShowWarningMessage(tr("アプリケーションレベルの例外エラーが発生しました\r\n安全のため、「Velto」を再起動してください"), &w);
    return false;
}

void TMainStartSteps::RunShowSteps()
{
    TWorkStatus &ws = m_comm.WorkStatus();
    w.m_showStepsRan = true;
    w.FQuorel_Start = w.GetQuorel_Status();
    w.FShowing = true;
    // Without a connection on the command line, the user is asked whether to keep offline mode;
    // Yes sets OFFLine.
    bool check = w.m_commandLine.connected();
    if (!check) {
        const MsgButton answer = PromptService::instance().messageBox(
            &w, cmtConfirmation, captionOf(cmtConfirmation),
            tr("ネット非接続モードで起動されました。\r\n今後もネット非接続モードで起動しますか？\r\n\r\n　はい ：次回以降自動的にネット非接続モードで起動します。\r\n　　　　 次回は通常の「Velto」のアイコンから起動してください。\r\n　　　　 設定解除は、初期設定メニューからいつでも変更可能です。\r\n\r\nいいえ ：都度ネットに接続するか確認します。"),
            MsgButton::Yes | MsgButton::No, MsgButton::No);
        if (answer == MsgButton::Yes)
            m_comm.OFFLine = true;
    }
    // A stored skip flag turns the web check off for this start.
    if (TVeltoStartUp::TakeSkipFlag(m_comm.IniCtrl))
        check = false;

    if (check && m_comm.isVerCheck) {
        try {
            // The && chain stops at the first failing step, so the question appears only after a
            // successful online check, a result of 1 and a non-empty updater path.
            if (w.OnlineCheck() && VerCheck() == 1 && !ws.VeltowIni.UpdateFilePath.isEmpty()
                && PromptService::instance().messageBox(&w, cmtConfirmation, captionOf(cmtConfirmation),
                                                        tr(kNewVersionQuestion),
                                                        MsgButton::Yes | MsgButton::No, MsgButton::Yes)
                       == MsgButton::Yes) {
                PromptService::instance().messageBox(
                    &w, cmtConfirmation, captionOf(cmtConfirmation),
                    tr("「Velto」を一端終了します。\r\nダンロードが始まり、完了後にアップデートが開始されます。\r\nアップデートが終了したら、「Velto」を再度、起動してください。"),
                    unsigned(MsgButton::Ok), MsgButton::Ok);
                // A successful hand-over quits through the quit timer and returns before the
                // caption and post-show timer are set. A failed one falls through to the normal
                // start.
                if (launchUpdater()) {
                    w.m_quitTimer->start();
                    w.FShowing = false;
                    return;
                }
                ShowErrorMessage(tr("起動に失敗しました"), &w);
            }
        } catch (const std::exception &e) {
            ShowErrorMessage(QString::fromStdString(e.what()), &w);
            // Any exception in the check sets the skip flag and quits, so the next start does not
            // repeat the web check.
            TVeltoStartUp::SetSkipFlag(m_comm.IniCtrl);
            w.m_quitTimer->start();
            w.FShowing = false;
            return;
        }
    }

    try {
        w.m_partsSite->setVisible(!m_comm.OFFLine);
        const QString caption = TVeltoStartUp::Caption(
            QCoreApplication::translate("TVeltoApplication", "アプリ版Velto"), ws.REG_SysVer(),
            m_comm.OFFLine, m_comm.DebugMode, ws.VeltowIni.IP == TCommDataM::TestDbHost);
        w.setWindowTitle(caption);
        // Widening by 2 and shrinking back leaves the size unchanged while the window still
        // processes two resizes.
        w.resize(w.width() + 2, w.height());
        w.resize(w.width() - 2, w.height());
        w.m_postShowTimer->start();
    } catch (const std::exception &e) {
        ShowErrorMessage(tr("MAIN SHOW:") + QString::fromStdString(e.what()), &w);
    }
    w.FShowing = false;
}

void TMainStartSteps::RunPostShowSteps()
{
    TWorkStatus &ws = m_comm.WorkStatus();
    TNowUserInfo &user = ws.NowUserInfo;
    // A first-login user is treated as having no ID from here on.
    if (user.MemberType == tFirstLogin)
        user.MemberType = tNohaveID;
    const bool connected = w.m_commandLine.connected();

    // Update report: once after an update, the installed versions go to the server.
    auto key = TCommDataM::UserKey();
    // A missing CHECK_DONE reads as "1", so a report is sent only when the value is something else
    // and the program is connected. The flag is reset and synced before the insert, so a failed
    // insert is not retried.
    if (key->value(u"CHECK_DONE"_s, u"1"_s).toString() != u"1"_s && connected) {
        key->setValue(u"CHECK_DONE"_s, u"1"_s);
        key->sync();
        const TMemberType type = user.MemberType;
        if ((type == tECUser || type == tORVOUser || type == tNohaveID) && ws.isOnline() && ws.Sql()) {
            try {
                bool isNumber = false;
                // A customer number that is not an integer is sent as 0.
                const int custNo = user.CUST_NO.trimmed().toInt(&isNumber);
                ws.Sql()->Run(u"INSERT INTO VELTO_USER_UPDATE (CST_CD, TANTOUID, LOGINID, MEMBERTYPE, SYSVER, EXEVER) "
                              u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                              {isNumber ? custNo : 0, user.TANTOUID, user.LOGINID, QString::number(int(type)),
                               QString::number(ws.REG_SysVer()), QString::number(ws.REG_ExeVer())});
            } catch (const std::exception &) {
                ShowErrorMessage(tr("バージョンアップを確認しました"), &w);
            }
        }
    }

    TfrmVeltowMain::TalvoStart = true;
    // The overrides are read now and again after the control row, so both reads use the same keys.
    auto readUrlOverrides = [this, &ws] {
        ws.VeltowIni.URLZezWeb = WebUrl(m_comm, u"TALVO_URLDIDOZU"_s, ws.VeltowIni.URLZezWeb);
        ws.VeltowIni.URLOrvo = WebUrl(m_comm, u"TALVO_URLORVO"_s, ws.VeltowIni.URLOrvo);
    };
    readUrlOverrides();

    if (connected && !m_comm.OFFLine) {
        try {
            if (!ws.Sql())
                throw AppError(tr("環境設定の読み込みに失敗しました"));
            ws.Sql()->Run(u"SELECT TALVO_START, EC70_START FROM APCONTROL LIMIT 1"_s);
            // EC70Start is true only when a row exists and EC70_START is "1".
            TfrmVeltowMain::EC70Start = !ws.Sql()->IsEof() && ws.Sql()->GetValueAsString(u"EC70_START"_s) == u"1"_s;
            readUrlOverrides();
        } catch (const std::exception &) {
            ShowErrorMessage(tr("環境設定の読み込みに失敗しました"), &w);
        }
    }

    w.FOpenNvfFile = w.m_commandLine.nvfFile();
    // The part file is opened only when OpenPartFile is set; FOpenNvfFile is cleared either way.
    if (!w.FOpenNvfFile.isEmpty() && w.OpenPartFile) {
        w.ShowWorkWindow();
        w.OpenPartFile(w.FOpenNvfFile);
    }
    w.FOpenNvfFile.clear();

    WaitWithMessages(100);
    // The questions below come one at a time over the finished top page.
    if (w.WaitForTopPage)
        w.WaitForTopPage();

    const TMemberType type = user.MemberType;
    // Users without an ID, and offline users who are now online, get the member registration, but
    // only when connected. A user without an ID who is not connected sees neither the registration
    // nor the member state.
    if (type == tNohaveID || type == tFirstLogin || (type == tNotOnLine && ws.isOnline())) {
        if (connected)
            w.MemberButtonClick(false);
    } else {
        w.showMemberState(true);
    }

    if (w.OpenNewsBoard) {
        // The notice opens when the stored PDF_Catalog_Ver differs from the ini's PDFCatalogVer
        // and PDF_CATALOG_MES_DISP_VER is not false, which is the default; the stored version is
        // not updated here.
        const QString seen = key->value(u"PDF_Catalog_Ver"_s, u"0"_s).toString();
        if (seen != ws.VeltowIni.PDFCatalogVer
            && m_comm.IniCtrl.readBool(kSetting, u"PDF_CATALOG_MES_DISP_VER"_s, true))
            w.OpenNewsBoard(WebUrl(m_comm, u"URL_PDF_CATALOG"_s));
    }
}

} // namespace Velto
