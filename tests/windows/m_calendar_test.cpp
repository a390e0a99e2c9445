/*
 * Checks the working-day calendar, first as the program loads the delivered MCALENDAR.INI and then
 * by loading text straight into a separate instance, where each refused text must leave the
 * calendar loaded before it in place. Days off come from the weekday list in [SETTING] and the
 * dated [HOLIDAYS] entries, and AddWorkingDays steps over both in either direction.
 */
#include "windows/m_calendar.h"

#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

TEST(MCalendar, WorkingDaysSkipWeekendsAndHolidays)
{
    // The delivered calendar, as the program loads it.
    ASSERT_EQ(TMCalendar::InitMCalendar(VeltoTest::deliveryDir() + u"/MCALENDAR.INI"_s, 8), TMCalendar::Ok);
    const TMCalendar &cal = TMCalendar::instance();
    EXPECT_EQ(cal.kind(), 8);
    EXPECT_TRUE(cal.IsHoliday(QDate(2026, 1, 1)));  // 元日
    EXPECT_TRUE(cal.IsHoliday(QDate(2026, 1, 10))); // Saturday
    EXPECT_TRUE(cal.IsWorkingDay(QDate(2026, 1, 13)));
    // Friday 2026/01/09 + 1 working day: over the weekend and the holiday on Monday 01/12.
    EXPECT_EQ(cal.AddWorkingDays(QDate(2026, 1, 9), 1), QDate(2026, 1, 13));
    // Going back one working day from the Tuesday skips the same holiday and weekend and lands on
    // the Friday again.
    EXPECT_EQ(cal.AddWorkingDays(QDate(2026, 1, 13), -1), QDate(2026, 1, 9));
    // Zero steps returns the start date unchanged.
    EXPECT_EQ(cal.AddWorkingDays(QDate(2026, 1, 13), 0), QDate(2026, 1, 13));
}

TEST(MCalendar, BadFilesAreRefusedAndKeepTheLoadedCalendar)
{
    QTemporaryDir dir;
    // An empty temporary folder holds no calendar file, so initialisation reports FileMissing.
    EXPECT_EQ(TMCalendar::InitMCalendar(dir.filePath(u"MCALENDAR.INI"_s), 8), TMCalendar::FileMissing);

    TMCalendar cal;
    // This text makes only Sunday a weekly day off and adds one dated holiday, the state every
    // refused load below must keep.
    ASSERT_EQ(cal.Load(u"[SETTING]\r\nWEEKLY_HOLIDAYS=SUN\r\n[HOLIDAYS]\r\n2026/05/05=x\r\n"_s, 8), TMCalendar::Ok);
    const struct
    {
        const char *name;
        QString text;
    } bad[] = {
        {"unknown_weekday", u"[SETTING]\r\nWEEKLY_HOLIDAYS=SAT,HOL\r\n"_s},
        {"bad_date", u"[HOLIDAYS]\r\n2026/13/01=x\r\n"_s},
        {"other_date_form", u"[HOLIDAYS]\r\n2026-05-06=x\r\n"_s},
    };
    for (const auto &c : bad) {
        EXPECT_EQ(cal.Load(c.text, 8), TMCalendar::BadContent) << c.name;
        EXPECT_TRUE(cal.IsHoliday(QDate(2026, 5, 5))) << c.name;
        EXPECT_FALSE(cal.IsHoliday(QDate(2026, 5, 9))) << c.name; // Saturday works here
    }
    // Every day off: there is no working day to reach.
    ASSERT_EQ(cal.Load(u"[SETTING]\r\nWEEKLY_HOLIDAYS=MON,TUE,WED,THU,FRI,SAT,SUN\r\n"_s, 8), TMCalendar::Ok);
    // With no working day left in the week, the result is an invalid QDate.
    EXPECT_FALSE(cal.AddWorkingDays(QDate(2026, 5, 5), 1).isValid());
}

} // namespace
