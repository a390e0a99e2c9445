/*
 * Builds the quotation list's search and the texts and actions of its rows. CheckFilter refuses a
 * filter before SearchSql turns it into a statement whose bound values follow the order of its
 * question marks, and ReadListRow copies the current result row into a ListRow. DisplayTexts,
 * AnswerDateText and QuantityText turn that row into the shown column texts, and ActionsFor maps
 * its status to the allowed actions. CancelBatch assembles an administrator's cancel from the
 * store's statement builders; the other functions return fixed statements, captions, presets and
 * log texts and share no state.
 */
#include "orders/kikakugai_search.h"

#include "app/sql_session.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto::Kikakugai {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Kikakugai", text);
}

// The fixed order of the searchable codes. '0' and '4' are absent, so a checked box carrying
// either is never searched.
const QStringList kStatusOrder{u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"A"_s};

// Equal bounds are shown once ("10", "10" gives "10"); otherwise "1", "5" gives "1～5".
QString range(const QString &min, const QString &max)
{
    return min == max ? min : min + u"～"_s + max;
}

} // namespace

QString CheckFilter(const ListFilter &filter)
{
    // The first refusal only fires when all three are empty. Any filter with a missing date, even
    // one with a management key, falls through to the second refusal.
    if (filter.kanriKey.isEmpty() && filter.from.isEmpty() && filter.to.isEmpty())
        return tr("管理キー又は依頼日の指定がありません。少なくどちらかの条件指定が必要です。");
    if (filter.from.isEmpty() || filter.to.isEmpty())
        return tr("依頼日の範囲は必ず指定してください。");
    return {};
}

QStringList SearchedStatuses(const QStringList &checked)
{
    QStringList codes;
    // Walks kStatusOrder rather than `checked`, so the result is in fixed order and drops
    // duplicates and unknown codes: {"A", "1", "X"} gives {"1", "A"}.
    for (const QString &code : kStatusOrder)
        if (checked.contains(code))
            codes << code;
    if (codes.isEmpty())
        codes = {u"1"_s, u"2"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s};
    return codes;
}

Statement SearchSql(const ListFilter &filter)
{
    Statement st;
    QString extra;
    // The condition and its bound value are appended together, so placeholders and values stay
    // aligned; an empty field adds neither.
    const auto add = [&](const QString &value, const QString &condition, const QVariant &bound) {
        if (value.isEmpty())
            return;
        extra += condition;
        st.values << bound;
    };
    // The two date values come first because the date placeholders precede `extra` in the SQL.
    // Appending " 235959" and reading it with HH24MISS makes the range end at the last second of
    // the `to` day.
    st.values << filter.from << QString(filter.to + u" 235959"_s);
    add(filter.cstCd, u" AND CST_CD = ?"_s, filter.cstCd);
    add(filter.loginId, u" AND LOGINID = ?"_s, filter.loginId);
    add(filter.tokuCd, u" AND TOKUCD = ?"_s, filter.tokuCd);
    add(filter.queNo, u" AND QUENO LIKE ?"_s, QString(filter.queNo + u'%'));
    add(filter.kanriKey, u" AND ERKANRI_KEY LIKE ?"_s, QString(filter.kanriKey + u'%'));
    const QStringList codes = SearchedStatuses(filter.statuses);
    QStringList marks;
    for (const QString &code : codes) {
        marks << u"?"_s;
        st.values << code;
    }
    // One placeholder per code, bound in the same order as `codes`.
    extra += u" AND STATUS IN ("_s + marks.join(u", "_s) + u") "_s;

    QString ranges;
    // Seven columns per range for R1 to R5. Each ends with ", ", so BIKOU can follow directly.
    for (int r = 1; r <= 5; ++r) {
        const QString p = u'R' + QString::number(r) + u'_';
        ranges += p + u"MIN, "_s + p + u"MAX, "_s + p + u"URI, "_s + p + u"SIRE, "_s + p + u"NOKI, "_s + p +
                  u"SDAY, "_s + p + u"MEMO, "_s;
    }
    // The header rows are filtered by status, delete flag, dates and `extra`, then joined with the
    // live detail rows on UKE_NO. A request with several live detail rows therefore appears once
    // per row.
    st.sql =
        u"SELECT * FROM (SELECT UKE_NO, ERKANRI_KEY, QUENO, VER, VELTO_VER, STATUS, "
        "TO_CHAR(IRAI_DAY, 'YYYY/MM/DD HH24:MI') IRAI_DAY, TO_CHAR(ANS_DAY, 'YYYY/MM/DD HH24:MI') ANS_DAY, "
        "TO_CHAR(REQANS_DAY, 'YYYY/MM/DD HH24:MI') REQANS_DAY, TIMELIMIT, IS_NOUKI, "
        "TO_CHAR(NOUKI, 'YYYY/MM/DD') NOUKI, CST_CD, MC, TOKUCD, TOKUNM, BUSHO, YAKU, TANTOUCD, TANTOUNM, "
        "LOGINID, TEL, FAX, EMAIL, BAITAI_KBN, SERVICEID, FAXFLG, EMAIL2 FROM VELTO_ER_LIST "
        "WHERE STATUS <> '0' AND DELFLG = '0' AND IRAI_DAY BETWEEN TO_DATE(?, 'YYYY/MM/DD') "
        "AND TO_TIMESTAMP(?, 'YYYY/MM/DD HH24MISS') "_s +
        extra + u") H, (SELECT UKE_NO, SEQ, IRAI_MTD, SINACD, CATALOGCODE, SINANM, SIIRECD, "_s + ranges +
        u"BIKOU, DRAWNM, USER_PDF, DRAW_KIND, MUKOU, DRAW_ATTRIBUTE, DEF_RANGE_CNT "
        "FROM VELTO_ER_DETAIL WHERE DELFLG = '0') B WHERE H.UKE_NO = B.UKE_NO ORDER BY H.IRAI_DAY DESC"_s;
    return st;
}

