// The catalogue page and the classification list in a stand-in guide window: codes and pages
// shown, group strip and history, shared cells, buttons, favourites, display modes, the
// classification list and the name search.
#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/secret_store.h"
#include "catalogue/page_cells.h"
#include "catalogue/ui/guide_link.h"
#include "catalogue/ui/html_grid.h"
#include "catalogue/ui/parts_disp.h"
#include "catalogue/ui/parts_find.h"
#include "page_fixture.h"
#include "scripted_prompts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// The guide window as the pages see it: a page stack, a classification tree built by hand and
// records of what the pages asked for.
class FakeGuide : public TGuideLink
{
public:
    // Builds the tree 取扱商品一覧 > 01 > 01100-0 > {01101 > 01101-1, 01102 > 01102-1}. Every node but
    // the root gets a record with its id. In pre-order from 0, 01101 is 3 and 01101-1 is 4.
    FakeGuide()
    {
        auto *root = new QTreeWidgetItem(&tree, {u"取扱商品一覧"_s});
        auto *l1 = add(root, u"板金"_s, u"01"_s);
        auto *l2 = add(l1, u"プレート"_s, u"01100-0"_s);
        add(add(l2, u"平板"_s, u"01101"_s), u"標準"_s, u"01101-1"_s);
        add(add(l2, u"加工"_s, u"01102"_s), u"穴"_s, u"01102-1"_s);
        stack.resize(900, 700);
    }

    // Finds a node by a linear search of the records. The const_cast is needed because the hash
    // keys are const pointers.
    QTreeWidgetItem *node(const QString &id) const
    {
        for (auto it = records.begin(); it != records.end(); ++it)
            if (it.value().BunruiID == id)
                return const_cast<QTreeWidgetItem *>(it.key());
        return nullptr;
    }

    // A page is added to the stack only once and then made current.
    void ShowPage(QWidget *page) override
    {
        if (stack.indexOf(page) < 0)
            stack.addWidget(page);
        stack.setCurrentWidget(page);
    }
    QWidget *ActivePage() const override { return stack.currentWidget(); }
    void SetGuideText(const QString &html) override { guideText = html; }
    void SetPageName(const QString &name) override { pageName = name; }
    // Every call is recorded, so a test can check both the command and its kind.
    void SetHistory(const QString &cmd, THistoryKind kind) override { history.append({cmd, kind}); }
    // Going back is allowed once any history is recorded. GoBack only counts the calls.
    bool CanGoBack() const override { return !history.isEmpty(); }
    void GoBack() override { ++backs; }
    QTreeWidget *BunruiTree() const override { return const_cast<QTreeWidget *>(&tree); }
    const TVeltoBunrui *Bunrui(const QTreeWidgetItem *n) const override
    {
        auto it = records.find(n);
        return it == records.end() ? nullptr : &it.value();
    }
    // Counts items in pre-order from the root at 0, returning −1 for an item not in the tree.
    int AbsoluteIndex(const QTreeWidgetItem *n) const override
    {
        int i = 0;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it, ++i)
            if (*it == n)
                return i;
        return -1;
    }
    QTreeWidgetItem *CurrentBunruiNode() const override { return tree.currentItem(); }
    // Returns "crumb:" plus the id so that tests see which node was selected. An unknown id
    // selects nothing and returns an empty string.
    QString SelectBunruiById(const QString &id) override
    {
        QTreeWidgetItem *n = node(id);
        if (n)
            tree.setCurrentItem(n);
        return n ? u"crumb:"_s + id : QString();
    }
    void SetBunruiIndex(int index) override { bunruiIndex = index; }
    // Refuses a code already registered, so the page can report a duplicate.
    bool AddFavourite(const QString &code, const QString &caption) override
    {
        if (favourites.contains(code))
            return false;
        favourites.insert(code, caption);
        return true;
    }
    // ShowProgress resets the step count, and HideProgress keeps the counts for the checks.
    void ShowProgress(int maximum) override { progress = {maximum, 0, true}; }
    void StepProgress() override { ++progress.steps; }
    void HideProgress() override { progress.shown = false; }

    QTreeWidget tree;
    QStackedWidget stack;
    QHash<const QTreeWidgetItem *, TVeltoBunrui> records;
    QString guideText, pageName;
    QList<std::pair<QString, THistoryKind>> history;
    int backs = 0;
    int bunruiIndex = -1;
    QMap<QString, QString> favourites;
    struct
    {
        int maximum = 0;
        int steps = 0;
        bool shown = false;
    } progress;

