/*
 * Sends lists of parts to the server's price table, reads the priced rows back into the parts, and
 * can write the prices into the parts' files or reload a stored estimate. The entry points are
 * CalcPriceAtWeb for part files and MitumoriAtWeb for order records. These call CalcKakaku or
 * CalcKakaku2, which insert (or update) one row per part under a shared estimate number and then
 * read the rows back in idx order. All steps share the Memo log, the Stop flag, the Busy callback
 * and the FPriceBikou and FMitumori_Mes texts. Steps return 0 on success, -1 on failure with the
 * reason in sMes, and -2 on cancellation.
 */
#include "server/orvo_db_man.h"

#include "app/message_functions.h"
#include "app/sql_session.h"
#include "app/work_status.h"
#include "parts/velto_nvf.h"

#include <QDateTime>
#include <QFile>

using namespace Qt::StringLiterals;

namespace Velto {

TOrvoDBMan::TOrvoDBMan(TWorkStatus &session, SqlSession *sql) : m_session(session), m_sql(sql) {}

TOrvoDBMan::~TOrvoDBMan() = default;

// A session given at construction is used before the work status's current one. With neither,
// every database step throws; inside guarded this becomes -1 with the message in sMes.
SqlSession &TOrvoDBMan::sql()
{
    SqlSession *session = m_sql ? m_sql : m_session.Sql();
    if (!session)
        throw SqlError(QObject::tr("サーバーに接続されていません"));
    return *session;
}

// Does nothing without a Memo. Once the log has more than 5000 lines it is cleared before the next
// line is added, so it never grows without bound. An empty text adds a blank line with no time
// stamp.
void TOrvoDBMan::AddLog(const QString &sMem)
{
    if (!Memo)
        return;
    if (Memo->LineCount() > 5000)
        Memo->Clear();
    if (sMem.isEmpty()) {
        Memo->AddLine(QString());
        return;
    }
    Memo->AddLine(u"[%1]%2"_s.arg(QDateTime::currentDateTime().toString(u"yy/MM/dd HH:mm:ss"_s), sMem));
}

// An empty list returns -1 without logging and without touching sMes. A list that is too long is
// logged, warned in a box when `box` is set, and also returns -1.
int TOrvoDBMan::CheckCount(std::size_t count, const QString &prefix, QString &sMes, bool box)
{
    if (count == 0)
        return -1;
    if (count > std::size_t(kMaxParts)) {
        sMes =
            QObject::tr("一度に処理出来る部品数は100件までです。(件数＝") + QString::number(count) + u"）"_s;
        AddLog(prefix + sMes);
        if (box)
            ShowWarningMessage(sMes);
        return -1;
    }
    return 0;
}

// Stop is only read here and never reset, so once it is set every later check in every step
// reports a cancellation.
bool TOrvoDBMan::Stopped(const QString &prefix)
{
    if (!Stop)
        return false;
    AddLog(prefix + QObject::tr("ユーザにより処理がキャンセルされました"));
    return true;
}

// Busy(true) is called here and Busy(false) in the destructor. Nested steps each open their own
// scope: CalcPriceAtWeb → CalcKakaku → InsertCALC_PRICE_TBL reports true three times, then false
// three times, innermost first.
TOrvoDBMan::BusyScope::BusyScope(const TOrvoDBMan &man) : m_man(man)
{
    if (m_man.Busy)
        m_man.Busy(true);
}

TOrvoDBMan::BusyScope::~BusyScope()
{
    if (m_man.Busy)
        m_man.Busy(false);
}

// ---------------------------------------------------------------------------------------------
// Prices and estimates
// ---------------------------------------------------------------------------------------------

namespace {

// The part an entry carries; an entry without one cannot be priced.
template <class File> auto &firstPart(File &file)
{
    // Inside guarded or the outer try blocks this throw becomes a -1 result.
    if (file.PartsRec.empty())
        throw AppError(QObject::tr("部品データがありません"));
    return file.PartsRec.front();
}

int toInt(const QString &value)
{
    bool ok = false;
    // Surrounding blanks are dropped, so " 42 " reads as 42. An empty text or "12a" throws.
    const int n = value.trimmed().toInt(&ok);
    if (!ok)
        throw AppError(u"'%1' is not a valid integer value"_s.arg(value));
    return n;
}

// Quantities, prices and days of a row the server could not price are NULL: they read as 0.
int toIntOrZero(const QString &value)
{
    // Only a blank text becomes 0; a non-blank text that is not a number still throws.
    return value.trimmed().isEmpty() ? 0 : toInt(value);
}

int inRange(int n, int low, int high, const QString &column)
{
    if (n < low || n > high)
        throw AppError(u"%1 = %2 is out of range"_s.arg(column).arg(n));
    return n;
}

// How a code is registered: a Trevo code as it is (kind 3), else the short code when the part has
// one (kind 2), else the code (kind 1).
struct KindAndCode
{
    QString kind;
    QString code;
};

KindAndCode kindAndCode(const QString &sinaCD, const QString &riloTanCode)
{
    // Example: "TREVO-X1" gives kind "3" with "TREVO-X1". "ABC" with the short code "R1" gives
    // kind "2" with "R1". "ABC" without a short code gives kind "1" with "ABC".
    if (sinaCD.startsWith(u"TREVO-"_s) || sinaCD.startsWith(u"V1-"_s))
        return {u"3"_s, sinaCD};
    if (!riloTanCode.isEmpty())
        return {u"2"_s, riloTanCode};
    return {u"1"_s, sinaCD};
}

// The registration day of a part: "20" + its update time (yyMMddHHmmss, blanks, "/" and ":"
// dropped), or now when it has none, cut to yyyyMMddHHmm.
QString registrationDay(const QString &kousinday)
{
    // Trace for "ab/cd/ef gh:ij:kl": removing blanks gives "ab/cd/efgh:ij:kl", the prefix gives
    // "20ab/cd/efgh:ij:kl", dropping "/" and ":" gives "20abcdefghijkl", and cutting to 12 gives
    // "20abcdefghij".
    QString day = kousinday;
    day.remove(u' ');
    day = u"20"_s + (day.isEmpty() ? QDateTime::currentDateTime().toString(u"yyMMddHHmmss"_s) : day);
    day.remove(u'/');
    day.remove(u':');
    return day.left(12);
}

QString today()
{
    return QDate::currentDate().toString(u"yyyyMMdd"_s);
}

QString messageOf(const std::exception &e)
{
    // An AppError gives its own message. Any other exception gives what() read in the local 8-bit
    // encoding.
    if (const auto *app = dynamic_cast<const AppError *>(&e))
        return app->message();
    return QString::fromLocal8Bit(e.what());
}

// Runs a step; an exception becomes its message in sMes, logged with the step's prefix, and -1.
template <class Body> int guarded(TOrvoDBMan &man, const QString &prefix, QString &sMes, Body &&body)
{
    try {
        return body();
    } catch (const std::exception &e) {
        sMes = messageOf(e);
        man.AddLog(prefix + sMes);
        return -1;
    }
}

// A part about to be sent for pricing: an empty catalogue code takes the code. Returns how the
// part is registered.
template <class Part> KindAndCode prepareRequest(Part &p)
{
    // The catalogue code is changed on the caller's part before the insert runs, so the change
    // stays even if the insert later fails.
    if (FixedText::text(p.CatalogCD).isEmpty())
        FixedText::setText(p.CatalogCD, FixedText::text(p.SinaCD));
    return kindAndCode(FixedText::text(p.SinaCD), FixedText::text(p.RiloTanCode));
}

// True for a read-back row the server priced. For any other the reason goes into sMes (logged)
// and into the part's price remark, and the part loses its estimate number.
template <class Part>
bool rowPriced(TOrvoDBMan &man, SqlSession &s, Part &p, const QString &prefix, QString &sMes)
{
    // Status "2" marks a row the server priced. Any other status counts as unpriced.
    if (s.GetValueAsString(u"status"_s) == u"2"_s)
        return true;
    const QString errmes = s.GetValueAsString(u"errmes"_s);
    // sMes is overwritten by each unpriced row, so after a loop it holds only the last failure.
    // Clearing ERNO is how the callers (for example CalcPriceAtWeb modes 1 and 2) notice a failed
    // first part.
    sMes = FixedText::text(p.ERNO) + u"→"_s + errmes;
    man.AddLog(prefix + sMes);
    FixedText::setText(p.ERNO, QString());
    FixedText::setText(p.PriceBikou, errmes.left(200));
    return false;
}

// Every part of the list gets the estimate number and its place in it.
template <class File> void giveEstimateNumber(std::vector<File> &list, const QString &erno)
{
    // IDX equals the idx bound for row i in InsertPriceRequests. The update's match and the
    // ordered read-back pair rows with parts through it.
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto &p = firstPart(list[i]);
        FixedText::setText(p.ERNO, erno);
        p.IDX = quint8(i);
    }
}

} // namespace

