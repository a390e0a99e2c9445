/*
 * Table tests of the date text helpers and of the status and kind texts. Each case pairs an input
 * with its expected output, and the input is printed when a case fails.
 */
#include "app/date_functions.h"
#include "app/status_texts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

TEST(DateTexts, ExpandOnlyTextsOfTheirLength)
{
    // The expand function is held as a pointer, so one table can cover several formats.
    struct Case
    {
        QString (*expand)(const QString &);
        QString in, out;
    };
    // A text one character too short or too long comes back unchanged. ExpandYYMMDDHHNN takes the
    // twelve-digit form and drops the seconds, and an empty text stays empty.
    const Case cases[] = {
        {ExpandYYMMDDHHNNSS, u"261231235958"_s, u"2026/12/31 23:59:58"_s},
        {ExpandYYMMDDHHNNSS, u"26123123595"_s, u"26123123595"_s},
        {ExpandYYMMDDHHNNSS, u"2612312359580"_s, u"2612312359580"_s},
        {ExpandYYMMDDHHNN, u"261231235958"_s, u"2026/12/31 23:59"_s},
        {ExpandYYMMDDHHNN, u""_s, u""_s},
        {ExpandYYYYMMDD, u"20261231"_s, u"2026/12/31"_s},
        {ExpandYYYYMMDD, u"2026123"_s, u"2026123"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expand(c.in), c.out) << c.in.toStdString();
    // Month and day are padded with zeros to two digits.
    EXPECT_EQ(FormatDateYYYYMMDD(QDate(2026, 1, 5)), u"20260105"_s);
}

TEST(DateTexts, FieldDatesReadAndWriteTheirForms)
{
    const QDateTime t(QDate(2026, 3, 4), QTime(9, 7));
    EXPECT_EQ(formatFieldDate(t, true), u"2026/03/04"_s);
    EXPECT_EQ(formatFieldDate(t, false), u"2026/03/04 09:07"_s);

    struct Case
    {
        QString text;
        bool dateOnly;
        QDateTime expected; // invalid: not a date
    };
    // Date-only parsing refuses a time part. Full parsing accepts a time with or without seconds,
    // and reads a bare date as midnight. Months and days without padding are accepted. An
    // impossible day such as the thirtieth of February gives no value.
    const Case cases[] = {
        {u"2026/03/04"_s, true, QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
        {u"2026/3/4"_s, true, QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
        {u"2026/03/04 09:07"_s, true, {}},
        {u"2026/03/04 09:07"_s, false, t},
        {u"2026/03/04 09:07:30"_s, false, QDateTime(QDate(2026, 3, 4), QTime(9, 7, 30))},
        {u"2026/03/04"_s, false, QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
        {u"2026/02/30"_s, true, {}},
        {u"明日"_s, false, {}},
    };
    for (const Case &c : cases) {
        const auto parsed = parseFieldDate(c.text, c.dateOnly);
        // An invalid expected value means no result at all; the times are compared only when both
        // are present.
        EXPECT_EQ(parsed.has_value(), c.expected.isValid()) << c.text.toStdString();
        if (parsed && c.expected.isValid()) {
            EXPECT_EQ(*parsed, c.expected) << c.text.toStdString();
        }
    }
}

TEST(StatusTexts, QuotationStatusForAdministratorAndUser)
{
    struct Case
    {
        QString status, administrator, user;
    };
    // For users, codes 0 to 3 share one text and 4, 5, 6 and "A" share another, while
    // administrators see a separate text for each code. Matching is exact: lower-case "a", an
    // unknown letter, "00" and an empty code all give empty texts.
    const Case cases[] = {
        {u"0"_s, u"未完成"_s, u"依頼中"_s},
        {u"1"_s, u"受付中"_s, u"依頼中"_s},
        {u"2"_s, u"見積中"_s, u"依頼中"_s},
        {u"3"_s, u"再見積"_s, u"依頼中"_s},
        {u"4"_s, u"回答済"_s, u"回答済"_s},
        {u"5"_s, u"登録中"_s, u"回答済"_s},
        {u"6"_s, u"登録済"_s, u"回答済"_s},
        {u"7"_s, u"不可"_s, u"不可"_s},
        {u"8"_s, u"破棄"_s, u"破棄"_s},
        {u"9"_s, u"取消"_s, u"取消"_s},
        {u"A"_s, u"保存済"_s, u"回答済"_s},
        {u""_s, u""_s, u""_s},
        {u"B"_s, u""_s, u""_s},
        {u"a"_s, u""_s, u""_s},
        {u"00"_s, u""_s, u""_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QuotationStatusText(c.status, true), c.administrator) << c.status.toStdString();
        EXPECT_EQ(QuotationStatusText(c.status, false), c.user) << c.status.toStdString();
    }
}

TEST(StatusTexts, OrderStatusAndCodeKind)
{
    struct OrderCase
    {
        const char *process, *state, *text;
    };
    // Only process "022" with states 0, 1, 4 or 2, 3, and process "032" with states 1 or 4, have a
    // text. Every other pair, including an empty one, gives an empty text.
    const OrderCase orders[] = {
        {"022", "0", "受注"}, {"022", "1", "受注"}, {"022", "4", "受注"}, {"022", "2", "取消"},
        {"022", "3", "取消"}, {"022", "5", ""},     {"032", "1", "出荷"}, {"032", "4", "出荷"},
        {"032", "0", ""},     {"032", "2", ""},     {"042", "1", ""},     {"", "", ""},
    };
    for (const OrderCase &c : orders)
        EXPECT_EQ(OrderStatusText(QString::fromUtf8(c.process), QString::fromUtf8(c.state)),
                  QString::fromUtf8(c.text))
            << c.process << "/" << c.state;

    struct KindCase
    {
        const char *kind, *code, *text;
    };
    // Kinds 6 and 8 look at how the code starts, with case mattering: lower-case "c1-123" falls
    // through to the generic text. Kind 7 and an empty kind give the last text whatever the code
    // is.
    const KindCase kinds[] = {
        {"6", "C1-123", "Rilo短"}, {"8", "ZEZ-A1", "Rilo短"},    {"6", "V1-99", "Trevo"},
        {"8", "TREVO-X", "Trevo"}, {"6", "RILO-L100", "規格品"}, {"8", "c1-123", "規格品"},
        {"7", "C1-123", "その他"}, {"", "RILO-L100", "その他"},
    };
    for (const KindCase &c : kinds)
        EXPECT_EQ(CodeKindText(QString::fromUtf8(c.kind), QString::fromUtf8(c.code)),
                  QString::fromUtf8(c.text))
            << c.kind << "/" << c.code;
}
