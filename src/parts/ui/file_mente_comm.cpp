/*
 * A part-file manager panel: a folder tree beside a list of the saved part files in the chosen
 * folder, with a tool bar, a menu, shortcuts and drag and drop for copying, moving and deleting
 * files. Choosing a folder runs listFolder, which reads rows into m_rows and fills lvPartsList in
 * the same order, so a list index is an m_rows index. Row selection doubles as the column-0 check
 * state, kept in step under the FSyncing guard. Making a row current reads its file into
 * FMyZadoFILE, which the drawing and DXF commands use. Sort, layout, guide, splitter width and
 * favourites are read at construction and saved once.
 */
#include "parts/ui/file_mente_comm.h"

#include "app/error_report.h"
#include "parts/ui/show_pdf.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "app/root_path.h"
#include "app/work_status.h"
#include "parts/part_helpers.h"
#include "parts/ui/dir_dlg.h"
#include "parts/ui/column_layout.h"
#include "parts/ui/disp_draw.h"
#include "parts/ui/parts_drag.h"
#include "parts/ui/set_save_folder.h"
#include "parts/velto_dxf.h"
#include "parts/velto_nvf.h"
#include "parts/zez_inter_man.h"
#include "server/orvo_db_man.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace Velto {

using namespace Qt::StringLiterals;
using namespace SavedParts;
using FixedText::text;

namespace {

// Settings section for this panel; each key passes through key() before use.
const QString kSection = u"PartsList"_s;
// Thirteen default widths, one per caption, in logical column order, given to ApplyColumnLayout as
// the defaults when the saved layout is applied.
const QList<int> kDefaultWidths = {40, 220, 40, 100, 180, 110, 130, 60, 130, 130, 220, 120, 160};

// The thirteen captions in logical column order. An index here must match row.Column and
// kDefaultWidths, and markSortColumn rebuilds the header from this list every time.
QStringList columnCaptions()
{
    return {QObject::tr("規格"), QObject::tr("Holven発注型式　（C1-・・・型式の短縮前型式は「内部コード」欄参照）"),
            QObject::tr("桁数"), u"RiloCode"_s, QObject::tr("Holven商品名"), QObject::tr("お客様図番"),
            QObject::tr("お客様部品名称"), QObject::tr("価格計算"), QObject::tr("作成日時"), QObject::tr("更新日時"),
            QObject::tr("内部コード"), QObject::tr("備考"), QObject::tr("ファイル名")};
}

// TRowColour::Default gives an invalid QColor, which fillItem turns into an empty brush, so the
// row keeps the view's own background.
QColor colourOf(TRowColour colour)
{
    switch (colour) {
    case TRowColour::Yellow:
        return Qt::yellow;
    case TRowColour::Aqua:
        return Qt::cyan;
    case TRowColour::Red:
        return Qt::red;
    case TRowColour::Grey:
        return Qt::gray;
    case TRowColour::Default:
        break;
    }
    return {};
}

} // namespace

TfrmFileMenteComm::TfrmFileMenteComm(TCommDataM &comm, int kindForm, int commandKind, QWidget *parent)
    : QWidget(parent), FKindForm(kindForm), FCOMMAND_Kind(commandKind), m_comm(comm)
{
    setWindowTitle(tr("ファイル管理"));
    // buildUi must come first, because readSettings writes into the splitter, guide panel, header
    // and favourite menu that it creates.
    buildUi();
    readSettings();
}

QString TfrmFileMenteComm::GuideText(int kindForm)
{
    const QString head = tr("操作の流れ：");
    const QString pick = tr("① 左のフォルダーを選び、一覧から部品を選択（チェック）します。");
    // Forms 1 to 3 each get their own four steps; any other value gets only the heading and the
    // first step.
    switch (kindForm) {
    case 1:
        return head + u'\n' + pick + u'\n' +
               tr("② 「設計変更」で部品設計画面に読み込み、寸法や材質を変更します。") + u'\n' +
               tr("③ 穴や切り欠きの追加工は「追加工Trevo」で指定します。") + u'\n' +
               tr("④ 図面情報を編集したら、「図面表示」で確認します。");
    case 2:
        return head + u'\n' + pick + u'\n' + tr("② 発注型式が長い部品は「Rilo短コード発行」で短縮します。") +
               u'\n' + tr("③ 「一括価格算出」でチェックした部品の単価と出荷日を求めます。") + u'\n' +
               tr("④ 「部品リスト(CSV出力)」で結果をファイルに出力します。");
    case 3:
        return head + u'\n' + pick + u'\n' +
               tr("② 「↑ﾁｪｯｸしてﾘｽﾄに追加↓」で見積・発注リストに入れ、数量を入力します。") + u'\n' +
               tr("③ 「Web見積書」で見積書を確認します。") + u'\n' +
               tr("④ 「ショッピングカート」または「FAX発注書印刷」で発注します。");
    default:
        return head + u'\n' + pick;
    }
}