// Draws the next value of the sequence and builds the estimate number "CPM" + two-digit year + "-"
// + the value zero-padded to six digits: value 42 in year "24" gives "CPM24-000042". A wider value
// is not cut. Then one multi-row INSERT is run, each row starting with the estimate number and its
// index. The callers give the number to their parts only after this returns, so a failed insert
// leaves the parts' old numbers in place.
QString TOrvoDBMan::InsertPriceRequests(const QString &prefix, const QString &columns,
                                        const QString &placeholders, std::size_t count,
                                        const std::function<QVariantList(std::size_t, QString &)> &row)
{
    // The log texts are the part-file insert's; the order-record insert gives its own name.
    const auto log = [&](QString text) { AddLog(text.replace(u"InsertCALC_PRICE_TBL:"_s, prefix)); };
    log(QObject::tr("InsertCALC_PRICE_TBL:見積No採番開始"));
    sql().Run(u"SELECT nextval('velto_calc_price_seq') AS seq"_s);
    const QString erno = u"CPM%1-%2"_s.arg(QDate::currentDate().toString(u"yy"_s))
                             .arg(toInt(sql().GetValueAsString(u"seq"_s)), 6, 10, QChar(u'0'));
    log(QObject::tr("InsertCALC_PRICE_TBL:見積No採番終了"));

    // One statement for all rows: they are written together or not at all.
    sql().ClearSQL();
    sql().AppendSQL(u"INSERT INTO velto_calc_price_tbl ("_s + columns + u") VALUES "_s);
    for (std::size_t i = 0; i < count; ++i) {
        QString code;
        const QVariantList values = row(i, code);
        // The leading two markers take the erno and idx bound just below. `placeholders` must hold
        // exactly one "?" per value that `row` returns, in column order.
        sql().AppendSQL((i ? u", (?, ?, "_s : u"(?, ?, "_s) + placeholders + u")"_s);
        sql().BindValue(erno);
        sql().BindValue(int(i));
        for (const QVariant &v : values)
            sql().BindValue(v);
        log(QObject::tr("InsertCALC_PRICE_TBL:追加対象コード：") + code);
    }
    log(QObject::tr("InsertCALC_PRICE_TBL:インサート実行"));
    sql().Execute();
    log(QObject::tr("InsertCALC_PRICE_TBL:インサート終了"));
    return erno;
}

