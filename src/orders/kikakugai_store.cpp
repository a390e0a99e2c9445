/*
 * Implements the store side of requests: the status tables, the statements that change a request,
 * reading a request row, fetching its drawing and saving it as a part file. Each statement builder
 * returns SQL text with its bound values in placeholder order, and RunBatch joins several into one
 * server statement. SaveAsPartFile drives the chain: ReadRequest runs RequestSql and FillRequest,
 * then DownloadDrawing writes a temporary file, SpecialOrderPart builds the part, and TVeltoNVF
 * saves it. FillRequest reads the SqlSession's current row, so a Run must come before it.
 */
#include "orders/kikakugai_store.h"
#include "parts/part_helpers.h"

#include "app/date_functions.h"
#include "app/fixed_text.h"
#include "app/sql_session.h"
#include "parts/velto_nvf.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace Velto::Kikakugai {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Kikakugai", text);
}

struct StatusRow
{
    char16_t code;
    const char *user;
    const char *admin;
};

// One row per status code. The user texts merge several codes into one text, while the admin texts
// are all distinct, so StatusCode's reverse lookup is unambiguous. QT_TRANSLATE_NOOP marks them
// under the same "Kikakugai" context that tr uses.
constexpr StatusRow kStatuses[] = {
    {u'0', QT_TRANSLATE_NOOP("Kikakugai", "依頼中"), QT_TRANSLATE_NOOP("Kikakugai", "未完成")},
    {u'1', QT_TRANSLATE_NOOP("Kikakugai", "依頼中"), QT_TRANSLATE_NOOP("Kikakugai", "受付中")},
    {u'2', QT_TRANSLATE_NOOP("Kikakugai", "依頼中"), QT_TRANSLATE_NOOP("Kikakugai", "見積中")},
    {u'3', QT_TRANSLATE_NOOP("Kikakugai", "依頼中"), QT_TRANSLATE_NOOP("Kikakugai", "再見積")},
    {u'4', QT_TRANSLATE_NOOP("Kikakugai", "回答済"), QT_TRANSLATE_NOOP("Kikakugai", "回答済")},
    {u'5', QT_TRANSLATE_NOOP("Kikakugai", "回答済"), QT_TRANSLATE_NOOP("Kikakugai", "登録中")},
    {u'6', QT_TRANSLATE_NOOP("Kikakugai", "回答済"), QT_TRANSLATE_NOOP("Kikakugai", "登録済")},
    {u'7', QT_TRANSLATE_NOOP("Kikakugai", "不可"), QT_TRANSLATE_NOOP("Kikakugai", "不可")},
    {u'8', QT_TRANSLATE_NOOP("Kikakugai", "破棄"), QT_TRANSLATE_NOOP("Kikakugai", "破棄")},
    {u'9', QT_TRANSLATE_NOOP("Kikakugai", "取消"), QT_TRANSLATE_NOOP("Kikakugai", "取消")},
    {u'A', QT_TRANSLATE_NOOP("Kikakugai", "回答済"), QT_TRANSLATE_NOOP("Kikakugai", "保存済")},
};

// The header columns of a request as the list and the request read them.
const QString kHeaderColumns =
    u"SELECT UKE_NO, ERKANRI_KEY, QUENO, VER, VELTO_VER, STATUS, "
    "TO_CHAR(IRAI_DAY, 'YYYY/MM/DD HH24:MI') IRAI_DAY, TO_CHAR(ANS_DAY, 'YYYY/MM/DD HH24:MI') ANS_DAY, "
    "TO_CHAR(REQANS_DAY, 'YYYY/MM/DD HH24:MI') REQANS_DAY, TIMELIMIT, IS_NOUKI, "
    "TO_CHAR(NOUKI, 'YYYY/MM/DD') NOUKI, CST_CD, MC, TOKUCD, TOKUNM, BUSHO, YAKU, TANTOUCD, TANTOUNM, "
    "LOGINID, TEL, FAX, EMAIL, BAITAI_KBN, SERVICEID, FAXFLG, EMAIL2 FROM VELTO_ER_LIST"_s;

