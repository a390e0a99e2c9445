/*
 * Drives the top page of the main window against a temporary installation: the fixture writes
 * browser settings, catalogue tables, price-list PDFs and two local HTML pages. The pure helpers
 * TTopMenuData::CategoryOf and TfrmVeltoTop::ColumnWidths are checked on tables of cases. The page
 * itself is shown inside a real main window. Its overview is clicked through JavaScript, so
 * '#VELTO:' links reach the static OpenShohinKensaku hook, which each test replaces with a
 * recorder. Prompts are answered in advance through the fixture's scripted prompts, and
 * asynchronous page loads are awaited with QTest::qWaitFor.
 */
#include "app/work_status.h"
#include "windows/top_menu_data.h"
#include "windows/velto_main.h"
#include "windows/velto_top.h"
#include "windows/velto_work.h"
#include "windows_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using namespace Velto;
using Velto::PromptAnswer;

namespace {

// An installation with the tables, price lists and pages the top page reads.
class TopPage : public VeltoTest::WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        // The paths are backslash-separated and relative to the installation root. The parts list
        // is named under 'doc' while the file lies under 'Doc/partslist', so OverviewPage has to
        // bridge the letter case.
        root.write(u"Browser.ini"_s, u"[URLS]\r\nURL_VELTO_PARTS_LIST=doc\\partslist\\index.html\r\n"
                                     u"URL_VELTO_LOCAL=Doc\\news\\index.html\r\n"
                                     u"URL_VELTO_KENSAKU=https://web.example/search/\r\n"_s);
        // KPLA3 has a full row whose last field names its price list. KNONE stops after three
        // fields, giving the row without a price list that PriceListFile must answer with an empty
        // path.
        root.write(u"veltodb/PARTS_RILOCODE_TBL.ini"_s,
                   u"[RILOCODE]\r\nKPLA3=\"0101\",KPLA,0,010101,薄板,M010101,1,1,a,b,t3,1,0,0,KPLA3.pdf,KPLA3-P.pdf\r\n"
                   u"KNONE=\"0101\",KNONE,0\r\n"_s);
        // One supplement entry carries the code 0101, matched by Doc/Price/P0101-P.pdf below; the
        // other has an empty value and so no file.
        root.write(u"veltodb/ZEZ_TYPE_CHECK.ini"_s, u"[TUIKA_PRICE_PDF]\r\n追加工=0101\r\nご案内=\r\n"_s);
        root.write(u"Doc/Price/KPLA3-P.pdf"_s, u"%PDF"_s, false);
        root.write(u"Doc/Price/P0101-P.pdf"_s, u"%PDF"_s, false);
        // Two links carry the mark. c12 has a number and must open category 12; abc has letters
        // and must stay an ordinary in-page jump.
        root.write(u"Doc/partslist/index.html"_s,
                   u"<html><body><a id=\"c12\" href=\"#VELTO:012\">12</a> <a id=\"abc\" href=\"#VELTO:abc\">x</a>"
                   u"</body></html>"_s,
                   false);
        root.write(u"Doc/news/index.html"_s, u"<html><body>news</body></html>"_s, false);
    }
    void TearDown() override
    {
        // The hook is static and the test lambdas capture locals by reference, so it is cleared
        // before a later test could call into a finished one's stack.
        TfrmVeltoTop::OpenShohinKensaku = nullptr;
        // The page was built on *main, so it is destroyed first.
        page.reset();
        main.reset();
    }

    // The top page in a shown main window, both pages loaded.
    TfrmVeltoTop &shownPage()
    {
        // Offline, and the news view is then expected to show the delivered local page, as the
        // first check of the display test confirms.
        comm().OFFLine = true;
        main = std::make_unique<TfrmVeltowMain>(comm(), TVeltoStartUp::CommandLine{});
        page = std::make_unique<TfrmVeltoTop>(comm(), *main);
        // The spies are attached before show() so neither loadFinished signal can fire unobserved;
        // the wait below needs one of each, within 20 s.
        QSignalSpy overview(page->Overview(), &QWebEngineView::loadFinished);
        QSignalSpy news(page->News(), &QWebEngineView::loadFinished);
        page->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !overview.isEmpty() && !news.isEmpty(); }, 20000));
        return *page;
    }
    void clickInOverview(const QString &id)
    {
        // runJavaScript returns at once and the click's navigation is handled later, so callers
        // wait for its effect.
        page->Overview()->page()->runJavaScript(u"document.getElementById('"_s + id + u"').click();"_s);
    }

    std::unique_ptr<TfrmVeltowMain> main;
    std::unique_ptr<TfrmVeltoTop> page;
};