// Every row carries the logged-in user's customer number. The column list has nine columns: erno
// and idx, six bound values, and the literal 'C' for baitai_kbn.
int TOrvoDBMan::InsertCALC_PRICE_TBL(std::vector<TZadoFILE> &files, QString &sMes)
{
    const QString prefix = u"InsertCALC_PRICE_TBL:"_s;
    BusyScope busy(*this);
    if (CheckCount(files.size(), prefix, sMes) != 0)
        return -1;
    return guarded(*this, prefix, sMes, [&] {
        const QString custNo = m_session.NowUserInfo.CUST_NO;
        const QString issueDay = today();
        const QString erno = InsertPriceRequests(
            prefix, u"erno, idx, cst_cd, kind, sinacd, scatalog, hakkouday, torokuday, baitai_kbn"_s,
            u"?, ?, ?, ?, ?, ?, 'C'"_s, files.size(), [&](std::size_t i, QString &code) {
                TZadoParts &p = firstPart(files[i]);
                const KindAndCode kc = prepareRequest(p);
                code = kc.code;
                // The catalogue code is cut to 413 characters here; the order version cuts it to
                // 256.
                return QVariantList{custNo,   kc.kind,
                                    kc.code,  FixedText::text(p.CatalogCD).left(413),
                                    issueDay, registrationDay(FixedText::text(p.Kousinday))};
            });
        giveEstimateNumber(files, erno);
        AddLog(QObject::tr("InsertCALC_PRICE_TBL:対象データ更新終了"));
        return 0;
    });
}

