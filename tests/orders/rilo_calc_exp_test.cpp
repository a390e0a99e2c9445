// The short-code and price window's rules without widgets: what a row allows, which rows the batch
// actions check and keep, the price panel, taking a short code back, the records sent to the
// server, the quotation record of a quoted part and the parts-list CSV.
#include "app/fixed_text.h"
#include "orders/rilo_calc_exp.h"
#include "parts/velto_nvf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Velto;
using namespace Qt::StringLiterals;
using FixedText::setText;
using FixedText::text;
using Calc = TRiloCalcExp;

namespace {

// Builds a part whose catalogue code is always "INT-" plus the order code, so later checks can
// tell which field was copied. The names, drawing number and update stamp are fixed, and the kind
// character sets the check status the row is built with.
TZadoParts part(const QString &code, char16_t kind, const QString &shortCode = {})
{
    TZadoParts p{};
    setText(p.SinaCD, code);
    setText(p.CatalogCD, u"INT-"_s + code);
    setText(p.RiloTanCode, shortCode);
    setText(p.SinaNm, u"プレート"_s);
    setText(p.UserSinacd, u"DW-1"_s);
    setText(p.UserSinaNm, u"ブラケット"_s);
    setText(p.Kousinday, u"240102030405"_s);
    p.Kind = kind;
    return p;
}

// Wraps the part in a saved-parts row at "/parts/<code>.nvf"; the price sheet request later
// carries this path back in its memo.
Calc::Row row(const QString &code, char16_t kind, const QString &shortCode = {})
{
    return SavedParts::MakeRow(part(code, kind, shortCode), u"/parts/"_s + code + u".nvf"_s);
}

TEST(RiloCalcExpTest, ActionsOfARowFollowItsCheckStatusAndCode)
{
    using A = Calc::TActions;
    // Reading the table: only a within row without a short code may issue, and only a row with a
    // short code may revert. Outside, unchecked and unknown rows get no price sheet. The quoted
    // row keeps its price sheet button but loses the menu entry. An unchecked row gets nothing at
    // all, and an unknown status is treated like outside.
    struct Case
    {
        const char *name;
        Calc::Row row;
        A expected;
    };
    // Draw, Dxf, Issue, Revert, PriceSheet, then the same five menu entries.
    const Case cases[] = {
        {"within", row(u"KPLA6-A100"_s, u'1'),
         A{true, true, true, false, true, true, true, true, false, true}},
        {"short code", row(u"KPLA6-A100"_s, u'1', u"C1-0001"_s),
         A{true, true, false, true, true, true, true, false, true, true}},
        {"machining service", row(u"V1-0001"_s, u'3'),
         A{true, true, false, false, true, true, true, false, false, true}},
        {"quoted outside", row(u"T1-260001"_s, u'4'),
         A{true, true, false, false, true, true, true, false, false, false}},
        {"outside", row(u"KPLA6-A999"_s, u'2'),
         A{true, true, false, false, false, true, true, false, false, false}},
        {"unchecked", row(u"KPLA6-A100"_s, u'0'),
         A{false, false, false, false, false, false, false, false, false, false}},
        {"unknown", row(u"KPLA6-A100"_s, u'9'),
         A{true, true, false, false, false, true, true, false, false, false}},
    };
    // The case name is streamed after each expectation so a mismatch names its row.
    for (const Case &c : cases)
        EXPECT_EQ(Calc::RowActions(c.row), c.expected) << c.name;
}

TEST(RiloCalcExpTest, BatchActionsCheckAndKeepOnlyTheRowsTheyCanWorkOn)
{
    // A short-code row that also carries an ERNO, so it counts as priced; it is row 1 below,
    // between a plain within row and an outside row.
    TZadoParts priced = part(u"KPLA6-A100"_s, u'1', u"C1-0001"_s);
    setText(priced.ERNO, u"E24050001"_s);
    const std::vector<Calc::Row> rows = {
        row(u"KPLA6-A100"_s, u'1'), SavedParts::MakeRow(priced, u"/parts/p.nvf"_s),
        row(u"KPLA6-A999"_s, u'2'), row(u"KPLA6-A100"_s, u'0'),
        row(u"V1-0001"_s, u'3'),
    };
    // Both auto-checks pick rows 0 and 4, the within row without a short code and the machining
    // row; the short-code, outside and unchecked rows are left out.
    EXPECT_EQ(Calc::AutoCheckForIssue(rows), (QList<int>{0, 4}));
    EXPECT_EQ(Calc::AutoCheckForPricing(rows), (QList<int>{0, 4}));

    // The issue sieve drops row 4 even though the issue auto-check picked it. A dropped row is
    // named by its short code when it has one, so row 1 shows as "C1-0001", not by its order code.
    const Calc::TSieve issue = Calc::SieveForIssue(rows, {0, 1, 2, 4});
    EXPECT_EQ(issue.Kept, QList<int>{0});
    EXPECT_EQ(issue.Dropped, (QStringList{u"C1-0001"_s, u"KPLA6-A999"_s, u"V1-0001"_s}));
    // For pricing only the short-code row survives; the unchecked row 3 is dropped by its order
    // code.
    const Calc::TSieve pricing = Calc::SieveForPricing(rows, {1, 2, 3});
    EXPECT_EQ(pricing.Kept, QList<int>{1});
    EXPECT_EQ(pricing.Dropped, (QStringList{u"KPLA6-A999"_s, u"KPLA6-A100"_s}));

    // The message lists the names one per line under a heading, then a blank line and the reason.
    // With the last argument false it ends by saying processing stops; with true it ends asking
    // whether to continue.
    EXPECT_EQ(
        Calc::SieveMessage({u"A"_s, u"B"_s}, Calc::PricingSieveReason(), false),
        u"■チェックを解除した部品\r\nA\r\nB\r\n\r\n上記の部品は「規格内」の部品ではないので、チェックを解除しました\r\n処理を終了します"_s);
    EXPECT_TRUE(
        Calc::SieveMessage({u"A"_s}, Calc::IssueSieveReason(), true).endsWith(u"\r\n処理を続行しますか？"_s));
}

TEST(RiloCalcExpTest, PricePanelShowsPlaceholdersAndTheStockPrices)
{
    // No row at all, given as a null pointer and index -1, gives an empty index and the
    // placeholder meant for before any price calculation.
    const Calc::TPricePanel none = Calc::PricePanel(nullptr, -1);
    EXPECT_TRUE(none.Index.isEmpty());
    EXPECT_EQ(none.PriceText, u"(価格計算をすると表示されます)"_s);

    const Calc::Row within = row(u"KPLA6-A100"_s, u'1');
    // A within row with no price data shows its index as text, its codes, and the batch-pricing
    // placeholder in both texts; an outside row gets no stock text at all.
    const Calc::TPricePanel empty = Calc::PricePanel(&within, 3);
    EXPECT_EQ(empty.Index, u"3"_s);
    EXPECT_EQ(empty.Code, u"KPLA6-A100"_s);
    EXPECT_EQ(empty.Internal, u"INT-KPLA6-A100"_s);
    EXPECT_EQ(empty.PriceText, u"(「一括価格算出」をすると表示されます)"_s);
    EXPECT_EQ(empty.StockText, u"(「一括価格算出」をすると表示されます)"_s);
    const Calc::Row outside = row(u"KPLA6-A999"_s, u'2');
    EXPECT_TRUE(Calc::PricePanel(&outside, 0).StockText.isEmpty());

    // A B stock with list price 1000: three pieces and more at 1000 × 0.9 × 3 ÷ pieces.
    TZadoParts stocked = part(u"KPLA6-A100"_s, u'1');
    // The stock fields come from DataPath as comma-separated numbers; the 1000 in them is what the
    // stock text reports as the list price.
    setText(stocked.DataPath, u"1,1,10,0,3,0,1000,0,0,0"_s);
    // One price band for 1 to 9 pieces, so the price text begins with its unit-price heading.
    stocked.PriceRange[0] = TPriceRangeRec{1, 9, 1500, 1200, 5, u'0', {}, {}};
    const Calc::Row priced = SavedParts::MakeRow(stocked, u"/parts/s.nvf"_s);
    const Calc::TPricePanel panel = Calc::PricePanel(&priced, 0);
    EXPECT_TRUE(panel.PriceText.startsWith(u"■単価及び実働出荷日"_s));
    EXPECT_TRUE(panel.StockText.contains(u"ストーク定価：1000円"_s));
    ASSERT_GE(panel.Stock.items.size(), 7);
    // Below three pieces the list price stands: 1 piece is 1000. At 3 pieces 1000 × 0.9 × 3 ÷ 3 =
    // 900, and at 4 pieces 2700 ÷ 4 = 675. At 7 pieces 2700 ÷ 7 ≈ 385.7 shows as 385, so the
    // amount is cut, not rounded, and padded to four places.
    EXPECT_EQ(panel.Stock.items[0], u"  1本 → 1000円"_s);
    EXPECT_EQ(panel.Stock.items[2], u"  3本 →  900円"_s);
    EXPECT_EQ(panel.Stock.items[3], u"  4本 →  675円"_s);
    EXPECT_EQ(panel.Stock.items[6], u"  7本 →  385円"_s);
}

TEST(RiloCalcExpTest, ShortCodeTakenBackOnlyForCodesOfAtMost74Characters)
{
    // 74 characters is the longest order code that may take its short code back; 75 refuses.
    TZadoParts p = part(QString(74, u'A'), u'1', u"C1-0001"_s);
    EXPECT_TRUE(Calc::CanRevert(p));
    setText(p.SinaCD, QString(75, u'A'));
    EXPECT_FALSE(Calc::CanRevert(p));

    p.NBK_Flg = u'1';
    p.PriceRange2[0] = TPriceRangeRec{1, 9, 900, 700, 5, u'0', {}, {}};
    p.PriceRange[0] = TPriceRangeRec{1, 9, 1000, 700, 5, u'0', {}, {}};
    // Reverting sets NBK_Flg to '0', empties the second price bands and the short code, and stamps
    // Kousinday as yyMMddhhmmss: 2026-12-13 02:30:05 gives "261213023005".
    Calc::RevertShortCode(p, QDateTime(QDate(2026, 12, 13), QTime(2, 30, 5)));
    EXPECT_EQ(p.NBK_Flg, u'0');
    EXPECT_EQ(p.PriceRange2[0].NUMMIN, 0);
    EXPECT_EQ(p.PriceRange[0].Uri, 1000); // the normal bands stay
    EXPECT_TRUE(text(p.RiloTanCode).isEmpty());
    EXPECT_EQ(text(p.Kousinday), u"261213023005"_s);
}

TEST(RiloCalcExpTest, RecordsSentToTheServer)
{
    // A real part file written by the NVF writer, next to a junk file that is not in that format.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.nvf"_s);
    TZadoFILE file{};
    file.PartsRec.push_back(part(u"KPLA6-A100"_s, u'1'));
    file.Prop.PrtCount = 1;
    TVeltoNVF().WriteFileNVF(path, file);
    QFile junk(dir.filePath(u"junk.nvf"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a part file");
    junk.close();

    const QDateTime now(QDate(2026, 12, 13), QTime(2, 30, 5));
    TZadoFILE issued;
    // Reading for issue puts the path into the memo, the given system version into each part, and
    // the time into its update stamp. It returns false for the junk file and for a missing one.
    ASSERT_TRUE(Calc::ReadIssueRecord(path, 1520, now, issued));
    EXPECT_EQ(text(issued.Prop.Memo), path);
    EXPECT_EQ(issued.PartsRec.front().Sysver, 1520);
    EXPECT_EQ(text(issued.PartsRec.front().Kousinday), u"261213023005"_s);
    EXPECT_EQ(text(issued.PartsRec.front().SinaCD), u"KPLA6-A100"_s);
    EXPECT_FALSE(Calc::ReadIssueRecord(junk.fileName(), 1520, now, issued));
    EXPECT_FALSE(Calc::ReadIssueRecord(dir.filePath(u"missing.nvf"_s), 1520, now, issued));

    const Calc::Row r = row(u"KPLA6-A100"_s, u'1');
    // The update column turns the stamp "240102030405" into "2024/01/02 03:04:05".
    EXPECT_EQ(r.Column(Calc::ColUpdated), u"2024/01/02 03:04:05"_s);
    // The price sheet request carries the row's update stamp as SaveDate and the row's path as its
    // memo.
    const TZadoFILE request = Calc::PriceSheetRequest(r, 1520);
    const TZadoParts &asked = request.PartsRec.front();
    EXPECT_EQ(text(asked.SaveDate), u"240102030405"_s);
    EXPECT_EQ(text(asked.CatalogCD), u"INT-KPLA6-A100"_s);
    EXPECT_EQ(text(request.Prop.Memo), r.Path());
    // The fields are joined with the separator "[|]".
    EXPECT_EQ(Calc::KakakuText(u"R"_s, u"M"_s, 1520), u"R[|]M[|]1520"_s);
}

TEST(RiloCalcExpTest, QuotationRecordOfAQuotedPart)
{
    TZadoParts p = part(u"T1-260001"_s, u'4');
    setText(p.ERNO, u"ER0000123"_s);
    // Each band's numbers differ by k so each index can be checked. Band 2 gives 1000 − 2 = 998
    // and 700 − 2 = 698, band 3 gives a lead time of 5 + 3 = 8, and band 4 gives the range 50 to
    // 59.
    for (int k = 0; k < 5; ++k) {
        p.PriceRange[k] =
            TPriceRangeRec{(k + 1) * 10, (k + 1) * 10 + 9, 1000 - k, 700 - k, 5 + k, u'0', {}, {}};
        setText(p.PriceRange[k].Bikou, u"備考"_s + QString::number(k + 1));
    }
    // Only band 1 has a supplier code, and the quotation takes it.
    setText(p.PriceRange[1].Siirecd, u"F02"_s);
    const TVeltoMitumori m = Calc::MitumoriFromPart(p);
    EXPECT_EQ(text(m.SinaCD), u"T1-260001"_s);
    EXPECT_EQ(text(m.CatalogCode), u"INT-T1-260001"_s);
    EXPECT_EQ(text(m.SinaNM), u"プレート"_s);
    EXPECT_EQ(text(m.ERKanri_Key), u"ER0000123"_s);
    EXPECT_EQ(text(m.SiireCD), u"F02"_s);
    EXPECT_EQ(m.Min[4], 50);
    EXPECT_EQ(m.Max[4], 59);
    EXPECT_EQ(m.Tanka[2], 998);
    EXPECT_EQ(m.SiTanka[2], 698);
    EXPECT_EQ(m.Nouki_[3], 8);
    EXPECT_EQ(text(m.Bikou[4]), u"備考5"_s);
}

TEST(RiloCalcExpTest, PartsListCsvHasTheHeaderAndTheCheckedRows)
{
    Calc::Row quoted = row(u"KPLA6-A100"_s, u'1');
    // Values holds the columns from zero, so index 5 is column 6; its quotes must come out doubled
    // in the CSV.
    quoted.Values[5] = u"部品 \"A\""_s; // the customer part name (column 6)
    const std::vector<Calc::Row> rows = {quoted, row(u"KPLA6-A200"_s, u'1')};
    EXPECT_EQ(Calc::PartsListCsv(rows, {0}),
              u"\"Holven商品名\",\"Holven発注型式\",\"お客様図番\",\"お客様部品名称\",\"更新日時\"\r\n"
              u"\"プレート\",\"KPLA6-A100\",\"DW-1\",\"部品 \"\"A\"\"\",\"2024/01/02 03:04:05\"\r\n"_s);
    // No checked row leaves only the header line, and no rows at all gives an empty text.
    EXPECT_EQ(Calc::PartsListCsv(rows, {}).count(u"\r\n"_s), 1);
    EXPECT_TRUE(Calc::PartsListCsv({}, {}).isEmpty());
}

} // namespace