TEST(TopMenuData, CategoryOfAnAddress)
{
    const struct
    {
        const char *address;
        std::optional<int> category;
    } cases[] = {
        {"file:///inst/Doc/partslist/index.html#VELTO:012", 12},
        {"file:///inst/Doc/partslist/index.html#VELTO:000", 0},
        {"file:///inst/Doc/partslist/index.html%23VELTO%3A003", 3},
        {"file:///inst/Doc/partslist/index.html#VELTO:abc", std::nullopt},
        {"file:///inst/Doc/partslist/index.html#VELTO:", std::nullopt},
        {"https://www.example/velto/#velto:001", std::nullopt},
    };
    // Only '#VELTO:' followed by digits gives a category, read as a decimal number: '012' is 12
    // and '000' is 0. The percent-encoded '%23VELTO%3A' form counts too. Letters, an empty tail
    // and the lower-case mark on a web address give none.
    for (const auto &c : cases)
        EXPECT_EQ(TTopMenuData::CategoryOf(QUrl(QString::fromUtf8(c.address))), c.category) << c.address;
}

TEST_F(TopPage, PriceListsFromTheCatalogueTables)
{
    // Built straight from comm() over the fixture's files, with no window involved.
    const TTopMenuData data(comm());
    // The folder is found whatever its letter case ("price" in the tables, "Price" delivered).
    EXPECT_EQ(data.PriceListFile(u"KPLA3"_s), root.file(u"Doc/Price/KPLA3-P.pdf"_s));
    EXPECT_TRUE(data.PriceListFile(u"KNONE"_s).isEmpty()); // a row without a price list
    EXPECT_TRUE(data.PriceListFile(u"NOSUCH"_s).isEmpty());
    EXPECT_EQ(data.SupplementEntries(), (QStringList{u"追加工"_s, u"ご案内"_s}));
    EXPECT_EQ(data.SupplementFile(u"追加工"_s), root.file(u"Doc/Price/P0101-P.pdf"_s));
    EXPECT_TRUE(data.SupplementFile(u"ご案内"_s).isEmpty());
    // Pages: the delivered '\' separated paths in any letter case; the maker's news by default.
    EXPECT_EQ(data.OverviewPage(), QUrl::fromLocalFile(root.file(u"Doc/partslist/index.html"_s)));
    EXPECT_EQ(data.NewsPage(true, true), QUrl::fromLocalFile(root.file(u"Doc/news/index.html"_s)));
    EXPECT_EQ(data.NewsPage(false, true).host(), TCommDataM::ProductionWebHost);
    EXPECT_TRUE(data.NewsPage(false, false).isEmpty());
}