// Each row takes the customer data from its own order rather than from the session. There are
// sixteen bound values. The literal 'C' for baitai_kbn sits between torokuday and stok_cd, so the
// value order must keep Stoke last.
int TOrvoDBMan::InsertCALC_PRICE_TBL2(std::vector<TOrderFILE> &orders, QString &sMes)
{
    const QString prefix = u"InsertCALC_PRICE_TBL2:"_s;
    BusyScope busy(*this);
    if (CheckCount(orders.size(), prefix, sMes) != 0)
        return -1;
    return guarded(*this, prefix, sMes, [&] {
        const QString issueDay = today();
        const QString erno = InsertPriceRequests(
            prefix,
            u"erno, idx, cst_cd, mc, tokucd, tokuname, chubuka, chuname, tel, fax, chuno, kind, sinacd, "
            u"scatalog, suryo, hakkouday, torokuday, baitai_kbn, stok_cd"_s,
            u"?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'C', ?"_s, orders.size(),
            [&](std::size_t i, QString &code) {
                const TVeltoUserInfo &u = orders[i].UserInfo;
                TOderParts &p = firstPart(orders[i]);
                const KindAndCode kc = prepareRequest(p);
                code = kc.code;
                return QVariantList{QString::number(u.CST_CD),
                                    FixedText::text(u.MC),
                                    FixedText::text(u.TokuCD),
                                    FixedText::text(u.Company),
                                    FixedText::text(u.Chubuka),
                                    FixedText::text(u.ChuName),
                                    FixedText::text(u.Tel1),
                                    FixedText::text(u.Fax1),
                                    FixedText::text(p.ChuNO),
                                    kc.kind,
                                    kc.code,
                                    FixedText::text(p.CatalogCD).left(256),
                                    int(p.Suryo),
                                    issueDay,
                                    registrationDay(FixedText::text(p.Kousinday)),
                                    FixedText::charText(p.Stoke)};
            });
        giveEstimateNumber(orders, erno);
        AddLog(QObject::tr("InsertCALC_PRICE_TBL2:対象データ更新終了"));
        return 0;
    });
}

// Rows are matched by the estimate number and index the parts already carry. A part whose pair has
// no row changes nothing and raises no error. Unlike the insert, no empty catalogue code is filled
// in here. Setting status back to '0' makes the row unpriced until the server prices it again.
int TOrvoDBMan::UpdateCALC_PRICE_TBL(std::vector<TZadoFILE> &files, QString &sMes)
{
    const QString prefix = u"UpdateCALC_PRICE_TBL:"_s;
    BusyScope busy(*this);
    if (CheckCount(files.size(), prefix, sMes) != 0)
        return -1;
    return guarded(*this, prefix, sMes, [&] {
        // One statement for all rows: they change together or not at all. The server prices each
        // row again as it changes.
        const QString issueDay = today();
        SqlSession &s = sql();
        s.ClearSQL();
        s.AppendSQL(u"UPDATE velto_calc_price_tbl AS t SET kind = v.kind, sinacd = v.sinacd, "
                    u"scatalog = v.scatalog, hakkouday = v.hakkouday, status = '0', delflg = '0', "
                    u"torokuday = v.torokuday, baitai_kbn = 'C' FROM (VALUES "_s);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const TZadoParts &p = firstPart(files[i]);
            const KindAndCode kc = kindAndCode(FixedText::text(p.SinaCD), FixedText::text(p.RiloTanCode));
            // The idx marker is cast to integer so that v.idx compares with t.idx as a number.
            s.AppendSQL(i ? u", (?, ?::integer, ?, ?, ?, ?, ?)"_s : u"(?, ?::integer, ?, ?, ?, ?, ?)"_s);
            for (const QVariant &v : QVariantList{FixedText::text(p.ERNO), int(p.IDX), kc.kind, kc.code,
                                                  FixedText::text(p.CatalogCD), issueDay,
                                                  registrationDay(FixedText::text(p.Kousinday))})
                s.BindValue(v);
            AddLog(QObject::tr("UpdateCALC_PRICE_TBL:更新対象コード：") + u"'"_s + kc.code + u"'"_s);
        }
        s.AppendSQL(u") AS v (erno, idx, kind, sinacd, scatalog, hakkouday, torokuday) "
                    u"WHERE t.erno = v.erno AND t.idx = v.idx"_s);
        AddLog(QObject::tr("UpdateCALC_PRICE_TBL:更新実行"));
        s.Execute();
        AddLog(QObject::tr("UpdateCALC_PRICE_TBL:更新終了"));
        return 0;
    });
}