TfrmFileMenteComm::~TfrmFileMenteComm()
{
    // closeEvent has already saved and set FClosing; this covers a panel destroyed without being
    // closed.
    if (!FClosing)
        saveSettings();
}

QToolButton *TfrmFileMenteComm::addButton(const QString &caption, const std::function<void()> &onClick)
{
    // Buttons as wide as their captions, so that the row fits beside the window's other panels.
    auto *button = new QToolButton(this);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    // The panel is the connection's context, so the click handler goes away with the panel.
    connect(button, &QToolButton::clicked, this, onClick);
    return button;
}

void TfrmFileMenteComm::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    pmFavourite = new QMenu(this);
    auto *favourite = addButton(tr("お気に入り"), {});
    favourite->setMenu(pmFavourite);
    favourite->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(favourite);
    bar->addWidget(addButton(tr("全選択／解除"), [this] { ToggleAll(); }));
    bar->addWidget(addButton(tr("コピー"), [this] { DoFileProcess(tmCopy); }));
    bar->addWidget(addButton(tr("切り取り"), [this] { DoFileProcess(tmCut); }));
    btnPaste = addButton(tr("貼り付け"), [this] { DoFileProcess(tmPaste); });
    // Paste stays disabled until a copy or cut has collected at least one path.
    btnPaste->setEnabled(false);
    bar->addWidget(btnPaste);
    bar->addWidget(addButton(tr("移動"), [this] { DoFileProcess(tmMove); }));
    bar->addWidget(addButton(tr("削除"), [this] { DoFileProcess(tmDelete); }));
    bar->addWidget(addButton(tr("エクスプローラで開く(&X)"), [this] { OpenInExplorer(); }));
    bar->addStretch();
    btnGuide = addButton(tr("操作ﾌﾛｰ") + u"\n"_s + tr("非表示"), [this] {
        // the panel's own state: the window itself may not be on the screen yet
        plGuide->setHidden(!plGuide->isHidden());
        btnGuide->setText(tr("操作ﾌﾛｰ") + u"\n"_s + (plGuide->isHidden() ? tr("表示") : tr("非表示")));
    });
    bar->addWidget(btnGuide);
    bar->addWidget(addButton(tr("エラーを報告"), [this] { ReportError(); }));
    bar->addWidget(addButton(tr("閉じる"), [this] {
        // The panel never closes itself; closing is left to whoever set CloseRequested, and
        // without it the button does nothing.
        if (CloseRequested)
            CloseRequested();
    }));
    layout->addLayout(bar);

    auto *info = new QHBoxLayout;
    lbPath = new QLabel(this);
    lbCount = new QLabel(tr("%1点").arg(0), this);
    info->addWidget(lbPath, 1);
    info->addWidget(lbCount);
    layout->addLayout(info);

    m_splitter = new QSplitter(this);
    tvFolders = NewFolderTree(m_splitter);
    m_folderModel = FolderModel(tvFolders);
    // A folder made current in the tree lists that folder; OpenFolder blocks this signal so the
    // folder is not listed twice.
    connect(tvFolders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) { listFolder(m_folderModel->filePath(index)); });

    lvPartsList = new QTreeWidget(m_splitter);
    lvPartsList->setRootIsDecorated(false);
    // Extended selection is the check mechanism: a selected row counts as checked, and column 0's
    // check box mirrors it.
    lvPartsList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvPartsList->setHeaderLabels(columnCaptions());
    lvPartsList->header()->setSectionsClickable(true);
    lvPartsList->header()->setSectionsMovable(true);
    lvPartsList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvPartsList->header(), &QHeaderView::sectionClicked, this, &TfrmFileMenteComm::SortByColumn);
    connect(lvPartsList, &QTreeWidget::itemSelectionChanged, this, &TfrmFileMenteComm::selectionChanged);
    connect(lvPartsList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        // Ticking a row's box selects or deselects the row; FSyncing skips check states set by
        // code, which would otherwise loop back here.
        if (!FSyncing && column == 0)
            item->setSelected(item->checkState(0) == Qt::Checked);
    });
    connect(lvPartsList, &QTreeWidget::currentItemChanged, this, [this] { rowSelected(); });
    connect(lvPartsList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (OpenInDesign)
            OpenInDesign(m_rows.at(lvPartsList->indexOfTopLevelItem(item)).Path());
    });
    pmList = new QMenu(this);
    pmList->addAction(tr("図面表示"), this, [this] { OutputDrawing(false); });
    pmList->addAction(tr("DXF出力"), this, [this] { OutputDrawing(true); });
    pmList->addSeparator();
    const QStringList kinds = {tr("設計変更・Trevo系画面へ"), tr("データ出力系画面へ"), tr("見積・発注系画面へ")};
    for (int kind = 1; kind <= 3; ++kind) {
        QAction *action = pmList->addAction(kinds.at(kind - 1), this, [this, kind] {
            const int row = lvPartsList->indexOfTopLevelItem(lvPartsList->currentItem());
            const bool selected = row >= 0 && lvPartsList->currentItem()->isSelected();
            // The current row's path goes along only while that row is also selected; otherwise
            // only the folder is passed.
            OpenOtherWindow(kind, FCurrentDir, selected ? m_rows.at(row).Path() : QString());
        });
        // Evaluated each time the menu opens: the action is enabled only when OpenOtherWindow is
        // set and FOtherKinds lists this kind.
        connect(pmList, &QMenu::aboutToShow, action, [this, action, kind] { action->setEnabled(OpenOtherWindow && FOtherKinds.contains(kind));
        });
    }
    // Part files dragged from the list onto a folder of the tree move there (Ctrl: copied).
    new TPartsDragSource(lvPartsList, [this] { return DraggedPaths(); });
    new TFolderDropTarget(
        tvFolders,
        [this](const QPoint &at) {
            const QModelIndex index = tvFolders->indexAt(at);
            // An empty path tells the drop target that the point is not on any folder item.
            return index.isValid() ? m_folderModel->filePath(index) : QString();
        },
        [this](const QStringList &files, const QString &folder, bool copy) { DropFiles(files, folder, copy); });
    connect(lvPartsList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmList->popup(lvPartsList->viewport()->mapToGlobal(at)); });
    layout->addWidget(m_splitter, 1);

    plGuide = new QWidget(this);
    plGuide->setObjectName(u"plGuide"_s);
    auto *guide = new QVBoxLayout(plGuide);
    auto *flow = new QLabel(GuideText(FKindForm), plGuide);
    flow->setObjectName(u"lbGuide"_s);
    flow->setWordWrap(true);
    flow->setTextFormat(Qt::PlainText);
    guide->addWidget(flow);
    layout->addWidget(plGuide);

    const auto shortcut = [this](const QKeySequence &keys, const std::function<void()> &run) {
        // WidgetWithChildrenShortcut limits the keys to focus inside this panel. Ctrl+A selects
        // every row and Ctrl+Q clears the selection, which also sets or clears every check.
        auto *s = new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, run);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { DoFileProcess(tmCopy); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_X), [this] { DoFileProcess(tmCut); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_V), [this] { DoFileProcess(tmPaste); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_A), [this] { CheckAll(true); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { CheckAll(false); });
}

