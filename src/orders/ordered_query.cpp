/*
 * Builds and runs the customer's order-history search over the order tables CHUMON20 and CHUMON21,
 * then turns each fetched row into the texts the list shows. CheckFilter decides whether a filter
 * may be searched. Statement turns the filter's set parts into conditions with '?' values and
 * repeats one SELECT per table, joined by UNION ALL. Fetch runs that statement and copies the
 * twelve named columns of every row into a TOrderedRow. StateText, KindText and DisplayTexts read
 * those rows back for display.
 */
#include "orders/ordered_query.h"

#include "app/date_functions.h"
#include "app/sql_session.h"

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// CHUNO is left-trimmed and keeps its name, so both the read and the LTRIM(CHUNO) filter see it
// without leading spaces.
const QString kColumns = u"SELECT KBN, GYOUMKBN, TOKUCD, MISNO, LTRIM(CHUNO) CHUNO, SINACD, SCATALOG, SURYO, "
                         u"MISDAY, KAKUTEINOUKI, UPDFLG, DAYTIME_IDX "_s;
// These fixed conditions are shared by both tables and leave out codes starting with '%'. The
// customer code is the first '?' of each half.
const QString kWhere = u"WHERE KBN IN ('022', '032') AND SUBSTR(SINACD, 1, 1) <> '%' AND DENKU = '110' "
                       u"AND TOKUCD = ?"_s;

// A typed number or code: its head, or with a leading "*" the rest found anywhere.
QString likePattern(const QString &text)
{
    // E.g. "*AB" → "%AB%" and "AB" → "AB%".
    if (text.startsWith(u'*'))
        return u'%' + text.mid(1) + u'%';
    return text + u'%';
}

} // namespace

QStringList TOrderedQuery::Captions()
{
    return {tr("状況"), tr("種別"), tr("お客様注文番号"), tr("発注型式"), tr("内部コード"), tr("数量"),
            tr("注文日"), tr("出荷日")};
}

QString TOrderedQuery::CheckFilter(const TOrderedFilter &f)
{
    // When all six parts are unset, the first error is returned.
    if (f.ChuNo.isEmpty() && f.SinaCd.isEmpty() && f.OrderFrom.isNull() && f.OrderTo.isNull() &&
        f.ShipFrom.isNull() && f.ShipTo.isNull())
        return tr("条件が何も設定されていません。少なくとも一つの条件指定が必要です。");
    // The dates must bound the search: both ends of the order range, both ends of the ship range,
    // or at least one end of each. E.g. OrderFrom alone fails, and OrderFrom with ShipTo passes. A
    // filter by number or code alone also fails here.
    const bool orderRange = !f.OrderFrom.isNull() && !f.OrderTo.isNull();
    const bool anyShip = !f.ShipFrom.isNull() || !f.ShipTo.isNull();
    const bool shipRange = !f.ShipFrom.isNull() && !f.ShipTo.isNull();
    const bool anyOrder = !f.OrderFrom.isNull() || !f.OrderTo.isNull();
    if (orderRange || shipRange || (anyShip && anyOrder))
        return {};
    return tr("注文日の（？？～？？）又は、出荷日の（？？～？？）\r\nいずれかの指定が必要です。");
}

QStringList TOrderedQuery::PresetNames()
{
    return {tr("今日"), tr("過去1週間"), tr("過去1ヶ月"), tr("過去3ヶ月"), tr("過去半年"), tr("過去1年")};
}

QDate TOrderedQuery::PresetFrom(int preset, const QDate &today)
{
    // Days back for each preset. Out-of-range presets are clamped, e.g. 9 is taken as 5, a year
    // back.
    static constexpr int days[] = {0, 7, 30, 90, 180, 365};
    return today.addDays(-days[qBound(0, preset, 5)]);
}

QString TOrderedQuery::OrderStampFrom(const QDate &from)
{
    // E.g. a Monday's order day starts at 20:35:01 on the Saturday before, while a Wednesday's
    // starts at 20:35:01 on Tuesday. Each stamp is YYYYMMDD followed by hhmmss.
    const QDate dayBefore = from.addDays(from.dayOfWeek() == Qt::Monday ? -2 : -1);
    return FormatDateYYYYMMDD(dayBefore) + u"203501"_s;
}

QString TOrderedQuery::OrderStampTo(const QDate &to)
{
    return FormatDateYYYYMMDD(to) + u"203500"_s;
}

