// The design window's actions on the configured part: reading, saving with short codes, the
// drawing title data, the drawing, DXF and the price check.
#include "design/zado_form.h"
#include "design/zado_form_detail.h"

#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/ini_file.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/root_path.h"
#include "app/wait.h"
#include "app/work_status.h"
#include "engine/catalogue_tables.h"
#include "engine/flash_data.h"
#include "engine/flash_xml.h"
#include "engine/ini_table.h"
#include "engine/part_model.h"
#include "engine/ui/zado_web_page.h"
#include "engine/zado_xml.h"
#include "orders/pdf_maker.h"
#include "orders/ui/este_order.h"
#include "orders/ui/trevo_web.h"
#include "parts/part_helpers.h"
#include "parts/ui/disp_draw.h"
#include "parts/velto_dxf.h"
#include "parts/velto_nvf.h"
#include "parts/velto_rw_file.h"
#include "server/orvo_db_man.h"
#include "windows/mru_list.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolTip>
#include <QUrl>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using namespace Velto::FixedText;
using namespace Velto::detail;

namespace Velto {

// Starts from what PartToPrintData derives from the part record, then overwrites the title fields
// with the widgets' current text, so unsaved edits reach the drawing. ShowDrawing is its caller
// here.
void TfrmZado::FillPrintData(TUserPrintData &data) const
{
    PartToPrintData(FZadoParts, data, m_comm.WorkStatus().REG_SysVer(), Velto::rootPath());
    setShort(data.Sinaname, lbSinaName->text());
    setShort(data.User_sinanm, edtUSinanm->text());
    setShort(data.User_sinacd, edtUSinacd->text());
    setShort(data.Tokuname, edtCompany->text());
    setShort(data.Draft, edtSeizu->text());
    setShort(data.Design, edtSekkei->text());
    setShort(data.Check, edtKenzu->text());
    setShort(data.Suryo, edtSuryo->text());
    setShort(data.Buban, edtBuban->text());
    setShort(data.Comment, memBikou->toPlainText());
}

// Cancel is the default button, and anything but Yes, including closing the box, gives false.
bool TfrmZado::confirm(const QString &text)
{
    return PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation), text,
                                                MsgButton::Yes | MsgButton::Cancel,
                                                MsgButton::Cancel) == MsgButton::Yes;
}

// GetPartsInfo returns 0 on success, and the argument is passed through unchanged. Callers go on
// to read FZadoParts.Kind, so a failure is reported here and the caller stops.
bool TfrmZado::askPartsInfo(const QString &typeId)
{
    if (GetPartsInfo(typeId) == 0)
        return true;
    ShowErrorMessage(tr("設計情報の取得に失敗しました"), this);
    return false;
}

// Runs only after the page accepted the part. FZadoParts and FZadoParts_Org both become the file's
// record, so later CodesKept and OpenOrder comparisons start from it.
void TfrmZado::loadFileIntoWindow(const TZadoParts &part, const QString &path)
{
    // The title fields are the file's: nothing is carried over, and the product the page
    // loads next is not a change of product.
    m_product.clear();
    FZadoParts = part;
    FZadoParts_Org = part;
    SetFilePath(path);
    const QString company = text(part.Shamei);
    edtCompany->setText(company);
    edtUSinanm->setText(text(part.UserSinaNm));
    edtUSinacd->setText(text(part.UserSinacd));
    edtBuban->setText(text(part.Buban));
    // A quantity of 0 shows as an empty field, which CopyTitleFields turns back into 0.
    edtSuryo->setText(part.Suryo == 0 ? QString() : QString::number(part.Suryo));
    edtKenzu->setText(text(part.Kenzu));
    edtSekkei->setText(text(part.Sekkei));
    edtSeizu->setText(text(part.Seizu));
    memBikou->setPlainText(text(part.ZuBikou));
    const QString shortCode = text(part.RiloTanCode);
    edtRiloTanCode->setText(shortCode);
    plRilotan->setVisible(!shortCode.isEmpty());
    // Runs after all the fields are filled: setPlainText above already fired the remarks'
    // textChanged, and this call clears any carried-over mark on the rest.
    ConfirmCarriedOverFields();
    // A loaded file counts as saved, so OpenOrder goes ahead until the page reports other codes.
    FSaveDone = true;
}

