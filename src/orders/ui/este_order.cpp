/*
 * Builds the estimate and order tab, with a saved-parts browser above and an order grid below.
 * Checked parts from the browser are added to the grid through EsteOrder::TOrderList. Every list
 * edit takes the same round trip: Rows reads the grid, the list changes, and setRows rebuilds the
 * grid. The estimate, cart and fax actions work on rows read from the grid, then put back the
 * changed checks and move to the failing cell. The products-per-page setting is read from the ini
 * file on first show and written back on destruction only if it was read.
 */
#include "orders/ui/este_order.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/work_status.h"
#include "orders/fax_order_sheet.h"
#include "orders/pdf_maker.h"
#include "orders/ui/saved_parts_kinds.h"
#include "parts/ui/file_mente_comm.h"
#include "windows/pop_order.h"
#include "windows/velto_main.h"
#include "windows/velto_top.h"
#include "windows/velto_work.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Velto {

using namespace Qt::StringLiterals;
using EsteOrder::TOrderRow;

namespace {

// Quantities take digits only.
class DigitsDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only line-edit editors get the validator; any other editor the base delegate makes is
    // returned untouched. The pattern \d* also accepts an empty cell.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), line));
        return editor;
    }
};

// The ini section that holds PartsCnt. showEvent reads it and the destructor writes it.
QString section()
{
    return u"MAKE_PDF"_s;
}

} // namespace

TfrmEsteOrder::TfrmEsteOrder(TCommDataM &comm, QWidget *parent) : TVeltoCustomForm(parent), m_comm(comm)
{
    setObjectName(u"frmEsteOrder"_s);
    setWindowTitle(tr("見積・発注"));
    // This is the default for printing the fax sheet without a preview. btnFaxClick checks that
    // PrintSheet is set before calling it, so it can be replaced or left empty.
    PrintSheet = [](const QString &pdfPath) { return PrintOnDefaultPrinter(pdfPath); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter);
    m_parts = new TfrmFileMenteComm(comm, 3, 3, splitter);
    m_parts->FOtherKinds = {3};
    m_parts->SetBusy = [this](bool on) { SetWaiting(on); };
    // OpenPartInDesign is looked up on each call, not when the lambda is made, so a handler set
    // after construction is still used.
    m_parts->OpenInDesign = [](const QString &nvfPath) {
        if (OpenPartInDesign)
            OpenPartInDesign(nvfPath);
    };
    m_parts->OpenOtherWindow = [this](int, const QString &folder, const QString &file) { ShowLocation(folder, file); };
    // The browser's list menu may be absent. When it exists, it gets the same add-to-list action
    // as the button.
    if (m_parts->pmList)
        m_parts->pmList->addAction(tr("↑ﾁｪｯｸしてﾘｽﾄに追加↓"), this, [this] { btnAddListClick(); });
    pgcOrder = new QTabWidget(splitter);
    m_orderTab = makeOrderTab();
    pgcOrder->addTab(m_orderTab, tr("見積・発注"));
    // The browser takes three shares of the height and the order tabs take two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
}

TfrmEsteOrder::~TfrmEsteOrder()
{
    // Saving only after showEvent has read the value stops a form that was never shown from
    // overwriting the saved count with the spin box default of 6.
    if (m_settingsRead) {
        m_comm.IniCtrl.writeInteger(section(), u"PartsCnt"_s, sedtPartsCnt->value());
        m_comm.IniCtrl.save();
    }
}

