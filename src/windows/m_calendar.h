#pragma once

#include <QDate>
#include <QSet>
#include <QString>

namespace Velto {

// The working-day calendar: weekly days off and holidays from "MCALENDAR.INI" of the
// installation ([SETTING] WEEKLY_HOLIDAYS=SAT,SUN; [HOLIDAYS] yyyy/MM/dd=name). One per process.
class TMCalendar
{
public:
    enum Result { Ok = 0, FileMissing = 1, BadContent = 2 };

    // Loads the calendar; `kind` is kept as given (the program passes 8). 0 on success.
    static int InitMCalendar(const QString &iniPath, int kind);
    static TMCalendar &instance();

    bool loaded() const { return m_loaded; }
    int kind() const { return m_kind; }
    bool IsHoliday(const QDate &date) const;
    bool IsWorkingDay(const QDate &date) const { return date.isValid() && !IsHoliday(date); }
    // The working day `days` working days after `date` (before it when negative).
    QDate AddWorkingDays(const QDate &date, int days) const;

    // Reads a calendar from its text; BadContent leaves the calendar as it was.
    int Load(const QString &text, int kind);

private:
    bool m_loaded = false;
    int m_kind = 0;
    QSet<int> m_weekly; // Qt::DayOfWeek values
    QSet<QDate> m_holidays;
};

} // namespace Velto