// On success the cursor is left on the first row, ordered by idx, for the caller to walk. An
// estimate with no rows is logged as a failure and returns false.
bool TOrvoDBMan::ReadPriceRows(const QString &erno, const QString &prefix, QString &sMes)
{
    // The log texts are the part-file pricing's; the order-record pricing gives its own name.
    const auto log = [&](QString text) { AddLog(text.replace(u"CalcKakaku:"_s, prefix)); };
    log(QObject::tr("CalcKakaku:計算結果を取得開始"));
    sql().Run(u"SELECT * FROM velto_calc_price_tbl WHERE erno = ? ORDER BY idx"_s, {erno});
    log(QObject::tr("CalcKakaku:計算結果を取得終了"));
    if (!sql().IsEof())
        return true;
    sMes = QObject::tr("計算結果の取得に失敗しました");
    AddLog(prefix + sMes);
    return false;
}

// The existing row is updated in place only for exactly one part whose estimate number matches
// exactly one row. Every other case inserts a new estimate, which replaces the numbers the parts
// had. The insert and update run their own count check, busy scope and guard, so their failures
// come back as results rather than exceptions.
int TOrvoDBMan::CalcKakaku(std::vector<TZadoFILE> &files, QString &sMes)
{
    const QString prefix = u"CalcKakaku:"_s;
    BusyScope busy(*this);
    if (CheckCount(files.size(), prefix, sMes, true) != 0)
        return -1;
    return guarded(*this, prefix, sMes, [&] {
        // A single part that already has an estimate on the server is priced again in place.
        bool existing = false;
        if (files.size() == 1 && !FixedText::text(firstPart(files[0]).ERNO).isEmpty()) {
            AddLog(QObject::tr("CalcKakaku:既存レコードチェック開始"));
            sql().Run(u"SELECT count(*) AS cnt FROM velto_calc_price_tbl WHERE erno = ?"_s,
                      {FixedText::text(firstPart(files[0]).ERNO)});
            existing = sql().GetValueAsString(u"cnt"_s) == u"1"_s;
            AddLog(QObject::tr("CalcKakaku:既存レコードチェック終了"));
        }
        if (existing) {
            if (const int r = UpdateCALC_PRICE_TBL(files, sMes); r != 0)
                return r;
            AddLog(QObject::tr("CalcKakaku:データを更新しました"));
        } else {
            if (const int r = InsertCALC_PRICE_TBL(files, sMes); r != 0)
                return r;
            AddLog(QObject::tr("CalcKakaku:データを追加しました"));
        }

        // After an insert, the first part carries the new number, because giveEstimateNumber ran
        // before this line.
        if (!ReadPriceRows(FixedText::text(firstPart(files[0]).ERNO), prefix, sMes))
            return -1;
        SqlSession &s = sql();
        // Row i belongs to entry i.
        for (std::size_t i = 0; i < files.size() && !s.IsEof(); ++i, s.MoveNext()) {
            if (Stopped(prefix))
                return -2;
            TZadoParts &p = firstPart(files[i]);
            if (!rowPriced(*this, s, p, prefix, sMes))
                continue;
            // The seven bands nummin1..nummin7 fill PriceRange[0..6]. A band whose minimum is
            // empty or "0" is skipped, and its entry keeps its earlier contents: a "0" in nummin3
            // leaves PriceRange[2] unchanged.
            for (int n = 1; n <= 7; ++n) {
                const QString band = QString::number(n);
                const QString numMin = s.GetValueAsString(u"nummin"_s + band);
                if (numMin.isEmpty() || numMin == u"0"_s)
                    continue;
                TPriceRangeRec &r = p.PriceRange[n - 1];
                r.NUMMIN = toInt(numMin);
                r.NUMMAX = toInt(s.GetValueAsString(u"nummax"_s + band));
                r.Uri = toInt(s.GetValueAsString(u"uri"_s + band));
                r.Sitanka = toInt(s.GetValueAsString(u"sitanka"_s + band));
                r.Nouki = toInt(s.GetValueAsString(u"nouki"_s + band));
                // One siirecd column serves all bands, so every filled band gets the same supplier
                // code.
                FixedText::setText(r.Siirecd, s.GetValueAsString(u"siirecd"_s));
                r.NounyuKbn = u'0';
            }
            FixedText::setText(p.DataPath, s.GetValueAsString(u"stok_v3"_s));
            // These members are overwritten by each priced row, so after the loop they hold the
            // last priced row's texts.
            FPriceBikou = s.GetValueAsString(u"price_bikou"_s);
            FMitumori_Mes = s.GetValueAsString(u"mitumori_mes"_s);
        }
        AddLog(QObject::tr("CalcKakaku:価格計算書の処理が終了しました"));
        return 0;
    });
}

