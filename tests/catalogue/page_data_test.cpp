// The catalogue pages' data: finding a code's page, loading a page, the cells' markup, the
// classification list's pages and the name search.
#include "catalogue/bunrui_pages.h"
#include "catalogue/page_cells.h"
#include "catalogue/page_tables.h"
#include "page_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::StringLiterals;
using namespace Velto;
using namespace Velto::PageCells;

namespace {

// Each test gets a fresh temporary root. SetUp writes the small catalogue into it, and tables
// reads those files through a file set at that root with "Doc/" as the documents folder. tables is
// built before SetUp runs, so the tests rely on it reading the files when a query is made rather
// than when it is built.
class PageData : public ::testing::Test
{
protected:
    // The tables are rewritten before every test because some tests delete or overwrite them, for
    // example the code table or the group table.
    void SetUp() override { PageFixture::writeTables(root); }

    VeltoTest::TempRoot root;
    TPageTables tables{TCatalogueFiles(root.path(), u"Doc/"_s)};
};

// Keeps the order in which GatherCells placed a shared cell's series, so a test can check that
// order.
QStringList codesOf(const TDetailCell &cell)
{
    QStringList codes;
    for (const TRiloCDInfo &r : cell.Series)
        codes << r.RiloCD;
    return codes;
}

TEST_F(PageData, FindsThePageOfACode)
{
    struct Case
    {
        QString code;
        bool withHits;
        TPageTables::FindResult result;
        QString page;
        QStringList hits;
    };
    using R = TPageTables::FindResult;
    // Each case gives a code, whether a hit list is passed, and the expected result, page and
    // hits. A wildcard code reports the page of its first hit, so "*A*" gives 0001 through AA1.
    const Case cases[] = {
        {u"CC2"_s, false, R::Found, u"0002"_s, {}},
        {u"cc2"_s, false, R::Found, u"0002"_s, {}}, // keys without regard to case
        {u"AA2"_s, false, R::NotFound, {}, {}},     // not listed
        {u"ZZ"_s, false, R::NotFound, {}, {}},
        {u"BB*"_s, true, R::Found, u"0001"_s, {u"BB10"_s, u"BB20"_s}},
        {u"*C2"_s, true, R::Found, u"0002"_s, {u"CC2"_s}},
        {u"*A*"_s, true, R::Found, u"0001"_s, {u"AA1"_s, u"AA3"_s, u"AA9"_s}}, // AA2 is not listed
        {u"BB*"_s, false, R::NotFound, {}, {}}, // nothing is searched without a hit list
    };
    // Fresh hits and page on each pass keep an earlier case's output from leaking into the next.
    // Streaming the code names the failing case.
    for (const Case &c : cases) {
        QStringList hits;
        QString page, first;
        // Passing nullptr for the hit list makes FindPage treat the code literally. That is why
        // the last case, "BB*", is NotFound.
        EXPECT_EQ(tables.FindPage(c.code, c.withHits ? &hits : nullptr, page, first), c.result)
            << c.code.toStdString();
        EXPECT_EQ(page, c.page) << c.code.toStdString();
        EXPECT_EQ(hits, c.hits) << c.code.toStdString();
    }
    // With the code table gone, FindPage reports NoTable rather than NotFound.
    QFile::remove(root.file(u"veltodb/PARTS_RILOCODE_TBL.ini"_s));
    QString page, first;
    EXPECT_EQ(tables.FindPage(u"CC2"_s, nullptr, page, first), R::NoTable);
}

TEST_F(PageData, LoadsAPageOfConsecutiveListedSeries)
{
    TPageContent content;
    QString error;
    // Page 0001 is loaded untransposed. AA9 belongs to 0001, but its row comes after CC1 and CC2
    // in the code table.
    ASSERT_TRUE(tables.LoadPage(u"0001"_s, false, content, error));
    QStringList codes;
    for (const TRiloCDInfo &r : content.RiloCDList)
        codes << r.RiloCD;
    // AA2 is withdrawn; AA9 lies after another page's series.
    EXPECT_EQ(codes, (QStringList{u"AA1"_s, u"AA3"_s, u"BB10"_s, u"BB20"_s}));
    // G1 comes first because its display order in the group table is 1 and G2's is 2.
    ASSERT_EQ(content.GroupList.size(), 2);
    EXPECT_EQ(content.FirstGroup()->GroupID, u"G1"_s);
    // Matrix labels come from the matrix table. MG1 has one "1縦軸" entry, 鉄, and two "2横軸" entries,
    // 薄 and 厚.
    EXPECT_EQ(content.Matrix(u"MG1"_s)->RowName, QStringList{u"鉄"_s});
    EXPECT_EQ(content.Matrix(u"MG1"_s)->ColName, (QStringList{u"薄"_s, u"厚"_s}));
    // Entry 1 is AA3, which the code table places at row 1, column 2.
    EXPECT_EQ(content.RiloCDList.at(1).Col, 2);

    // Transposed: labels and positions swap.
    ASSERT_TRUE(tables.LoadPage(u"0001"_s, true, content, error));
    EXPECT_EQ(content.Matrix(u"MG1"_s)->ColName, QStringList{u"鉄"_s});
    EXPECT_EQ(content.RiloCDList.at(1).Row, 2);
    EXPECT_EQ(content.RiloCDList.at(1).Col, 1);

    // An unknown page fails with an empty error, which tells it apart from a table fault.
    EXPECT_FALSE(tables.LoadPage(u"0009"_s, false, content, error));
    EXPECT_TRUE(error.isEmpty());

    // BB10 and BB20 still name G2, which this group table no longer has. The load therefore fails,
    // names the missing group, and leaves the content emptied even though the earlier load filled
    // it.
    root.write(u"veltodb/PARTS_GROUP_TBL.ini"_s, u"[GROUP]\r\nG1=G1,1,グループ1,MG1,1,2,1\r\n"_s);
    EXPECT_FALSE(tables.LoadPage(u"0001"_s, false, content, error));
    EXPECT_EQ(error, u"グループID=G2 がありません"_s);
    EXPECT_TRUE(content.RiloCDList.isEmpty());
}

TEST_F(PageData, SharedCellsOrderTheirSeriesByDisplayOrderText)
{
    TPageContent content;
    QString error;
    ASSERT_TRUE(tables.LoadPage(u"0001"_s, false, content, error));
    // BB10 and BB20 both sit at MG2 (1, 1), so they gather into one cell. Display orders "10" and
    // "2" compare as text, and asking for BB20 makes Selected its index, 1.
    const QList<TDetailCell> cells = GatherCells(content.RiloCDList, u"MG2"_s, u"BB20"_s);
    ASSERT_EQ(cells.size(), 1);
    EXPECT_EQ(codesOf(cells.first()), (QStringList{u"BB10"_s, u"BB20"_s})); // "10" before "2"
    EXPECT_EQ(cells.first().Selected, 1);
    EXPECT_EQ(DetailRowHeight(cells.first()), 249 + 24);

    // With no code asked for, Selected stays 0, which is BB10.
    TDetailCell cell = GatherCells(content.RiloCDList, u"MG2"_s, {}).first();
    const TCatalogueFiles &files = tables.Files();
    QString html = DetailCellHtml(cell, files, false);
    // The hidden block holds the selected index, the series count, and each code with a number.
    // BB10's last numeric field in the code table is 2 and BB20's is 0.
    EXPECT_TRUE(html.startsWith(u"<Z>0;2;BB10;2,BB20;0</Z>"_s));
    // The red ● sits before the select link of index 0, the selected series.
    EXPECT_TRUE(html.contains(u"<FOMT size=\"8\" color=\"clRed\"> ● </FOMT><A href=\"クリックして選択0\""_s));
    EXPECT_TRUE(html.contains(u"evt_icon2.jpg"_s));
    // The icon follows the selected series.
    cell.Selected = 1;
    html = DetailCellHtml(cell, files, false);
    // ParseHiddenData reads the <Z> block back, and SelectedCode picks the code at the selected
    // index.
    EXPECT_EQ(ParseHiddenData(html).SelectedCode(), u"BB20"_s);
    EXPECT_TRUE(html.contains(u"<FOMT size=\"8\" color=\"clRed\"> ● </FOMT><A href=\"クリックして選択1\""_s));
    EXPECT_FALSE(html.contains(u"evt_icon"_s));
}

TEST_F(PageData, SingleCellsCarryTheirCodeInHiddenDataAndPicturesFallBack)
{
    TPageContent content;
    QString error;
    ASSERT_TRUE(tables.LoadPage(u"0001"_s, false, content, error));
    // Only a drawing exists for AA1. Photo mode therefore falls back to no_data.jpg, while drawing
    // mode, selected by the third argument, finds the file.
    root.write(u"Doc/draw/AA1.jpg"_s, u"x"_s);
    const QList<TDetailCell> cells = GatherCells(content.RiloCDList, u"MG1"_s, {});
    ASSERT_EQ(cells.size(), 2);
    const QString photo = DetailCellHtml(cells.first(), tables.Files(), false);
    // A single cell's hidden block lists just its own code. The caption is the item name, and the
    // code is bold, followed by the spec in full-width parentheses.
    EXPECT_TRUE(photo.startsWith(u"<Z>0;1;AA1;0</Z><P align=\"center\">プレートA</P>"_s));
    EXPECT_TRUE(photo.contains(u"<B>AA1</B> （t1）</P>"_s));
    // The catalogue button links "CT:" plus the code to an image under the documents folder.
    EXPECT_TRUE(photo.contains(u"<A href=\"CT:AA1\"><IMG src=\"file://"_s + root.path() +
                               u"Doc/img/btn_catalog.jpg\"></A>"_s));
    EXPECT_TRUE(photo.contains(root.path() + u"Doc/no_data.jpg"_s)); // no photo delivered
    EXPECT_TRUE(
        DetailCellHtml(cells.first(), tables.Files(), true).contains(root.path() + u"Doc/draw/AA1.jpg"_s));
    EXPECT_TRUE(DetailCellHtml(cells.last(), tables.Files(), false).contains(u"<B>AA3</B></P>"_s)); // no spec
}

TEST(PageCells, WrapsLongCaptionsIntoAtMostThreeLines)
{
    const QString a26(26, u'あ');
    // The 25 x's fill units 1 to 25. 𠀋 takes units 26 and 27, so the break moves in front of it to
    // keep the pair whole.
    const QString surrogate = QString(25, u'x') + u"𠀋"_s + u"yz"_s; // the 26th unit opens a pair
    struct Case
    {
        QString caption;
        QString wrapped;
    };
    // The cases: 26 units give no break, and 27 give one. 81 characters give three lines, with the
    // last 29 characters on the third. "<" is escaped.
    const Case cases[] = {
        {a26, a26},
        {a26 + u'い', a26 + u"<BR>い"_s},
        {surrogate, QString(25, u'x') + u"<BR>𠀋yz"_s},
        {a26 + a26 + a26 + u"end"_s, a26 + u"<BR>"_s + a26 + u"<BR>"_s + a26 + u"end"_s},
        {u"A<B"_s, u"A&lt;B"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WrapCaption(c.caption), c.wrapped) << c.caption.toStdString();
}

TEST(PageCells, ListDisplayPlacesCellsBelowTheirLabels)
{
    // A width of 188 × 4 + 17 = 769 gives four columns for six cells. Three cells cap it at three,
    // and a width of 100 still gives one.
    EXPECT_EQ(ListColumns(6, 188 * 4 + 17, 17), 4);
    EXPECT_EQ(ListColumns(3, 188 * 4 + 17, 17), 3);
    EXPECT_EQ(ListColumns(6, 100, 17), 1); // too narrow: one column all the same
    // Taking 5 as the fifth cell: (5 − 1) / 4 = 1 puts it on the second line, whose label row is
    // 2, and (5 − 1) mod 4 = 0 is its column.
    const TListPos fifth = ListPosition(5, 4);
    EXPECT_EQ(fifth.LabelRow, 2);
    EXPECT_EQ(fifth.Col, 0);
}

TEST(PageCells, FavouriteCaptionLeavesOutEmptyParts)
{
    // Entries 8, 9 and 10 hold the classification, item name and spec, the same positions as in a
    // code table row.
    QStringList cols(16);
    cols[9] = u"プレート"_s;
    // With only the item name set, the classification's space and the spec's parentheses are left
    // out.
    EXPECT_EQ(FavouriteCaption(u"AA1"_s, u"頁"_s, cols), u"AA1: 頁 [プレート]"_s);
    cols[8] = u"分類"_s;
    cols[10] = u"t1"_s;
    EXPECT_EQ(FavouriteCaption(u"AA1"_s, u"頁"_s, cols), u"AA1: 頁 [分類 プレート(t1)]"_s);
}

TEST_F(PageData, NodesListThePagesOfTheirPrefix)
{
    QList<TPageRow> rows;
    ASSERT_TRUE(tables.PageRows(rows));
    const auto pages = [&](const QString &id) {
        QStringList out;
        for (const TPageInfo &p : PagesOfNode(rows, id, tables.Files()))
            out << p.Page + u':' + p.Caption;
        return out;
    };
    // 01100-0 lists both pages. The captions put the heading before the name only when the page
    // row has one, as 0001 does.
    EXPECT_EQ(pages(u"01100-0"_s), (QStringList{u"0001:見出し - プレート頁"_s, u"0002:ｶﾗｰ頁"_s}));
    EXPECT_EQ(pages(u"01101"_s), QStringList{u"0001:見出し - プレート頁"_s});
    EXPECT_EQ(pages(u"01102-1"_s), QStringList{u"0002:ｶﾗｰ頁"_s});
    // Page 0003 is the one marked hidden in the page table.
    EXPECT_TRUE(pages(u"02"_s).isEmpty()); // its only page is hidden
}

TEST_F(PageData, NameSearchMatchesKanaOfAnyFormOncePerPage)
{
    TNameSearch search(tables);
    QList<TPageInfo> pages;
    QStringList ids;
    int maximum = 0, steps = 0;
    // The first callback receives the maximum and the second counts steps.
    const TNameSearch::Progress progress{[&](int m) { maximum = m; }, [&] { ++steps; }};
    // Hiragana finds the katakana page name and series, and the half-width series of page 0002.
    ASSERT_EQ(search.Find(u"ぷれーと"_s, pages, ids, progress, 5), TNameSearch::Result::Found);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first().Caption, u"見出し-(0001) - プレート頁"_s);
    // ids holds the classification id of the found page, taken from its page row.
    EXPECT_EQ(ids, QStringList{u"01101-1"_s});
    // The maximum is 3 page rows plus 8 code rows plus the extra 5 passed in, while the steps
    // cover only the 3 + 8 rows read.
    EXPECT_EQ(maximum, 3 + 8 + 5);
    EXPECT_EQ(steps, 3 + 8);

    ASSERT_EQ(search.Find(u"から"_s, pages, ids), TNameSearch::Result::Found);
    ASSERT_EQ(pages.size(), 1);
    // Hiragana から matches the half-width katakana ｶﾗｰ. Page 0002 has no heading, so its caption
    // takes the form "P0002".
    EXPECT_EQ(pages.first().Caption, u"P0002 - ｶﾗｰ頁"_s);

    // Pages found only through their series, sorted by page number.
    ASSERT_EQ(search.Find(u"分類"_s, pages, ids), TNameSearch::Result::Found);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first().Caption, u"P0001 - プレート頁"_s);
    ASSERT_EQ(search.Find(u"C"_s, pages, ids), TNameSearch::Result::Found);
    EXPECT_EQ(pages.first().Page, u"0002"_s);