TEST_F(TopPage, ShowsItsPagesAndOpensCategoriesOfTheOverview)
{
    QList<int> opened;
    // Records each category the page hands to the catalogue search instead of opening it.
    TfrmVeltoTop::OpenShohinKensaku = [&](TfrmVeltoWork &, int category) { opened << category; };
    TfrmVeltoTop &top = shownPage();
    EXPECT_EQ(top.News()->url(), QUrl::fromLocalFile(root.file(u"Doc/news/index.html"_s)));
    EXPECT_FALSE(top.EstimatePanel()->isVisible()); // not an administrator
    // After both loads the refresh button is enabled and stop is disabled, so the news view no
    // longer counts as loading.
    EXPECT_TRUE(top.NewsButton(u"btnRefresh"_s)->isEnabled());
    EXPECT_FALSE(top.NewsButton(u"btnStop"_s)->isEnabled());

    // "#VELTO:" and a number opens the catalogue search on it (in the work window) and the
    // overview stays; the same link works again.
    const QUrl overview = top.Overview()->url();
    clickInOverview(u"c12"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }, 5000));
    EXPECT_EQ(opened, QList<int>{12});
    EXPECT_TRUE(main->WorkWindow() && main->WorkWindow()->isVisible());
    // A second click on the same link must still reach the hook, although the view's address
    // already ends in that fragment. The address without its fragment stays the overview's own,
    // because the mark's navigation is not followed.
    clickInOverview(u"c12"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }, 5000));
    EXPECT_EQ(top.Overview()->url().adjusted(QUrl::RemoveFragment), overview.adjusted(QUrl::RemoveFragment));

    // Letters after the mark are an ordinary jump.
    clickInOverview(u"abc"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top.Overview()->url().fragment() == u"VELTO:abc"_s; }, 5000));
    // A short pause gives a wrongly fired open time to arrive before the count is checked.
    QTest::qWait(300);
    EXPECT_EQ(opened.size(), 2);

    // A navigation to another page with the mark is cancelled.
    top.Overview()->setUrl(QUrl(QUrl::fromLocalFile(root.file(u"Doc/news/index.html"_s)).toString() + u"#VELTO:007"_s));
    // The category comes from the refused address: '007' gives 7.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 3; }, 5000));
    EXPECT_EQ(opened.last(), 7);

    // "商品一覧" is category 0.
    top.LinkLabel(u"lblPartsList"_s)->linkActivated(u"go"_s);
    // The link text passed, 'go', is arbitrary.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 4; }, 5000));
    EXPECT_EQ(opened.last(), 0);
}

TEST_F(TopPage, PriceListFieldAndLinks)
{
    // Neither window is shown; the field, the recent list and the labels are driven directly.
    TfrmVeltowMain mainWindow(comm(), TVeltoStartUp::CommandLine{});
    TfrmVeltoTop top(comm(), mainWindow);

    // Enter on an empty field does nothing (nothing is shown or opened).
    top.PriceCodeEdit()->setText(u"  "_s);
    // No prompt is scripted for this key press: the blanks trim to nothing and no lookup happens.
    QTest::keyClick(top.PriceCodeEdit(), Qt::Key_Return);

    prompts.expect(PromptAnswer::openWithSystem());
    top.PriceCodeEdit()->setText(u" KPLA3 "_s);
    // The spaces around the code are trimmed. The PDF is handed to the system, and the bare code
    // 'KPLA3' enters the recent list.
    QTest::keyClick(top.PriceCodeEdit(), Qt::Key_Return);
    EXPECT_EQ(prompts.records().back().text, root.file(u"Doc/Price/KPLA3-P.pdf"_s));
    ASSERT_EQ(top.RecentCodes()->count(), 1);
    EXPECT_EQ(top.RecentCodes()->item(0)->text(), u"KPLA3"_s);

    // An unknown code gets a warning that names it. Here ShowPriceList is called directly instead
    // of through the Enter key.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"Riloコード「KXYZ」の価格表は見つかりませんでした"_s));
    top.PriceCodeEdit()->setText(u"KXYZ"_s);
    top.ShowPriceList();
    EXPECT_EQ(prompts.records().back().messageType, cmtWarning);

    // A recent entry fills the field and opens its list again.
    prompts.expect(PromptAnswer::openWithSystem());
    // Emitting itemClicked by hand stands in for a mouse click on the first recent entry.
    top.RecentCodes()->itemClicked(top.RecentCodes()->item(0));
    EXPECT_EQ(top.PriceCodeEdit()->text(), u"KPLA3"_s);
    EXPECT_EQ(prompts.records().back().text, root.file(u"Doc/Price/KPLA3-P.pdf"_s));

    // The link labels open their configured addresses.
    prompts.expect(PromptAnswer::openWithSystem());
    // lblWebCatalog opens URL_VELTO_KENSAKU from Browser.ini unchanged. For lblPdfCatalog3 only
    // the ending of the opened file path is checked.
    top.LinkLabel(u"lblWebCatalog"_s)->linkActivated(u"go"_s);
    EXPECT_EQ(prompts.records().back().text, u"https://web.example/search/"_s);
    prompts.expect(PromptAnswer::openWithSystem());
    top.LinkLabel(u"lblPdfCatalog3"_s)->linkActivated(u"go"_s);
    EXPECT_TRUE(prompts.records().back().text.endsWith(u"/veltow/pdf_catalog/Velto_PDF_STD_Catalog.pdf"_s));
}

