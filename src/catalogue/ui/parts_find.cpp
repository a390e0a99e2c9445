/*
 * Fills the classification list page: a strip of sub-categories (`sgdTop`) above a grid of
 * catalogue pages (`sgdDetail`). The lists come either from a tree node (SetNode) or from a name
 * search (FindAtName). Both paths replace FCategoryList and FPageList and then call Fill, which
 * lays out the strip and hands the pages to FillPages. FillPages runs again on resize when the
 * column count would change. A click on a category selects that tree node through the guide link.
 * A click on a page records a history entry and opens the page in the catalogue page.
 */
#include "catalogue/ui/parts_find.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/work_status.h"
#include "catalogue/page_cells.h"
#include "catalogue/ui/guide_link.h"
#include "catalogue/ui/html_grid.h"
#include "catalogue/ui/parts_disp.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

using namespace PageCells;

// The page tables are read from the catalogue files under the work status root path and the ini's
// document path.
TfrmPartsFind::TfrmPartsFind(TCommDataM &comm, TGuideLink &guide, QWidget *parent)
    : QWidget(parent), m_comm(comm), m_guide(guide),
      m_tables(TCatalogueFiles(comm.WorkStatus().RootPath(), comm.WorkStatus().VeltowIni.DocPath))
{
    setWindowTitle(tr("分類表示"));
    sgdTop = new THtmlGrid(this);
    sgdDetail = new THtmlGrid(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sgdTop);
    layout->addWidget(sgdDetail, 1);
    // Stays hidden until Fill finds at least one category.
    sgdTop->hide();
    for (THtmlGrid *grid : {sgdTop, sgdDetail}) {
        grid->setEmptyAreaHint(tr("ここを「右クリック」すると前の画面に戻ります"));
        connect(grid, &THtmlGrid::emptyAreaRightClicked, this, &TfrmPartsFind::GoBack);
    }
    // The strip's anchors carry only a tree index, so the row and column are dropped.
    connect(sgdTop, &THtmlGrid::anchorClicked, this,
            [this](int, int, const QString &href) { sgdTopAnchorClick(href); });
    connect(sgdDetail, &THtmlGrid::anchorClicked, this, &TfrmPartsFind::sgdDetailAnchorClick);
}

// Categories come only from the node's direct children; pages come from each child, or from the
// node itself when it is a leaf. A missing page table is reported but does not stop the fill.
void TfrmPartsFind::SetNode(QTreeWidgetItem *node)
{
    FNode = node;
    FCategoryList.clear();
    FPageList.clear();
    QList<TPageRow> rows;
    if (!m_tables.PageRows(rows))
        ShowErrorMessage(tr("PARTS_PAGE_TBL.ini ファイルが見つかりません。"), this);
    // Tree items without classification data add no pages.
    const auto addPages = [&](const QTreeWidgetItem *item) {
        if (const TVeltoBunrui *bunrui = m_guide.Bunrui(item))
            FPageList += PagesOfNode(rows, bunrui->BunruiID, m_tables.Files());
    };
    if (node) {
        for (int i = 0; i < node->childCount(); ++i) {
            const QTreeWidgetItem *child = node->child(i);
            if (const TVeltoBunrui *bunrui = m_guide.Bunrui(child))
                FCategoryList.append(CategoryOf(
                    {m_guide.AbsoluteIndex(child), bunrui->BunruiID, child->text(0)}, m_tables.Files()));
            addPages(child);
        }
        // A leaf has no children to gather from, so its own pages are listed.
        if (node->childCount() == 0)
            addPages(node);
    }
    // Pages are concatenated from several nodes, so each Index is renumbered to its list position:
    // children with 2 and 3 pages give 0 to 4.
    for (int i = 0; i < FPageList.size(); ++i)
        FPageList[i].Index = i;
    Fill();
}

// Walks every tree item in iterator order and skips items without classification data. With
// `stepProgress`, the bar advances once per item, bunrui or not.
QList<TBunruiNodeRef> TfrmPartsFind::TreeNodes(bool stepProgress) const
{
    QList<TBunruiNodeRef> nodes;
    QTreeWidget *tree = m_guide.BunruiTree();
    if (!tree)
        return nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (stepProgress)
            m_guide.StepProgress();
        if (const TVeltoBunrui *bunrui = m_guide.Bunrui(*it))
            nodes.append({m_guide.AbsoluteIndex(*it), bunrui->BunruiID, (*it)->text(0)});
    }
    return nodes;
}

bool TfrmPartsFind::FindAtName(const QString &name)
{
    QTreeWidget *tree = m_guide.BunruiTree();
    // Every item is counted, bunrui or not, and the count goes to the search together with the
    // progress callbacks.
    int nodeCount = 0;
    if (tree)
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            ++nodeCount;
    // Hides the progress bar on every return, the error returns included.
    const auto hide = qScopeGuard([this] { m_guide.HideProgress(); });
    TNameSearch::Progress progress{[this](int maximum) { m_guide.ShowProgress(maximum); },
                                   [this] { m_guide.StepProgress(); }};
    QList<TPageInfo> pages;
    QStringList bunruiIds;
    switch (TNameSearch(m_tables).Find(name, pages, bunruiIds, progress, nodeCount)) {
    case TNameSearch::Result::NoPageTable:
        ShowErrorMessage(tr("PARTS_PAGE_TBL.ini ファイルが見つかりません。"), this);
        return false;
    case TNameSearch::Result::NoRiloTable:
        ShowErrorMessage(tr("PARTS_RILOCODE_TBL.ini ファイルが見つかりません。"), this);
        return false;
    case TNameSearch::Result::NotFound:
        ShowWarningMessage(tr("「") + name + tr("」は見つかりませんでした"), this);
        return false;
    case TNameSearch::Result::Found:
        break;
    }
    // The found classification ids are resolved against the whole tree, stepping the same progress
    // bar.
    FCategoryList = CategoriesOfIds(bunruiIds, TreeNodes(true), m_tables.Files());
    FPageList = pages;
    Fill();
    // The page is brought to the front only after a successful search.
    m_guide.ShowPage(this);
    return true;
}

