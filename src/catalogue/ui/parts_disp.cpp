/*
 * Shows one catalogue page of the guide window. The page's tables are loaded into m_content; an
 * optional strip of group cells in sgdTop chooses a matrix, and sgdDetail shows that matrix's
 * product cells either as a table with row and column labels or as a wrapped list of label rows
 * and picture rows. DispPage and OpenPage switch the guide's page area to this page and switch
 * back when loading fails. GetPageInfo clears both grids and rebuilds them through DispGroup or
 * DispDetail, SetGrid and DispParts. Anchor clicks in cells open PDFs or designs, choose a series,
 * swap pictures or add a favourite, while right clicks outside cells go back in the guide's
 * history.
 */
#include "catalogue/ui/parts_disp.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/text_functions.h"
#include "app/work_status.h"
#include "catalogue/ui/guide_link.h"
#include "catalogue/ui/html_grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

using namespace PageCells;

namespace {

// Set by the most recent constructor and cleared only by that same instance's destructor; Instance
// returns it.
TfrmPartsDisp *g_instance = nullptr;

const QString kSection = u"frmPartsDisp"_s;

} // namespace

// A hook set from outside. DE: anchors call it with the selected code, and nothing happens while
// it is empty.
std::function<void(const QString &)> TfrmPartsDisp::OpenDesign;

TfrmPartsDisp *TfrmPartsDisp::Instance()
{
    return g_instance;
}

// The lines are joined with CR LF; showEvent turns that into a single newline for the tool tip.
QString TfrmPartsDisp::DisplayHint()
{
    return tr("表示行列の入れ替へが出来ます。") + u"\r\n"_s + tr("見やすい形でご覧ください。");
}