TEST_F(TopPage, NewsAloneBlinksFiveTimesAndRestores)
{
    TfrmVeltowMain mainWindow(comm(), TVeltoStartUp::CommandLine{});
    TfrmVeltoTop top(comm(), mainWindow);
    top.show();
    QAbstractButton *full = top.NewsButton(u"btnFull"_s);
    // Switching to news alone hides the overview's container and starts the blink timer.
    full->click();
    EXPECT_TRUE(top.NewsAlone());
    EXPECT_EQ(full->text(), u"元に戻す"_s);
    EXPECT_FALSE(top.Overview()->parentWidget()->isVisible());
    EXPECT_TRUE(top.BlinkTimer()->isActive());
    // The timeouts are emitted directly instead of waited for. After the fifth the timer stops and
    // the button panel's style sheet is empty again, so the blink ends unhighlighted.
    for (int i = 0; i < 5; ++i)
        QMetaObject::invokeMethod(top.BlinkTimer(), "timeout");
    EXPECT_FALSE(top.BlinkTimer()->isActive());
    EXPECT_TRUE(top.NewsButtonPanel()->styleSheet().isEmpty());

    // The second click restores the overview and the button text, and leaves the timer stopped.
    full->click();
    EXPECT_FALSE(top.BlinkTimer()->isActive());
    EXPECT_FALSE(top.NewsAlone());
    EXPECT_EQ(full->text(), u"全画面表示"_s);
    EXPECT_TRUE(top.Overview()->parentWidget()->isVisible());
}

TEST(TopPageColumns, ShareTheWidth)
{
    // overview at least 220, shortcuts asking 300 (at least 250), news at least 300
    const struct
    {
        const char *what;
        int total;
        int savedLeft;
        QList<int> widths;
    } cases[] = {
        {"room for all: the overview as saved, the news the rest", 1300, 410, {410, 300, 590}},
        {"short of room: the overview gives way first", 900, 410, {300, 300, 300}},
        {"then the shortcuts, none below its least", 700, 410, {220, 250, 300}},
        {"an overview saved hidden comes back at its least", 1000, 0, {220, 300, 480}},
    };
    // At 1300 the overview keeps its saved 410 and the shortcuts their 300, leaving 590 for news.
    // At 900 the overview drops to 300 so the news keeps its 300. At 700 the widths 220 + 250 +
    // 300 add up to 770, more than the total, because none goes below its least. A saved 0 comes
    // back as 220, leaving 480.
    for (const auto &c : cases)
        EXPECT_EQ(TfrmVeltoTop::ColumnWidths(c.total, c.savedLeft, 220, 300, 250, 300), c.widths) << c.what;
}

// The maker's news out of reach: the delivered news instead of an error page, and the page
// counts as shown; the overview's width is kept only as the user saw it.
TEST_F(TopPage, NewsOutOfReachShowsTheDeliveredNews)
{
    // Port 1 on loopback is expected to refuse the connection, so the online news load fails and
    // the delivered page must take its place.
    root.write(u"Browser.ini"_s, u"[URLS]\r\nURL_VELTO_PARTS_LIST=doc\\partslist\\index.html\r\n"
                                 u"URL_VELTO_LOCAL=Doc\\news\\index.html\r\n"
                                 u"URL_VELTO_NEWS=http://127.0.0.1:1/news/\r\n"_s);
    // Online this time, unlike in shownPage, so the web news address is tried first.
    comm().OFFLine = false;
    main = std::make_unique<TfrmVeltowMain>(comm(), TVeltoStartUp::CommandLine{});
    page = std::make_unique<TfrmVeltoTop>(comm(), *main);
    page->show();
    // WaitForPages must still report success, because the fallback page counts as shown.
    ASSERT_TRUE(page->WaitForPages(20000));
    EXPECT_EQ(page->News()->url(), QUrl::fromLocalFile(root.file(u"Doc/news/index.html"_s)));

    page->NewsButton(u"btnFull"_s)->click();
    // Destroying the page while news is shown alone saves the overview width. The hidden overview
    // must not be saved below its least of 220; 410 is only the default when nothing was written.
    page.reset();
    EXPECT_GE(comm().IniCtrl.readInteger(u"frmTopMenu"_s, u"WIDTH"_s, 410), 220);
}

} // namespace