QWidget *TfrmEsteOrder::makeOrderTab()
{
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);
    auto *top = new QHBoxLayout;
    // The helper captures top by reference, so each button goes to whatever layout top points to
    // at call time. Reassigning top later sends the remaining buttons to the bottom row.
    const auto button = [this, &top](const QString &caption, const QString &name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        top->addWidget(b);
        return b;
    };
    button(tr("↑ﾁｪｯｸしてﾘｽﾄに追加↓"), u"btnAddList"_s, [this] { btnAddListClick(); });
    button(tr("全選択／解除"), u"btnAllCheck"_s, [this] { btnAllCheckClick(); });
    button(tr("見積・発注ﾘｽﾄから削除"), u"btnDelete"_s, [this] { btnDeleteClick(); });
    lbCount = new QLabel(u"0"_s, this);
    lbCount->setObjectName(u"lbCount"_s);
    top->addWidget(lbCount);
    top->addStretch();
    layout->addLayout(top);

    // Only the first six columns get widths. The catalogue and offered columns are hidden, but
    // they still hold data that Rows reads back.
    sgOrderList = new QTableWidget(0, colCount, this);
    sgOrderList->setObjectName(u"sgOrderList"_s);
    sgOrderList->setHorizontalHeaderLabels({u"No"_s, tr("選"), tr("Holven発注型式"), tr("お客様注文番号"), tr("数量"),
                                            tr("ストーク"), QString(), QString()});
    const int widths[] = {30, 25, 250, 150, 80, 80};
    for (int c = 0; c < 6; ++c)
        sgOrderList->setColumnWidth(c, widths[c]);
    sgOrderList->setColumnHidden(colCatalog, true);
    sgOrderList->setColumnHidden(colOffered, true);
    sgOrderList->verticalHeader()->hide();
    sgOrderList->setItemDelegateForColumn(colSuryo, new DigitsDelegate(sgOrderList));
    // Key presses in the grid go through eventFilter to gridKey.
    sgOrderList->installEventFilter(this);
    sgOrderList->setContextMenuPolicy(Qt::CustomContextMenu);
    pmOrder = new QMenu(this);
    pmOrder->addAction(tr("Web見積書"), this, [this] { btnEstimateClick(); });
    pmOrder->addAction(tr("FAX発注書印刷"), this, [this] { btnFaxClick(); });
    pmOrder->addAction(tr("ショッピングカート"), this, [this] { btnCartClick(); });
    connect(sgOrderList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmOrder->popup(sgOrderList->viewport()->mapToGlobal(p)); });
    layout->addWidget(sgOrderList, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("見積書の1ページの製品数"), this));
    sedtPartsCnt = new QSpinBox(this);
    sedtPartsCnt->setObjectName(u"sedtPartsCnt"_s);
    // Products per estimate page, limited to 4 to 6. runOperation passes the value on before each
    // estimate or cart run.
    sedtPartsCnt->setRange(4, 6);
    sedtPartsCnt->setValue(6);
    bottom->addWidget(sedtPartsCnt);
    cbxPrintToku = new QCheckBox(tr("お客様情報を印字する"), this);
    cbxPrintToku->setObjectName(u"cbxPrintToku"_s);
    cbxPrintToku->setChecked(true);
    bottom->addWidget(cbxPrintToku);
    cbxPrev = new QCheckBox(tr("プレビュー"), this);
    cbxPrev->setObjectName(u"cbxPrev"_s);
    cbxPrev->setChecked(true);
    bottom->addWidget(cbxPrev);
    bottom->addStretch();
    // From here on, the helper adds the action buttons to the bottom row, after the options.
    top = bottom;
    button(tr("お見積書"), u"btnEstimate"_s, [this] { btnEstimateClick(); });
    button(tr("FAX発注書印刷"), u"btnFax"_s, [this] { btnFaxClick(); });
    button(tr("ショッピングカート"), u"btnCart"_s, [this] { btnCartClick(); });
    layout->addLayout(bottom);
    return tab;
}

void TfrmEsteOrder::showEvent(QShowEvent *event)
{
    TVeltoCustomForm::showEvent(event);
    // The setting is read once, on the first show, and from then on the destructor may save it.
    if (!m_settingsRead) {
        m_settingsRead = true;
        sedtPartsCnt->setValue(m_comm.IniCtrl.readInteger(section(), u"PartsCnt"_s, 6));
    }
}

void TfrmEsteOrder::ShowLocation(const QString &folder, const QString &file)
{
    m_parts->ShowLocation(folder, file);
}

// Copies each grid row into a TOrderRow. A missing item reads as empty text and a missing check
// item as unchecked. The stock value comes from the row's combo box, not from an item.
std::vector<TOrderRow> TfrmEsteOrder::Rows() const
{
    std::vector<TOrderRow> rows;
    for (int r = 0; r < sgOrderList->rowCount(); ++r) {
        TOrderRow row;
        const auto cell = [&](int c) { return sgOrderList->item(r, c) ? sgOrderList->item(r, c)->text() : QString(); };
        row.Checked = sgOrderList->item(r, colCheck) && sgOrderList->item(r, colCheck)->checkState() == Qt::Checked;
        row.Code = cell(colCode);
        row.ChuNO = cell(colChuNo);
        row.Suryo = cell(colSuryo);
        if (auto *box = qobject_cast<QComboBox *>(sgOrderList->cellWidget(r, colStoke)))
            row.Stoke = box->currentText();
        row.CatalogCD = cell(colCatalog);
        row.Offered = cell(colOffered);
        rows.push_back(row);
    }
    return rows;
}