void TfrmFileMenteComm::readSettings()
{
    IniFile &ini = m_comm.IniCtrl;
    // The tree gets its saved width, 190 by default; the 800 given to the list only sets the
    // starting ratio.
    m_splitter->setSizes({ini.readInteger(kSection, key(u"TreeViewWidth"_s), 190), 800});
    const bool guide = ini.readBool(kSection, key(u"DispGuide"_s), true);
    plGuide->setVisible(guide);
    btnGuide->setText(tr("操作ﾌﾛｰ") + u"\n"_s + (guide ? tr("非表示") : tr("表示")));
    // Clamped so that a stored value outside 0 to ColumnCount − 1 cannot pick a missing column;
    // the default is column 1.
    FClickColumn = qBound(0, ini.readInteger(kSection, key(u"FClickColumn"_s), 1), ColumnCount - 1);
    FSortjun = ini.readBool(kSection, key(u"FSortjun"_s), true);
    // Stored under the ListViewColInfo key with an "A" suffix; saveSettings writes the same key.
    ApplyColumnLayout(lvPartsList->header(), ini.readString(kSection, key(u"ListViewColInfo"_s) + u"A"_s),
                      kDefaultWidths);
    markSortColumn();
    m_favourites = ReadFavourites(ini, m_comm.WorkStatus().VeltowIni.NvfPath);
    buildFavouriteMenu();
}

void TfrmFileMenteComm::saveSettings()
{
    IniFile &ini = m_comm.IniCtrl;
    // value(0, 190) keeps the default if the splitter reports no sizes.
    ini.writeInteger(kSection, key(u"TreeViewWidth"_s), m_splitter->sizes().value(0, 190));
    ini.writeBool(kSection, key(u"DispGuide"_s), !plGuide->isHidden());
    ini.writeInteger(kSection, key(u"FClickColumn"_s), FClickColumn);
    ini.writeBool(kSection, key(u"FSortjun"_s), FSortjun);
    ini.writeString(kSection, key(u"ListViewColInfo"_s) + u"A"_s, HeaderColumnLayout(lvPartsList->header()));
    WriteFavourites(ini, m_favourites, m_comm.WorkStatus().VeltowIni);
    // Drops the part read by rowSelected, so OutputDrawing finds no part afterwards until another
    // row is read.
    FMyZadoFILE = TZadoFILE{};
}

void TfrmFileMenteComm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show opens a folder; the zero-delay timer lets the window appear before the
    // folder is read.
    if (FisShowDone)
        return;
    FisShowDone = true;
    QTimer::singleShot(0, this, &TfrmFileMenteComm::firstShow); // the window shows first
}