// With `withLimit`, R_LIMIT is inserted before R_MEMO. RequestSql passes true, while the list
// search builds its own column list without LIMIT.
QString rangeColumns(bool withLimit)
{
    QString text;
    for (int r = 1; r <= 5; ++r) {
        const QString p = u'R' + QString::number(r) + u'_';
        text += p + u"MIN, "_s + p + u"MAX, "_s + p + u"URI, "_s + p + u"SIRE, "_s + p + u"NOKI, "_s + p +
                u"SDAY, "_s;
        if (withLimit)
            text += p + u"LIMIT, "_s;
        text += p + u"MEMO, "_s;
    }
    return text;
}

// The default is the null character; FillRequest passes '0' where an empty column should read as
// '0'.
QChar firstChar(const QString &text, QChar none = QChar(u'\0'))
{
    return text.isEmpty() ? none : text.front();
}

} // namespace

// ---- Status -------------------------------------------------------------------------------------

QString StatusText(QChar code, bool admin)
{
    // An unknown code gives an empty text.
    for (const StatusRow &row : kStatuses)
        if (code == QChar(row.code))
            return tr(admin ? row.admin : row.user);
    return {};
}

// Compares against the translated admin texts, so only an admin text in the current language maps
// back; user texts give a null QChar.
QChar StatusCode(const QString &adminText)
{
    for (const StatusRow &row : kStatuses)
        if (adminText == tr(row.admin))
            return QChar(row.code);
    return {};
}

QColor StatusColour(QChar code)
{
    // Codes 0 to 3 and unknown codes get an invalid QColor.
    switch (code.unicode()) {
    case u'4':
    case u'5':
    case u'6':
        return QColor(173, 255, 47);
    case u'7':
    case u'9':
        return QColor(Qt::gray);
    case u'8':
        return QColor(Qt::yellow);
    case u'A':
        return QColor(Qt::cyan);
    default:
        return {};
    }
}

// ---- Statements ---------------------------------------------------------------------------------

Statement StatusSql(const QString &status, const QString &ukeNo)
{
    // Each status change also resets BATFLG to '0', as does DelFlgSql.
    return {u"UPDATE VELTO_ER_LIST SET STATUS = ?, BATFLG = '0' WHERE UKE_NO = ?"_s, {status, ukeNo}};
}

Statement DelFlgSql(const QString &flag, const QString &ukeNo)
{
    return {u"UPDATE VELTO_ER_LIST SET DELFLG = ?, BATFLG = '0' WHERE UKE_NO = ?"_s, {flag, ukeNo}};
}

Statement UserMemoSql(const QString &memo, const QString &seq)
{
    // SEQ is bound as text and cast to bigint on the server.
    return {u"UPDATE VELTO_ER_DETAIL SET USER_MEMO = ? WHERE SEQ = CAST(? AS bigint)"_s, {memo, seq}};
}

Statement RevisionSql(const QString &ukeNo, const QString &loginId, int ver, const QString &revision,
                      const QDate &today)
{
    // The revision date is stored as FormatDateYYYYMMDD of `today`, with no time.
    return {u"INSERT INTO VELTO_ER_REV (UKE_NO, LOGINID, VER, REVISION, KOUSINDAY) VALUES (?, ?, ?, ?, ?)"_s,
            {ukeNo, loginId, ver, revision, FormatDateYYYYMMDD(today)}};
}

// For statements A, B, C this runs "WITH step0 AS (A), step1 AS (B) C" with A's, B's and C's
// values in that order. A single statement runs unchanged, and an empty batch does nothing.
void RunBatch(SqlSession &sql, const std::vector<Statement> &batch)
{
    if (batch.empty())
        return;
    QString text;
    QVariantList values;
    for (std::size_t i = 0; i + 1 < batch.size(); ++i) {
        text += (i == 0 ? u"WITH "_s : u", "_s) + u"step"_s + QString::number(i) + u" AS ("_s + batch[i].sql +
                u')';
        values += batch[i].values;
    }
    if (!text.isEmpty())
        text += u' ';
    text += batch.back().sql;
    values += batch.back().values;
    sql.Run(text, values);
}