private:
    QTreeWidgetItem *add(QTreeWidgetItem *parent, const QString &caption, const QString &id)
    {
        auto *item = new QTreeWidgetItem(parent, {caption});
        TVeltoBunrui rec;
        rec.BunruiID = id;
        records.insert(item, rec);
        return item;
    }
};

// guide is declared after comm, so it is destroyed first, along with the pages its stack owns once
// ShowPage adds them, before the data they use.
class PartsPages : public ::testing::Test
{
protected:
    // The secret store lives in memory and no system proxy is used. find is shown before disp, so
    // disp is the current page, and the stack is shown so that visibility checks hold.
    void SetUp() override
    {
        ASSERT_TRUE(VeltoTest::prepareUser(root.path()));
        PageFixture::writeTables(root);
        TCommDataMOptions o;
        o.rootPath = root.path();
        o.documentsFolder = root.file(u"docs"_s);
        o.systemProxy = [] { return false; };
        o.secrets = &secrets;
        comm = std::make_unique<TCommDataM>(o);
        disp = new TfrmPartsDisp(*comm, guide);
        find = new TfrmPartsFind(*comm, guide);
        guide.ShowPage(find);
        guide.ShowPage(disp);
        guide.stack.show();
    }

    // OpenDesign is static, so the hook a test sets, which captures a local, must not outlive that
    // test.
    void TearDown() override { TfrmPartsDisp::OpenDesign = nullptr; }

    // Clicks an anchor of a cell with the mouse.
    static void click(THtmlGrid *grid, int row, int column, const QString &href)
    {
        // The grid scrolls first so the anchor is in view. The position is then hit-tested, so a
        // failure names the href instead of clicking elsewhere.
        grid->scrollToItem(grid->item(row, column));
        const QPoint at = grid->anchorPosition(row, column, href);
        ASSERT_FALSE(at.isNull()) << href.toStdString();
        ASSERT_EQ(grid->anchorAt(at), href);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    QString code(int row, int column) const
    {
        // Reads the selected series from the hidden block of the shown cell.
        return PageCells::ParseHiddenData(disp->sgdDetail->cellHtml(row, column)).SelectedCode();
    }

    MemorySecretStore secrets;
    VeltoTest::TempRoot root;
    VeltoTest::ScriptedPrompts prompts;
    std::unique_ptr<TCommDataM> comm;
    FakeGuide guide;
    TfrmPartsDisp *disp = nullptr;
    TfrmPartsFind *find = nullptr;
};

TEST_F(PartsPages, ACodeOpensItsPageAndGroupWithTheCellSelected)
{
    // BB20 is on page 0001, whose node is 01101-1. The page has two groups, so the strip shows
    // with G2 marked ●.
    ASSERT_TRUE(disp->DispPage({}, u"BB20"_s));
    EXPECT_EQ(guide.pageName, u"プレート頁"_s);
    EXPECT_EQ(guide.guideText, u"crumb:01101-1"_s);
    EXPECT_TRUE(disp->sgdTop->isVisible()); // two groups
    EXPECT_TRUE(disp->sgdTop->cellHtml(0, 1).contains(u" ● "_s));
    EXPECT_TRUE(disp->sgdTop->cellHtml(0, 0).contains(u" ○ "_s));
    ASSERT_NE(disp->sgdDetail->currentItem(), nullptr);
    EXPECT_TRUE(disp->sgdDetail->currentItem()->isSelected());
    EXPECT_EQ(code(0, 0), u"BB20"_s); // the highlighted series is the cell's selected one

    // A withdrawn or unknown code, and a page without series.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"AA2は見つかりませんでした。"_s));
    EXPECT_FALSE(disp->DispPage({}, u"AA2"_s));
    // find is shown first so the test can see the page switch back to it after 0009 fails.
    guide.ShowPage(find);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"0009ページは、見つかりませんでした。"_s));
    EXPECT_FALSE(disp->DispPage(u"0009"_s, {}));
    EXPECT_EQ(guide.ActivePage(), find); // switched back

    // A "*" search lists its hits and opens the first one's page.
    QStringList hits;
    // Both CC codes match, and page 0002 opens at the first hit. Page 0002 has one group, so there
    // is no strip.
    ASSERT_TRUE(disp->DispPage({}, u"*C*"_s, &hits));
    EXPECT_EQ(hits, (QStringList{u"CC1"_s, u"CC2"_s}));
    EXPECT_FALSE(disp->sgdTop->isVisible()); // one group: no strip
    EXPECT_EQ(code(0, 0), u"CC1"_s);
    EXPECT_EQ(code(1, 0), u"CC2"_s);
}

