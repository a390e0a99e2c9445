// The estimate of a registered quoted part: the texts made from the customer and the quotation
// (which range rows are printed, quantities, remarks, the answer note) and the page as a PDF.
#include "app/fixed_text.h"
#include "orders/er_parts_report.h"

#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QTemporaryDir>

using namespace Velto;
using namespace Qt::StringLiterals;
using FixedText::setText;

namespace {

// The dash that fills every report cell that has no value.
const QString kNone = u"－"_s;
// A fixed print time, so the printed date line can be compared exactly.
const QDateTime kNow(QDate(2026, 12, 13), QTime(2, 30, 5));

// Clears the whole array, then copies at most capacity - 1 units, so the field always ends in a
// NUL and a longer value is cut.
void putWide(char16_t *field, std::size_t capacity, const QString &value)
{
    std::fill(field, field + capacity, u'\0');
    std::copy_n(value.utf16(), std::min<std::size_t>(value.size(), capacity - 1), field);
}

TUserInfo customer()
{
    TUserInfo u{};
    putWide(u.TokuCD, std::size(u.TokuCD), u"T00123"_s);
    putWide(u.Company, std::size(u.Company), u"株式会社サンプル"_s);
    putWide(u.Chubuka, std::size(u.Chubuka), u"設計部"_s);
    putWide(u.ChuName, std::size(u.ChuName), u"山田"_s);
    putWide(u.Tel, std::size(u.Tel), u"03-1111-2222"_s);
    putWide(u.Fax, std::size(u.Fax), u"03-1111-3333"_s);
    return u;
}

// For each 1-based range k, fills slot k-1 with minimum 10k, maximum 10k+9, price 1000k and k+4
// days. For example, k = 2 gives 20 to 29, 2000 and 6 days. Slots not listed keep the record's
// defaults.
TVeltoMitumori quotation(std::initializer_list<int> ranges)
{
    TVeltoMitumori m;
    setText(m.SinaCD, u"T1-260001"_s);
    for (int k : ranges) {
        m.Min[k - 1] = k * 10;
        m.Max[k - 1] = k * 10 + 9;
        m.Tanka[k - 1] = 1000 * k;
        m.Nouki_[k - 1] = quint16(k + 4);
    }
    return m;
}

// With ranges {1, 2, 4}, slot 3 has no maximum, so only two rows print, even though slot 4 is
// filled.
TEST(ERPartsReportTest, RangeRowsStopAtTheFirstRangeWithoutAMaximum)
{
    struct Case
    {
        const char *name;
        std::initializer_list<int> ranges;
        int printed;
    };
    const Case cases[] = {
        {"only the first", {1}, 1}, {"third missing", {1, 2, 4}, 2}, {"all five", {1, 2, 3, 4, 5}, 5}};
    for (const Case &c : cases) {
        const TERPartsReport r =
            TERPartsReport::Make(customer(), quotation(c.ranges), u"2015年3月31日"_s, 1520, kNow);
        // Rows past the printed count show the dash in quantity, price and shipping. The remark is
        // the dash in every row because the helper sets none.
        for (int k = 0; k < TERPartsReport::kRanges; ++k) {
            const bool printed = k < c.printed;
            EXPECT_EQ(r.Suryo[k] != kNone, printed) << c.name << " row " << k + 1;
            EXPECT_EQ(r.Tanka[k] != kNone, printed) << c.name << " row " << k + 1;
            EXPECT_EQ(r.Nouki[k] != kNone, printed) << c.name << " row " << k + 1;
            EXPECT_EQ(r.Bikou[k], kNone) << c.name << " row " << k + 1; // no remark given
        }
    }
}

TEST(ERPartsReportTest, TextsOfTheCustomerTheRangesAndTheNote)
{
    TVeltoMitumori m = quotation({1, 2, 3});
    // A range whose minimum equals its maximum prints as one number ("100"). A real range prints
    // both ends with thousands separators and "～".
    m.Min[0] = m.Max[0] = 100;
    m.Min[1] = 1000;
    m.Max[1] = 99999;
    m.Tanka[1] = 12345;
    setText(m.Bikou[1], u"溶接込み"_s);
    setText(m.MSM_MEMO, u"一行目\u0001二行目\u0001三行目"_s);
    const TERPartsReport r = TERPartsReport::Make(customer(), m, u"2015年3月31日"_s, 1520, kNow);

    // The version 1520 is printed as "Ver1.52". The contact name gets " 様" appended.
    EXPECT_EQ(r.Date, u"印刷日：2026/12/13 02:30"_s);
    EXPECT_EQ(r.Version, u"Ver1.52"_s);
    EXPECT_EQ(r.TokuCD, u"T00123"_s);
    EXPECT_EQ(r.TokuName, u"株式会社サンプル"_s);
    EXPECT_EQ(r.Busho, u"設計部"_s);
    EXPECT_EQ(r.TantouName, u"山田 様"_s);
    EXPECT_EQ(r.TelFax, u"TEL 03-1111-2222  FAX 03-1111-3333"_s);
    EXPECT_EQ(r.Yukokigen, u"2015年3月31日"_s);
    EXPECT_EQ(r.Sinacd, u"T1-260001"_s);
    EXPECT_EQ(r.AnsMemo, u"一行目\n二行目\n三行目"_s);
    EXPECT_EQ(r.Suryo[0], u"100"_s);
    EXPECT_EQ(r.Suryo[1], u"1,000 ～ 99,999"_s);
    EXPECT_EQ(r.Tanka[1], u"12,345"_s);
    // Range 3 carries 3 + 4 = 7 days, hence the seventh working day.
    EXPECT_EQ(r.Nouki[2], u"実働7日目出荷"_s);
    EXPECT_EQ(r.Bikou[1], u"溶接込み"_s);
    EXPECT_EQ(r.Bikou[2], kNone);
    // A maximum of 0 gives no quantity text. Values near the int limit are still grouped.
    EXPECT_EQ(TERPartsReport::QuantityText(5, 0), QString());
    EXPECT_EQ(TERPartsReport::QuantityText(2000000000, 2100000000), u"2,000,000,000 ～ 2,100,000,000"_s);
}

TEST(ERPartsReportTest, PageCarriesTheTitleCustomerAndTable)
{
    TVeltoMitumori m = quotation({1, 2});
    m.Max[1] = 99999;
    m.Min[1] = 1000;
    const TERPartsReport r = TERPartsReport::Make(customer(), m, u"2015年3月31日"_s, 1520, kNow);
    // The PDF goes into a temporary directory that is removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"estimate.pdf"_s);
    QString error;
    ASSERT_TRUE(r.WritePdf(path, error)) << error.toStdString();
    QPdfDocument doc;
    ASSERT_EQ(doc.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pageCount(), 1);
    // The font draws some full-width forms with the glyph of a twin; compare without blanks.
    QString page = doc.getAllText(0).text();
    // U+301C is mapped to U+FF5E, and all blanks and line breaks are dropped. This lets "～" and
    // "山田 様" match as the expected strings are written.
    page.replace(QChar(0x301C), QChar(0xFF5E)).remove(u' ').remove(QChar(0x3000)).remove(u'\n').remove(u'\r');
    // Range 2 prints 1,000～99,999 and its 2 + 4 = 6 working days.
    for (const QString &expected : {u"Velto特注登録部品お見積書"_s, u"株式会社サンプル"_s, u"山田様"_s,
                                    u"■見積有効期限：2015年3月31日"_s, u"Holven発注型式：T1-260001"_s,
                                    u"1,000～99,999"_s, u"実働6日目出荷"_s, u"■特記事項"_s, u"Ver1.52"_s})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n" << page.toStdString();
}

} // namespace