bool TfrmZado::ReadParts(const QString &path)
{
    TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    TZadoFILE file;
    // The comma operator reads the file only after SetFilePath succeeded. A readable file with no
    // part record counts as the same failure. Only the first record is used.
    if (!nvf.SetFilePath(path) || (nvf.GetFileData(file), file.PartsRec.empty())) {
        ShowErrorMessage(tr("部品ファイル情報の取得に失敗しました\r\n") + path, this);
        return false;
    }
    const TZadoParts part = file.PartsRec.front();
    FSaveClick = true;
    // A part with a Velto code is loaded by that code, any other by its catalogue code.
    const QString velto = text(part.VeltoCD);
    FCode = velto;
    // The wait can let the window be closed and deleted; the guard then stops before any member is
    // touched.
    QPointer<TfrmZado> self(this);
    WaitWithMessages(50);
    if (!self)
        return false;
    Engine::TZadoXML engine(m_page->link());
    // The catalogue code is sent only when there is no Velto code. A part with Velto code V1, for
    // example, sends an empty catalogue code and V1.
    const int status =
        engine.codeInput(velto.isEmpty() ? text(part.CatalogCD) : QString(), velto, charText(part.Mode),
                         text(part.InputParts), text(part.StackPanel), text(part.Position));
    if (status != 0) {
        ShowErrorMessage(tr("入力に失敗しました:ZADO_CodeInput"), this);
        // On failure only the file path is cleared; the fields and FZadoParts are left untouched,
        // and the recent list does not take the file.
        SetFilePath(QString());
        return false;
    }
    loadFileIntoWindow(part, path);
    // Recorded only after the page accepted the part, so the recent list holds only files that
    // loaded.
    TMruList(kRecentSection).Add(path);
    return true;
}

void TfrmZado::ReadRecent(const QString &path)
{
    // A missing file is reported before the user is asked to discard work, and its entry stays in
    // the list.
    if (!QFileInfo::exists(path)) {
        ShowErrorMessage(tr("部品ファイル情報の取得に失敗しました\r\n") + path, this);
        return;
    }
    if (confirm(tr("設計途中のデータは破棄されます。部品を読込みますか？")))
        ReadParts(path);
}

void TfrmZado::ReadPartsClick()
{
    if (!confirm(tr("設計途中のデータは破棄されます。部品を読込みますか？")))
        return;
    TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    // A cancelled file dialog returns here without reading anything.
    if (!nvf.OpenFile())
        return;
    ReadParts(nvf.FileName());
}