// FDispChged is read from the ini file before the widgets exist; once it is true, the first-show
// hint is never shown. The detail grid moves between rows with Enter and draws its row labels
// upright.
TfrmPartsDisp::TfrmPartsDisp(TCommDataM &comm, TGuideLink &guide, QWidget *parent)
    : QWidget(parent), m_comm(comm), m_guide(guide),
      m_tables(TCatalogueFiles(comm.WorkStatus().RootPath(), comm.WorkStatus().VeltowIni.DocPath))
{
    g_instance = this;
    FDispChged = m_comm.IniCtrl.readBool(kSection, u"FDispChged"_s, false);

    cmbDisp = new QComboBox(this);
    cmbDisp->addItems({tr("ﾏﾄﾘｸｽ（表組み）"), tr("一覧で改行表示")});
    sbtnChgXY = new QToolButton(this);
    sbtnChgXY->setText(tr("行列入れ替え"));
    rbtnPhoto = new QRadioButton(tr("写真"), this);
    rbtnDraw = new QRadioButton(tr("図形"), this);
    rbtnPhoto->setChecked(true);
    auto *bar = new QHBoxLayout;
    bar->addWidget(cmbDisp);
    bar->addWidget(sbtnChgXY);
    bar->addSpacing(12);
    bar->addWidget(rbtnPhoto);
    bar->addWidget(rbtnDraw);
    bar->addStretch();

    sgdTop = new THtmlGrid(this);
    // The group strip has a fixed height and stays hidden until a page has two or more groups.
    sgdTop->setFixedHeight(114);
    sgdTop->hide();
    sgdDetail = new THtmlGrid(this);
    sgdDetail->setEnterMovesRows(true);
    sgdDetail->setVerticalRowLabels(true);
    for (THtmlGrid *grid : {sgdTop, sgdDetail})
        grid->setEmptyAreaHint(tr("ここを「右クリック」すると前の画面に戻ります"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(sgdTop);
    layout->addWidget(sgdDetail, 1);

    // The second action ("back") is enabled or disabled from the guide's history each time the
    // menu pops up; the cellRightClicked handler reaches it at index 1, so the order of these
    // actions matters.
    pmDetail = new QMenu(this);
    pmDetail->addAction(tr("お気に入りに登録"), this, &TfrmPartsDisp::N1Click);
    pmDetail->addAction(tr("前の画面に戻る"), this, &TfrmPartsDisp::GoBack);

    connect(sgdTop, &THtmlGrid::anchorClicked, this,
            [this](int, int column, const QString &href) { sgdTopAnchorClick(column, href); });
    connect(sgdDetail, &THtmlGrid::anchorClicked, this, &TfrmPartsDisp::sgdDetailAnchorClick);
    for (THtmlGrid *grid : {sgdTop, sgdDetail})
        connect(grid, &THtmlGrid::emptyAreaRightClicked, this, &TfrmPartsDisp::GoBack);
    connect(sgdDetail, &THtmlGrid::cellRightClicked, this, [this](int, int, const QPoint &at) {
        pmDetail->actions().at(1)->setEnabled(m_guide.CanGoBack());
        pmDetail->popup(at);
    });
    // toggled fires on every change of the photo button. The two radio buttons share a parent and
    // are mutually exclusive, so checking either one triggers a redraw.
    connect(rbtnPhoto, &QRadioButton::toggled, this, &TfrmPartsDisp::rbtnPhotoClick);
    connect(cmbDisp, &QComboBox::activated, this, &TfrmPartsDisp::cmbDispChange);
    connect(sbtnChgXY, &QToolButton::clicked, this, &TfrmPartsDisp::sbtnChgXYClick);
    UpdateChgXY();
}

// Writes the display choice back to the ini file, and clears the global pointer only when it still
// names this instance.
TfrmPartsDisp::~TfrmPartsDisp()
{
    m_comm.IniCtrl.writeBool(kSection, u"FDispChged"_s, FDispChged);
    if (g_instance == this)
        g_instance = nullptr;
}

// The hint is shown at most once per instance, one second after the show, and only if the display
// has never been changed. The timer checks visibility again because the page may have been hidden
// in the meantime.
void TfrmPartsDisp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_hintShown || FDispChged)
        return;
    m_hintShown = true;
    QTimer::singleShot(1000, this, [this] {
        if (isVisible())
            QToolTip::showText(cmbDisp->mapToGlobal(QPoint(0, cmbDisp->height())),
                               QString(DisplayHint()).replace(u"\r\n"_s, u"\n"_s), cmbDisp);
    });
}

// Rebuilds only in list mode with a loaded matrix, and only when the column count that ListColumns
// gives for the new width differs from the current one. The matrix ID is passed as a copy rather
// than as a reference to m_matrixId, which SetGrid assigns.
void TfrmPartsDisp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list display's columns follow the grid's width.
    const TMatrixInfo *m = m_content.Matrix(m_matrixId);
    if (!ListMode() || !m)
        return;
    const int columns = ListColumns(int(m->ColName.size() * m->RowName.size()), sgdDetail->width(),
                                    style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (columns != m_listColumns) {
        const QString matrix = m_matrixId;
        if (SetGrid(matrix))
            DispParts(matrix);
    }
}

// With an empty page and a code, the page is looked up from the code: a missing table gives an
// error, no hit gives a warning, and a hit sets FRiloCode to the first hit. ResList is cleared
// first and passed on to FindPage. When no page results at all, the method returns false without a
// message.
bool TfrmPartsDisp::DispPage(const QString &sPage, const QString &sRiloCD, QStringList *ResList)
{
    FRiloCode = sRiloCD;
    FisHit = false;
    if (ResList)
        ResList->clear();
    QString page = sPage;
    if (page.isEmpty() && !sRiloCD.isEmpty()) {
        QString first;
        switch (m_tables.FindPage(sRiloCD, ResList, page, first)) {
        case TPageTables::FindResult::NoTable:
            ShowErrorMessage(tr("PARTS_RILOCODE_TBL.ini ファイルが見つかりません。"), this);
            return false;
        case TPageTables::FindResult::NotFound:
            ShowWarningMessage(sRiloCD + tr("は見つかりませんでした。"), this);
            return false;
        case TPageTables::FindResult::Found:
            FRiloCode = first; // a "*" search highlights its first hit
            break;
        }
    }
    if (page.isEmpty())
        return false;

    // The page area switches to this page before loading. If loading fails, the previous page is
    // shown again unless it was this page.
    QWidget *previous = m_guide.ActivePage();
    m_guide.ShowPage(this);
    if (!GetPageInfo(page)) {
        if (previous && previous != this)
            m_guide.ShowPage(previous);
        ShowFailure(page);
        return false;
    }
    m_guide.SetPageName(GetPageName(page)); // GetPageInfo has set the breadcrumb
    return true;
}

