/*
 * Carries the logic of the estimate and order window without widgets. TOrderList keeps the rows
 * taken from saved parts and their check marks. BuildOrderRecords and BuildFaxParts turn the
 * checked rows into order files or fax part records and report the first bad row as a TRowError
 * with its row index and column. TOrderOperation drives the server: Estimate and Cart check the
 * list and the connection, build the records and call Run, which handles offline mode, the login
 * and member checks and the ORVO manager call. ShowByNumber fetches a stored estimate directly.
 * Estimate PDFs go through the replaceable MakeEstimatePdf callback, which by default converts the
 * orders to single-byte mirrors.
 */
#include "orders/este_order.h"

#include "app/app_error.h"
#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/message_functions.h"
#include "app/work_status.h"
#include "engine/comma_text.h"
#include "engine/ini_table.h"
#include "orders/pdf_maker.h"
#include "parts/ansi_mirror.h"
#include "server/orvo_db_man.h"

#include <QCoreApplication>

#include <algorithm>

namespace Velto::EsteOrder {

using namespace Qt::StringLiterals;
using FixedText::setText;

namespace {

QString tr(const char *text)
{
    // Texts are looked up under the window's context name, so they share the window's
    // translations.
    return QCoreApplication::translate("Velto::TfrmEsteOrder", text);
}

bool isSpecialOrder(const QString &code)
{
    // Special orders start with "T1-"; they are always taken into the list but are unchecked
    // before an estimate.
    return code.startsWith(u"T1-"_s);
}

bool isClass(const QString &mark)
{
    return mark == u"A"_s || mark == u"B"_s || mark == u"C"_s;
}

} // namespace

QString ChuNoMessage()
{
    return tr("お客様注文番号に全角文字が含まれています。（半角英数・ｶﾅのみ）");
}

QString QuantityMessage()
{
    // The order record holds the quantity in 16 bits: the message names the range the rule takes.
    return tr("数量が空か大きすぎます。（数量：1～65535）");
}

bool IsTakenForOrder(const QString &caption, const QString &code)
{
    // A saved part joins the list when its caption is "内" or it is a special order.
    return caption == u"内"_s || isSpecialOrder(code);
}

bool HasStockText(const QString &text)
{
    // A comma separates a stock text from an empty or plain one.
    return text.contains(u',');
}

QString StockClassOfText(const QString &stockText)
{
    // The text must have exactly ten comma fields, and a field counts as set when it is not "0"
    // after trimming. The pairs are tried in order: fields 4 and 6 give B, 5 and 7 give C, 8 and 9
    // give A. Example: "0,0,0,0,1,0,2,0,0,0" gives B.
    const QStringList f = stockText.split(u',');
    if (f.size() != 10)
        return {};
    const auto set = [&f](int i) { return f[i].trimmed() != u"0"_s; };
    if (set(4) && set(6))
        return u"B"_s;
    if (set(5) && set(7))
        return u"C"_s;
    if (set(8) && set(9))
        return u"A"_s;
    return {};
}

QString MaterialStockClass(const QString &code, const QString &root)
{
    const QStringList fields = code.split(u'-');
    if (fields.size() < 2)
        return {};
    // Example: "ABC-SUS-10" gives the key "ABC-SUS".
    const QString key = fields[0] + u'-' + fields[1];
    const Engine::IniTable table = Engine::IniTable::load(Engine::tablePath(root, u"TB_NAME_MATERIAL_M.ini"_s));
    // The material row: material, surface and heat treatment, their captions, group, remark and
    // the stock mark (field 7). A remark in brackets (withdrawn, made to order) marks the
    // material as not stocked whatever the mark says, as the material list shows it.
    const QStringList row = Engine::splitCommaText(table.value(u"DATA", key));
    const QString mark = row.value(7).trimmed();
    if (row.value(6).contains(u'('))
        return {};
    // Only A, B or C count; any other mark or a missing row gives an empty result.
    return isClass(mark) ? mark : QString();
}

QString OfferedStockClass(const TSavedPartInfo &part, const QString &root)
{
    // A stock text on the saved part takes precedence over the material table.
    if (HasStockText(part.StockText))
        return StockClassOfText(part.StockText);
    return MaterialStockClass(part.Code, root);
}

bool IsSingleByteText(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Printable ASCII 0x20 to 0x7E and half-width katakana 0xFF61 to 0xFF9F are accepted, and
        // an empty text passes.
        if (!((u >= 0x20 && u <= 0x7E) || (u >= 0xFF61 && u <= 0xFF9F)))
            return false;
    }
    return true;
}