bool TfrmZado::SaveParts()
{
    FSaveClick = true;
    SetWaiting(true);
    setButtonStates(true);
    // Every return below, early refusals included, leaves waiting mode and restores the buttons.
    const auto done = qScopeGuard([this] {
        SetWaiting(false);
        setButtonStates(false);
    });
    // A type offered with the additional-machining service reports its own check state first.
    char16_t kind = 0;
    // For such a type, the check state from query 1 is taken first. If that query fails, kind
    // stays 0 and the state from query 4 is used. Example: query 1 reports '2' and query 4 reports
    // '1', so kind is '2' and the user is asked to confirm.
    if (TrevoOffered(text(FZadoParts.SinaCD))) {
        if (GetPartsInfo(u"1"_s) == 0)
            kind = FZadoParts.Kind;
    }
    if (!askPartsInfo(u"4"_s))
        return false;
    if (kind == 0)
        kind = FZadoParts.Kind;
    if (kind == u'0') {
        ShowWarningMessage(tr("保存する前に、[チェック実行]ボタンをクリックしてください"), this);
        return false;
    }
    if (kind == u'2' && !confirm(tr("設計中の商品は、現在「規格外」となっています。このまま保存しますか？")))
        return false;

    TZadoParts &part = FZadoParts;
    // The title fields go into the record before the short-code step, since both the server
    // request and the saved file carry them.
    CopyTitleFields(part);

    // Short code: needed for an order code the maker cannot take as it is.
    const QString orderCode = text(part.SinaCD);
    // Example: with RiloTanKeta 60, a 65-character code needs a short code. With RiloTanKeta 80, a
    // 74-character code does not, and a 75-character code always does.
    const bool needsShortCode =
        orderCode.size() >= 75 || orderCode.size() > m_comm.WorkStatus().VeltoSetInfo.RiloTanKeta;
    const bool codesKept = CodesKept(part);
    // When a short code is needed there are three cases. One issued for the codes kept is reused
    // as it is, one for changed codes is reissued, and a missing one is issued online or queued
    // off-line.
    if (!needsShortCode) {
        part.RiloTanCode = {};
    } else if (!text(part.RiloTanCode).isEmpty() && !codesKept) {
        // A short code of another code: the maker's server issues a new one.
        ShowInformation(tr("Rilo短コード発行済みの部品ですが、違う商品コードに変更されました。\r\n新しいRilo"
                           "短コードを発行します"),
                        this);
        if (!IssueShortCode(part)) {
            ShowWarningMessage(kShortCodeFailed(), this);
            // After a failed reissue the record is marked unchecked, so the next save demands a
            // check first.
            part.Kind = u'0';
            return false;
        }
    } else if (text(part.RiloTanCode).isEmpty()) {
        if (!m_comm.WorkStatus().isOnline()) {
            // Off-line the part waits in the user's list of short-code requests.
            if (!AddShortCodeRequest(part))
                return false;
            ShowWarningMessage(tr("Holven発注桁数上限の７４桁、または\r\nプロフィールで設定された自動短縮桁数"
                                  "を超えましたが、\r\nＷｅｂ非接続のためRilo短コード（短縮型式）の発行が出来"
                                  "ませんでしたので\r\nこの部品はシステム内に仮保存されました。\r\n\r\nメイン"
                                  "メニューの「Rilo短コードＦＡＸ依頼」より依頼用紙を出力し\r\nＦＡＸにてHolv"
                                  "en加工部品チームへご依頼ください。\r\n\r\n＊ファイルの保存先の指定や発注な"
                                  "どの操作は、\r\n　Rilo短コードの発行後に行う事が出来るようになります。"),
                               this);
            // The part is queued, not saved: no file is written and false is returned.
            return false;
        }
        if (!IssueShortCode(part)) {
            ShowWarningMessage(kShortCodeFailed(), this);
            return false;
        }
    }

    TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    QString path;
    // SavePartAs fills path. An error is shown only when the file object left a message.
    if (!SavePartAs(nvf, part, path)) {
        if (!nvf.MyMessage().isEmpty())
            ShowErrorMessage(nvf.MyMessage(), this);
        return false;
    }
    if (m_work)
        m_work->raise();
    SetFilePath(path);
    QToolTip::showText(lbFilePath->mapToGlobal(lbFilePath->rect().bottomLeft()),
                       tr("部品をこの場所に保存しました") + u"\n"_s + path, lbFilePath);
    SetEdited(false);
    FSaveDone = true;
    // The saved record becomes the reference that CodesKept, OpenOrder and ShowDrawing compare
    // with.
    FZadoParts_Org = part;
    // Saved: the title fields are the user's for this part, and nothing waits to be saved.
    ConfirmCarriedOverFields();
    blink(false);
    return true;
}

void TfrmZado::CopyTitleFields(TZadoParts &part) const
{
    setText(part.UserSinaNm, edtUSinanm->text());
    setText(part.UserSinacd, edtUSinacd->text());
    setText(part.Buban, edtBuban->text());
    bool ok = false;
    // Example: "120" stores 120. An empty field, or text that toUInt rejects, stores 0, and
    // anything above 65535 also stores 0 rather than wrapping.
    const uint quantity = edtSuryo->text().toUInt(&ok);
    part.Suryo = ok && quantity <= 0xFFFF ? quint16(quantity) : 0;
    setText(part.Kenzu, edtKenzu->text());
    setText(part.Sekkei, edtSekkei->text());
    setText(part.Seizu, edtSeizu->text());
    setText(part.Shamei, edtCompany->text());
    // Line breaks are removed, so the stored remarks are always one line.
    setText(part.ZuBikou, memBikou->toPlainText().remove(u'\r').remove(u'\n'));
    part.Sysver = m_comm.WorkStatus().REG_SysVer();
}