// Unlike DispPage, no code is highlighted, and the caller's page name is shown before loading
// rather than after.
bool TfrmPartsDisp::OpenPage(const QString &page, const QString &pageName)
{
    FRiloCode.clear();
    FisHit = false;
    QWidget *previous = m_guide.ActivePage();
    m_guide.ShowPage(this);
    m_guide.SetPageName(pageName);
    if (GetPageInfo(page))
        return true;
    if (previous && previous != this)
        m_guide.ShowPage(previous);
    ShowFailure(page);
    return false;
}

void TfrmPartsDisp::ShowFailure(const QString &page)
{
    // A table error was shown already; otherwise the page lists nothing.
    if (m_error.isEmpty())
        ShowWarningMessage(page + tr("ページは、見つかりませんでした。"), this);
}

// Clears the cell list, the matrix ID and both grids first, so a failed load leaves them empty.
// With two or more groups the strip is shown, and the page counts as shown if a group's matrix was
// displayed; otherwise the first group's or the first matrix's grid is shown directly. The
// breadcrumb is set even when display fails; a failure then stores the SetGrid error in m_error,
// so ShowFailure adds no second message.
bool TfrmPartsDisp::GetPageInfo(const QString &sPage)
{
    m_cells.clear();
    m_matrixId.clear();
    sgdTop->clearCells();
    sgdDetail->clearCells();
    if (!m_tables.LoadPage(sPage, FMatrixDir, m_content, m_error)) {
        if (!m_error.isEmpty())
            ShowErrorMessage(m_error, this);
        sgdTop->hide();
        return false;
    }
    TPageRow row;
    bool found = false;
    FPageName = m_tables.FindPageRow(sPage, row, found) && found ? row.Name : QString();
    FNowPage = sPage;

    const bool strip = m_content.GroupList.size() >= 2;
    sgdTop->setVisible(strip);
    bool shown = true;
    if (strip) {
        DispGroup();
        shown = !m_matrixId.isEmpty();
    } else {
        shown = DispDetail();
    }
    m_guide.SetGuideText(GetGuideMes(sPage));
    if (!shown) {
        m_error = tr("SetGridエラー");
        ShowErrorMessage(m_error, this);
        return false;
    }
    return true;
}

// The column count is the larger of the group count and the highest DispIndex; a DispIndex of 1
// means column 0, and gaps leave empty cells. For example, groups with indices 1, 2 and 5 give 5
// columns, with columns 2 and 3 empty. Only the first group in the list is built marked. Columns
// start at 200 pixels and may only widen.
void TfrmPartsDisp::DispGroup()
{
    int columns = int(m_content.GroupList.size());
    for (const TGroupInfo &g : m_content.GroupList)
        columns = std::max(columns, g.DispIndex);
    sgdTop->setRowCount(1);
    sgdTop->setColumnCount(columns);
    bool first = true;
    for (const TGroupInfo &g : m_content.GroupList) {
        sgdTop->setCellHtml(0, std::max(g.DispIndex - 1, 0), GroupCellHtml(g, first));
        first = false;
    }
    for (int c = 0; c < columns; ++c)
        sgdTop->setColumnWidth(c, 200);
    sgdTop->fitColumnWidths();
    sgdTop->setRowHeight(0, 110);
    // The group of the code to highlight, else the group shown first.
    const TGroupInfo *open = m_content.FirstGroup();
    // If several entries carry the code, the last one wins. If that entry's group is not found, no
    // group is opened.
    for (const TRiloCDInfo &r : m_content.RiloCDList)
        if (!FRiloCode.isEmpty() && r.RiloCD == FRiloCode)
            open = m_content.Group(r.GroupID);
    if (open)
        ShowGroup(std::max(open->DispIndex - 1, 0), open->GroupID);
}