Statement RequestSql(const QString &ukeNo)
{
    // `ukeNo` is bound twice, for the header and the detail filter. Only the detail rows are
    // filtered by DELFLG.
    return {u"SELECT * FROM ("_s + kHeaderColumns + u" WHERE UKE_NO = ?) H, (SELECT "_s +
                u"UKE_NO, SEQ, IRAI_MTD, SINACD, CATALOGCODE, SINANM, SIIRECD, "_s + rangeColumns(true) +
                u"BIKOU, MSM_MEMO, DRAWNM, USER_PDF, DRAW_KIND, MUKOU, DEF_RANGE_CNT "_s +
                u"FROM VELTO_ER_DETAIL WHERE UKE_NO = ? AND DELFLG = '0') B WHERE H.UKE_NO = B.UKE_NO"_s,
            {ukeNo, ukeNo}};
}

// ---- Records ------------------------------------------------------------------------------------

QDateTime ServerDate(const QString &text)
{
    // A 10-character text is the date-only form (NOUKI) and becomes midnight. Anything unparsable
    // gives an invalid QDateTime.
    const QString t = text.trimmed();
    if (t.size() == 10)
        return QDateTime(QDate::fromString(t, u"yyyy/MM/dd"_s), QTime(0, 0));
    return QDateTime::fromString(t, u"yyyy/MM/dd HH:mm"_s);
}

void FillRequest(const ColumnReader &column, TVeltoMitumori &request, TUserInfo &customer)
{
    using FixedText::setText;
    // An empty or non-numeric column reads as 0.
    const auto number = [&](const QString &name) { return column(name).trimmed().toInt(); };
    // The request is reset first, so fields without a column keep their defaults.
    request = TVeltoMitumori{};
    request.Ver = quint16(number(u"VER"_s));
    request.Velto_Ver = quint16(number(u"VELTO_VER"_s));
    request.isFuka = firstChar(column(u"MUKOU"_s), QChar(u'0')).unicode();
    setText(request.UKE_NO, column(u"UKE_NO"_s));
    setText(request.ERKanri_Key, column(u"ERKANRI_KEY"_s));
    setText(request.QueNo, column(u"QUENO"_s));
    request.Status = firstChar(column(u"STATUS"_s), QChar(u'0')).unicode();
    setText(request.SiireCD, column(u"SIIRECD"_s));
    setText(request.SinaCD, column(u"SINACD"_s));
    setText(request.CatalogCode, column(u"CATALOGCODE"_s));
    setText(request.SinaNM, column(u"SINANM"_s));
    setText(request.Seq, column(u"SEQ"_s));
    request.OnORFAX = firstChar(column(u"FAXFLG"_s), QChar(u'0')).unicode();
    request.Irai_day = ServerDate(column(u"IRAI_DAY"_s));
    request.Ans_day = ServerDate(column(u"ANS_DAY"_s));
    // These flags are true only for the exact text "1".
    request.isAnsDay = column(u"TIMELIMIT"_s) == u"1"_s;
    request.ReqAns_Day = ServerDate(column(u"REQANS_DAY"_s));
    request.isNouki = column(u"IS_NOUKI"_s) == u"1"_s;
    request.Nouki = ServerDate(column(u"NOUKI"_s));
    request.Baitai_KBN = firstChar(column(u"BAITAI_KBN"_s)).unicode();
    request.SERVICEID = firstChar(column(u"SERVICEID"_s)).unicode();
    const QString rangeCount = column(u"DEF_RANGE_CNT"_s).trimmed();
    // An empty count means 1, while a non-numeric one becomes 0.
    request.DefRangeCnt = rangeCount.isEmpty() ? 1 : rangeCount.toInt();
    for (int i = 0; i < 5; ++i) {
        const QString p = u'R' + QString::number(i + 1) + u'_';
        request.Min[i] = number(p + u"MIN"_s);
        request.Max[i] = number(p + u"MAX"_s);
        request.Tanka[i] = number(p + u"URI"_s);
        request.SiTanka[i] = number(p + u"SIRE"_s);
        request.Nouki_[i] = quint16(number(p + u"NOKI"_s));
        setText(request.Shukka[i], column(p + u"SDAY"_s));
        // The R_LIMIT columns, like MSM_MEMO, come from the RequestSql column list.
        setText(request.LimitDay[i], column(p + u"LIMIT"_s));
        setText(request.Bikou[i], column(p + u"MEMO"_s));
    }
    setText(request.MSM_MEMO, column(u"MSM_MEMO"_s));
    setText(request.Tokki, column(u"BIKOU"_s));
    request.DrawKind = firstChar(column(u"DRAW_KIND"_s)).unicode();
    setText(request.DRAWNM, column(u"DRAWNM"_s));
    request.USER_PDF = column(u"USER_PDF"_s) == u"1"_s;

    // The customer is reset before filling, just like the request.
    customer = TUserInfo{};
    setFixedText(customer.CST_CD, column(u"CST_CD"_s));
    setFixedText(customer.MC, column(u"MC"_s));
    setFixedText(customer.TokuCD, column(u"TOKUCD"_s));
    setFixedText(customer.Company, column(u"TOKUNM"_s));
    setFixedText(customer.Chubuka, column(u"BUSHO"_s));
    setFixedText(customer.TantouCD, column(u"TANTOUCD"_s));
    setFixedText(customer.ChuName, column(u"TANTOUNM"_s));
    setFixedText(customer.LOGINID, column(u"LOGINID"_s));
    setFixedText(customer.Tel, column(u"TEL"_s));
    setFixedText(customer.Fax, column(u"FAX"_s));
    setFixedText(customer.EMail, column(u"EMAIL"_s));
    setFixedText(customer.EMail2, column(u"EMAIL2"_s));
}