// Refusals come in a fixed order: page query 1, check state, connection, member type, completed
// registration, then the server login. Each refusal returns nullptr. Kind '3' is refused here as
// well as '0' and '2'.
TfrmTrevoWeb *TfrmZado::OpenTrevo()
{
    if (!askPartsInfo(u"1"_s))
        return nullptr;
    switch (FZadoParts.Kind) {
    case u'0':
        ShowWarningMessage(tr("未チェックのため、[チェック実行]ボタンをクリックしてください"), this);
        return nullptr;
    case u'2':
        ShowWarningMessage(tr("設計中の商品は、現在「規格外」となっています。\r\n「規格外」の場合、追加工Trev"
                              "oはできません。"),
                           this);
        return nullptr;
    case u'3':
        ShowWarningMessage(tr("ご指定の寸法ではTrevoをご利用いただけません。\r\nお問い合わせください。"),
                           this);
        return nullptr;
    default:
        break;
    }
    TWorkStatus &session = m_comm.WorkStatus();
    if (!session.isOnline()) {
        ShowWarningMessage(tr("インターネットに接続できませんでした。"), this);
        return nullptr;
    }
    const TMemberType member = session.NowUserInfo.MemberType;
    if (member == tNohaveID || member == tNotOnLine) {
        ShowWarningMessage(tr("追加工Trevoは、「ＥＣサービスメンバー」又は、「ＯＲＶＯ利用登録メンバー」のみ"
                              "ご利用可能です。"),
                           this);
        return nullptr;
    }
    // A member whose registration was never finished is sent to the registration first.
    if (member == tFirstLogin || session.NowUserInfo.CUST_NO.trimmed().isEmpty()) {
        // A blank customer number counts as an incomplete registration for any member type. Even
        // when the registration window opens, nothing further happens here and nullptr is
        // returned.
        if (PromptService::instance().messageBox(
                this, cmtConfirmation, captionOf(cmtConfirmation),
                tr("お客様の登録情報が不完全です。再度、「Velto会員登録」を行ってください。\r\n登録画面を起動"
                   "します。よろしいですか？"),
                MsgButton::Yes | MsgButton::No, MsgButton::Yes) == MsgButton::Yes &&
            OpenMemberRegistration)
            OpenMemberRegistration();
        return nullptr;
    }
    // The title fields are copied into the window's record just before the login check and the
    // Trevo window for the current code.
    CopyTitleFields(FZadoParts);
    if (!session.ORVOLoginCheck())
        return nullptr;
    return ShowTrevoForCode(m_comm, this, text(FZadoParts.SinaCD));
}

bool TfrmZado::OpenOrder()
{
    // The page is asked into a copy: the window's part stays as it is.
    const TZadoParts kept = FZadoParts;
    // The query writes FZadoParts, so the kept copy is put back right after it. When the query
    // failed, the kept copy is the one compared below.
    const bool answered = GetPartsInfo(u"4"_s) == 0;
    const TZadoParts asked = FZadoParts;
    FZadoParts = kept;
    // An unchecked part also clears FSaveDone, so even a later checked state needs a new save.
    if (answered && asked.Kind == u'0') {
        FSaveDone = false;
        ShowWarningMessage(tr("未チェック状態です。先に[チェック実行]ボタンをクリックしてください。"), this);
        return false;
    }
    const TZadoParts &current = answered ? asked : kept;
    // Example: the part was saved with order code A and the page now reports B. FSaveDone becomes
    // false and stays false until the part is saved or loaded again.
    if (text(current.SinaCD) != text(FZadoParts_Org.SinaCD) ||
        text(current.CatalogCD) != text(FZadoParts_Org.CatalogCD))
        FSaveDone = false;
    if (!FSaveDone) {
        ShowWarningMessage(tr("先に部品保存を行ってください"), this);
        return false;
    }
    // Without a work window nothing opens and false is returned.
    return m_work && OpenEstimateOrder(m_comm, *m_work, FilePath()) != nullptr;
}