void TfrmFileMenteComm::firstShow()
{
    if (SetTabCaption)
        SetTabCaption(windowTitle());
    // A folder given through SetDefaultDir or SetDefaultFile wins over the NVF folder from the
    // settings.
    OpenFolder(!FDefaultDir.isEmpty() ? FDefaultDir : m_comm.WorkStatus().VeltowIni.NvfPath);
}

void TfrmFileMenteComm::closeEvent(QCloseEvent *event)
{
    saveSettings();
    // Set after saving, so the destructor does not save a second time.
    FClosing = true;
    QWidget::closeEvent(event);
}

void TfrmFileMenteComm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape drops a pending copy or cut instead of reaching the base class.
        CancelTaken();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmFileMenteComm::buildFavouriteMenu()
{
    pmFavourite->clear();
    pmFavourite->addAction(tr("現在の場所を「お気に入り」に登録"), this, &TfrmFileMenteComm::AddCurrentToFavourites);
    pmFavourite->addAction(tr("「お気に入り」の整理"), this, [this] {
        TfrmSetSaveFolder organiser(m_favourites, [this](const QStringList &folders) { SetFavourites(folders); }, this);
        organiser.exec();
    });
    pmFavourite->addSeparator();
    for (const QString &folder : std::as_const(m_favourites)) {
        QAction *item = pmFavourite->addAction(FavouriteCaption(folder));
        // The action turns its own caption back into the folder through FavouriteFolder, so the
        // caption must stay as FavouriteCaption made it.
        connect(item, &QAction::triggered, this, [this, item] { OpenFolder(FavouriteFolder(item->text())); });
    }
}

void TfrmFileMenteComm::SetFavourites(const QStringList &folders)
{
    m_favourites = folders;
    buildFavouriteMenu();
    // Written at once, not only when the panel saves its settings.
    WriteFavourites(m_comm.IniCtrl, m_favourites, m_comm.WorkStatus().VeltowIni);
}

void TfrmFileMenteComm::AddCurrentToFavourites()
{
    if (!FCurrentDir.isEmpty() && !m_favourites.contains(FCurrentDir))
        SetFavourites(m_favourites + QStringList{QDir::toNativeSeparators(FCurrentDir)});
}

void TfrmFileMenteComm::SetDefaultDir(const QString &folder)
{
    FDefaultDir = folder;
}

void TfrmFileMenteComm::SetDefaultFile(const QString &file)
{
    FDefaultFile = file;
    // The file's folder becomes the folder to open, and the file itself is selected once, when
    // that folder is next listed.
    if (!file.isEmpty())
        FDefaultDir = QFileInfo(file).absolutePath();
}

void TfrmFileMenteComm::ShowLocation(const QString &folder, const QString &file)
{
    if (!file.isEmpty())
        SetDefaultFile(file);
    else if (!folder.isEmpty())
        SetDefaultDir(folder);
    // Before the first show only the defaults change; firstShow opens them later.
    if (FisShowDone && !FDefaultDir.isEmpty())
        OpenFolder(FDefaultDir);
}

void TfrmFileMenteComm::OpenFolder(const QString &folder)
{
    {
        // Blocks the tree's currentChanged, so the folder is listed once below rather than also by
        // the tree handler.
        const QSignalBlocker block(tvFolders->selectionModel());
        ShowFolderInTree(tvFolders, folder);
    }
    listFolder(folder);
}

void TfrmFileMenteComm::UpdateDisp()
{
    listFolder(FCurrentDir);
}

void TfrmFileMenteComm::listFolder(const QString &folder)
{
    // FdoGetFileInfo refuses a listing started while one is running; an empty folder lists nothing
    // and keeps the old list.
    if (FdoGetFileInfo || folder.isEmpty())
        return;
    FdoGetFileInfo = true;
    FCurrentDir = folder;
    lbPath->setText(QDir::toNativeSeparators(folder));
    // The row to select afterwards is a pending default file, used once and then cleared; failing
    // that, the path of the current row.
    QString remembered = FDefaultFile;
    FDefaultFile.clear();
    if (remembered.isEmpty() && lvPartsList->currentItem())
        remembered = m_rows.at(lvPartsList->indexOfTopLevelItem(lvPartsList->currentItem())).Path();
    m_rows.clear();
    lvPartsList->clear();
    lbCount->setText(tr("%1点").arg(0));
    // The saved sort column and direction go to ReadFolder; listing.Found supplies the count shown
    // below.
    TFolderListing listing = ReadFolder(folder, RWFileFolders::from(m_comm.WorkStatus().VeltowIni), FClickColumn, FSortjun);
    m_rows = std::move(listing.Rows);
    fillList(remembered);
    lbCount->setText(tr("%1点").arg(listing.Found));
    FdoGetFileInfo = false;
}

