/*
 * Turns the server's compact date texts into their displayed form and converts date fields between
 * QDateTime and text. A text of the wrong length passes through unchanged, and reading tries the
 * longest format first.
 */
#include "app/date_functions.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace Velto {

QString FormatDateYYYYMMDD(const QDate &date)
{
    return date.toString(u"yyyyMMdd"_s);
}

QString ExpandYYMMDDHHNN(const QString &text)
{
    // Example: "250314093045" gives "2025/03/14 09:30"; the characters after the minutes are not
    // used here.
    if (text.size() != 12)
        return text;
    return u"20"_s + text.mid(0, 2) + u'/' + text.mid(2, 2) + u'/' + text.mid(4, 2) + u' ' + text.mid(6, 2) +
           u':' + text.mid(8, 2);
}

QString ExpandYYMMDDHHNNSS(const QString &text)
{
    // With the same 12 characters, "250314093045" becomes "2025/03/14 09:30:45", the seconds taken
    // from the last two.
    if (text.size() != 12)
        return text;
    return ExpandYYMMDDHHNN(text) + u':' + text.mid(10, 2);
}

QString ExpandYYYYMMDD(const QString &text)
{
    if (text.size() != 8)
        return text;
    return text.mid(0, 4) + u'/' + text.mid(4, 2) + u'/' + text.mid(6, 2);
}

QString formatFieldDate(const QDateTime &value, bool dateOnly)
{
    return value.toString(dateOnly ? u"yyyy/MM/dd"_s : u"yyyy/MM/dd HH:mm"_s);
}

std::optional<QDateTime> parseFieldDate(const QString &text, bool dateOnly)
{
    const QString t = text.trimmed();
    if (dateOnly) {
        const QDate d = QDate::fromString(t, u"yyyy/M/d"_s);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
        return std::nullopt;
    }
    // Seconds are tried before the shorter form, so "2024/3/5 7:08" fails the first format and
    // matches the second; Qt's single-letter fields take one or two digits.
    for (const QString &format : {u"yyyy/M/d H:m:s"_s, u"yyyy/M/d H:m"_s}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    // A date without a time still counts, at midnight.
    const QDate d = QDate::fromString(t, u"yyyy/M/d"_s);
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    return std::nullopt;
}

QString invalidFieldDateMessage(const QString &text, bool dateOnly)
{
    return dateOnly
               ? QCoreApplication::translate("Velto::DateFunctions", "'%1' は正しい日付ではありません")
                     .arg(text)
               : QCoreApplication::translate("Velto::DateFunctions", "'%1' は正しい日付と時刻ではありません")
                     .arg(text);
}

} // namespace Velto