bool TfrmZado::CheckPrice()
{
    // memLog holds only this check's log. The TMemoLog lives on the stack, and man uses it only
    // during this call.
    memLog->clear();
    TWorkStatus &session = m_comm.WorkStatus();
    TOrvoDBMan man(session);
    TMemoLog log(memLog);
    man.Memo = &log;
    man.AddLog(u"btnCalcPriceClick:"_s + tr("価格確認を開始しました"));
    const bool online = session.isOnline();
    // When online, the control page is opened first and given 1000 ms of waiting before the page
    // is asked.
    if (online)
        OpenControlPage(1000);
    if (!askPartsInfo(u"0"_s))
        return false;
    if (FZadoParts.Kind == u'0') {
        ShowWarningMessage(tr("先に「チェック実行」ボタンをクリックしてください"), this);
        return false;
    }
    if (FZadoParts.Kind == u'2') {
        ShowWarningMessage(tr("設計中の商品は、現在「規格外」となっていますので価格計算はできません。"),
                           this);
        return false;
    }
    // Being online is decided before the part query, so a connection that comes up during the call
    // is not seen.
    if (!online) {
        // What the user can do about it follows the reason.
        const QString way = m_comm.OFFLine ? tr("オフライン仕様に設定されています。設定画面の「初期設定」で「"
                                                "オフライン仕様に設定する」を外してください。")
                                           : tr("ネットワークの接続と、設定画面の「その他設定」のプロキシサー"
                                                "バーの設定を確かめてから、もう一度お試しください。");
        ShowWarningMessage(tr("インターネットに接続できませんでした。\r\nこの機能をご利用になるには、インター"
                              "ネットに接続する必要があります。") +
                               u"\r\n\r\n"_s + way,
                           this);
        return false;
    }
    // The maker's server keeps each customer's price requests apart, so it needs the login.
    if (!session.ORVOLoginCheck())
        return false;
    SetWaiting(true);
    setButtonStates(true);
    // m_busyCursor counts nested busy sections: only the first one sets the wait cursor, and only
    // the last one, in the guard, restores it.
    if (!m_busyCursor++)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto done = qScopeGuard([this] {
        if (m_busyCursor > 0 && !--m_busyCursor)
            QGuiApplication::restoreOverrideCursor();
        SetWaiting(false);
        setButtonStates(false);
    });
    std::vector<TZadoFILE> files(1);
    // The price is asked for a copy stamped with a save date for the request. The window's record
    // is replaced only by what the server returns.
    TZadoParts priced = FZadoParts;
    // A short code issued for the codes last read or saved names another part once they changed.
    if (!CodesKept(priced))
        priced.RiloTanCode = {};
    setText(priced.SaveDate, stamp());
    files.front().PartsRec = {priced};
    // When a short code is kept, it names the part in the log and the viewer; otherwise the order
    // code does.
    const QString code = text(priced.RiloTanCode).isEmpty() ? text(priced.SinaCD) : text(priced.RiloTanCode);
    man.AddLog(u"btnCalcPriceClick:"_s + tr("価格計算：") + code);
    QString message;
    if (man.CalcPriceAtWeb(1, files, message) != 0) {
        man.AddLog(u"btnCalcPriceClick:"_s + message);
        ShowErrorMessage(message, this);
        return false;
    }
    // The returned record replaces the window's, so the price PDF and later actions use the
    // server's data.
    FZadoParts = files.front().PartsRec.front();
    man.AddLog(u"KakakuSho:"_s + tr("価格計算書を作成します"));
    QString error;
    const QString pdf =
        MakeKakakuPDF(FZadoParts, man.PriceBikou(), man.Mitumori_Mes(), session.REG_SysVer(), error);
    // An empty path means the PDF failed, and error says why.
    if (pdf.isEmpty()) {
        man.AddLog(u"KakakuSho:"_s + error);
        ShowErrorMessage(error, this);
        return false;
    }
    man.AddLog(u"KakakuSho:"_s + tr("価格計算書を表示します：") + pdf);
    showPdf(pdf, code);
    return true;
}

void TfrmZado::OpenControlPage(int waitMs)
{
    const QUrl control(m_comm.WorkStatus().VeltowIni.URLVeltoControl);
    // If there is no address or it is invalid, nothing loads and there is no wait.
    if (control.isEmpty() || !control.isValid())
        return;
    CalcBrowser->load(control);
    WaitWithMessages(waitMs);
}

bool TfrmZado::IssueShortCode(TZadoParts &part)
{
    TWorkStatus &session = m_comm.WorkStatus();
    if (!session.isOnline()) {
        ShowWarningMessage(tr("「Rilo短コード発行」でインターネットに接続できませんでした。"), this);
        return false;
    }
    // Opens the control page with a 200 ms wait before the login check.
    OpenControlPage(200);
    if (!session.ORVOLoginCheck())
        return false;
    // The whole window is disabled while the server request runs and is re-enabled on every
    // return.
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    // Stamped on part itself, so the new save date stays even when issuing fails.
    setText(part.SaveDate, stamp());
    std::vector<TZadoFILE> files(1);
    files.front().PartsRec = {part};
    TOrvoDBMan man(session);
    TMemoLog log(memLog);
    man.Memo = &log;
    man.AddLog(tr("スタート：-----------------------------"));
    QString message;
    const int result = man.RiloTanAtWeb(files, message);
    man.AddLog(tr("エンド：-----------------------------"));
    if (result != 0) {
        if (!message.isEmpty())
            ShowErrorMessage(message, this);
        return false;
    }
    const TZadoParts &issued = files.front().PartsRec.front();
    // A success without a short code is treated as a failure, and part is not replaced.
    if (text(issued.RiloTanCode).isEmpty())
        return false;
    part = issued;
    edtRiloTanCode->setText(text(part.RiloTanCode));
    plRilotan->setVisible(true);
    return true;
}