void TfrmFileMenteComm::fillItem(QTreeWidgetItem *item, const TSavedPartRow &row)
{
    // Signals are blocked, so setting texts and the check state does not fire itemChanged; the box
    // copies the item's selection.
    const QSignalBlocker block(lvPartsList);
    for (int column = 0; column < ColumnCount; ++column)
        item->setText(column, row.Column(column));
    const QColor colour = colourOf(RowColour(row));
    for (int column = 0; column < ColumnCount; ++column)
        item->setBackground(column, colour.isValid() ? QBrush(colour) : QBrush());
    item->setCheckState(0, item->isSelected() ? Qt::Checked : Qt::Unchecked);
}

void TfrmFileMenteComm::fillList(const QString &selectPath)
{
    // FSyncing keeps rowSelected and the check handlers quiet while items are added.
    FSyncing = true;
    lvPartsList->clear();
    QTreeWidgetItem *current = nullptr;
    for (const TSavedPartRow &row : m_rows) {
        auto *item = new QTreeWidgetItem(lvPartsList);
        fillItem(item, row);
        if (!current && row.Path() == selectPath)
            current = item;
    }
    FSyncing = false;
    // Without a match the first row becomes current. setCurrentItem, now outside FSyncing, runs
    // rowSelected and reads that row's file.
    if (!current)
        current = lvPartsList->topLevelItem(0);
    if (current) {
        lvPartsList->setCurrentItem(current);
        lvPartsList->scrollToItem(current);
    }
}

void TfrmFileMenteComm::selectionChanged()
{
    // Copies each row's selection into its check box; FSyncing stops the itemChanged handler from
    // selecting rows back.
    if (FSyncing)
        return;
    FSyncing = true;
    for (int i = 0; i < lvPartsList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvPartsList->topLevelItem(i);
        item->setCheckState(0, item->isSelected() ? Qt::Checked : Qt::Unchecked);
    }
    FSyncing = false;
}

void TfrmFileMenteComm::rowSelected()
{
    const int row = lvPartsList->indexOfTopLevelItem(lvPartsList->currentItem());
    if (row < 0 || FSyncing)
        return;
    const QString path = m_rows.at(row).Path();
    // Only a successful read refreshes the row, built from the file's first part.
    if (ReadFile(path))
        RefreshRow(row, path);
}

// The checked files are the selected rows, in list order.
QStringList TfrmFileMenteComm::CheckedPaths() const
{
    QStringList paths;
    for (int i = 0; i < lvPartsList->topLevelItemCount(); ++i)
        if (lvPartsList->topLevelItem(i)->isSelected())
            paths << m_rows.at(i).Path();
    return paths;
}

void TfrmFileMenteComm::SetChecked(int row, bool on)
{
    if (QTreeWidgetItem *item = lvPartsList->topLevelItem(row))
        item->setSelected(on);
}

void TfrmFileMenteComm::CheckAll(bool on)
{
    if (on)
        lvPartsList->selectAll();
    else
        lvPartsList->clearSelection();
}

void TfrmFileMenteComm::ToggleAll()
{
    // Follows the first row: when it is selected, everything is cleared; otherwise everything is
    // selected. An empty list does nothing.
    if (QTreeWidgetItem *first = lvPartsList->topLevelItem(0))
        CheckAll(!first->isSelected());
}

void TfrmFileMenteComm::SortByColumn(int column)
{
    // Clicking the sort column again flips the direction; another column starts at true (▲). For
    // example, column 4 ▲, click 4 → ▼, then click 8 → ▲.
    FSortjun = column == FClickColumn ? !FSortjun : true;
    FClickColumn = column;
    // Checks and the current row are kept by path, because sorting moves rows to other indexes.
    const QStringList checked = CheckedPaths();
    const int current = lvPartsList->indexOfTopLevelItem(lvPartsList->currentItem());
    const QString currentPath = current >= 0 ? m_rows.at(current).Path() : QString();
    SortRows(m_rows, FClickColumn, FSortjun);
    fillList(currentPath);
    FSyncing = true;
    for (int i = 0; i < int(m_rows.size()); ++i)
        lvPartsList->topLevelItem(i)->setSelected(checked.contains(m_rows.at(i).Path()));
    FSyncing = false;
    // Selections were set under FSyncing, so the check boxes are brought in line here in one pass.
    selectionChanged();
    markSortColumn();
}

void TfrmFileMenteComm::markSortColumn()
{
    const QStringList captions = columnCaptions();
    for (int column = 0; column < ColumnCount; ++column) {
        QString caption = captions.at(column);
        if (column == FClickColumn)
            caption.prepend(FSortjun ? u"▲"_s : u"▼"_s);
        lvPartsList->headerItem()->setText(column, caption);
    }
}

bool TfrmFileMenteComm::ReadFile(const QString &path)
{
    TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    if (!nvf.SetFilePath(path))
        return false;
    TZadoFILE data;
    nvf.GetFileData(data);
    if (data.PartsRec.empty())
        return false;
    // FMyZadoFILE changes only on success; after a failed read the previous part stays in place.
    FMyZadoFILE = data;
    return true;
}

