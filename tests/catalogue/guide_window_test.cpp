// The guide window: favourites and their move dialog, the classification tree with its breadcrumb
// and back history, and the search browser page's link filter, over the delivered catalogue.
#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/secret_store.h"
#include "app/work_status.h"
#include "catalogue/favorite_file.h"
#include "catalogue/ui/favorite_tree.h"
#include "catalogue/ui/online_kensaku.h"
#include "catalogue/ui/parts_disp.h"
#include "catalogue/ui/parts_find.h"
#include "catalogue/ui/sel_node.h"
#include "catalogue/ui/velto_guide.h"
#include "scripted_prompts.h"
#include "test_support.h"
#include "tree_outline.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

#include <memory>

using namespace Qt::StringLiterals;
using namespace Velto;
using VeltoTest::find;
using VeltoTest::outline;

namespace {

// The guide window over the delivered catalogue, its settings in the test's home folder.
class GuideWindowTest : public testing::Test
{
protected:
    // Prepares the user settings for the delivery folder, then the shared data with its documents
    // in a temporary folder, no system proxy and secrets held in memory. The guide is built from
    // comm, so comm is made first, and FormOpen then fills the window.
    void SetUp() override
    {
        ASSERT_TRUE(VeltoTest::prepareUser(VeltoTest::deliveryDir()));
        TCommDataMOptions o;
        o.rootPath = VeltoTest::deliveryDir() + u'/';
        o.documentsFolder = docs.path();
        o.systemProxy = [] { return false; };
        o.secrets = &secrets;
        comm = std::make_unique<TCommDataM>(o);
        guide = std::make_unique<TfrmVeltoGuide>(*comm);
        guide->FormOpen();
    }
    // Destroys the window first, before any other fixture member goes.
    void TearDown() override { guide.reset(); }

    // Finds a node of the classification tree by its caption through VeltoTest::find.
    QTreeWidgetItem *node(const QString &caption) const { return find(*guide->BunruiTree(), caption); }
    // Caption of the current classification node, or an empty string when none is current.
    QString selected() const
    {
        return guide->CurrentBunruiNode() ? guide->CurrentBunruiNode()->text(0) : QString();
    }