// Picks the matrix "M" plus the first group's ID, or else the first matrix in the list. With
// neither, the empty ID makes SetGrid fail.
bool TfrmPartsDisp::DispDetail()
{
    QString matrix;
    if (const TGroupInfo *group = m_content.FirstGroup())
        matrix = u"M"_s + group->GroupID;
    else if (!m_content.MatrixList.isEmpty())
        matrix = m_content.MatrixList.first().MatrixID;
    return SetGrid(matrix) && DispParts(matrix);
}

// Rebuilds every strip cell whose hidden text names a known group, marking only the one at
// `column`. It then shows that group's matrix ("M" + ID), and clears m_matrixId on failure so
// callers can detect it.
void TfrmPartsDisp::ShowGroup(int column, const QString &groupId)
{
    for (int c = 0; c < sgdTop->columnCount(); ++c) {
        if (const TGroupInfo *g = m_content.Group(HiddenText(sgdTop->cellHtml(0, c))))
            sgdTop->setCellHtml(0, c, GroupCellHtml(*g, c == column));
    }
    sgdTop->viewport()->update();
    const QString matrix = u"M"_s + groupId;
    if (!SetGrid(matrix) || !DispParts(matrix))
        m_matrixId.clear();
}

// The group marked before the click is recorded in the history as "column,groupId" with kind
// hkGroup; with no marked cell nothing is recorded. The clicked href is then used as the new group
// ID.
void TfrmPartsDisp::sgdTopAnchorClick(int column, const QString &href)
{
    int marked = -1;
    for (int c = 0; c < sgdTop->columnCount(); ++c)
        if (GroupCellMarked(sgdTop->cellHtml(0, c)))
            marked = c;
    if (marked >= 0)
        m_guide.SetHistory(QString::number(marked) + u',' + HiddenText(sgdTop->cellHtml(0, marked)),
                           THistoryKind::hkGroup);
    ShowGroup(column, href);
    if (m_matrixId.isEmpty())
        ShowErrorMessage(tr("SetGridエラー"), this);
}

// A group that is not on the current page first loads the page that holds it, and the method stops
// quietly if there is no such page or it fails to load. The given column is corrected by searching
// the strip for the ID, with the last match winning. The page area switches to this page only if
// it is not already shown.
void TfrmPartsDisp::OpenGroup(int column, const QString &groupId)
{
    if (!m_content.Group(groupId)) {
        const QString page = m_tables.PageOfGroup(groupId);
        if (page.isEmpty() || !GetPageInfo(page))
            return;
        m_guide.SetPageName(FPageName);
    }
    if (HiddenText(sgdTop->cellHtml(0, column)) != groupId)
        for (int c = 0; c < sgdTop->columnCount(); ++c)
            if (HiddenText(sgdTop->cellHtml(0, c)) == groupId)
                column = c;
    if (m_guide.ActivePage() != this)
        m_guide.ShowPage(this);
    ShowGroup(column, groupId);
}

bool TfrmPartsDisp::ListMode() const
{
    return cmbDisp->currentIndex() == 1;
}

