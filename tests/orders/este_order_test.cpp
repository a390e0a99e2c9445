// The order list of the estimate and order window without widgets: which saved parts enter it,
// their stock classes, the checks of a row, the order records and the FAX order sheet.
#include "app/cp932.h"
#include "app/fixed_text.h"
#include "orders/este_order.h"
#include "orders/fax_order_sheet.h"
#include "test_support.h"

#include <QDir>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;
using namespace Velto::EsteOrder;
using FixedText::text;

namespace {

TEST(EsteOrderList, TakenPartsAndTheirStockClasses)
{
    // A throwaway root holding a material table written in CP932. Its A5052 row carries "(受注生産)"
    // and class C, and the SS400 row carries class B.
    QTemporaryDir root;
    QDir(root.path()).mkpath(u"veltodb"_s);
    ASSERT_TRUE(
        Cp932::writeFile(root.filePath(u"veltodb/TB_NAME_MATERIAL_M.ini"_s),
                         u"[DATA]\r\nKPLA6-SS400=鋼材,黒染め,無し,表面処理,熱処理,鉄,,B,SS400\r\n"
                         u"KPLA6-A5052=アルミ,白,無し,表面処理,熱処理,アルミ,(受注生産),C,A5052\r\n"_s));
    // The list starts with one unchecked row. Add appends after it and leaves it at index 0.
    TOrderList list;
    list.Rows.push_back({false, u"OLD-1"_s, {}, u"3"_s, {}, {}, {}});
    // Each saved part gives its check state, its code, its catalogue code and an optional stock
    // text of comma-separated values.
    const std::vector<TSavedPartInfo> parts{
        {u"内"_s, u"KPLA6-SS400-A100-B50"_s, u"cat-1"_s, {}},            // material row: "B"
        {u"外"_s, u"T1-260001"_s, u"cat-2"_s, u"0,0,0,0,1,0,2,0,0,0"_s}, // special order, stock "B"
        {u"未"_s, u"KPLA6-SS400-A100-B60"_s, u"cat-3"_s, {}},            // unchecked part: passed over
        {u"外"_s, u"KPLA6-SS400-A100-B70"_s, u"cat-4"_s, {}},            // outside the standards
        {u"内"_s, u"KPLA6-A5052-A10-B10"_s, u"cat-5"_s, u"1,1,1,1,0,1,0,1,1,1"_s}, // "C" before "A"
        {u"内"_s, u"KPLA6-A5052-A10-B20"_s, u"cat-6"_s, {}}, // made to order: not stocked
    };
    // Four of the six parts are taken: the "未" part and the "外" part without a stock text are
    // passed over. The class of each taken row comes from the given callback.
    EXPECT_EQ(list.Add(parts, [&](const TSavedPartInfo &p) { return OfferedStockClass(p, root.path()); }), 4);
    ASSERT_EQ(list.Rows.size(), 5u);
    const QStringList codes{list.Rows[1].Code, list.Rows[2].Code, list.Rows[3].Code, list.Rows[4].Code};
    EXPECT_EQ(codes, (QStringList{u"KPLA6-SS400-A100-B50"_s, u"T1-260001"_s, u"KPLA6-A5052-A10-B10"_s,
                                  u"KPLA6-A5052-A10-B20"_s}));
    // The first two rows get B, from the material table and from the stock text in turn. Of the
    // two A5052 rows, the one with a stock text gets C, while the one without gets no class
    // because its table row is made to order.
    EXPECT_EQ(list.Rows[1].Offered, u"B"_s);
    EXPECT_EQ(list.Rows[2].Offered, u"B"_s);
    EXPECT_EQ(list.Rows[3].Offered, u"C"_s);
    EXPECT_EQ(list.Rows[4].Offered, QString());
    EXPECT_TRUE(list.Rows[1].Checked && list.Rows[1].CatalogCD == u"cat-1"_s);
    // The delivered catalogue offers its stocked materials' classes, none for one made to order.
    const QString delivered = VeltoTest::deliveryDir() + u'/';
    // These use the delivered catalogue rather than the temporary table, so the classes here come
    // from its real rows.
    EXPECT_EQ(MaterialStockClass(u"KPLA6-SS400-A100-B50"_s, delivered), u"A"_s);
    EXPECT_EQ(MaterialStockClass(u"KPLA6-SUS304-A100-B50"_s, delivered), u"B"_s);
    EXPECT_EQ(MaterialStockClass(u"KPLA3-SUS304-A100-B50"_s, delivered), QString());

    // A text of eight or eleven values yields no class, so the text must hold exactly ten values.
    for (const auto &[stock, cls] : std::vector<std::pair<QString, QString>>{
             {u"0,0,0,0,0,0,0,0,1,1"_s, u"A"_s}, {u"0,0,0,0,1,0,0,0,1,1"_s, u"A"_s},
             {u"0,0,0,0,0,0,0,0,1,0"_s, {}}, {u"0,0,0,0,1,0,2,0"_s, {}}, {u"0,0,0,0,1,0,2,0,0,0,0"_s, {}}})
        EXPECT_EQ(StockClassOfText(stock), cls) << stock.toStdString();

    // Removing, toggling and the special orders of an estimate.
    EXPECT_EQ(list.UncheckSpecialOrders(), 1);
    EXPECT_FALSE(list.Rows[2].Checked);
    // While any row is unchecked, ToggleAll turns every row on. When all are on, it turns them all
    // off.
    list.ToggleAll(); // the first row is unchecked: all on
    EXPECT_EQ(list.CheckedCount(), 5);
    list.ToggleAll();
    EXPECT_EQ(list.CheckedCount(), 0);
    // RemoveChecked returns false when nothing is checked. Afterwards, removing rows 0 and 3
    // leaves three rows with the B20 part last.
    EXPECT_FALSE(list.RemoveChecked());
    list.Rows[0].Checked = list.Rows[3].Checked = true;
    EXPECT_TRUE(list.RemoveChecked());
    ASSERT_EQ(list.Rows.size(), 3u);
    EXPECT_EQ(list.Rows[2].Code, u"KPLA6-A5052-A10-B20"_s);
}

TNowUserInfo customer()
{
    TNowUserInfo u;
    const char16_t code[] = u"201563";
    // Copies the six characters and the terminating NUL into TokuCD.
    std::copy(code, code + 7, u.UserInfo.TokuCD);
    u.TokuNM = u"株式会社ミナセ精機"_s;
    u.Tel = u"052-555-0141"_s;
    u.Fax = u"052-555-0142"_s;
    u.BushoNM = u"生産技術部"_s;
    u.TantouNM = u"杉浦 健太"_s;
    u.MC = u"HJP"_s;
    u.CUST_NO = u"10001234"_s;
    return u;
}

TEST(EsteOrderRecords, OneRecordPerCheckedRowAndTheFirstInvalidRowStops)
{
    const QString longChuNo = QString(70, u'x');
    // The row fields are checked, code, customer order number, quantity, stock, catalogue code and
    // offered class.
    std::vector<TOrderRow> rows{
        {true, u"KPLA6-SS400-A100-B50"_s, u"PO-1 ｱｲｳ"_s, u"5"_s, u"B"_s, u"cat-1"_s, u"B"_s},
        {false, u"SKIPPED"_s, u"全角"_s, u""_s, {}, {}, {}},
        {true, u"T1-260001"_s, longChuNo, u"65535"_s, u" "_s, u"cat-2"_s, {}},
    };
    TRowError error;
    TNowUserInfo user = customer();
    // One order file is built per checked row, each holding one part. The unchecked row is skipped
    // without its bad order number or empty quantity being checked.
    std::vector<TOrderFILE> orders = BuildOrderRecords(rows, user, error);
    ASSERT_FALSE(error.isError());
    ASSERT_EQ(orders.size(), 2u);
    const TVeltoUserInfo &info = orders[0].UserInfo;
    EXPECT_EQ(text(info.TokuCD), u"201563"_s);
    EXPECT_EQ(text(info.Company), u"株式会社ミナセ精機"_s);
    EXPECT_EQ(text(info.Chubuka), u"生産技術部"_s);
    EXPECT_EQ(text(info.ChuName), u"杉浦 健太"_s);
    // The customer number text is read as an int. A text that is not a number gives 0, as the call
    // below shows.
    EXPECT_EQ(text(info.MC), u"HJ"_s); // the field holds two characters
    EXPECT_EQ(info.CST_CD, 10001234);
    ASSERT_EQ(orders[0].PartsRec.size(), 1u);
    const TOderParts &first = orders[0].PartsRec[0];
    EXPECT_EQ(text(first.SinaCD), u"KPLA6-SS400-A100-B50"_s);
    EXPECT_EQ(text(first.ChuNO), u"PO-1 ｱｲｳ"_s);
    EXPECT_EQ(first.Suryo, 5);
    EXPECT_EQ(first.Stoke, u'B');
    EXPECT_EQ(text(first.CatalogCD), u"cat-1"_s);
    const TOderParts &second = orders[1].PartsRec[0];
    // A blank stock text becomes NUL. 65535 is the largest quantity accepted.
    EXPECT_EQ(second.Stoke, u'\0');
    EXPECT_EQ(second.Suryo, 65535);
    // The 70-character order number is cut to the field's 54 characters.
    EXPECT_EQ(text(second.ChuNO), longChuNo.left(54)); // cut to the field, never past it

    user.CUST_NO = u"abc"_s;
    EXPECT_EQ(BuildOrderRecords(rows, user, error)[0].UserInfo.CST_CD, 0);

    // The quantity message names the range the rule takes.
    EXPECT_TRUE(QuantityMessage().contains(u"1～65535"_s)) << QuantityMessage().toStdString();

    // The checks of a row: the customer order number first, then the quantity.
    for (const auto &[chuNo, quantity, column, message] : std::vector<std::tuple<QString, QString, int, QString>>{
             {u"A１"_s, u"5"_s, 3, ChuNoMessage()},
             {u"ok"_s, u"0"_s, 4, QuantityMessage()},
             {u"ok"_s, u"100000"_s, 4, QuantityMessage()},
             {u"ok"_s, u"65536"_s, 4, QuantityMessage()}, // more than the record's 16 bits hold
             {u"ok"_s, u""_s, 4, QuantityMessage()},
             {u"Ａ"_s, u""_s, 3, ChuNoMessage()}}) {
        // A copy, so the valid rows stay unchanged for the next case.
        std::vector<TOrderRow> bad = rows;
        bad[2].ChuNO = chuNo;
        bad[2].Suryo = quantity;
        EXPECT_TRUE(BuildOrderRecords(bad, user, error).empty());
        EXPECT_EQ(error.Row, 2);
        EXPECT_EQ(error.Column, column);
        EXPECT_EQ(error.Message, message);
    }
}

TEST(EsteOrderFaxSheet, PartsAsTypedAndTenLinesAPage)
{
    std::vector<TOrderRow> rows;
    // Quantities step by 50000, so row 1 holds 50000 and row 2 holds 100000.
    for (int i = 0; i < 23; ++i)
        rows.push_back({true, u"KPLA6-SS400-A100-B"_s + QString::number(i), {}, QString::number(i * 50000), {}, {}, {}});
    // A C1 code gets kind '2', a V1 code and "TREVO-1" get '3', and a plain code gets '1'.
    rows[0].Code = u"C1-KPLA-260001"_s;
    rows[1].Code = u"V1-260201"_s;
    rows[2].Code = u"TREVO-1"_s;
    // An empty or non-numeric quantity is written as 0.
    rows[3].Suryo = u""_s;
    rows[4].Suryo = u"abc"_s;
    rows[5].Stoke = u"C"_s;
    TRowError error;
    const QDateTime now(QDate(2026, 12, 13), QTime(9, 8, 7));
    const std::vector<TOderParts> parts = BuildFaxParts(rows, 1520, now, error);
    ASSERT_FALSE(error.isError());
    ASSERT_EQ(parts.size(), 23u);
    EXPECT_EQ(parts[0].Kind, u'2');
    EXPECT_EQ(parts[1].Kind, u'3');
    EXPECT_EQ(parts[2].Kind, u'3');
    EXPECT_EQ(parts[6].Kind, u'1');
    EXPECT_EQ(parts[0].Suryo, 0);
    EXPECT_EQ(parts[1].Suryo, 50000); // no range check on the sheet
    EXPECT_EQ(parts[3].Suryo, 0);
    EXPECT_EQ(parts[4].Suryo, 0);
    EXPECT_EQ(parts[5].Stoke, u'C');
    // Sysver takes the given version. Both dates are the given time as yymmddhhmmss.
    EXPECT_EQ(parts[6].Sysver, 1520);
    EXPECT_EQ(parts[6].DrawKind, u'0');
    EXPECT_EQ(text(parts[6].SaveDate), u"261213090807"_s);
    EXPECT_EQ(text(parts[6].Kousinday), u"261213090807"_s);

    // A full-width order number stops the sheet as well, reported at row 7.
    rows[7].ChuNO = u"ＰＯ"_s;
    EXPECT_TRUE(BuildFaxParts(rows, 1520, now, error).empty());
    EXPECT_EQ(error.Row, 7);

    // Ten lines to a page: 23 parts need 3 pages and 20 need 2.
    EXPECT_EQ(FaxOrderSheet::PageCount(23), 3);
    EXPECT_EQ(FaxOrderSheet::PageCount(20), 2);
    // The code font size steps down with length: 12 up to 55 characters, 10 for 56 to 65, and 9
    // from 66.
    EXPECT_EQ(FaxOrderSheet::CodeFontSize(QString(55, u'K')), 12);
    EXPECT_EQ(FaxOrderSheet::CodeFontSize(QString(56, u'K')), 10);
    EXPECT_EQ(FaxOrderSheet::CodeFontSize(QString(65, u'K')), 10);
    EXPECT_EQ(FaxOrderSheet::CodeFontSize(QString(66, u'K')), 9);
    // A trailing zero of the version is dropped: 1520 gives "1.52" but 1525 gives "1.525".
    EXPECT_EQ(FaxOrderSheet::VersionText(1520), u"1.52"_s);
    EXPECT_EQ(FaxOrderSheet::VersionText(1525), u"1.525"_s);
    EXPECT_EQ(FaxOrderSheet::QuantityText(12345), u"12,345"_s);

    TOrderPrintInfo info;
    info.UserInfo = customer();
    info.Parts = parts;
    QString problem;
    // Returns the path of the written PDF, which the test removes at the end. On failure it
    // returns an empty path and sets the problem text.
    const QString path = FaxOrderSheet::MakeFaxOrderPDF(info, true, 1520, problem);
    ASSERT_FALSE(path.isEmpty()) << problem.toStdString();
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 3);
    const QString last = pdf.getAllText(2).text();
    // The third page holds parts 20 to 22, so B22 is on it and B19 is not.
    EXPECT_TRUE(last.contains(u"KPLA6-SS400-A100-B22"_s) && !last.contains(u"KPLA6-SS400-A100-B19"_s));
    EXPECT_TRUE(pdf.getAllText(0).text().contains(u"株式会社ミナセ精機"_s));
    QFile::remove(path);
}

} // namespace