void FillRequest(SqlSession &sql, TVeltoMitumori &request, TUserInfo &customer)
{
    // Adapts the session's current row to the column-reader form.
    FillRequest([&sql](const QString &name) { return sql.GetValueAsString(name); }, request, customer);
}

bool ReadRequest(SqlSession &sql, const QString &ukeNo, TVeltoMitumori &request, TUserInfo &customer)
{
    const Statement st = RequestSql(ukeNo);
    sql.Run(st.sql, st.values);
    // No row means false, with `request` and `customer` left untouched. Otherwise only the
    // current, first row is read.
    if (sql.IsEof())
        return false;
    FillRequest(sql, request, customer);
    return true;
}

// ---- Drawing ------------------------------------------------------------------------------------

bool DownloadDrawing(SqlSession &sql, const QString &seq, const QString &drawKind, const QString &folder,
                     const QDateTime &now, DrawingFile &file, QString *error)
{
    // The message is stored only when `error` is given; the result is always false.
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // The file extension is chosen from the `drawKind` argument, not from the selected DRAW_KIND
    // column.
    sql.Run(u"SELECT DRAW_KIND, DRAWDATA FROM VELTO_ER_DETAIL WHERE SEQ = CAST(? AS bigint)"_s, {seq});
    if (sql.IsEof())
        return fail(tr("図面データがありません"));
    const QByteArray bytes = sql.GetValueAsBinary(u"DRAWDATA"_s);
    // An existing row with empty DRAWDATA gets the same message as a missing row.
    if (bytes.isEmpty())
        return fail(tr("図面データがありません"));
    // The mkpath result is not checked; a folder that cannot be made surfaces as the open error
    // below.
    QDir().mkpath(folder);
    // The name is "TMP_" plus a timestamp to the second. Kind "2" gives ".pdf" and every other
    // kind gives ".tif".
    const QString path = QDir(folder).filePath(u"TMP_"_s + now.toString(u"yyMMddhhmmss"_s) +
                                               (drawKind == u"2"_s ? u".pdf"_s : u".tif"_s));
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and only commit() puts it at `path`, so a failed write
    // leaves no partial file there.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(out.errorString());
    file.path = path;
    file.bytes = bytes;
    return true;
}

// ---- Part file ----------------------------------------------------------------------------------

