/*
 * Holds the process-wide working-day calendar read from CP932 INI text. Load parses the weekly
 * days off and then the dated holidays, and replaces the stored sets only when both parse. Lookups
 * combine the two sets, and AddWorkingDays steps one day at a time.
 */
#include "windows/m_calendar.h"

#include "app/cp932.h"
#include "app/ini_file.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Velto {

TMCalendar &TMCalendar::instance()
{
    static TMCalendar calendar;
    return calendar;
}

int TMCalendar::InitMCalendar(const QString &iniPath, int kind)
{
    if (!QFileInfo(iniPath).isFile())
        return FileMissing;
    return instance().Load(Cp932::readFile(iniPath), kind);
}

int TMCalendar::Load(const QString &text, int kind)
{
    IniFile ini;
    ini.setText(text);
    // An index plus one gives Qt's dayOfWeek, 1 for Monday to 7 for Sunday; for example "sat" is
    // upper-cased, found at index 5 and stored as 6.
    static const QStringList dayNames{u"MON"_s, u"TUE"_s, u"WED"_s, u"THU"_s, u"FRI"_s, u"SAT"_s, u"SUN"_s};
    QSet<int> weekly;
    const QStringList names =
        ini.readString(u"SETTING"_s, u"WEEKLY_HOLIDAYS"_s, u"SAT,SUN"_s).split(u',', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const qsizetype day = dayNames.indexOf(name.trimmed().toUpper());
        if (day < 0)
            return BadContent;
        weekly.insert(int(day) + 1);
    }
    QSet<QDate> holidays;
    // Only the keys are parsed as dates; the holiday names in the values are ignored.
    for (const QString &key : ini.keys(u"HOLIDAYS"_s)) {
        const QDate date = QDate::fromString(key.trimmed(), u"yyyy/MM/dd"_s);
        if (!date.isValid())
            return BadContent;
        holidays.insert(date);
    }
    // The members are assigned only here, so a BadContent return leaves any earlier calendar
    // intact.
    m_weekly = weekly;
    m_holidays = holidays;
    m_kind = kind;
    m_loaded = true;
    return Ok;
}

bool TMCalendar::IsHoliday(const QDate &date) const
{
    return m_weekly.contains(date.dayOfWeek()) || m_holidays.contains(date);
}

QDate TMCalendar::AddWorkingDays(const QDate &date, int days) const
{
    // With all seven weekdays off no working day exists and the loop would never end, so an
    // invalid date is returned instead. With days 0 the date comes back unchanged, even if it is a
    // holiday. Example with SAT,SUN off: Friday +1 skips Saturday and Sunday and returns Monday.
    if (!date.isValid() || m_weekly.size() >= 7)
        return {};
    QDate d = date;
    const int step = days < 0 ? -1 : 1;
    for (int left = std::abs(days); left > 0;) {
        d = d.addDays(step);
        if (IsWorkingDay(d))
            --left;
    }
    return d;
}

} // namespace Velto