bool TfrmFileMenteComm::WriteFile(const QString &path)
{
    // Only a file with the suffix nvf, in any case, is written.
    if (QFileInfo(path).suffix().compare(u"nvf"_s, Qt::CaseInsensitive) != 0)
        return false;
    TVeltoNVF nvf(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    try {
        nvf.WriteFileNVF(path, FMyZadoFILE);
    } catch (const std::exception &) {
        // WriteFileNVF reports failure by throwing; the user sees the writer's own message.
        ShowErrorMessage(nvf.MyMessage(), this);
        return false;
    }
    return true;
}

void TfrmFileMenteComm::RefreshRow(int row, const QString &path)
{
    // Ignored for an index outside m_rows, or when no part has been read.
    if (row < 0 || row >= int(m_rows.size()) || FMyZadoFILE.PartsRec.empty())
        return;
    m_rows[row] = MakeRow(FMyZadoFILE.PartsRec.front(), path);
    fillItem(lvPartsList->topLevelItem(row), m_rows[row]);
}

bool TfrmFileMenteComm::confirm(const QString &question, bool yesNo)
{
    // Yes/No defaults to No and Yes/Cancel defaults to Yes; either way, only Yes returns true.
    const MsgButtons buttons = yesNo ? MsgButton::Yes | MsgButton::No : MsgButton::Yes | MsgButton::Cancel;
    return PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation), question, buttons,
                                                yesNo ? MsgButton::No : MsgButton::Yes) == MsgButton::Yes;
}

void TfrmFileMenteComm::busy(bool on)
{
    // Calls must pair: the override cursor is stacked, and each on needs one off to restore it.
    setEnabled(!on);
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    if (SetBusy)
        SetBusy(on);
}

QString TfrmFileMenteComm::chooseFolder(const QString &title)
{
    // A chooser set by the host wins over the built-in folder dialog; both start at the current
    // folder.
    return SelectFolder ? SelectFolder(title, FCurrentDir) : TfrmDirDlg::Execute(this, title, FCurrentDir);
}

void TfrmFileMenteComm::CancelTaken()
{
    FNvfList.clear();
    FFileProcessMode = tmNone;
    btnPaste->setEnabled(false);
}

bool TfrmFileMenteComm::askReplace(const QString &target)
{
    return confirm(target + u"\r\n"_s + tr("同じ名前のファイルが既にあります。置き換えますか？"), true);
}

bool TfrmFileMenteComm::reportFileOp(const TFileOpResult &result)
{
    if (!result.Ok())
        ShowErrorMessage(result.Error, this);
    // The listing is refreshed after every file operation, whether it failed or not.
    UpdateDisp();
    return result.Ok();
}

QStringList TfrmFileMenteComm::DraggedPaths() const
{
    QStringList files = CheckedPaths();
    if (!files.isEmpty())
        return files;
    for (int i = 0; i < lvPartsList->topLevelItemCount(); ++i)
        if (lvPartsList->topLevelItem(i)->isSelected())
            files << m_rows.at(std::size_t(i)).Path();
    return files;
}

bool TfrmFileMenteComm::DropFiles(const QStringList &files, const QString &folder, bool copy)
{
    const auto replace = [this](const QString &target) { return askReplace(target); };
    // askReplace puts each existing target name to the user.
    return reportFileOp(copy ? CopyFilesInto(files, folder, replace) : MoveFilesInto(files, folder, replace));
}

void TfrmFileMenteComm::DoFileProcess(TFileProcessMode mode)
{
    const auto replace = [this](const QString &target) { return askReplace(target); };
    const auto report = [this](const TFileOpResult &result) { return reportFileOp(result); };
    switch (mode) {
    case tmCopy:
    case tmCut:
        // Copy and cut only record the checked paths and the mode; no file is touched until Paste.
        FNvfList = CheckedPaths();
        FFileProcessMode = mode;
        btnPaste->setEnabled(!FNvfList.isEmpty());
        return;
    case tmPaste: {
        if (FNvfList.isEmpty())
            return;
        const bool cut = FFileProcessMode == tmCut;
        // A cut pasted into the folder of its first file is refused.
        if (cut && SameFolder(QFileInfo(FNvfList.front()).absolutePath(), FCurrentDir)) {
            ShowWarningMessage(tr("同じ場所にはコピーできません"), this);
            return;
        }
        FFileProcessMode = tmPaste;
        // Pastes always copy first. After a copy, FNvfList stays, so the same files can be pasted
        // again elsewhere.
        const TFileOpResult copied = CopyFilesInto(FNvfList, FCurrentDir, replace);
        if (!report(copied))
            return;
        if (cut) { // only the files that arrived leave their folder
            report(TrashFiles(copied.Sources));
            CancelTaken();
        }
        return;
    }
    case tmMove: {
        const QStringList files = CheckedPaths();
        if (files.isEmpty()) {
            ShowWarningMessage(tr("移動するファイルを選択してください"), this);
            return;
        }
        const QString target = chooseFolder(tr("移動先のフォルダーを選択してください"));
        if (target.isEmpty())
            return;
        FFileProcessMode = tmMove;
        report(MoveFilesInto(files, target, replace));
        return;
    }
    case tmDelete: {
        const QStringList files = CheckedPaths();
        if (files.isEmpty()) {
            ShowWarningMessage(tr("削除する部品をチェックしてください"), this);
            return;
        }
        // The question gives the file count, and the files go to the trash only after Yes.
        if (!confirm(QString::number(files.size()) + tr("個のファイルをゴミ箱に移しますか？"), true))
            return;
        FFileProcessMode = tmDelete;
        report(TrashFiles(files));
        return;
    }
    case tmNone:
        CancelTaken();
        return;
    }
}