// Rebuilds every cell of row r from new items. The number, check, code and hidden cells are
// read-only; only the order number and the quantity can be edited.
void TfrmEsteOrder::setRow(int r, const TOrderRow &row)
{
    const auto item = [&](int c, const QString &text, bool editable) {
        auto *it = new QTableWidgetItem(text);
        if (!editable)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        sgOrderList->setItem(r, c, it);
        return it;
    };
    item(colNo, QString::number(r + 1), false);
    auto *check = item(colCheck, QString(), false);
    check->setFlags(check->flags() | Qt::ItemIsUserCheckable);
    check->setCheckState(row.Checked ? Qt::Checked : Qt::Unchecked);
    item(colCode, row.Code, false);
    item(colChuNo, row.ChuNO, true);
    item(colSuryo, row.Suryo, true);
    // The stock combo offers a blank entry, plus the offered stock class when there is one. A
    // blank stored stock selects the blank entry, and a stock that is not in the list also falls
    // back to it. For example, with Offered empty and Stoke "A", findText returns -1 and max gives
    // index 0.
    auto *stoke = new QComboBox(sgOrderList);
    stoke->addItem(u" "_s);
    if (!row.Offered.isEmpty())
        stoke->addItem(row.Offered);
    stoke->setCurrentIndex(row.Stoke.trimmed().isEmpty() ? 0 : std::max(0, stoke->findText(row.Stoke)));
    sgOrderList->setCellWidget(r, colStoke, stoke);
    item(colCatalog, row.CatalogCD, false);
    item(colOffered, row.Offered, false);
}

void TfrmEsteOrder::setRows(const std::vector<TOrderRow> &rows)
{
    // Clearing to zero rows first drops the old items and cell widgets, so no stale combo box
    // remains once the new rows are placed.
    sgOrderList->setRowCount(0);
    sgOrderList->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        setRow(r, rows[std::size_t(r)]);
    // This updates the count but not the edited state; callers that change which rows are in the
    // list also call afterChange.
    lbCount->setText(QString::number(rows.size()));
}

void TfrmEsteOrder::afterChange()
{
    lbCount->setText(QString::number(sgOrderList->rowCount()));
    // The form counts as edited exactly while the list has rows.
    SetEdited(sgOrderList->rowCount() > 0);
}

void TfrmEsteOrder::btnAddListClick()
{
    // When nothing is checked in the browser, every part in it is checked and added.
    if (m_parts->CheckedPaths().isEmpty())
        m_parts->CheckAll(true);
    const QStringList checked = m_parts->CheckedPaths();
    std::vector<EsteOrder::TSavedPartInfo> parts;
    for (const SavedParts::TSavedPartRow &row : m_parts->Rows()) {
        if (!checked.contains(row.Path()))
            continue;
        // Each checked browser row, matched by its path, becomes a part with its caption, code,
        // catalogue code and data path.
        parts.push_back({row.Caption, row.Values.value(SavedParts::ColCode - 1),
                         row.Values.value(SavedParts::ValCatalogCD), row.Values.value(SavedParts::ValDataPath)});
    }
    EsteOrder::TOrderList list{Rows()};
    const QString root = m_comm.WorkStatus().RootPath();
    // The list decides how new parts merge with the current rows. The offered stock class of each
    // new part is worked out against the work root folder.
    list.Add(parts, [&root](const EsteOrder::TSavedPartInfo &p) { return EsteOrder::OfferedStockClass(p, root); });
    setRows(list.Rows);
    afterChange();
    // Focus lands on the order-number cell of the last row, so it can be typed into straight away.
    if (sgOrderList->rowCount() > 0) {
        sgOrderList->setFocus();
        sgOrderList->setCurrentCell(sgOrderList->rowCount() - 1, colChuNo);
    }
}

void TfrmEsteOrder::btnAllCheckClick()
{
    EsteOrder::TOrderList list{Rows()};
    list.ToggleAll();
    setRows(list.Rows);
}

void TfrmEsteOrder::btnDeleteClick()
{
    EsteOrder::TOrderList list{Rows()};
    // A false result leaves the grid unchanged and asks the user to check the rows to delete.
    if (!list.RemoveChecked()) {
        ShowWarningMessage(tr("削除する部品を選択チェックしてください"), this);
        return;
    }
    setRows(list.Rows);
    afterChange();
    m_parts->lvPartsList->setFocus();
}