    QTemporaryDir docs;
    MemorySecretStore secrets;
    VeltoTest::ScriptedPrompts prompts;
    std::unique_ptr<TCommDataM> comm;
    std::unique_ptr<TfrmVeltoGuide> guide;
};

TEST_F(GuideWindowTest, NodesShowTheirPagesWithBreadcrumbAndBackHistory)
{
    QTreeWidget *tree = guide->BunruiTree();
    QTreeWidgetItem *root = tree->topLevelItem(0);
    // On opening, the root has three children and only the first level is expanded; the hidden row
    // has no node, the history is empty and the search page is shown.
    EXPECT_EQ(root->text(0), u"取扱商品一覧"_s);
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_TRUE(root->child(0)->isExpanded());
    EXPECT_FALSE(node(u"プレート"_s)->isExpanded());
    EXPECT_FALSE(node(u"旧形ブラケット"_s)); // not shown
    EXPECT_FALSE(guide->BackButton()->isEnabled());
    EXPECT_EQ(guide->ActivePage(), guide->SearchPageWindow());

    // A node with a page file of its own: the local search page with that file.
    tree->setCurrentItem(node(u"プレート"_s));
    // Selecting a node records the previous one in the history, which enables Back.
    EXPECT_TRUE(guide->BackButton()->isEnabled());
    EXPECT_EQ(guide->ActivePage(), guide->SearchPageWindow());
    EXPECT_EQ(guide->SearchPageWindow()->HtmlFile(), u"plate.html"_s);
    EXPECT_EQ(guide->GetBunruiCode(), u"01100-0"_s);

    // Others: the classification list, and the breadcrumb through every level.
    QTreeWidgetItem *flat = node(u"平板"_s);
    tree->setCurrentItem(flat);
    EXPECT_EQ(guide->ActivePage(), static_cast<QWidget *>(guide->FindPage()));
    // Breadcrumb links carry absolute node indices as hrefs: 0 for the root, 1 for its first
    // child, then whatever index プレート and 平板 have.
    const int plate = guide->AbsoluteIndex(node(u"プレート"_s));
    EXPECT_EQ(guide->GuideLabel()->text(),
              u"<A href=\"0\">取扱商品一覧</A> ＞ <A href=\"1\">板金・プレート部品</A> ＞ <A href=\""_s +
                  QString::number(plate) + u"\">プレート</A> ＞ <A href=\""_s +
                  QString::number(guide->AbsoluteIndex(flat)) + u"\">平板</A>"_s);
    EXPECT_EQ(guide->GetBunruiIndex(), 0);

    // Back: the previous nodes in turn, recording nothing meanwhile.
    guide->GoBack();
    EXPECT_EQ(selected(), u"プレート"_s);
    guide->GoBack();
    EXPECT_EQ(selected(), u"取扱商品一覧"_s);
    EXPECT_FALSE(guide->BackButton()->isEnabled());

    // A breadcrumb link: the node by the selection timer, the page area at once.
    guide->SetGuideText(guide->Breadcrumb(flat));
    // The label's signal is emitted directly with プレート's index as the link, and the timed
    // selection is polled.
    QMetaObject::invokeMethod(guide->GuideLabel(), "linkActivated", Q_ARG(QString, QString::number(plate)));
    EXPECT_EQ(guide->ActivePage(), static_cast<QWidget *>(guide->FindPage()));
    QTRY_COMPARE(selected(), u"プレート"_s);
}

TEST_F(GuideWindowTest, SearchPageLinksSelectNodesAndOpenPages)
{
    TfrmOnlineKensaku *search = guide->SearchPageWindow();
    // Navigation returns false for each link it handles itself and true for an address it does not
    // catch.
    const QString index = VeltoTest::deliveryDir() + u"/Doc/products/index.html"_s;
    // Values 01, 1, 01, 1: the node 01101-1 itself; 00 in characters 4-5: the parent of 01100-0.
    EXPECT_FALSE(search->Navigation(QUrl::fromLocalFile(index + u"#VELTO:a=01&b=1&c=01&d=1"_s)));
    EXPECT_EQ(guide->GetBunruiCode(), u"01101-1"_s);
    EXPECT_FALSE(search->Navigation(QUrl::fromLocalFile(index + u"#VELTO:a=02&b=1&c=00&d=0"_s)));
    EXPECT_EQ(selected(), u"軸・回転部品"_s);
    // An ID with no node changes nothing.
    EXPECT_FALSE(
        search->Navigation(QUrl::fromLocalFile(index + u"#VELTO:a=09&b=9&c=99&d=9"_s))); // no such node
    EXPECT_EQ(selected(), u"軸・回転部品"_s);

    // A page link: the current node into the history, the catalogue page shown.
    guide->ClearHistory();
    // With the history cleared, CanGoBack can only be true because the page link recorded the
    // current node.
    const int shaft = guide->AbsoluteIndex(guide->CurrentBunruiNode());
    EXPECT_FALSE(search->Navigation(QUrl(u"file:///x/Doc/products/page.html?itemId=0301"_s)));
    EXPECT_EQ(guide->ActivePage(), static_cast<QWidget *>(guide->CataloguePage()));
    EXPECT_FALSE(guide->PageNameLabel()->text().isEmpty());
    EXPECT_TRUE(guide->CanGoBack());
    guide->GoBack();
    EXPECT_EQ(guide->AbsoluteIndex(guide->CurrentBunruiNode()), shaft);
    EXPECT_EQ(guide->ActivePage(), static_cast<QWidget *>(guide->FindPage()));

    EXPECT_TRUE(search->Navigation(QUrl(u"https://www.holven.example/velto/search/"_s)));
}

TEST_F(GuideWindowTest, CategoriesAndSimilarCodeChoices)
{
    guide->ShowCategory(2); // the second group of the first level
    // Category selection goes through the selection timer too, hence the polling.
    QTRY_COMPARE(selected(), u"軸・回転部品"_s);
    guide->ShowCategory(0);
    QTRY_COMPARE(selected(), u"取扱商品一覧"_s);

    // An unknown ID, or neither ID nor page, shows nothing and returns false.
    EXPECT_FALSE(guide->ShowSimilarCategory(u"09999-9"_s, {}));
    EXPECT_FALSE(guide->ShowSimilarCategory({}, {}));
    // A known ID with a page file selects that node and loads the file from the matrix folder into
    // the search page.
    EXPECT_TRUE(guide->ShowSimilarCategory(u"03101-1"_s, u"matrix/actuator.html"_s));
    EXPECT_EQ(selected(), u"センサ取付プレート"_s);
    EXPECT_EQ(guide->ActivePage(), guide->SearchPageWindow());
    QTRY_VERIFY(guide->SearchPageWindow()->Browser()->url().toLocalFile().endsWith(
        u"Doc/products/matrix/actuator.html"_s));
    EXPECT_TRUE(guide->ShowSimilarCategory({}, u"0101"_s)); // a page number
    EXPECT_EQ(guide->ActivePage(), static_cast<QWidget *>(guide->CataloguePage()));
}

TEST_F(GuideWindowTest, FavouritesFollowTheSelectionAndAreKept)
{
    TFavoriteTree *favorites = guide->Favorites();
    EXPECT_EQ(outline(*favorites), QStringList{u"お気に入り"_s});
    // The enabled state of the new-folder, rename, delete and move buttons, as 1 or 0 in that
    // order.
    auto enabled = [this] {
        QString flags;
        for (const char *name : {"btnNewFolder", "btnRename", "btnDelete", "btnMove"})
            flags += guide->FavoriteButton(QString::fromLatin1(name))->isEnabled() ? u'1' : u'0';
        return flags;
    };
    EXPECT_EQ(enabled(), u"1000"_s); // the root
    ASSERT_TRUE(guide->AddFavourite(u"KPLA6"_s, u"KPLA6: P0101 [プレート]"_s));
    // Adding an item makes it current, and for an item only delete and move are enabled.
    EXPECT_EQ(enabled(), u"0011"_s); // an item
    favorites->setCurrentItem(favorites->Root());
    favorites->AddFolder();
    EXPECT_EQ(enabled(), u"1111"_s); // a folder

    // Clicking an item shows its series' catalogue page.
    QTreeWidgetItem *item = find(*favorites, u"KPLA6: P0101 [プレート]"_s);
    // The tree's click signal is emitted directly, as a mouse click would.
    QMetaObject::invokeMethod(favorites, "itemClicked", Q_ARG(QTreeWidgetItem *, item), Q_ARG(int, 0));
    EXPECT_EQ(guide->ActivePage(), static_cast<QWidget *>(guide->CataloguePage()));

    guide.reset(); // closing keeps the favourites and the panel sizes
    QList<TFavoriteLine> lines;
    // The favourites file in the settings folder holds three lines: the root, the item and the new
    // folder.
    ASSERT_TRUE(TFavoriteFile::Load(comm->IniFolder, lines));
    EXPECT_EQ(lines.size(), 3);
    EXPECT_TRUE(comm->IniCtrl.valueExists(u"VeltoGuide"_s, u"tvFavoriteWidth"_s));
}

TEST_F(GuideWindowTest, SeriesCodeAndPageSearches)
{
    guide->RiloCodeEdit()->setText(u" ＫＰＬＡ６ "_s); // full-width, trimmed
    guide->RiloCodeButton()->click();
    EXPECT_EQ(guide->ActivePage(), static_cast<QWidget *>(guide->CataloguePage()));
    // The code is kept among the recent codes in its converted half-width form.
    EXPECT_EQ(guide->RecentCodes(), QStringList{u"KPLA6"_s});
    // A look at the page as users see it, beside the built program.
    guide->resize(1280, 860);
    guide->show();
    QCoreApplication::processEvents();
    // The screenshot is taken only when VELTO_BUILD_BIN is set; otherwise this part is skipped.
    const QString bin = qEnvironmentVariable("VELTO_BUILD_BIN");
    if (!bin.isEmpty()) {
        EXPECT_TRUE(guide->grab().save(bin + u"/guide_window_offscreen.png"_s));
    }

    // Several hits of a "*" search are offered over the box until "クリア".
    guide->SearchRiloCode(u"KPLA*"_s);
    // A wildcard search with several hits turns the search button into a clear button.
    EXPECT_GT(guide->RiloCodeHits()->count(), 1);
    EXPECT_EQ(guide->RiloCodeButton()->text(), u"クリア"_s);
    guide->SearchRiloCode(u"KPLA6"_s); // a new search: the box again
    EXPECT_EQ(guide->RiloCodeButton()->text(), u"検索"_s);
    guide->SearchRiloCode(u"KPLA*"_s);
    // Clicking it in that state empties the edit and restores the search caption.
    guide->RiloCodeButton()->click();
    EXPECT_EQ(guide->RiloCodeButton()->text(), u"検索"_s);
    EXPECT_TRUE(guide->RiloCodeEdit()->text().isEmpty());

    QTest::keyClicks(guide->PageEdit(), u"3a0-"_s); // digits only
    EXPECT_EQ(guide->PageEdit()->text(), u"30"_s);
    // An unknown page number is reported on the page name label.
    guide->SetPage(u"9999"_s);
    EXPECT_EQ(guide->PageNameLabel()->text(), u"9999ページが見つかりませんでした"_s);
}

} // namespace