TZadoParts SpecialOrderPart(const TVeltoMitumori &request, quint16 sysVer, const QString &drawFile,
                            const QByteArray &drawBytes, const QDateTime &now)
{
    using FixedText::setText;
    using FixedText::text;
    TZadoParts part{};
    part.Sysver = sysVer;
    part.IDX = 1;
    setText(part.ERNO, text(request.ERKanri_Key));
    const QString orderCode = text(request.SinaCD);
    // The second hyphen field of the order code: "A-B-C" gives "B", and a code without a hyphen
    // gives empty.
    setText(part.RiloCode, orderCode.section(u'-', 1, 1));
    setText(part.SinaCD, orderCode);
    setText(part.CatalogCD, text(request.CatalogCode));
    setText(part.SinaNm, text(request.SinaNM));
    setText(part.UserSinaNm, text(request.UserSinaNM));
    setText(part.UserSinacd, text(request.UserSinaCD));
    // All five bands are copied, including unset zero ones, each with the request's single SiireCD
    // and NounyuKbn '0'.
    for (int i = 0; i < 5; ++i) {
        TPriceRangeRec &band = part.PriceRange[i];
        band.NUMMIN = request.Min[i];
        band.NUMMAX = request.Max[i];
        band.Uri = request.Tanka[i];
        band.Sitanka = request.SiTanka[i];
        band.Nouki = request.Nouki_[i];
        band.NounyuKbn = u'0';
        setText(band.Siirecd, text(request.SiireCD));
        setText(band.Bikou, text(request.Bikou[i]));
    }
    part.isDelete = false;
    part.isTrevo = false;
    part.Mode = u'0';
    part.Kind = u'4';
    // '3' when ".PDF" appears anywhere in the path, ignoring case, else '4'. A kind "2" download,
    // saved as ".pdf", therefore becomes '3'.
    part.DrawKind = drawFile.contains(u".PDF"_s, Qt::CaseInsensitive) ? u'3' : u'4';
    // SaveDate and Kousinday share one stamp taken from `now`.
    const QString stamp = now.toString(u"yyMMddhhmmss"_s);
    setText(part.SaveDate, stamp);
    setText(part.Kousinday, stamp);
    part.DrawData = drawBytes;
    part.DataSize = qint32(drawBytes.size());
    return part;
}

QString PartFileName(const QString &orderCode)
{
    return FileStemOfCode(orderCode) + u".nvf"_s;
}

bool SaveAsPartFile(SqlSession &sql, TVeltoNVF &nvf, const SavePartJob &job, QString *savedPath)
{
    const auto log = [&](const QString &text) {
        if (job.log)
            job.log(text);
    };
    // The code is trimmed before the check, so a code of only blanks is refused.
    const QString code = job.orderCode.trimmed();
    if (code.isEmpty()) {
        log(tr("エラー：発注型式が空です。"));
        return false;
    }
    log(tr("発注型式：") + code + tr(" の処理を開始しました。"));

    TVeltoMitumori request;
    TUserInfo customer;
    if (!ReadRequest(sql, job.ukeNo, request, customer)) {
        log(tr("発注型式：") + code + tr("のデータが見つかりませんでした"));
        return false;
    }
    // The code and name from the job overwrite the request's user fields before the part is built
    // from them.
    FixedText::setText(request.UserSinaCD, code);
    FixedText::setText(request.UserSinaNM, job.partName);

    DrawingFile drawing;
    if (!DownloadDrawing(sql, FixedText::text(request.Seq), QString(QChar(request.DrawKind)),
                         job.drawingFolder, job.now, drawing)) {
        log(tr("発注型式：") + code + tr("の図面データがダウンロードできません"));
        return false;
    }
    log(tr("発注型式：") + code + tr(" のデータを取得しました。"));

    // Starts from the NVF object's current file data, keeping its other fields, but replaces its
    // parts with this single part.
    TZadoFILE file;
    nvf.GetFileData(file);
    file.Prop.PrtCount = 1;
    file.PartsRec = {SpecialOrderPart(request, job.sysVer, drawing.path, drawing.bytes, job.now)};
    nvf.SetFileData(file);
    QString path;
    // A failed save adds no log line and leaves `savedPath` unchanged.
    if (!nvf.SaveFile(PartFileName(code), path, true))
        return false;
    log(tr("発注型式：") + code + tr(" を部品保存しました"));
    if (savedPath)
        *savedPath = path;
    return true;
}

} // namespace Velto::Kikakugai