// Mode 0 only prices. Modes 1 and 2 price and then require the first part to keep its estimate
// number. Mode 10 prices and then writes the results into the parts' files. Modes 3 to 9 return 0
// with nothing done, and modes above 10 return -1. A cancellation found before any step returns 0,
// not -2.
int TOrvoDBMan::CalcPriceAtWeb(quint8 Mode, std::vector<TZadoFILE> &files, QString &sMes)
{
    const QString prefix = u"CalcPriceAtWeb:"_s;
    BusyScope busy(*this);
    const auto run = [&]() -> int {
        if (Mode > 10)
            return -1;
        if (CheckCount(files.size(), prefix, sMes) != 0)
            return -1;
        if (Stopped(prefix))
            return 0;
        // A cancelled step stays cancelled; any other failure fails the run.
        const auto step = [](int r) { return r == -2 ? -2 : -1; };
        switch (Mode) {
        case 0: {
            AddLog(QObject::tr("CalcPriceAtWeb:価格計算のみの処理中です"));
            if (const int r = CalcKakaku(files, sMes); r != 0)
                return step(r);
            AddLog(QObject::tr("CalcPriceAtWeb:価格計算のみの処理終了"));
            return 0;
        }
        case 1:
        case 2: {
            AddLog(Mode == 1 ? QObject::tr("CalcPriceAtWeb:価格計算の処理中です")
                             : QObject::tr("CalcPriceAtWeb:個別の価格計算の処理を開始しました"));
            if (const int r = CalcKakaku(files, sMes); r != 0)
                return step(r);
            if (Mode == 1) {
                AddLog(QObject::tr("CalcPriceAtWeb:価格計算の処理終了しました"));
                AddLog(QObject::tr("CalcPriceAtWeb:価格計算書表示処理を開始しました"));
            } else {
                AddLog(QObject::tr("CalcPriceAtWeb:個別の価格計算の処理終了しました"));
                AddLog(QObject::tr("CalcPriceAtWeb:見積書表示処理を開始しました"));
            }
            // Success is judged on the first part alone. If that row was unpriced its number was
            // cleared, and the whole run fails even when the other parts were priced. sMes then
            // wraps the last failure's text.
            if (!FixedText::text(firstPart(files[0]).ERNO).isEmpty())
                return 0;
            sMes = QObject::tr("価格計算に失敗しました（") + sMes + u"）"_s;
            AddLog(prefix + sMes);
            return -1;
        }
        case 10: {
            AddLog(QObject::tr("CalcPriceAtWeb:一括価格計算の処理を開始しました"));
            if (const int r = CalcKakaku(files, sMes); r != 0)
                return step(r);
            if (const int r = FileUpdate(files, sMes); r != 0)
                return step(r);
            AddLog(QObject::tr("CalcPriceAtWeb:一括価格計算の処理を終了しました"));
            return 0;
        }
        default:
            return 0;
        }
    };
    int result = -1;
    // Exceptions thrown outside the steps' own guards (such as firstPart at the ERNO check) end
    // here. The closing log line is written in every case.
    try {
        result = run();
    } catch (const std::exception &e) {
        sMes = messageOf(e);
        result = -1;
    }
    AddLog(QObject::tr("CalcPriceAtWeb:処理終了"));
    return result;
}