ListRow ReadListRow(SqlSession &sql)
{
    // Every column is read as text; numeric columns such as VER stay strings here.
    const auto v = [&sql](const QString &column) { return sql.GetValueAsString(column); };
    ListRow r;
    r.UKE_NO = v(u"UKE_NO"_s);
    r.ERKANRI_KEY = v(u"ERKANRI_KEY"_s);
    r.QUENO = v(u"QUENO"_s);
    r.VER = v(u"VER"_s);
    r.STATUS = v(u"STATUS"_s);
    r.IRAI_DAY = v(u"IRAI_DAY"_s);
    r.ANS_DAY = v(u"ANS_DAY"_s);
    r.TIMELIMIT = v(u"TIMELIMIT"_s);
    r.IS_NOUKI = v(u"IS_NOUKI"_s);
    r.CST_CD = v(u"CST_CD"_s);
    r.MC = v(u"MC"_s);
    r.TOKUCD = v(u"TOKUCD"_s);
    r.TOKUNM = v(u"TOKUNM"_s);
    r.BUSHO = v(u"BUSHO"_s);
    r.YAKU = v(u"YAKU"_s);
    r.TANTOUCD = v(u"TANTOUCD"_s);
    r.TANTOUNM = v(u"TANTOUNM"_s);
    r.LOGINID = v(u"LOGINID"_s);
    r.TEL = v(u"TEL"_s);
    r.FAX = v(u"FAX"_s);
    r.EMAIL = v(u"EMAIL"_s);
    r.BAITAI_KBN = v(u"BAITAI_KBN"_s);
    r.SERVICEID = v(u"SERVICEID"_s);
    r.FAXFLG = v(u"FAXFLG"_s);
    r.EMAIL2 = v(u"EMAIL2"_s);
    r.SEQ = v(u"SEQ"_s);
    r.SINACD = v(u"SINACD"_s);
    r.CATALOGCODE = v(u"CATALOGCODE"_s);
    r.SINANM = v(u"SINANM"_s);
    r.BIKOU = v(u"BIKOU"_s);
    r.DRAW_KIND = v(u"DRAW_KIND"_s);
    r.MUKOU = v(u"MUKOU"_s);
    r.DRAW_ATTRIBUTE = v(u"DRAW_ATTRIBUTE"_s);
    // Only the MIN and MAX of each range are kept from the seven range columns.
    for (int i = 0; i < 5; ++i) {
        const QString p = u'R' + QString::number(i + 1) + u'_';
        r.min[i] = v(p + u"MIN"_s);
        r.max[i] = v(p + u"MAX"_s);
    }
    return r;
}

QStringList ColumnCaptions()
{
    // This order must match the texts returned by DisplayTexts; changing one requires changing the
    // other.
    return {
        tr("見積状況"),     tr("特注の商品コード"), tr("特注の商品名"), tr("依頼日"),    tr("見積管理キー"),
        tr("回答予定日"),   tr("発注型式"),         tr("見積数量"),     tr("特記事項"),  tr("Ver"),
        tr("お問合せ番号"), tr("会社名"),           tr("部署名"),       tr("ご担当者名")};
}

QStringList DisplayTexts(const ListRow &row, bool admin)
{
    QString bikou = row.BIKOU;
    // Stored notes hold the character 1 for line breaks; they are shown as spaces to keep the cell
    // on one line.
    bikou.replace(QChar(1), u' ');
    // A version of "0" is shown as an empty cell.
    return {StatusText(row.status(), admin),
            row.CATALOGCODE,
            row.SINANM,
            row.IRAI_DAY,
            row.ERKANRI_KEY,
            AnswerDateText(row.ANS_DAY),
            row.SINACD,
            QuantityText(row),
            bikou,
            row.VER == u"0"_s ? QString() : row.VER,
            row.QUENO,
            row.TOKUNM,
            row.BUSHO,
            row.TANTOUNM};
}