TEST_F(PartsPages, GroupClicksAreRecordedAndReplayed)
{
    // Two columns come from MG1's two column labels.
    ASSERT_TRUE(disp->DispPage(u"0001"_s, {}));
    EXPECT_EQ(code(0, 0), u"AA1"_s); // the group of display order 1
    EXPECT_EQ(disp->sgdDetail->columnCount(), 2);
    // Leaving G1 records "0,G1" as a group entry, so going back can restore it.
    click(disp->sgdTop, 0, 1, u"G2"_s);
    ASSERT_EQ(guide.history.size(), 1);
    EXPECT_EQ(guide.history.first().first, u"0,G1"_s);
    EXPECT_EQ(guide.history.first().second, THistoryKind::hkGroup);
    EXPECT_TRUE(disp->sgdTop->cellHtml(0, 1).contains(u" ● "_s));
    EXPECT_EQ(code(0, 0), u"BB10"_s);

    // AA3 sits at row 1, column 2 of MG1, which is grid cell (0, 1).
    disp->OpenGroup(0, u"G1"_s);
    EXPECT_EQ(code(0, 1), u"AA3"_s);
    EXPECT_TRUE(disp->sgdTop->cellHtml(0, 0).contains(u" ● "_s));
    // A group of another page opens that page.
    disp->OpenGroup(0, u"G3"_s);
    EXPECT_EQ(disp->NowPage(), u"0002"_s);
    EXPECT_EQ(code(1, 0), u"CC2"_s);
}

TEST_F(PartsPages, SharedCellsSwitchTheirSelectedSeries)
{
    // BB10 starts selected because "10" sorts before "2", and it carries the icon field 2.
    ASSERT_TRUE(disp->DispPage({}, u"BB10"_s));
    QString html = disp->sgdDetail->cellHtml(0, 0);
    EXPECT_TRUE(html.contains(u"evt_icon2.jpg"_s));
    EXPECT_GE(disp->sgdDetail->rowHeight(0), 249 + 24);
    // Selecting index 1 rewrites the hidden block as selected 1 of 2, and the icon goes with BB10.
    click(disp->sgdDetail, 0, 0, u"クリックして選択1"_s);
    html = disp->sgdDetail->cellHtml(0, 0);
    EXPECT_TRUE(html.startsWith(u"<Z>1;2;"_s));
    EXPECT_FALSE(html.contains(u"evt_icon"_s));

    // The buttons act on the selected series.
    QString designed;
    TfrmPartsDisp::OpenDesign = [&](const QString &c) { designed = c; };
    // Each button link carries the code of the selected series.
    click(disp->sgdDetail, 0, 0, u"DE:BB20"_s);
    EXPECT_EQ(designed, u"BB20"_s);
    prompts.expect(PromptAnswer::openWithSystem());
    click(disp->sgdDetail, 0, 0, u"YN:BB20"_s);
    // The price link opens the file named in the series' last field, under Doc/Price.
    EXPECT_EQ(prompts.shown(PromptRecord::OpenWithSystem).back().text,
              root.path() + u"Doc/Price/BB20-P.pdf"_s);
    // The system open is scripted to fail, so the page must show its error message.
    prompts.expect(PromptAnswer::openWithSystem(false));
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"ファイルを開けませんでした。"_s));
    click(disp->sgdDetail, 0, 0, u"CT:BB20"_s);
}