void TfrmEsteOrder::showRowError(const EsteOrder::TRowError &error)
{
    // The current cell moves only for a real error, to the row and column the error names.
    if (error.isError())
        sgOrderList->setCurrentCell(error.Row, error.Column);
}

bool TfrmEsteOrder::runOperation(bool cart)
{
    SetMitumoriPartsPerPage(sedtPartsCnt->value());
    EsteOrder::TOrderOperation operation(m_comm, this);
    EsteOrder::TOrderList list{Rows()};
    EsteOrder::TRowError error;
    // The order tab is disabled while the operation runs, so the grid cannot be edited during it.
    // m_lastOrders is emptied first so that it holds only this run's orders.
    m_orderTab->setEnabled(false);
    m_lastOrders.clear();
    const bool done = cart ? operation.Cart(list, error, &m_lastOrders) : operation.Estimate(list, error, &m_lastOrders);
    m_orderTab->setEnabled(true);
    // The checks the operation changed, the values as they were typed.
    for (int r = 0; r < int(list.Rows.size()) && r < sgOrderList->rowCount(); ++r)
        sgOrderList->item(r, colCheck)->setCheckState(list.Rows[std::size_t(r)].Checked ? Qt::Checked : Qt::Unchecked);
    showRowError(error);
    return done;
}

bool TfrmEsteOrder::btnEstimateClick()
{
    return runOperation(false);
}

bool TfrmEsteOrder::btnCartClick()
{
    return runOperation(true);
}

bool TfrmEsteOrder::btnFaxClick()
{
    EsteOrder::TOrderList list{Rows()};
    // The sheet is built from a copy of the grid, and an empty list is refused.
    if (list.Rows.empty()) {
        ShowWarningMessage(tr("発注リストが空です。部品を追加してください。"), this);
        return false;
    }
    // When no row is checked, every row is checked and the grid is redrawn before the sheet is
    // built.
    if (list.CheckedCount() == 0) {
        list.CheckAll();
        setRows(list.Rows);
    }
    TWorkStatus &ws = m_comm.WorkStatus();
    EsteOrder::TRowError error;
    TOrderPrintInfo info;
    info.Parts = EsteOrder::BuildFaxParts(list.Rows, ws.REG_SysVer(), QDateTime::currentDateTime(), error);
    if (error.isError()) {
        ShowErrorMessage(error.Message, this);
        showRowError(error);
        return false;
    }
    info.UserInfo = ws.NowUserInfo;
    QString problem;
    // An empty path means the PDF could not be made, and problem then holds the reason shown to
    // the user.
    m_lastFax = FaxOrderSheet::MakeFaxOrderPDF(info, cbxPrintToku->isChecked(), ws.REG_SysVer(), problem);
    if (m_lastFax.isEmpty()) {
        ShowErrorMessage(problem, this);
        return false;
    }
    // With preview on, the sheet is only shown. Otherwise it goes to PrintSheet, if one is set.
    if (cbxPrev->isChecked())
        ShowPDF(m_lastFax, tr("FAX発注書"));
    else if (PrintSheet)
        PrintSheet(m_lastFax);
    return true;
}

bool TfrmEsteOrder::PrintOnDefaultPrinter(const QString &pdfPath)
{
    // Without a printer the sheet goes to the system's handler for PDFs, to be printed from there.
    if (QPrinterInfo::defaultPrinter().isNull())
        return PromptService::instance().openWithSystem(pdfPath);
    // Each PDF page is rendered as an image scaled to the printer's page area, keeping its aspect
    // ratio. For example, a 595 × 842 point page on a 4960 × 7016 viewport is limited by the
    // height: the scale is 7016 / 842 ≈ 8.33, which gives about 4958 × 7016.
    QPdfDocument document;
    if (document.load(pdfPath) != QPdfDocument::Error::None)
        return false;
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(QFileInfo(pdfPath).fileName());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = 0; page < document.pageCount(); ++page) {
        // Every page after the first starts on a new printer page.
        if (page > 0)
            printer.newPage();
        const QRect target = painter.viewport();
        QSizeF size = document.pagePointSize(page);
        size.scale(target.size(), Qt::KeepAspectRatio);
        painter.drawImage(target.topLeft(), document.render(page, size.toSize()));
    }
    // The result of ending the painter is reported as the result of the print.
    return painter.end();
}