    // 隠し occurs only in hidden page 0003.
    EXPECT_EQ(search.Find(u"隠し"_s, pages, ids), TNameSearch::Result::NotFound);
    const QList<TBunruiNodeRef> nodes = {{3, u"01101"_s, u"平板"_s}, {4, u"01101-1"_s, u"標準"_s}};
    // "09" matches no node and is dropped. Index comes from the node reference, and with no image
    // written the picture falls back to no_data120.jpg.
    const QList<TCategoryInfo> categories = CategoriesOfIds({u"01101-1"_s, u"09"_s}, nodes, tables.Files());
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories.first().Index, 4);
    EXPECT_TRUE(categories.first().ImagePath.endsWith(u"Doc/no_data120.jpg"_s));

    QFile::remove(root.file(u"veltodb/PARTS_RILOCODE_TBL.ini"_s));
    EXPECT_EQ(search.Find(u"から"_s, pages, ids), TNameSearch::Result::NoRiloTable);
    // With both tables gone the result is NoPageTable, so a missing page table is reported before
    // a missing code table.
    QFile::remove(root.file(u"veltodb/PARTS_PAGE_TBL.ini"_s));
    EXPECT_EQ(search.Find(u"から"_s, pages, ids), TNameSearch::Result::NoPageTable);
}