QString TOrderedQuery::Statement(const QString &tokucd, const TOrderedFilter &f, QVariantList &values)
{
    values.clear();
    QStringList conditions;
    QVariantList conditionValues;
    const auto add = [&](const QString &condition, const QString &value) {
        conditions << condition;
        conditionValues << value;
    };
    if (!f.ChuNo.isEmpty())
        add(u"LTRIM(CHUNO) LIKE ?"_s, likePattern(f.ChuNo));
    if (!f.SinaCd.isEmpty())
        add(u"SINACD LIKE ?"_s, likePattern(f.SinaCd));
    if (!f.OrderFrom.isNull())
        add(u"DAYTIME_IDX >= ?"_s, OrderStampFrom(f.OrderFrom));
    if (!f.OrderTo.isNull())
        add(u"DAYTIME_IDX <= ?"_s, OrderStampTo(f.OrderTo));
    if (!f.ShipFrom.isNull())
        add(u"KAKUTEINOUKI >= ?"_s, FormatDateYYYYMMDD(f.ShipFrom));
    if (!f.ShipTo.isNull())
        add(u"KAKUTEINOUKI <= ?"_s, FormatDateYYYYMMDD(f.ShipTo));
    const QString extra = conditions.isEmpty() ? QString() : u" AND "_s + conditions.join(u" AND "_s);

    // Each table gets the fixed columns, the fixed conditions and the filter's conditions. The
    // customer code and the condition values are appended once per table, so `values` holds them
    // twice, in the order of the '?'s.
    QString sql = u"SELECT * FROM ("_s;
    for (const char16_t *table : {u"CHUMON20", u"CHUMON21"}) {
        // `values` is empty only before the first table, so UNION ALL goes only between the two
        // halves.
        if (!values.isEmpty())
            sql += u" UNION ALL "_s;
        sql += kColumns + u"FROM "_s + QString::fromUtf16(table) + u' ' + kWhere + extra;
        values << tokucd << conditionValues;
    }
    // The union is wrapped as the derived table ORDERED, so the sort runs across both tables:
    // newest MISDAY first, then highest MISNO.
    return sql + u") ORDERED ORDER BY MISDAY DESC, MISNO DESC"_s;
}

std::vector<TOrderedRow> TOrderedQuery::Fetch(SqlSession &sql, const QString &tokucd, const TOrderedFilter &filter)
{
    QVariantList values;
    sql.Run(Statement(tokucd, filter, values), values);
    std::vector<TOrderedRow> rows;
    // Walks every result row, reading each column by name as text.
    for (; !sql.IsEof(); sql.MoveNext()) {
        const auto v = [&sql](const char16_t *column) { return sql.GetValueAsString(QString::fromUtf16(column)); };
        rows.push_back({v(u"KBN"), v(u"GYOUMKBN"), v(u"TOKUCD"), v(u"MISNO"), v(u"CHUNO"), v(u"SINACD"),
                        v(u"SCATALOG"), v(u"SURYO"), v(u"MISDAY"), v(u"KAKUTEINOUKI"), v(u"UPDFLG"),
                        v(u"DAYTIME_IDX")});
    }
    return rows;
}

QString TOrderedQuery::StateText(const QString &kbn, const QString &updflg)
{
    // Only the pairs listed here have a state. Any other pair gives an empty text, e.g. KBN "032"
    // with UPDFLG "2", or an unknown KBN.
    if (kbn == u"022"_s) {
        if (updflg == u"0"_s || updflg == u"1"_s || updflg == u"4"_s)
            return tr("受注");
        if (updflg == u"2"_s || updflg == u"3"_s)
            return tr("取消");
    } else if (kbn == u"032"_s && (updflg == u"1"_s || updflg == u"4"_s)) {
        return tr("出荷");
    }
    return {};
}

QString TOrderedQuery::KindText(const QString &gyoumkbn, const QString &sinacd)
{
    // Orders of the maker's other channels: named as such rather than marked "??".
    if (gyoumkbn != u"6"_s && gyoumkbn != u"8"_s)
        return tr("その他");
    // Only GYOUMKBN "6" or "8" is sorted by the code's prefix. These are the same prefixes that
    // TOrderedExport::PartFile tells apart.
    if (sinacd.startsWith(u"C1-"_s) || sinacd.startsWith(u"ZEZ-"_s))
        return tr("Rilo短");
    if (sinacd.startsWith(u"V1-"_s) || sinacd.startsWith(u"TREVO-"_s))
        return tr("ﾄﾚﾎﾞ"); // the service's name, in half-width katakana as the list shows kinds
    return tr("規格品");
}

QStringList TOrderedQuery::DisplayTexts(const TOrderedRow &r)
{
    // Dates are expanded from YYYYMMDD for display. The eight values follow the order of Captions.
    return {StateText(r.KBN, r.UPDFLG), KindText(r.GYOUMKBN, r.SINACD), r.CHUNO, r.SINACD, r.SCATALOG,
            r.SURYO, ExpandYYYYMMDD(r.MISDAY), ExpandYYYYMMDD(r.KAKUTEINOUKI)};
}

} // namespace Velto