TEST_F(PartsPages, FavouritesAreRegisteredOnce)
{
    // With no page shown there is no series to register.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"商品を選択してください"_s));
    disp->N1Click();
    ASSERT_TRUE(disp->DispPage({}, u"AA1"_s));
    click(disp->sgdDetail, 0, 0, u"FV:AA1"_s);
    // The caption is built from page 0001's name and AA1's classification, item name and spec.
    EXPECT_EQ(guide.favourites.value(u"AA1"_s), u"AA1: プレート頁 [分類A プレートA(t1)]"_s);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"AA1は登録済みです"_s));
    disp->N1Click();
}

TEST_F(PartsPages, DisplayModesAndPictures)
{
    // Page 0002's MG3 has two row labels and one column label.
    ASSERT_TRUE(disp->DispPage({}, u"CC2"_s));
    EXPECT_EQ(disp->sgdDetail->rowCount(), 2);
    // The row header shows the label followed by an ideographic space.
    EXPECT_EQ(disp->sgdDetail->model()->headerData(1, Qt::Vertical).toString(), u"下　"_s);

    // Transposed: the rows become columns; the page is shown again by the code of cell (1, 1).
    disp->sbtnChgXY->click();
    EXPECT_EQ(disp->sgdDetail->rowCount(), 1);
    EXPECT_EQ(code(0, 1), u"CC2"_s);
    EXPECT_EQ(disp->sbtnChgXY->toolTip(), u"クリックで初期表示"_s);

    // List mode: label rows with the series below them; the transposition is reset.
    disp->cmbDisp->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the test emits it as a user choice would.
    Q_EMIT disp->cmbDisp->activated(1);
    EXPECT_FALSE(disp->sbtnChgXY->isEnabled());
    // At a width of 900 both cells fit one line, giving label row 0 and cell row 1.
    EXPECT_EQ(disp->sgdDetail->rowCount(), 2); // both cells fit one row of labels
    EXPECT_TRUE(disp->sgdDetail->cellHtml(0, 1).contains(u"<B>下</B>"_s));
    EXPECT_EQ(code(1, 1), u"CC2"_s);
    guide.stack.resize(300, 700); // one column: the second cell goes below the first
    // With one column the rows are label 0, cell 1, label 2, cell 3, so CC2 is at row 3.
    EXPECT_EQ(code(3, 0), u"CC2"_s);
    guide.stack.resize(900, 700);

    root.write(u"Doc/draw/CC2.jpg"_s, u"x"_s);
    // The switch link changes the whole page to drawings, so CC2's new drawing file is shown.
    click(disp->sgdDetail, 1, 1, PageCells::SwitchPictureHref());
    EXPECT_TRUE(disp->rbtnDraw->isChecked());
    EXPECT_TRUE(disp->sgdDetail->cellHtml(1, 1).contains(u"Doc/draw/CC2.jpg"_s));

    // Enter walks the rows and wraps.
    disp->sgdDetail->setCurrentCell(1, 0);
    // From the last row, Return wraps to row 0, and Shift+Return wraps back to row 1.
    QTest::keyClick(disp->sgdDetail, Qt::Key_Return);
    EXPECT_EQ(disp->sgdDetail->currentRow(), 0);
    QTest::keyClick(disp->sgdDetail, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(disp->sgdDetail->currentRow(), 1);

    // The changed display is remembered for the next window.
    delete disp;
    EXPECT_TRUE(comm->IniCtrl.readBool(u"frmPartsDisp"_s, u"FDispChged"_s, false));
}

TEST_F(PartsPages, RightClickOutsideTheCellsGoesBack)
{
    ASSERT_TRUE(disp->DispPage(u"0002"_s, {}));
    // A point near the bottom-right corner lies outside page 0002's cells.
    const QPoint outside(disp->sgdDetail->viewport()->width() - 5, disp->sgdDetail->viewport()->height() - 5);
    QTest::mouseClick(disp->sgdDetail->viewport(), Qt::RightButton, {}, outside);
    EXPECT_EQ(guide.backs, 0); // nothing to go back to
    // Any recorded entry makes CanGoBack true.
    guide.history.append({u"1"_s, THistoryKind::hkNode});
    QTest::mouseClick(disp->sgdDetail->viewport(), Qt::RightButton, {}, outside);
    EXPECT_EQ(guide.backs, 1);
}

TEST_F(PartsPages, ClassificationListOpensCategoriesAndPages)
{
    QTreeWidgetItem *plate = guide.node(u"01100-0"_s);
    // The guide's current node is set as well, since the history entry for an opened page records
    // its index.
    guide.tree.setCurrentItem(plate);
    guide.ShowPage(find);
    find->SetNode(plate);
    // The categories are the node's children, 平板 and 加工, and the pages are those PagesOfNode gives
    // for 01100-0.
    ASSERT_EQ(find->Categories().size(), 2);
    EXPECT_EQ(find->Categories().at(1).Caption, u"加工"_s);
    EXPECT_TRUE(find->sgdTop->cellHtml(0, 0).contains(u"■カテゴリーの一覧 （2件一致）"_s));
    ASSERT_EQ(find->Pages().size(), 2);

    // A category link's href is the node's absolute index, here 5 for 01102.
    click(find->sgdTop, 1, 1, QString::number(guide.AbsoluteIndex(guide.node(u"01102"_s))));
    EXPECT_EQ(guide.bunruiIndex, guide.AbsoluteIndex(guide.node(u"01102"_s)));

    // Opening a page records the plate node's index, 2, then shows disp with the heading in the
    // page name.
    click(find->sgdDetail, 1, 0, u"0001"_s);
    ASSERT_EQ(guide.history.size(), 1);
    EXPECT_EQ(guide.history.first().first, QString::number(guide.AbsoluteIndex(plate)));
    EXPECT_EQ(guide.ActivePage(), disp);
    EXPECT_EQ(guide.pageName, u"見出し - プレート頁"_s);
    EXPECT_EQ(disp->NowPage(), u"0001"_s);

    // A leaf lists its own pages and no categories.
    find->SetNode(guide.node(u"01102-1"_s));
    EXPECT_TRUE(find->Categories().isEmpty());
    EXPECT_FALSE(find->sgdTop->isVisibleTo(find));
    ASSERT_EQ(find->Pages().size(), 1);
    EXPECT_EQ(find->Pages().first().Page, u"0002"_s);
}

TEST_F(PartsPages, NameSearchShowsItsResultsOrSaysNothingWasFound)
{
    // ぷれーと finds page 0001, whose node, 01101-1, is 標準. The progress is hidden at the end with
    // every step taken.
    ASSERT_TRUE(find->FindAtName(u"ぷれーと"_s));
    EXPECT_EQ(guide.ActivePage(), find);
    ASSERT_EQ(find->Categories().size(), 1);
    EXPECT_EQ(find->Categories().first().Caption, u"標準"_s);
    EXPECT_FALSE(guide.progress.shown);
    EXPECT_EQ(guide.progress.steps, guide.progress.maximum);

    // When nothing is found, the page quotes the search text, returns false and still hides the
    // progress.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"「ないもの」は見つかりませんでした"_s));
    EXPECT_FALSE(find->FindAtName(u"ないもの"_s));
    EXPECT_FALSE(guide.progress.shown);
}

} // namespace