int ValidQuantity(const QString &text)
{
    bool ok = false;
    // Example: " 12 " gives 12, while "0", "65536", "-3" and "abc" give 0, which callers take as a
    // refusal.
    const int n = text.trimmed().toInt(&ok);
    // The order record holds 16 bits: larger quantities are refused rather than cut.
    return ok && n >= 1 && n <= 0xFFFF ? n : 0;
}

char16_t StokeChar(const QString &chosen)
{
    const QString s = chosen.trimmed();
    // Only B and C map to a character; anything else, A included, gives '\0'.
    return s == u"B"_s ? u'B' : s == u"C"_s ? u'C' : u'\0';
}

char16_t FaxKind(const QString &code)
{
    // The kind is '2' for a short code, '3' for V1- or TREVO- codes and '1' otherwise.
    if (code.startsWith(u"C1-"_s))
        return u'2';
    if (code.startsWith(u"V1-"_s) || code.startsWith(u"TREVO-"_s))
        return u'3';
    return u'1';
}

void FillUserInfo(const TNowUserInfo &user, TVeltoUserInfo &info)
{
    const char16_t *toku = user.UserInfo.TokuCD;
    // TokuCD is read up to its first NUL within seven characters, so a full field without a
    // terminator is taken whole.
    const qsizetype tokuLength = std::find(toku, toku + 7, u'\0') - toku;
    setText(info.TokuCD, QString::fromUtf16(toku, tokuLength));
    setText(info.Company, user.TokuNM);
    setText(info.Tel1, user.Tel);
    setText(info.Fax1, user.Fax);
    setText(info.Chubuka, user.BushoNM);
    setText(info.ChuName, user.TantouNM);
    setText(info.MC, user.MC);
    bool ok = false;
    // A customer number that does not parse becomes 0.
    const int cst = user.CUST_NO.trimmed().toInt(&ok);
    info.CST_CD = ok ? cst : 0;
}

namespace {

// Fills the fields every order part of the window carries; false with the error set when the
// customer order number is not single-byte.
bool fillPart(const TOrderRow &row, int index, TOderParts &part, TRowError &error)
{
    // The error points at the row's index and column 3.
    if (!IsSingleByteText(row.ChuNO)) {
        error = {index, 3, ChuNoMessage()};
        return false;
    }
    setText(part.SinaCD, row.Code);
    setText(part.ChuNO, row.ChuNO);
    part.Stoke = StokeChar(row.Stoke);
    setText(part.CatalogCD, row.CatalogCD);
    return true;
}

} // namespace

std::vector<TOrderFILE> BuildOrderRecords(const std::vector<TOrderRow> &rows, const TNowUserInfo &user,
                                          TRowError &error)
{
    std::vector<TOrderFILE> orders;
    error = {};
    // Indices count all rows, checked or not, so an error's row matches the window's list.
    for (int i = 0; i < int(rows.size()); ++i) {
        const TOrderRow &row = rows[i];
        if (!row.Checked)
            continue;
        TOrderFILE &order = orders.emplace_back();
        // Assigning through the fixed base clears the plain fields before the part is appended to
        // PartsRec.
        static_cast<TZadoFILEFixed &>(order) = TZadoFILEFixed{};
        FillUserInfo(user, order.UserInfo);
        TOderParts &part = order.PartsRec.emplace_back();
        static_cast<TOderPartsFixed &>(part) = TOderPartsFixed{};
        // Any error discards every record built so far, so the first bad row is the one reported.
        if (!fillPart(row, i, part, error))
            return {};
        // The quantity is checked after the order number, so a row failing both reports column 3.
        const int quantity = ValidQuantity(row.Suryo);
        if (quantity == 0) {
            error = {i, 4, QuantityMessage()};
            return {};
        }
        part.Suryo = quint16(quantity);
    }
    return orders;
}