// Fails without touching the grid when the matrix is unknown or has no column or row names. In
// table mode each row label is widened to full width with a trailing full-width space, and rows
// are 255 pixels high. In list mode, cells are numbered row by row: (n-1) modulo the column count
// picks the column name, and (n-1) divided by it picks the row name. For example, 3 × 4 = 12 cells
// over 5 list columns give 3 label rows, which makes 6 grid rows alternating between 30 and 255
// pixels.
bool TfrmPartsDisp::SetGrid(const QString &matrixId)
{
    const TMatrixInfo *m = m_content.Matrix(matrixId);
    if (!m || m->ColName.isEmpty() || m->RowName.isEmpty())
        return false;
    sgdDetail->clearCells();
    sgdDetail->horizontalHeader()->setDefaultSectionSize(170);
    const int cols = int(m->ColName.size());
    const int rows = int(m->RowName.size());
    if (!ListMode()) {
        sgdDetail->setRowCount(rows);
        sgdDetail->setColumnCount(cols);
        sgdDetail->horizontalHeader()->show();
        sgdDetail->horizontalHeader()->setFixedHeight(22);
        sgdDetail->verticalHeader()->show();
        sgdDetail->verticalHeader()->setFixedWidth(22);
        sgdDetail->setHorizontalHeaderLabels(m->ColName);
        QStringList labels;
        for (const QString &label : m->RowName)
            labels << ToFullWidth(label) + u"　"_s;
        sgdDetail->setVerticalHeaderLabels(labels);
        for (int r = 0; r < rows; ++r)
            sgdDetail->setRowHeight(r, 255);
    } else {
        sgdDetail->horizontalHeader()->hide();
        sgdDetail->verticalHeader()->hide();
        const int cells = cols * rows;
        m_listColumns =
            ListColumns(cells, sgdDetail->width(), style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        const int labelRows = (cells + m_listColumns - 1) / m_listColumns;
        sgdDetail->setRowCount(2 * labelRows);
        sgdDetail->setColumnCount(m_listColumns);
        for (int n = 1; n <= cells; ++n) {
            const TListPos pos = ListPosition(n, m_listColumns);
            sgdDetail->setCellHtml(
                pos.LabelRow, pos.Col,
                ListLabelHtml(m->ColName.at((n - 1) % cols), m->RowName.at((n - 1) / cols)));
            sgdDetail->item(pos.LabelRow, pos.Col)->setBackground(palette().button());
        }
        for (int r = 0; r < sgdDetail->rowCount(); ++r)
            sgdDetail->setRowHeight(r, r % 2 == 0 ? 30 : 255);
    }
    m_matrixId = matrixId;
    return true;
}

// Returns the zero-based column as x and the row as y. In table mode these are the cell's 1-based
// Col and Row minus one. In list mode the cell's number is Col + column count × (Row − 1), so Row
// 2, Col 3 of a 4-column matrix is cell 7, and its content goes one row below that cell's label
// row.
QPoint TfrmPartsDisp::CellPosition(const TDetailCell &cell) const
{
    if (!ListMode())
        return {cell.Col - 1, cell.Row - 1};
    const TMatrixInfo *m = m_content.Matrix(m_matrixId);
    const int n = cell.Col + int(m ? m->ColName.size() : 0) * (cell.Row - 1);
    const TListPos pos = ListPosition(n, m_listColumns);
    return {pos.Col, pos.LabelRow + 1};
}

// Stores the index into m_cells under Qt::UserRole + 1, so anchor clicks and the picture toggle
// can find the cell's record; setCellHtml has already created the item.
void TfrmPartsDisp::FillDetailCell(int cellIndex)
{
    const TDetailCell &cell = m_cells.at(cellIndex);
    const QPoint at = CellPosition(cell);
    sgdDetail->setCellHtml(at.y(), at.x(), DetailCellHtml(cell, m_tables.Files(), rbtnDraw->isChecked()));
    sgdDetail->item(at.y(), at.x())->setData(Qt::UserRole + 1, cellIndex);
}

// GatherCells builds the cell list for the matrix, and cells outside the matrix's label range are
// skipped. A shared cell raises its row to DetailRowHeight. A cell whose series holds FRiloCode
// becomes current, is scrolled to the top and sets FisHit; if several cells hold it, the last one
// stays current. fitRowHeights then grows rows to fit their markup.
bool TfrmPartsDisp::DispParts(const QString &matrixId)
{
    const TMatrixInfo *m = m_content.Matrix(matrixId);
    if (!m)
        return false;
    m_cells = GatherCells(m_content.RiloCDList, matrixId, FRiloCode);
    sgdDetail->clearSelection();
    sgdDetail->setCurrentItem(nullptr);
    for (int i = 0; i < m_cells.size(); ++i) {
        const TDetailCell &cell = m_cells.at(i);
        const QPoint at = CellPosition(cell);
        if (cell.Row < 1 || cell.Col < 1 || cell.Row > m->RowName.size() || cell.Col > m->ColName.size())
            continue; // outside the matrix's labels
        FillDetailCell(i);
        if (cell.Shared)
            sgdDetail->setRowHeight(at.y(), std::max(sgdDetail->rowHeight(at.y()), DetailRowHeight(cell)));
        const bool holds = std::any_of(cell.Series.begin(), cell.Series.end(), [&](const TRiloCDInfo &r) {
            return !FRiloCode.isEmpty() && r.RiloCD == FRiloCode;
        });
        if (holds) {
            sgdDetail->setCurrentCell(at.y(), at.x());
            sgdDetail->scrollToItem(sgdDetail->item(at.y(), at.x()), QAbstractItemView::PositionAtTop);
            FisHit = true;
        }
    }
    sgdDetail->fitRowHeights();
    sgdDetail->setFocus();
    sgdDetail->viewport()->update();
    return true;
}

// FWorking blocks a second click while one is being handled, and the scope guard resets it on
// every return. A series href carries an index after its prefix, clamped to the cell's series: a
// suffix of 9 on a cell with 3 series selects series 2. Other hrefs need one of four three-letter
// prefixes, and the product code is taken from the cell's hidden data, not from the href.
void TfrmPartsDisp::sgdDetailAnchorClick(int row, int column, const QString &href)
{
    if (FWorking)
        return;
    FWorking = true;
    const auto done = qScopeGuard([this] { FWorking = false; });
    QTableWidgetItem *item = sgdDetail->item(row, column);
    if (href.startsWith(SelectSeriesHref())) {
        const QVariant index = item ? item->data(Qt::UserRole + 1) : QVariant();
        if (!index.isValid())
            return;
        TDetailCell &cell = m_cells[index.toInt()];
        cell.Selected =
            std::clamp(href.mid(SelectSeriesHref().size()).toInt(), 0, int(cell.Series.size()) - 1);
        FillDetailCell(index.toInt());
        return;
    }
    if (href == SwitchPictureHref()) {
        (rbtnPhoto->isChecked() ? rbtnDraw : rbtnPhoto)->setChecked(true);
        return;
    }
    const QString kind = href.left(3);
    if (kind != u"CT:" && kind != u"YN:" && kind != u"DE:" && kind != u"FV:")
        return;
    const QString code = ParseHiddenData(sgdDetail->cellHtml(row, column)).SelectedCode();
    if (code.isEmpty()) {
        ShowWarningMessage(tr("RiloCodeの取得が出来ませんでした"), this);
        return;
    }
    if (kind == u"DE:") {
        if (OpenDesign)
            OpenDesign(code);
    } else if (kind == u"FV:") {
        sgdDetail->setCurrentCell(row, column);
        N1Click();
    } else {
        OpenPdf(code, kind == u"YN:");
    }
}

// The file name is read from one column of the code's row for price PDFs and from another column
// for catalogue PDFs. When the name is empty, a warning shows the path built from it instead of
// opening anything.
void TfrmPartsDisp::OpenPdf(const QString &code, bool price)
{
    const QStringList cols = m_tables.RiloRow(code);
    const QString name = cols.value(price ? 15 : 14);
    const QString path = price ? m_tables.Files().PricePdf(name) : m_tables.Files().CatalogPdf(name);
    if (name.isEmpty())
        ShowWarningMessage(tr("ファイルを開けませんでした。") + u"\r\n"_s + path, this);
    else
        OpenFileOrSay(path, this);
}

// Works only on a current item that is also selected. The caption is built from the code, the page
// name and the code's row; a false result from AddFavourite means the code is already a favourite.
void TfrmPartsDisp::N1Click()
{
    const QTableWidgetItem *item = sgdDetail->currentItem();
    const QString code =
        item && item->isSelected()
            ? ParseHiddenData(sgdDetail->cellHtml(item->row(), item->column())).SelectedCode()
            : QString();
    if (code.isEmpty()) {
        ShowWarningMessage(tr("商品を選択してください"), this);
        return;
    }
    const QStringList cols = m_tables.RiloRow(code);
    if (cols.isEmpty()) {
        ShowWarningMessage(tr("RiloCode=") + code + tr(" の取得が出来ませんでした"), this);
        return;
    }
    if (!m_guide.AddFavourite(code, FavouriteCaption(code, FPageName, cols)))
        ShowWarningMessage(code + tr("は登録済みです"), this);
}

// Redraws only the cells whose grid item still holds their own index, so cells skipped as out of
// range, or overwritten by another cell at the same position, are left alone.
void TfrmPartsDisp::rbtnPhotoClick()
{
    for (int i = 0; i < m_cells.size(); ++i) {
        const QPoint at = CellPosition(m_cells.at(i));
        const QTableWidgetItem *item = sgdDetail->item(at.y(), at.x());
        if (item && item->data(Qt::UserRole + 1) == QVariant(i))
            FillDetailCell(i);
    }
    sgdDetail->viewport()->update();
}

// Switching to list mode always resets the swapped direction; the current page is then reloaded
// whole in the new layout.
void TfrmPartsDisp::cmbDispChange()
{
    FDispChged = true;
    if (ListMode())
        FMatrixDir = false;
    UpdateChgXY();
    if (!FNowPage.isEmpty())
        GetPageInfo(FNowPage);
}

// When the top-left cell holds a product code, the page is found again through that code, so the
// code is highlighted in the swapped layout; otherwise the current page is reloaded.
void TfrmPartsDisp::sbtnChgXYClick()
{
    FMatrixDir = !FMatrixDir;
    FDispChged = true;
    UpdateChgXY();
    const QString code = ParseHiddenData(sgdDetail->cellHtml(0, 0)).SelectedCode();
    if (!code.isEmpty())
        DispPage(QString(), code);
    else if (!FNowPage.isEmpty())
        GetPageInfo(FNowPage);
}

void TfrmPartsDisp::UpdateChgXY()
{
    sbtnChgXY->setEnabled(!ListMode());
    sbtnChgXY->setToolTip(ListMode()   ? tr("マトリクス（表組み）で使用できます")
                          : FMatrixDir ? tr("クリックで初期表示")
                                       : tr("クリックで縦横入替表示"));
}

void TfrmPartsDisp::GoBack()
{
    if (m_guide.CanGoBack())
        m_guide.GoBack();
}

// When the table file is missing, shows an error, returns empty and leaves FPageName unchanged; a
// page without a row sets FPageName to empty.
QString TfrmPartsDisp::GetPageName(const QString &page)
{
    TPageRow row;
    bool found = false;
    if (!m_tables.FindPageRow(page, row, found)) {
        ShowErrorMessage(tr("PARTS_PAGE_TBL.ini ファイルが見つかりません。"), this);
        return {};
    }
    FPageName = found ? row.Name : QString();
    return FPageName;
}

// Selecting the page's classification in the tree also yields its breadcrumb. When the page has no
// row, or no tree node has its classification, the fallback breadcrumb is a single link with
// anchor 0.
QString TfrmPartsDisp::GetGuideMes(const QString &page)
{
    TPageRow row;
    bool found = false;
    QString crumb;
    if (m_tables.FindPageRow(page, row, found) && found)
        crumb = m_guide.SelectBunruiById(row.BunruiID);
    return crumb.isEmpty() ? tr("<A href=\"0\">取扱商品一覧</A>") : crumb;
}

} // namespace Velto