int TfrmPartsFind::PageColumns() const
{
    // Each column takes 151 pixels after the scroll bar is taken off, with at least one column.
    // For example, width 800 with a 16-pixel scroll bar gives 784 / 151 = 5 columns.
    return std::max(1, (sgdDetail->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent)) / 151);
}

void TfrmPartsFind::Fill()
{
    sgdTop->clearCells();
    const int categories = int(FCategoryList.size());
    sgdTop->setVisible(categories > 0);
    if (categories > 0) {
        sgdTop->setRowCount(2);
        sgdTop->setColumnCount(categories);
        sgdTop->setRowHeight(0, 22);
        sgdTop->setRowHeight(1, 200);
        for (int c = 0; c < categories; ++c)
            sgdTop->setColumnWidth(c, categories == 1 ? 230 : 150);
        // The title row spans every column, and a span is set only when there is more than one
        // column.
        if (categories > 1)
            sgdTop->setSpan(0, 0, 1, categories);
        sgdTop->setCellHtml(
            0, 0, HtmlText(tr("■カテゴリーの一覧 （") + QString::number(categories) + tr("件一致）")));
        for (int c = 0; c < categories; ++c) {
            const TCategoryInfo &info = FCategoryList.at(c);
            sgdTop->setCellHtml(1, c,
                                CategoryCellHtml(info.BunruiID, info.Index, info.Caption, info.ImagePath));
        }
        sgdTop->fitRowHeights();
        // Fixed height is the fitted picture row, plus 1, plus the 22-pixel title row, plus 4. A
        // fitted row of 200 gives 227.
        sgdTop->setFixedHeight(sgdTop->rowHeight(1) + 1 + 22 + 4);
    }
    FillPages();
    // Focus moves only when this page is in front, so a fill done in the background does not take
    // it.
    if (m_guide.ActivePage() == this)
        sgdDetail->setFocus();
}

void TfrmPartsFind::FillPages()
{
    sgdDetail->clearCells();
    const int columns = PageColumns();
    const int pages = int(FPageList.size());
    sgdDetail->setColumnCount(columns);
    // One title row plus the rounded-up rows of pages. For example, 7 pages in 3 columns give 1 +
    // 3 = 4 rows, and no pages leave only the title row.
    sgdDetail->setRowCount(1 + (pages + columns - 1) / columns);
    for (int c = 0; c < columns; ++c)
        sgdDetail->setColumnWidth(c, 150);
    sgdDetail->setRowHeight(0, 22);
    for (int r = 1; r < sgdDetail->rowCount(); ++r)
        sgdDetail->setRowHeight(r, 200);
    if (columns > 1)
        sgdDetail->setSpan(0, 0, 1, columns);
    sgdDetail->setCellHtml(0, 0, HtmlText(tr("■ページの一覧 （") + QString::number(pages) + tr("件一致） ")));
    for (int i = 0; i < pages; ++i) {
        const TPageInfo &p = FPageList.at(i);
        sgdDetail->setCellHtml(
            1 + i / columns, i % columns,
            PageCellHtml(p.Page, p.Caption, p.ImagePath, p.Kind, p.Nouki, m_tables.Files()));
    }
    sgdDetail->fitRowHeights();
}

void TfrmPartsFind::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the page grid is rebuilt, and only when the column count would change; the category
    // strip keeps its layout.
    if (!FPageList.isEmpty() && PageColumns() != sgdDetail->columnCount())
        FillPages();
}

// The href is the category's absolute tree index, as passed to CategoryCellHtml; a non-numeric
// href is ignored.
void TfrmPartsFind::sgdTopAnchorClick(const QString &href)
{
    bool ok = false;
    const int index = href.toInt(&ok);
    if (ok)
        m_guide.SetBunruiIndex(index);
}

void TfrmPartsFind::sgdDetailAnchorClick(int row, int column, const QString &href)
{
    TfrmPartsDisp *disp = TfrmPartsDisp::Instance();
    // The title row has no page, and nothing opens while no catalogue page exists.
    if (!disp || row == 0)
        return;
    const QTreeWidgetItem *current = m_guide.CurrentBunruiNode();
    // The current node's absolute index is recorded (0 when there is none), so going back returns
    // to this node's list.
    m_guide.SetHistory(QString::number(current ? m_guide.AbsoluteIndex(current) : 0), THistoryKind::hkNode);
    // The page name shown is the hidden text carried in the clicked cell's HTML.
    disp->OpenPage(href, HiddenText(sgdDetail->cellHtml(row, column)));
}

void TfrmPartsFind::GoBack()
{
    if (m_guide.CanGoBack())
        m_guide.GoBack();
}

} // namespace Velto