std::vector<TOderParts> BuildFaxParts(const std::vector<TOrderRow> &rows, quint16 sysVer, const QDateTime &now,
                                      TRowError &error)
{
    std::vector<TOderParts> parts;
    error = {};
    // The stamp of the part files: the fields hold twelve characters.
    const QString stamp = now.toString(u"yyMMddHHmmss"_s);
    for (int i = 0; i < int(rows.size()); ++i) {
        const TOrderRow &row = rows[i];
        if (!row.Checked)
            continue;
        TOderParts &part = parts.emplace_back();
        static_cast<TOderPartsFixed &>(part) = TOderPartsFixed{};
        if (!fillPart(row, i, part, error))
            return {};
        part.Sysver = sysVer;
        bool ok = false;
        // Unlike the order records, a fax part takes any quantity that parses within 0 to 65535
        // (so "0" is kept), and anything else becomes 0 rather than an error.
        const uint quantity = row.Suryo.trimmed().toUInt(&ok);
        part.Suryo = ok && quantity <= 0xFFFF ? quint16(quantity) : 0;
        setText(part.SaveDate, stamp);
        setText(part.Kousinday, stamp);
        part.Kind = FaxKind(row.Code);
        part.isDelete = 0;
        part.DrawKind = u'0';
    }
    return parts;
}

int TOrderList::Add(const std::vector<TSavedPartInfo> &parts,
                    const std::function<QString(const TSavedPartInfo &)> &offered)
{
    int added = 0;
    for (const TSavedPartInfo &p : parts) {
        // Parts that are not taken are skipped, so the return value counts only the rows appended.
        if (!IsTakenForOrder(p.Caption, p.Code))
            continue;
        TOrderRow row;
        row.Code = p.Code;
        row.CatalogCD = p.CatalogCD;
        // Without a callback the offered stock class stays empty.
        row.Offered = offered ? offered(p) : QString();
        Rows.push_back(row);
        ++added;
    }
    return added;
}

bool TOrderList::RemoveChecked()
{
    // False means that nothing was checked and nothing was removed.
    if (CheckedCount() == 0)
        return false;
    std::erase_if(Rows, [](const TOrderRow &r) { return r.Checked; });
    return true;
}

void TOrderList::ToggleAll()
{
    if (Rows.empty())
        return;
    // The first row decides: if it is checked, every row is unchecked, otherwise every row is
    // checked.
    const bool on = !Rows.front().Checked;
    for (TOrderRow &r : Rows)
        r.Checked = on;
}

void TOrderList::CheckAll()
{
    for (TOrderRow &r : Rows)
        r.Checked = true;
}

int TOrderList::CheckedCount() const
{
    return int(std::count_if(Rows.begin(), Rows.end(), [](const TOrderRow &r) { return r.Checked; }));
}

int TOrderList::UncheckSpecialOrders()
{
    int n = 0;
    for (TOrderRow &r : Rows) {
        // The count lets Estimate tell whether to warn.
        if (r.Checked && isSpecialOrder(r.Code)) {
            r.Checked = false;
            ++n;
        }
    }
    return n;
}

bool TOrderList::AnyChuNO() const
{
    return std::any_of(Rows.begin(), Rows.end(), [](const TOrderRow &r) { return !r.ChuNO.trimmed().isEmpty(); });
}

TOrderOperation::TOrderOperation(TCommDataM &comm, QObject *owner) : m_comm(comm), m_owner(owner)
{
    // The default converts every order to its single-byte mirror and hands the list to the
    // estimate PDF maker; callers may replace it.
    MakeEstimatePdf = [](const std::vector<TOrderFILE> &orders) {
        std::vector<TOrderFILEAnsi> ansi;
        ansi.reserve(orders.size());
        for (const TOrderFILE &o : orders)
            ansi.push_back(OrderFileToAnsi(o));
        AnsiMitumoriPDF(ansi);
    };
}