QString AnswerDateText(const QString &serverText)
{
    const QString t = serverText.trimmed();
    if (t == u"2000/01/01 00:00"_s)
        return {};
    // A midnight time becomes AM. For "yyyy/MM/dd 00:00", size 16, left(11) keeps the date and its
    // space, giving "yyyy/MM/dd AM".
    if (t.endsWith(u" 00:00"_s))
        return t.left(t.size() - 5) + u"AM"_s;
    if (t.endsWith(u" 12:00"_s))
        return t.left(t.size() - 5) + u"PM"_s;
    return t;
}

QString QuantityText(const ListRow &row)
{
    // The first range is always shown, even if it is empty. Later ones stop at the first empty or
    // "0" minimum, so ranges after a gap are never listed.
    QString text = range(row.min[0], row.max[0]);
    for (int i = 1; i < 5; ++i) {
        if (row.min[i].isEmpty() || row.min[i] == u"0"_s)
            break;
        text += u", "_s + range(row.min[i], row.max[i]);
    }
    return text;
}

Actions ActionsFor(QChar status)
{
    // A null status matches no code, leaving every action false except draw and view.
    const auto in = [status](QStringView codes) { return !status.isNull() && codes.contains(status); };
    Actions a;
    a.draw = true;
    a.view = status != u'7';
    a.cancel = in(u"123");
    a.answer = in(u"45678");
    a.savePart = in(u"6A");
    a.replace = in(u"456A");
    return a;
}

QStringList PresetNames()
{
    return {tr("今日"),     tr("過去1週間"), tr("過去1ヶ月"), tr("過去3ヶ月"),
            tr("過去半年"), tr("過去1年"),   tr("期限無し")};
}

QDate PresetFrom(int preset, const QDate &today)
{
    // Indices 0 to 5 count back from today; preset 0 returns today itself. Any other index,
    // including 6 and negatives, gets the fixed start.
    static constexpr int kDays[] = {0, 7, 30, 90, 180, 365};
    if (preset >= 0 && preset < 6)
        return today.addDays(-kDays[preset]);
    return QDate(2009, 4, 1);
}

QString LogLine(const QDateTime &now, const QString &text)
{
    return u'[' + now.toString(u"yy/MM/dd hh:mm:ss"_s) + u"] "_s + text;
}

QString CancelComment(const QString &entered)
{
    // left() counts UTF-16 code units, not user-visible characters.
    return entered.left(100);
}

std::vector<Statement> CancelBatch(const ListRow &row, const QString &adminLogin, const QString &comment,
                                   const QDate &today)
{
    // The order is status, message, revision; RunBatch runs all three as one statement. A version
    // that is empty or not a number becomes 0 through toInt.
    return {
        StatusSql(u"9"_s, row.UKE_NO), UserMemoSql(comment, row.SEQ),
        RevisionSql(row.UKE_NO, adminLogin, row.VER.trimmed().toInt(), tr("依頼取消：") + comment, today)};
}

Statement ErbuhinCodesSql(const QString &kanriKey)
{
    // `kanriKey` is bound three times, once per placeholder: the ERBUHIN filter, the constant key
    // column of D used for the join, and the header lookup.
    return {u"SELECT E.SINACD, D.CATALOGCODE FROM (SELECT ERKANRI_KEY, SINACD, CatalogNo FROM ERBUHIN "
            "WHERE ERKANRI_KEY = ? AND DELFLG = '0') E, "
            "(SELECT CAST(? AS varchar) ERKANRI_KEY, CATALOGCODE FROM VELTO_ER_DETAIL WHERE UKE_NO = "
            "(SELECT UKE_NO FROM VELTO_ER_LIST WHERE ERKANRI_KEY = ?)) D "
            "WHERE E.ERKANRI_KEY = D.ERKANRI_KEY"_s,
            {kanriKey, kanriKey, kanriKey}};
}

Statement TitleBlockSql(const QString &ukeNo)
{
    return {u"SELECT DRAW_ATTRIBUTE FROM VELTO_ER_DETAIL WHERE UKE_NO = ? AND DELFLG = '0'"_s, {ukeNo}};
}

Statement DrawhSql(const QString &sinacd)
{
    return {u"SELECT SEQH FROM VELTO_DRAWH WHERE SINACD = ?"_s, {sinacd}};
}

QString DrawKindOfFile(const QString &path)
{
    // The match ignores case, so ".TIF" also gives "4", but ".tiff" gives "2".
    return path.endsWith(u".tif"_s, Qt::CaseInsensitive) ? u"4"_s : u"2"_s;
}

} // namespace Velto::Kikakugai