// The file path is taken from each entry's Prop.Memo. The file's part receives the in-memory
// part's estimate number, index, price bands, remark, data path and NBK flag, and is stamped with
// the current time. A missing file, or an exception, is logged and skipped without touching sMes,
// and the run can still return 0. A file neither reader accepts stops the run with -3.
int TOrvoDBMan::FileUpdate(std::vector<TZadoFILE> &files, QString &sMes)
{
    const QString prefix = u"FileUpdate:"_s;
    BusyScope busy(*this);
    if (CheckCount(files.size(), prefix, sMes) != 0)
        return -1;
    AddLog(QObject::tr("FileUpdate:該当するファイルの更新を開始しました"));
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (Stopped(prefix))
            return -2;
        const QString n = QString::number(i + 1);
        const QString path = FixedText::text(files[i].Prop.Memo);
        AddLog(QObject::tr("FileUpdate:更新中→") + n + QObject::tr("番目のファイル：") + path);
        try {
            if (path.isEmpty() || !QFile::exists(path)) {
                AddLog(QObject::tr("FileUpdate:エラー発生！：") + n +
                       QObject::tr("番目のファイルが見つかりませんでした。"));
                continue;
            }
            TVeltoNVF nvf;
            TZadoFILE data{};
            if (nvf.ReadNVFOld(path, data) != u"OK"_s) {
                // The record is cleared before the second reader runs, so nothing left by the
                // failed first read mixes into the result.
                data = TZadoFILE{};
                if (nvf.ReadFileNVF(path, data) != 1 || data.PartsRec.empty()) {
                    sMes = QObject::tr("FileUpdate:更新失敗→") + n + QObject::tr("番目のファイル：") + path;
                    AddLog(sMes);
                    return -3;
                }
            }
            const TZadoParts &from = firstPart(files[i]);
            TZadoParts &to = firstPart(data);
            to.ERNO = from.ERNO;
            to.IDX = from.IDX;
            std::copy(std::begin(from.PriceRange), std::end(from.PriceRange), std::begin(to.PriceRange));
            std::copy(std::begin(from.PriceRange2), std::end(from.PriceRange2), std::begin(to.PriceRange2));
            to.PriceBikou = from.PriceBikou;
            to.DataPath = from.DataPath;
            to.NBK_Flg = from.NBK_Flg;
            FixedText::setText(to.Kousinday, QDateTime::currentDateTime().toString(u"yyMMddHHmmss"_s));
            TVeltoNVF().WriteFileNVF(path, data);
            AddLog(QObject::tr("FileUpdate:更新完了→") + n + QObject::tr("番目のファイル：") + path);
        } catch (const std::exception &e) {
            AddLog(QObject::tr("FileUpdate:エラー発生！：\r\n") + messageOf(e));
            continue;
        }
        AddLog(QObject::tr("FileUpdate:該当するファイルの更新が終了しました"));
    }
    return 0;
}

// Reads the cursor's current row into the part. ERNO is then set from the row itself, so an
// unpriced row still leaves the part with the estimate number. Its failure shows only in
// PriceBikou, the log and sMes.
void TOrvoDBMan::ReadOrderRow(TOderParts &part, const QString &prefix, QString &sMes)
{
    SqlSession &s = sql();
    rowPriced(*this, s, part, prefix, sMes);
    // Every row keeps its place in the estimate, priced or not.
    // IDX reads as 0 when it is not a number.
    part.IDX = quint8(inRange(s.GetValueAsString(u"idx"_s).trimmed().toInt(), 0, 255, u"IDX"_s));
    FixedText::setText(part.ERNO, s.GetValueAsString(u"erno"_s));
    FixedText::setText(part.SinaNm, s.GetValueAsString(u"sinanm"_s));
    FixedText::setText(part.SinaCD, s.GetValueAsString(u"sinacd"_s));
    FixedText::setText(part.CatalogCD, s.GetValueAsString(u"scatalog"_s));
    // A blank quantity reads as 0. A value outside 0..65535 throws rather than wrapping.
    part.Suryo = quint16(inRange(toIntOrZero(s.GetValueAsString(u"suryo"_s)), 0, 65535, u"SURYO"_s));
    part.Urine = TCurrency(toIntOrZero(s.GetValueAsString(u"tanka"_s))) * 10000;
    FixedText::setText(part.SiireCD, s.GetValueAsString(u"siirecd"_s));
    part.Nouki = toIntOrZero(s.GetValueAsString(u"nouki"_s));
    FPriceBikou = s.GetValueAsString(u"price_bikou"_s);
    FMitumori_Mes = s.GetValueAsString(u"mitumori_mes"_s);
}