void TOrderOperation::warn(const QString &text)
{
    ShowWarningMessage(text, m_owner);
}

void TOrderOperation::error(const QString &text)
{
    ShowErrorMessage(text, m_owner);
}

void TOrderOperation::inform(const QString &text)
{
    PromptService::instance().messageBox(m_owner, cmtInformation, captionOf(cmtInformation), text, unsigned(MsgButton::Ok),
                                         MsgButton::Ok);
}

bool TOrderOperation::ask(const QString &text, bool yesNo)
{
    const MsgButton accept = yesNo ? MsgButton::Yes : MsgButton::Ok;
    // True only when the accept button comes back; any other result is false.
    return PromptService::instance().messageBox(m_owner, cmtConfirmation, captionOf(cmtConfirmation), text,
                                                accept | MsgButton::Cancel, accept)
        == accept;
}

// Returns 1 when done, 0 when stopped by a message or by the user, and a negative value for the
// connection (-3), the login check (-4) or the member checks (-5, -6).
int TOrderOperation::Run(Mode mode, std::vector<TOrderFILE> &orders)
{
    if (m_comm.OFFLine) {
        warn(tr("現在「ネット非接続モード」になっていますので、インターネットに接続できません\r\n設定を解除するには、メンテナンス＞プロフィール設定・初期設定＞初期設定画面より\r\n□オフライン仕様に設定する（ネット非接続）のチェックを解除します"));
        return 0;
    }
    // Only the cart asks for confirmation; an estimate goes straight on.
    if (mode == mdCart
        && !ask(tr("選択チェックした部品をORVOのショッピングカートへ投入します。\r\nこの操作で注文はされません。インターネットに接続する必要があります。\r\nよろしいですか？"),
                false))
        return 0;
    TWorkStatus &ws = m_comm.WorkStatus();
    if (!ws.isOnline()) {
        error(tr("インターネットに接続できませんでした。"));
        return -3;
    }
    // A failed login check returns -4 without a message from this method.
    if (!ws.ORVOLoginCheck())
        return -4;
    if (mode == mdCart) {
        if (ws.NowUserInfo.MemberType == tECUser) {
            error(tr("ECサービスメンバーの方は、ご利用頂けません。"));
            return -5;
        }
        if (ws.NowUserInfo.TANTOUID.isEmpty()) {
            error(tr("ORVOメンバーの情報が不正です。ORVOへ再ログインしてください"));
            return -6;
        }
    }
    TOrvoDBMan man(ws);
    man.Memo = Log;
    // The manager opens addresses with the system through the prompt service.
    man.Starter = [](const QString &address) { return PromptService::instance().openWithSystem(address); };
    man.AddLog(tr("スタート：-----------------------------"));
    QString message;
    if (mode == mdEstimate) {
        if (man.MitumoriAtWeb(mode, orders, message) != 0) {
            warn(message);
            return 0;
        }
        try {
            if (MakeEstimatePdf)
                MakeEstimatePdf(orders);
        } catch (...) {
            // A document that cannot be made or shown leaves the estimate as it is.
        }
    } else if (man.ORVOOrder(mode, orders, message) != 0) {
        warn(message);
        return 0;
    }
    man.AddLog(tr("エンド：-----------------------------"));
    man.AddLog(QString());
    return 1;
}

namespace {

QString emptyListMessage()
{
    return tr("発注リストが空です。部品を追加してください。");
}

} // namespace