bool TfrmFileMenteComm::OutputDrawing(bool dxf)
{
    // Works on the part last read by rowSelected; with none, there is nothing to draw.
    if (FMyZadoFILE.PartsRec.empty())
        return false;
    const TZadoParts &part = FMyZadoFILE.PartsRec.front();
    const auto ask = [this](const QString &question) {
        return PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation), question,
                                                    MsgButton::Ok | MsgButton::Cancel, MsgButton::Ok) == MsgButton::Ok;
    };
    // Kind '0' is refused outright. Kinds '2' and '4' go ahead only after the user confirms, the
    // wording chosen by output type and, for DXF, a T1- code.
    if (part.Kind == u'0') {
        ShowWarningMessage(tr("この部品は、現在「未チェック」状態となっています。再設計してください。"), this);
        return false;
    }
    if (part.Kind == u'2' || part.Kind == u'4') {
        QString question;
        if (!dxf)
            question = tr("この部品は、現在「規格外」となっています。") + u"\r\n"_s
                + tr("形状によっては図面が作成できない場合があります。図面表示しますか？");
        else if (text(part.SinaCD).startsWith(u"T1-"_s))
            question = tr("この部品は、「特注部品」となっています。") + u"\r\n"_s
                + tr("形状によってはDXFが作成できない場合があります。DXF出力しますか？") + u"\r\n\r\n"_s
                + tr("注）特注部品は、見積回答時に注記した製作条件はデータに反映されていません");
        else
            question = tr("この部品は、現在「規格外」となっています。") + u"\r\n"_s
                + tr("形状によってはDXFが作成できない場合があります。DXF出力しますか？");
        if (!ask(question))
            return false;
    }
    // A part registered on the Trevo service carries the service's drawing, which shows the
    // machining added there; the drawing tools would draw only the base part. Its DXF is the
    // service's too, fetched from the server.
    const QString sinacd = text(part.SinaCD);
    // A service drawing needs draw kind '3', stored data starting with the PDF signature, and a
    // V1- or TREVO- code.
    const bool serviceDrawing = part.DrawKind == u'3' && part.DrawData.startsWith("%PDF-") &&
                                (sinacd.startsWith(u"V1-"_s) || sinacd.startsWith(u"TREVO-"_s));
    if (dxf && serviceDrawing)
        return SaveServiceDxf(sinacd);
    if (serviceDrawing) {
        // The stored PDF is written to a temporary file under Update and shown from there.
        const QString path = writeUpdateFile(part.DrawData, sinacd + u".pdf"_s);
        return !path.isEmpty() && ShowPdfFile(m_comm, path, sinacd);
    }
    TUserPrintData data = EmptyPrintData();
    PartToPrintData(part, data, part.Sysver); // the version the part was designed with
    const QString shortCode = text(part.RiloTanCode);
    // The short Rilo code names the output when there is one; otherwise the full product code is
    // used.
    const QString code = shortCode.isEmpty() ? text(part.SinaCD) : shortCode;
    if (shortCode.isEmpty() && part.Kind == u'4') // the order-code notice goes with kinds "1" and "4"
        setShort(data.KetaOver, code.size() < 75 ? code : KetaOverNotice());
    TZezInterMan man;
    man.SetPrintData(data);
    busy(true);
    const int res = dxf ? man.ZezMakeDXF(code, text(part.CatalogCD), tWakuAri)
                        : man.ZezMakePDF(code, text(part.CatalogCD), tWakuAri);
    busy(false);
    // A non-zero result asks whether to force the output, except for kind '4', which goes on
    // without asking.
    if (res != 0 && part.Kind != u'4') {
        const QString question = tr("パラメーターの値に問題があります。") + u"\r\n"_s + tr("内容：") + man.ResMessage()
            + u"\r\n\r\n"_s
            + (dxf ? tr("強制的にDXFを作成しますか？") + u"\r\n"_s + tr("（DXFが生成されない場合があります）")
                   : tr("強制的に図面を作成しますか？") + u"\r\n"_s + tr("（図面が表示されない場合があります）"));
        if (PromptService::instance().messageBox(this, cmtWarning, captionOf(cmtWarning), question,
                                                 MsgButton::Yes | MsgButton::Cancel, MsgButton::Yes) != MsgButton::Yes)
            return false;
    }
    if (dxf) {
        const QString made = man.GetZezDXFPath();
        TVeltoDXF saver(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
        // The drawing tools' DXF is saved under the code's name; an empty path from them counts as
        // failure.
        return !made.isEmpty() && saver.SaveDxfFile(made, code + u".dxf"_s);
    }
    const QString pdf = man.GetZezPDFPath();
    if (pdf.isEmpty())
        return false;
    return ShowPdfFile(m_comm, pdf, code);
}