bool TfrmZado::AddShortCodeRequest(const TZadoParts &part)
{
    IniFile &ini = m_comm.RiloTanIniCtrl;
    ini.load();
    // -1 marks a missing key. If either count is missing or negative, the method stops before
    // anything is written.
    const int seq = ini.readInteger(u"SETTING"_s, u"SEQ"_s, -1);
    if (seq < 0) {
        ShowErrorMessage(tr("シーケンスデータSEQが不正です"), this);
        return false;
    }
    const int count = ini.readInteger(u"DATA"_s, u"CNT"_s, -1);
    if (count < 0) {
        ShowErrorMessage(tr("カウントデータCNTが不正です"), this);
        return false;
    }
    // Each field is wrapped in double quotes, and the fields are joined by commas into one line.
    const QStringList fields = {u"1"_s,
                                QString(),
                                text(part.SinaCD),
                                text(part.CatalogCD),
                                text(part.VeltoCD),
                                text(part.UserSinaNm),
                                text(part.UserSinacd),
                                text(part.Buban),
                                QString::number(part.Suryo),
                                text(part.Kenzu),
                                text(part.Sekkei),
                                text(part.Seizu),
                                text(part.ZuBikou),
                                text(part.Shamei),
                                text(part.SaveDate),
                                text(part.Kousinday)};
    QStringList quoted;
    for (const QString &f : fields)
        quoted << u'"' + f + u'"';
    // Example: SEQ 4, CNT 2 and MISHORI 1 become 5, 3 and 2, and the record goes under key "3" of
    // DATA.
    ini.writeInteger(u"SETTING"_s, u"SEQ"_s, seq + 1);
    ini.writeInteger(u"DATA"_s, u"CNT"_s, count + 1);
    ini.writeString(u"DATA"_s, QString::number(count + 1), quoted.join(u','));
    ini.writeInteger(u"DATA"_s, u"MISHORI"_s, ini.readInteger(u"DATA"_s, u"MISHORI"_s, 0) + 1);
    QString error;
    // Nothing reaches the disk until this save, and its error text is shown on failure.
    if (!ini.save(&error)) {
        ShowErrorMessage(error, this);
        return false;
    }
    return true;
}

void TfrmZado::showPdf(const QString &path, const QString &code)
{
    if (m_comm.OpenPDFViewer) {
        PromptService::instance().openWithSystem(path);
        return;
    }
    // One viewer is reused. It is created on first use, with the frmDispDraw StayOnTop setting,
    // which defaults to true when absent.
    if (!m_viewer)
        m_viewer =
            new TfrmDispDraw(m_comm, this, m_comm.IniCtrl.readBool(u"frmDispDraw"_s, u"StayOnTop"_s, true));
    m_viewer->show();
    m_viewer->SetSinacd(code);
    m_viewer->FindAddress(path);
}

// Unlike DXF or 3D export, a part outside the standards is not asked about here; only an unchecked
// one is refused.
bool TfrmZado::ShowDrawing()
{
    if (!askPartsInfo(u"2"_s))
        return false;
    if (FZadoParts.Kind == u'0') {
        ShowWarningMessage(
            tr("現在「未チェック」状態となっています。先に[チェック実行]ボタンをクリックしてください。"),
            this);
        return false;
    }
    // The print data is built by an immediately called lambda from the window's title fields. The
    // short code is dropped when the order code differs from the one last read or saved.
    TZezTools tools([this] {
        TUserPrintData data = EmptyPrintData();
        FillPrintData(data);
        // The short code is printed only while the order code is the one read.
        if (text(FZadoParts.SinaCD) != text(FZadoParts_Org.SinaCD))
            setShort(data.KetaOver, QString());
        return data;
    }());
    const QString code = text(FZadoParts.SinaCD);
    // The order code is passed as both the product code and the catalogue code.
    const int result = tools.makePDF(code, code);
    // A non-zero result lets the user force the drawing. If the PDF path is empty afterwards, the
    // method ends silently.
    if (result != 0 &&
        !confirm(tr("パラメーターの値に問題があります。\r\n内容：") + tools.message(result) + u"\r\n\r\n"_s +
                 tr("強制的に図面を作成しますか？") + u"\r\n"_s + tr("（図面が表示されない場合があります）")))
        return false;
    const QString pdf = tools.pdfPath();
    if (pdf.isEmpty())
        return false;
    // Titled with the code the drawing tools report, or with the order code when that is empty.
    showPdf(pdf, tools.sinacd().isEmpty() ? code : tools.sinacd());
    return true;
}