bool TOrderOperation::Estimate(TOrderList &list, TRowError &rowError, std::vector<TOrderFILE> *out)
{
    rowError = {};
    if (list.Rows.empty()) {
        warn(emptyListMessage());
        return false;
    }
    // The checked count is taken before the special orders are unchecked, so that "nothing was
    // checked" can be told apart from "only special orders were checked".
    const bool anyChecked = list.CheckedCount() > 0;
    const int unchecked = list.UncheckSpecialOrders();
    if (unchecked > 0)
        warn(tr("特注部品（T1-****）の見積書は作成できません。選択を解除しました。"));
    // With nothing checked, all rows are checked and the call returns, so the user's next click
    // makes the estimate. With only special orders checked, they are unchecked with a warning and
    // the count check below ends the call.
    if (!anyChecked && unchecked == 0) {
        list.CheckAll(); // the next click makes the estimate
        return false;
    }
    if (list.CheckedCount() == 0)
        return false;
    if (!m_comm.WorkStatus().isOnline()) {
        error(tr("インターネットに接続できませんでした。"));
        return false;
    }
    std::vector<TOrderFILE> orders = BuildOrderRecords(list.Rows, m_comm.WorkStatus().NowUserInfo, rowError);
    if (rowError.isError()) {
        error(rowError.Message);
        return false;
    }
    const int r = Run(mdEstimate, orders);
    if (r < 0)
        error(tr("見積書発行処理でエラーが発生しました"));
    // The records are handed out whenever out is given, even when Run failed.
    if (out)
        *out = std::move(orders);
    return r == 1;
}

bool TOrderOperation::ShowByNumber(const QString &number, std::vector<TOrderFILE> *out)
{
    if (number.trimmed().isEmpty())
        return false;
    TWorkStatus &ws = m_comm.WorkStatus();
    if (!ws.isOnline()) {
        error(tr("インターネットに接続できませんでした。"));
        return false;
    }
    TOrvoDBMan man(ws);
    man.Memo = Log;
    std::vector<TOrderFILE> orders;
    QString message;
    const int found = man.DispMitumori(number, orders, message);
    // 1 means found, 0 means not found and is shown as information, and any other value is shown
    // as an error.
    if (found != 1) {
        if (found == 0)
            inform(message);
        else
            error(message);
        return false;
    }
    // Unlike in Run, an AppError from the PDF step is shown here and fails the call; other
    // exceptions propagate.
    try {
        if (MakeEstimatePdf)
            MakeEstimatePdf(orders);
    } catch (const AppError &e) {
        error(e.message());
        return false;
    }
    if (out)
        *out = std::move(orders);
    return true;
}

bool TOrderOperation::Cart(TOrderList &list, TRowError &rowError, std::vector<TOrderFILE> *out)
{
    rowError = {};
    TWorkStatus &ws = m_comm.WorkStatus();
    const TNowUserInfo &user = ws.NowUserInfo;
    // The permission question appears only when the customer info was fetched and the third
    // character of AuthCode is not "1" ("001" passes, "000" asks), and the user may still go on.
    if (ws.GetTokuInfo(user.LOGINID, user.PW) && user.AuthCode.mid(2, 1) != u"1"_s
        && !ask(tr("お客様のログインID：") + user.LOGINID
                    + tr("は、発注権限がありませんので、ご注文頂けません。続行しますか？"),
                true))
        return false;
    if (list.Rows.empty()) {
        warn(emptyListMessage());
        return false;
    }
    // Unlike in Estimate, a list with nothing checked is fully checked and the cart goes on in the
    // same call.
    if (list.CheckedCount() == 0)
        list.CheckAll();
    // The notice only informs: the order numbers still go into the records.
    if (list.AnyChuNO())
        inform(tr("＊＊アプリ版Veltoの仕様変更のお知らせ＊＊\r\n「お客様注文番号」は、\r\n【ショッピングカート】には引き継がれませんので、\r\nORVOの注文画面にて直接入力してください。"));
    std::vector<TOrderFILE> orders = BuildOrderRecords(list.Rows, user, rowError);
    if (rowError.isError()) {
        error(rowError.Message);
        return false;
    }
    const int r = Run(mdCart, orders);
    if (r < 0)
        error(tr("ORVOの注文カートへ投入処理でエラーが発生しました"));
    else if (r == 1)
        inform(tr("ORVOの注文カートへ投入処理が終了しました"));
    if (out)
        *out = std::move(orders);
    return r == 1;
}

} // namespace Velto::EsteOrder