bool TfrmFileMenteComm::SaveServiceDxf(const QString &sinacd)
{
    QString message;
    QByteArray bytes;
    // Offline, no request is made and the warning below carries the connection message.
    if (m_comm.WorkStatus().isOnline()) {
        TOrvoDBMan man(m_comm.WorkStatus());
        man.Busy = [this](bool on) { busy(on); };
        man.GetTrevoDxf(sinacd, bytes, message);
    } else {
        message = tr("インターネットに接続できませんでした。");
    }
    if (bytes.isEmpty()) {
        ShowWarningMessage(tr("追加工Trevoで加工を追加した部品のDXFは、サーバーから取得します。") +
                               u"\r\n"_s + message,
                           this);
        return false;
    }
    const QString path = writeUpdateFile(bytes, sinacd + u".dxf"_s);
    if (path.isEmpty())
        return false;
    TVeltoDXF saver(RWFileFolders::from(m_comm.WorkStatus().VeltowIni));
    const bool saved = saver.SaveDxfFile(path, sinacd + u".dxf"_s);
    // The temporary copy is removed whether or not saving succeeded.
    QFile::remove(path);
    return saved;
}

QString TfrmFileMenteComm::writeUpdateFile(const QByteArray &bytes, const QString &name)
{
    const QString folder = QDir(m_comm.WorkStatus().RootPath()).filePath(u"Update"_s);
    // The name is TMP_, then a millisecond timestamp in yyMMddHHmmsszzz form, an underscore and
    // the given name, so outputs made at different times get different files.
    QFile file(folder + u"/TMP_"_s + QDateTime::currentDateTime().toString(u"yyMMddHHmmsszzz_"_s) + name);
    // Fails on folder creation, open, a short write or flush; the message shows the file name and
    // the reason, and the result is empty.
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        ShowErrorMessage(file.fileName() + u"\r\n"_s + file.errorString(), this);
        return {};
    }
    return file.fileName();
}

bool TfrmFileMenteComm::CalcPriceAtWeb(quint8 mode)
{
    std::vector<TZadoFILE> files;
    for (int i = 0; i < lvPartsList->topLevelItemCount(); ++i) {
        if (!lvPartsList->topLevelItem(i)->isSelected())
            continue;
        const TSavedPartRow &row = m_rows.at(i);
        // Each selected row becomes a minimal file with one part: code, catalogue code, update
        // time and, in Memo, the row's path.
        TZadoFILE file{};
        TZadoParts part{};
        part.Sysver = m_comm.WorkStatus().REG_SysVer();
        FixedText::setText(part.SinaCD, row.Column(ColCode));
        FixedText::setText(part.CatalogCD, row.Values.at(ValCatalogCD));
        // Column 9 is the update time: spaces, slashes and colons are dropped and a leading 20 is
        // cut, so a value shaped yyyy/MM/dd HH:mm becomes yyMMddHHmm.
        QString date = row.Column(9).remove(u' ').remove(u'/').remove(u':');
        if (date.startsWith(u"20"_s))
            date.remove(0, 2);
        FixedText::setText(part.SaveDate, date);
        FixedText::setText(file.Prop.Memo, row.Path());
        file.PartsRec.push_back(part);
        files.push_back(std::move(file));
    }
    if (files.empty())
        return false;
    TOrvoDBMan man(m_comm.WorkStatus());
    // The server manager logs into FLog and drives the busy state through this panel.
    man.Memo = FLog;
    man.Busy = [this](bool on) { busy(on); };
    man.AddLog(tr("スタート：-----------------------------"));
    QString message;
    const int result = man.CalcPriceAtWeb(mode, files, message);
    man.AddLog(tr("エンド：-----------------------------"));
    // The listing is refreshed whatever the result.
    UpdateDisp();
    if (result != 0) {
        ShowWarningMessage(message, this);
        return false;
    }
    return true;
}

void TfrmFileMenteComm::ReportError()
{
    // FCOMMAND_Kind 1 to 3 picks the code; value() gives an empty code for any other kind.
    static const QStringList codes = {u"REDESIGN"_s, u"RILOTAN_CALC"_s, u"ORDER"_s};
    OpenErrorReportForm(m_comm, m_comm.WorkStatus().isOnline(), u"4"_s, codes.value(FCOMMAND_Kind - 1), this);
}

void TfrmFileMenteComm::OpenInExplorer()
{
    if (QFileInfo(FCurrentDir).isDir())
        PromptService::instance().openWithSystem(FCurrentDir);
    else
        ShowWarningMessage(FCurrentDir + u"\r\n"_s + tr("フォルダーが見つかりませんでした"), this);
}

} // namespace Velto