// Unlike CalcKakaku there is no update path: every call inserts a new estimate. The count check
// logs under the "CalcKakaku:" prefix.
int TOrvoDBMan::CalcKakaku2(std::vector<TOrderFILE> &orders, QString &sMes)
{
    const QString prefix = u"CalcKakaku2:"_s;
    BusyScope busy(*this);
    if (CheckCount(orders.size(), u"CalcKakaku:"_s, sMes, true) != 0)
        return -1;
    return guarded(*this, prefix, sMes, [&] {
        if (const int r = InsertCALC_PRICE_TBL2(orders, sMes); r != 0)
            return r;
        AddLog(QObject::tr("CalcKakaku2:データを追加しました"));
        if (!ReadPriceRows(FixedText::text(firstPart(orders[0]).ERNO), prefix, sMes))
            return -1;
        SqlSession &s = sql();
        // As in CalcKakaku, rows pair with orders by position in idx order.
        for (std::size_t i = 0; i < orders.size() && !s.IsEof(); ++i, s.MoveNext()) {
            if (Stopped(prefix))
                return -2;
            ReadOrderRow(firstPart(orders[i]), prefix, sMes);
        }
        AddLog(QObject::tr("CalcKakaku2:価格計算書の処理が終了しました"));
        return 0;
    });
}

// Mode is only range-checked here; any value up to 20 runs the same steps.
int TOrvoDBMan::MitumoriAtWeb(quint8 Mode, std::vector<TOrderFILE> &orders, QString &sMes)
{
    const QString prefix = u"MitumoriAtWeb:"_s;
    BusyScope busy(*this);
    if (Mode > 20)
        return -1;
    if (CheckCount(orders.size(), prefix, sMes) != 0)
        return -1;
    if (Stopped(prefix))
        return 0;
    try {
        AddLog(QObject::tr("MitumoriAtWeb:個別の価格計算の処理を開始しました"));
        if (const int r = CalcKakaku2(orders, sMes); r != 0)
            return r == -2 ? -2 : -1;
        AddLog(QObject::tr("MitumoriAtWeb:見積書表示処理を開始しました"));
        if (!FixedText::text(firstPart(orders[0]).ERNO).isEmpty())
            return 0;
        sMes = QObject::tr("価格計算に失敗しました（") + sMes + u"）"_s;
        AddLog(prefix + sMes);
        return -1;
    } catch (const std::exception &e) {
        sMes = messageOf(e);
        return -1;
    }
}

// The number is upper-cased and trimmed before the lookup. With no matching rows the result is 0,
// with a message, and the list is left unchanged. Otherwise each row becomes one order with one
// part, the list is replaced, and the result is 1. An exception while rows are being read also
// leaves the list unchanged, because it is only replaced after the loop.
int TOrvoDBMan::DispMitumori(const QString &AERNo, std::vector<TOrderFILE> &orders, QString &sMes)
{
    const QString prefix = u"DispMitumori:"_s;
    BusyScope busy(*this);
    const QString erno = AERNo.toUpper().trimmed();
    SqlSession &s = sql();
    s.Run(u"SELECT * FROM velto_calc_price_tbl WHERE erno = ? ORDER BY idx"_s, {erno});
    if (s.IsEof()) {
        sMes = QObject::tr("該当の見積が見つかりません：") + erno;
        return 0;
    }
    std::vector<TOrderFILE> found;
    for (; !s.IsEof(); s.MoveNext()) {
        TOrderFILE &entry = found.emplace_back();
        // Only the fixed part of the new entry is cleared, through its TZadoFILEFixed base, before
        // the row's fields are written into it.
        static_cast<TZadoFILEFixed &>(entry) = TZadoFILEFixed{};
        TVeltoUserInfo &u = entry.UserInfo;
        FixedText::setText(u.MC, s.GetValueAsString(u"mc"_s));
        FixedText::setText(u.TokuCD, s.GetValueAsString(u"tokucd"_s));
        FixedText::setText(u.Company, s.GetValueAsString(u"tokuname"_s));
        FixedText::setText(u.Chubuka, s.GetValueAsString(u"chubuka"_s));
        FixedText::setText(u.ChuName, s.GetValueAsString(u"chuname"_s));
        FixedText::setText(u.Tel1, s.GetValueAsString(u"tel"_s));
        FixedText::setText(u.Fax1, s.GetValueAsString(u"fax"_s));
        bool ok = false;
        const int cst = s.GetValueAsString(u"cst_cd"_s).trimmed().toInt(&ok);
        // A customer number that is not a number is stored as 0 rather than throwing.
        u.CST_CD = ok ? cst : 0;
        TOderParts &part = entry.PartsRec.emplace_back();
        static_cast<TOderPartsFixed &>(part) = TOderPartsFixed{};
        ReadOrderRow(part, prefix, sMes);
    }
    orders = std::move(found);
    return 1;
}

} // namespace Velto
