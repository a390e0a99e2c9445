#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace Velto {

class SqlSession;

// The filter of the order history: every part is optional; a null date is not set.
struct TOrderedFilter
{
    QString ChuNo;  // customer order number: a prefix, or "*" + text found anywhere
    QString SinaCd; // order code, the same rule
    QDate OrderFrom;
    QDate OrderTo;
    QDate ShipFrom;
    QDate ShipTo;
};

// One order or shipment record of CHUMON20 / CHUMON21 as the server gives it.
struct TOrderedRow
{
    QString KBN;
    QString GYOUMKBN;
    QString TOKUCD;
    QString MISNO;
    QString CHUNO;
    QString SINACD;
    QString SCATALOG;
    QString SURYO;
    QString MISDAY;
    QString KAKUTEINOUKI;
    QString UPDFLG;
    QString DAYTIME_IDX;
};

// The customer's past orders and shipments: the filter check, the statement over both order
// tables, the read and the texts the list shows of a record.
class TOrderedQuery
{
    Q_DECLARE_TR_FUNCTIONS(TOrderedQuery)

public:
    // The captions of the eight value columns, as the list and the CSV header show them.
    static QStringList Captions();

    // Empty when the filter may be searched, else the error to show.
    static QString CheckFilter(const TOrderedFilter &filter);

    // The first day of a date preset: 0 today, 1 the past week, 2 month, 3 three months,
    // 4 half a year, 5 a year (the range ends today). The preset names in that order.
    static QStringList PresetNames();
    static QDate PresetFrom(int preset, const QDate &today);

    // An order day runs from 20:35:01 of the day before (of the Saturday before a Monday) to
    // 20:35:00 of the day: the time stamps that bound a range of order days.
    static QString OrderStampFrom(const QDate &from);
    static QString OrderStampTo(const QDate &to);

    // The statement for a customer code and a filter; `values` receives its parameters in order.
    static QString Statement(const QString &tokucd, const TOrderedFilter &filter, QVariantList &values);

    // Runs the statement; the newest orders first. Raises SqlError.
    static std::vector<TOrderedRow> Fetch(SqlSession &sql, const QString &tokucd, const TOrderedFilter &filter);

    // The state ("受注", "取消", "出荷" or empty), the kind, and the eight shown values of a row.
    static QString StateText(const QString &kbn, const QString &updflg);
    static QString KindText(const QString &gyoumkbn, const QString &sinacd);
    static QStringList DisplayTexts(const TOrderedRow &row);
};

} // namespace Velto