namespace {

TEST_F(GuideWindowTest, SearchPageModes)
{
    TfrmOnlineKensaku *search = guide->SearchPageWindow();
    // The search page starts in local mode, with its top panel hidden and a note that the search
    // runs on local data.
    EXPECT_EQ(search->BrowserMode(), TBrowserMode::bmLocal);
    EXPECT_FALSE(search->TopPanel()->isVisibleTo(search));
    EXPECT_EQ(search->NoteLabel()->text(), u"（ローカルデータで検索しています）"_s);
    EXPECT_TRUE(search->Address().endsWith(u"/Doc/products/index.html"_s));
    // Switching to online shows the top panel, sets the title and points at the site's search
    // address.
    search->SetBrowserMode(TBrowserMode::bmOnline);
    EXPECT_TRUE(search->TopPanel()->isVisibleTo(search));
    EXPECT_EQ(search->windowTitle(), u"商品検索（オンライン）"_s);
    EXPECT_EQ(search->Address(), u"https://www.holven.example/velto/search/"_s);
}

// The search top follows the session: the maker's web search on line unless the local search is
// chosen; classification pages with a file of their own stay local.
TEST_F(GuideWindowTest, SearchTopIsTheWebSearchOnLine)
{
    comm->OnlineCheck = false; // on line without probing the network
    comm->OFFLine = false;
    TfrmOnlineKensaku *search = guide->SearchPageWindow();
    QTreeWidget *tree = guide->BunruiTree();
    // Selects node so that a selection change always fires: when node is already current, it moves
    // to its first child and back, so such a node needs a child. Returns the search page's mode
    // afterwards.
    const auto show = [&](QTreeWidgetItem *node) {
        tree->setCurrentItem(node == tree->currentItem() ? node->child(0) : tree->currentItem());
        tree->setCurrentItem(node);
        return search->BrowserMode();
    };
    struct Case
    {
        bool localSearch;
        bool offLine;
        TBrowserMode top;
    };
    // Being off line keeps the top local just as choosing the local search does; only the first
    // case reaches the web search.
    for (const Case c : {Case{false, false, TBrowserMode::bmOnline}, Case{true, false, TBrowserMode::bmLocal},
                         Case{false, true, TBrowserMode::bmLocal}}) {
        comm->WorkStatus().VeltowIni.doLoacalKensaku = c.localSearch;
        comm->OFFLine = c.offLine;
        EXPECT_EQ(show(node(u"プレート"_s)), TBrowserMode::bmLocal);
        EXPECT_TRUE(search->Address().endsWith(u"/Doc/products/matrix/plate.html"_s));
        EXPECT_EQ(show(tree->topLevelItem(0)), c.top);
        EXPECT_EQ(guide->ActivePage(), search);
    }
    // Restoring the on-line settings brings back the web search address, the title and the top
    // panel.
    comm->WorkStatus().VeltowIni.doLoacalKensaku = false;
    comm->OFFLine = false;
    show(tree->topLevelItem(0));
    EXPECT_EQ(search->Address(), u"https://www.holven.example/velto/search/"_s);
    EXPECT_EQ(search->windowTitle(), u"商品検索（オンライン）"_s);
    EXPECT_TRUE(search->TopPanel()->isVisibleTo(search));
}

// The maker's web search (the local maker server's site) in the guide's browser: its result
// links select the classification and open the catalogue page.
TEST_F(GuideWindowTest, WebSearchResultsLeadIntoTheCatalogue)
{
    QProcess server;
    // Starts the server script through bash and waits up to five minutes for it to finish with
    // exit code 0; its error output is shown on failure.
    server.start(u"bash"_s, {VeltoTest::sourceDir() + u"/scripts/maker-server"_s, u"start"_s});
    ASSERT_TRUE(server.waitForFinished(300000) && server.exitCode() == 0)
        << server.readAllStandardError().toStdString();
    // The site address comes from a VELTO_WEB_URL= line of the script's output; MultilineOption
    // lets ^ and $ match at each line.
    const QString site = QRegularExpression(u"^VELTO_WEB_URL=(\\S+)$"_s, QRegularExpression::MultilineOption)
                             .match(QString::fromUtf8(server.readAllStandardOutput()))
                             .captured(1);
    ASSERT_FALSE(site.isEmpty());

    TfrmOnlineKensaku *search = guide->SearchPageWindow();
    // The spy is attached before navigating so the load signal cannot be missed.
    QSignalSpy loaded(search->Browser(), &QWebEngineView::loadFinished);
    search->NavigateTo(site + u"/velto/search/?q=KPHL"_s);
    ASSERT_TRUE(loaded.wait(20000));
    // Clicking the first class link on the result page must select classification 01102-1; the
    // catch happens asynchronously, hence the ten-second polling.
    search->Browser()->page()->runJavaScript(u"document.querySelector('a.class-link').click();"_s);
    QTRY_COMPARE_WITH_TIMEOUT(guide->GetBunruiCode(), u"01102-1"_s, 10000);
    EXPECT_EQ(selected(), u"穴あきプレート"_s);
    // The first page link then opens the catalogue page.
    search->Browser()->page()->runJavaScript(u"document.querySelector('a.page-link').click();"_s);
    QTRY_COMPARE_WITH_TIMEOUT(guide->ActivePage(), static_cast<QWidget *>(guide->CataloguePage()), 10000);
    EXPECT_FALSE(guide->PageNameLabel()->text().isEmpty());
}

TEST_F(GuideWindowTest, BrowserCatchesCatalogueLinksInTheShownPage)
{
    QTemporaryDir site;
    QFile page(QDir(site.path()).filePath(u"index.html"_s));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // One classification link as a fragment and one page link with an itemId query.
    page.write("<html><body><a id=\"c\" href=\"#VELTO:a=01&b=2&c=03&d=1\">c</a>"
               "<a id=\"p\" href=\"page.html?itemId=0101\">p</a></body></html>");
    page.close();

    TfrmOnlineKensaku *search = guide->SearchPageWindow();
    QStringList caught;
    // Both callbacks are replaced to record what the browser catches instead of acting on it.
    search->OnClassification = [&](const QString &id) { caught << u"class "_s + id; };
    search->OnPage = [&](const QString &number) { caught << u"page "_s + number; };
    QSignalSpy loaded(search->Browser(), &QWebEngineView::loadFinished);
    search->NavigateTo(page.fileName());
    ASSERT_TRUE(loaded.wait(20000));

    search->Browser()->page()->runJavaScript(u"document.getElementById('c').click();"_s);
    // a=01, b=2, c=03, d=1 is caught as 01203-1.
    QTRY_COMPARE_WITH_TIMEOUT(caught, QStringList{u"class 01203-1"_s}, 10000);
    search->Browser()->page()->runJavaScript(u"document.getElementById('c').click();"_s); // again
    // The same link clicked again is caught a second time.
    QTRY_COMPARE_WITH_TIMEOUT(caught.size(), 2, 10000);
    search->Browser()->page()->runJavaScript(u"document.getElementById('p').click();"_s);
    // The page link is caught with its itemId value.
    QTRY_COMPARE_WITH_TIMEOUT(caught.value(2), u"page 0101"_s, 10000);
    // Neither link left the page.
    EXPECT_EQ(search->Browser()->url().fileName(), u"index.html"_s);
    EXPECT_FALSE(search->Browser()->url().hasFragment());
}

} // namespace