bool TfrmZado::ExportDXF()
{
    // The viewer is closed before the export starts.
    if (m_viewer)
        m_viewer->close();
    if (!askPartsInfo(u"3"_s))
        return false;
    if (FZadoParts.Kind == u'0') {
        ShowWarningMessage(tr("DXF出力の前に、「チェック実行」ボタンをクリックしてください"), this);
        return false;
    }
    if (FZadoParts.Kind == u'2' && !confirm(tr("設計中の商品は、現在「規格外」となっています。\r\n形状によっ"
                                               "てはDXFが作成できない場合があります。DXF出力しますか？")))
        return false;
    const QString code = text(FZadoParts.SinaCD);
    // The window's own drawing request, served by the engine as a DXF request: the page hears
    // nothing of it, and page requests arriving meanwhile keep their own engine objects.
    Engine::TFlashData data(m_page->link().exePath());
    // The code is XML-escaped, so a & or < in it cannot break the request that isCommand parses.
    if (!data.isCommand(u"$FLASH:<request><fname>ZADO_MakeDrawing</fname><sinacd>"_s +
                        Engine::TFlashXML::xmlEscape(code) + u"</sinacd></request>"_s))
        return false;
    Engine::TZadoXML engine(m_page->link());
    engine.setRequestData(&data);
    beforeAnswer(engine);
    // Set after beforeAnswer and before SendResponse so that this answer produces a DXF.
    // FResultDXF is read before afterAnswer runs.
    engine.FDxf_Flg = true;
    engine.SendResponse();
    const QString dxf = engine.FResultDXF;
    afterAnswer(engine);
    // If there is no path or no file on disk, the method ends silently.
    if (dxf.isEmpty() || !QFileInfo::exists(dxf))
        return false;
    TVeltoDXF saver(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    // The DXF is passed on with the order code plus ".dxf" as its name. A message is shown only
    // when the saver left one.
    if (!saver.SaveDxfFile(dxf, code + u".dxf"_s)) {
        if (!saver.MyMessage().isEmpty())
            ShowErrorMessage(saver.MyMessage(), this);
        return false;
    }
    return true;
}

bool TfrmZado::ExportSTEP()
{
    if (m_viewer)
        m_viewer->close();
    if (!askPartsInfo(u"3"_s))
        return false;
    // The same refusals as for a DXF: a checked part only, one outside the standards when confirmed.
    if (FZadoParts.Kind == u'0') {
        ShowWarningMessage(tr("3D出力の前に、「チェック実行」ボタンをクリックしてください"), this);
        return false;
    }
    if (FZadoParts.Kind == u'2' && !confirm(tr("設計中の商品は、現在「規格外」となっています。\r\n形状によっ"
                                               "ては3Dモデルが作成できない場合があります。3D出力しますか？")))
        return false;
    const QString code = text(FZadoParts.SinaCD);
    Engine::PartModel model;
    // The model is built before the save dialog, so a failure is reported without asking for a
    // file name.
    if (!Engine::buildPartModel(m_page->link().exePath(), code, model)) {
        ShowErrorMessage(tr("3Dモデルを作成できませんでした") + u"\r\n"_s + model.message, this);
        return false;
    }
    QString chosen = PromptService::instance().saveFile(
        this, tr("STEPを名前を付けて保存"), code + u".step"_s,
        TVeltoRWFile::dialogFilter(tr("STEPﾌｧｲﾙ (*.step;*.stp)|*.step;*.stp|全てのﾌｧｲﾙ (*.*)|*.*")));
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return false;
    // Example: "bracket" becomes "bracket.step", while "bracket.stp" is kept as it is.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += u".step"_s;
    QString error;
    if (!model.solid.writeStep(chosen, model.product, error)) {
        ShowErrorMessage(error + u"\r\n"_s + chosen, this);
        return false;
    }
    return true;
}

} // namespace Velto
