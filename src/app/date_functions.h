#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace Velto {

// Date texts of the server and the part files.
QString FormatDateYYYYMMDD(const QDate &date);   // "YYYYMMDD"
QString ExpandYYMMDDHHNN(const QString &text);   // 12 characters -> "20YY/MM/DD HH:NN", else unchanged
QString ExpandYYMMDDHHNNSS(const QString &text); // 12 characters -> "20YY/MM/DD HH:NN:SS", else unchanged
QString ExpandYYYYMMDD(const QString &text);     // 8 characters -> "YYYY/MM/DD", else unchanged

// The texts of a date field: "yyyy/mm/dd" for a date-only field, else "yyyy/mm/dd hh:nn".
// Reading accepts the program's date format with or without leading zeros, and for a date-and-
// time field an optional time "hh:nn" or "hh:nn:ss".
QString formatFieldDate(const QDateTime &value, bool dateOnly);
std::optional<QDateTime> parseFieldDate(const QString &text, bool dateOnly);
// The error shown for a field text that is not a date.
QString invalidFieldDateMessage(const QString &text, bool dateOnly);

} // namespace Velto