bool TfrmEsteOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sgOrderList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys that gridKey handles are consumed here; all other keys go on to the base filter.
        if (gridKey(key->key(), key->modifiers()))
            return true;
    }
    return TVeltoCustomForm::eventFilter(watched, event);
}

bool TfrmEsteOrder::gridKey(int key, Qt::KeyboardModifiers modifiers)
{
    const int rows = sgOrderList->rowCount();
    if (rows == 0)
        return true; // an empty list takes no keys
    // With no current cell, the row and the column are taken as 0.
    const int row = std::max(0, sgOrderList->currentRow());
    const int col = std::max(0, sgOrderList->currentColumn());
    const bool shift = modifiers & Qt::ShiftModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter moves down and Shift+Enter moves up, wrapping at both ends. For example, with 3
        // rows, Enter on row 2 goes to (2+1) % 3 = 0, and Shift+Enter on row 0 goes to row 2.
        sgOrderList->setCurrentCell(shift ? (row == 0 ? rows - 1 : row - 1) : (row + 1) % rows, col);
        return true;
    }
    // Tab from the stock column goes to the order number of the next row, wrapping after the last
    // row.
    if (key == Qt::Key_Tab && !shift && col == colStoke) {
        sgOrderList->setCurrentCell((row + 1) % rows, colChuNo);
        return true;
    }
    // Shift+Tab from the check column goes back to the quantity of the previous row, wrapping from
    // the first row to the last.
    if ((key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift)) && col == colCheck) {
        sgOrderList->setCurrentCell(row == 0 ? rows - 1 : row - 1, colSuryo);
        return true;
    }
    // Any other key keeps the grid's own handling.
    return false;
}

TfrmEsteOrder *OpenEsteOrder(TCommDataM &comm, TfrmVeltoWork &work, const QString &folder, const QString &file)
{
    // The factory runs only when OpenSinglePage makes a new page. It connects the browser's
    // caption, close and other-kind callbacks to the work area.
    auto *form = static_cast<TfrmEsteOrder *>(work.OpenSinglePage(u"TfrmEsteOrder"_s, [&comm, &work] {
        auto *page = new TfrmEsteOrder(comm);
        page->PartsWindow()->SetTabCaption = [page, &work](const QString &caption) { work.ZezChgCaption(page, caption); };
        page->PartsWindow()->CloseRequested = [page, &work] { work.ZadoCloseMyForm(page); };
        page->PartsWindow()->FOtherKinds = {1, 2, 3};
        page->PartsWindow()->OpenOtherWindow = [page, &comm, &work](int kind, const QString &folder,
                                                                    const QString &file) {
            // Kind 3 stays in this page's own browser; any other kind opens its own saved-parts
            // window.
            if (kind == 3)
                page->ShowLocation(folder, file);
            else
                OpenSavedPartsKind(comm, work, kind, folder, file);
        };
        return page;
    }));
    // With no folder and no file, the browser starts at the configured part path. Otherwise it
    // starts at folder, even when only file is given.
    const QString start = folder.isEmpty() && file.isEmpty() ? comm.WorkStatus().VeltowIni.NvfPath : folder;
    form->ShowLocation(start, file);
    return form;
}

TfrmEsteOrder *OpenEstimateOrder(TCommDataM &comm, TfrmVeltoWork &work, const QString &nvfPath)
{
    // The browser opens on the part's folder, with that part given as the file.
    return OpenEsteOrder(comm, work, QFileInfo(nvfPath).absolutePath(), nvfPath);
}

void RegisterEstimateOrderJobs(TfrmVeltowMain &main, TCommDataM &comm)
{
    // The order toolbar's estimate-order job opens the tab; without a work area it does nothing.
    main.SetJobAction(TfrmVeltowMain::tbtnOrder, TfrmPopOrder::JobEsteOrder, true,
                      [&comm](TfrmVeltoWork *work, TfrmPopWinBase &) {
                          if (work)
                              OpenEsteOrder(comm, *work);
                      });
    // The top page's estimate lookup for administrators.
    TfrmVeltoTop::OpenEstimate = [&comm, &main](const QString &number) {
        // A temporary operation on the main window shows the estimate with that number.
        EsteOrder::TOrderOperation(comm, &main).ShowByNumber(number);
    };
}

} // namespace Velto