// Uses the delivered catalogue rather than the fixture. Every page not marked hidden must load,
// and each series must have a matrix, 1-based positions within its label counts and a delivered
// photo.
TEST(DeliveredPages, EveryShownPageLoadsWithItsSeriesInsideTheirMatrices)
{
    const TPageTables delivered{TCatalogueFiles(VeltoTest::deliveryDir(), u"Doc/"_s)};
    QList<TPageRow> rows;
    ASSERT_TRUE(delivered.PageRows(rows));
    for (const TPageRow &row : rows) {
        if (row.Hidden)
            continue;
        TPageContent content;
        QString error;
        ASSERT_TRUE(delivered.LoadPage(row.Page, false, content, error))
            << row.Page.toStdString() << error.toStdString();
        for (const TRiloCDInfo &r : content.RiloCDList) {
            const TMatrixInfo *m = content.Matrix(r.MatrixID);
            ASSERT_NE(m, nullptr) << r.RiloCD.toStdString();
            EXPECT_TRUE(r.Row >= 1 && r.Row <= m->RowName.size() && r.Col >= 1 && r.Col <= m->ColName.size())
                << r.RiloCD.toStdString();
            EXPECT_FALSE(r.ImagePath.endsWith(u"no_data.jpg"_s)) << r.RiloCD.toStdString();
        }
    }
}

} // namespace
