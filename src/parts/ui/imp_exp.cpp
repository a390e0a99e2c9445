/*
 * Import and export of saved part files. The import tab reads a CP932 CSV and has PartCsv turn its
 * rows into part files in a chosen folder. The export tab lists a folder's part files, each with a
 * detail line that says whether it may be exported, and writes the checked ones into one CSV. The
 * constructor builds both pages before filling their fields from the work status's ini values.
 * Each tab logs to its own memo through addMemo, and busy wraps the long runs with a wait cursor
 * and the SetBusy hook.
 */
#include "parts/ui/imp_exp.h"

#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/error_report.h"
#include "app/message_functions.h"
#include "app/work_status.h"
#include "parts/part_csv.h"
#include "parts/saved_parts_list.h"
#include "parts/ui/dir_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// Block count past which a memo is emptied before the next line; at 2001 blocks the memo is
// cleared and the new line becomes its first.
constexpr int kMemoLimit = 2000;

// Adds a trailing slash to a non-empty folder so a file name can be appended; "C:/a" gives
// "C:/a/", while "C:/a/" and "" come back unchanged.
QString withSlash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// The button is the connection's context, so the slot dies with the button; the layout takes
// ownership of the button.
QPushButton *addButton(QBoxLayout *layout, const QString &caption, const std::function<void()> &onClick)
{
    auto *button = new QPushButton(caption);
    QObject::connect(button, &QPushButton::clicked, button, onClick);
    layout->addWidget(button);
    return button;
}

// Offers Yes plus `other`, with Yes as the default; only an explicit Yes gives true, so the other
// button or closing the box counts as a refusal.
bool askYes(QObject *owner, TVeltoMsgDlgType type, const QString &question, MsgButton other)
{
    return PromptService::instance().messageBox(owner, type, captionOf(type), question, MsgButton::Yes | other,
                                                MsgButton::Yes) == MsgButton::Yes;
}

} // namespace

TfrmImpExp::TfrmImpExp(TCommDataM &comm, QWidget *parent) : QWidget(parent), m_comm(comm)
{
    setWindowTitle(Caption());
    // Default folder dialog for the import target; ChooseImportFolderClick calls whatever this
    // holds, so it can be replaced after construction.
    ChooseImportFolder = [this](const QString &title, const QString &folder) {
        return TfrmDirDlg::Execute(this, title, folder);
    };
    auto *layout = new QVBoxLayout(this);
    pcMain = new QTabWidget;
    // Both pages are built here because they create cbFolder, edExpFolder, edExpFile and
    // edImpFolder, which the lines below fill.
    pcMain->addTab(buildImportPage(), tr("インポート"));
    pcMain->addTab(buildExportPage(), tr("エクスポート"));
    layout->addWidget(pcMain);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    addButton(buttons, tr("エラーを報告"), [this] { ReportError(); });
    addButton(buttons, tr("閉じる"), [this] {
        if (CloseRequested)
            CloseRequested();
    });
    layout->addLayout(buttons);

    const TVeltowIni &ini = m_comm.WorkStatus().VeltowIni;
    const QStringList favourites = SavedParts::ReadFavourites(m_comm.IniCtrl, ini.NvfPath);
    cbFolder->addItems(favourites);
    // The stored default index is clamped to the list: with 3 favourites a stored 5 gives 2 and a
    // stored -1 gives 0.
    cbFolder->setCurrentIndex(qBound(0, m_comm.IniCtrl.readInteger(u"PARTSMAN"_s, u"DEF"_s, 0),
                                     int(favourites.size()) - 1));
    edExpFolder->setText(ini.ExpPath);
    edExpFile->setText(PartCsv::DefaultExportName(Now()));
    edImpFolder->setText(ini.NvfPath);
    // Connected only after the items are added, so filling the box does not list a folder;
    // showEvent does the first listing.
    connect(cbFolder, &QComboBox::currentTextChanged, this, [this](const QString &folder) { ListFolder(folder); });
}

QString TfrmImpExp::Caption()
{
    return tr("インポート／エクスポート");
}

QWidget *TfrmImpExp::buildImportPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(tr("CSVファイル")));
    edImpFile = new QLineEdit;
    fileRow->addWidget(edImpFile, 1);
    addButton(fileRow, tr("参照..."), [this] { ChooseCsvClick(); });
    layout->addLayout(fileRow);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(tr("保存先")));
    edImpFolder = new QLineEdit;
    folderRow->addWidget(edImpFolder, 1);
    addButton(folderRow, tr("参照..."), [this] { ChooseImportFolderClick(); });
    layout->addLayout(folderRow);
    auto *runRow = new QHBoxLayout;
    addButton(runRow, tr("インポート実行"), [this] { ImportClick(); });
    lbOK = new QLabel(u"0"_s);
    runRow->addWidget(lbOK);
    runRow->addStretch();
    layout->addLayout(runRow);
    memoImp = new QPlainTextEdit;
    memoImp->setReadOnly(true);
    layout->addWidget(memoImp, 1);
    return page;
}

QWidget *TfrmImpExp::buildExportPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *folderRow = new QHBoxLayout;
    cbFolder = new QComboBox;
    folderRow->addWidget(cbFolder, 1);
    addButton(folderRow, tr("参照..."), [this] { AddFolderClick(); });
    lbCount = new QLabel(u"0"_s);
    folderRow->addWidget(lbCount);
    layout->addLayout(folderRow);
    PartsListView = new QTreeWidget;
    PartsListView->setHeaderLabels({tr("Holven発注型式"), tr("桁数"), tr("Rilo短コード"), QString(), tr("作成日時"),
                                    tr("更新日時"), tr("お客様図番"), tr("お客様部品名称")});
    // The hidden path column is what ExportClick collects as the files to export.
    PartsListView->setColumnHidden(ColPath, true);
    PartsListView->setRootIsDecorated(false);
    layout->addWidget(PartsListView, 1);
    auto *targetRow = new QHBoxLayout;
    edExpFolder = new QLineEdit;
    edExpFile = new QLineEdit;
    targetRow->addWidget(new QLabel(tr("保存先")));
    targetRow->addWidget(edExpFolder, 2);
    addButton(targetRow, tr("参照..."), [this] {
        const QString folder = PromptService::instance().folder(this, tr("フォルダーを選択"), edExpFolder->text());
        if (!folder.isEmpty())
            edExpFolder->setText(folder);
    });
    targetRow->addWidget(new QLabel(tr("ファイル名")));
    targetRow->addWidget(edExpFile, 1);
    addButton(targetRow, tr("エクスポート実行"), [this] { ExportClick(); });
    layout->addLayout(targetRow);
    memoExp = new QPlainTextEdit;
    memoExp->setReadOnly(true);
    layout->addWidget(memoExp);
    return page;
}

void TfrmImpExp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (SetTabCaption)
        SetTabCaption(Caption());
    // Lists only when the list is empty, so showing the tab again keeps the rows and their checks;
    // a folder without part files is re-read on each show.
    if (PartsListView->topLevelItemCount() == 0 && !cbFolder->currentText().isEmpty())
        ListFolder(cbFolder->currentText());
}

void TfrmImpExp::addMemo(QPlainTextEdit *memo, const QString &text)
{
    // Clearing before appending keeps the memo bounded; older lines are lost all at once, not one
    // by one.
    if (memo->blockCount() > kMemoLimit)
        memo->clear();
    memo->appendPlainText(PartCsv::MemoLine(Now(), text));
}

void TfrmImpExp::busy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    if (SetBusy)
        SetBusy(on);
}

void TfrmImpExp::ListFolder(const QString &folder)
{
    PartsListView->clear();
    lbCount->setText(u"0"_s);
    if (folder.isEmpty())
        return;
    if (!QFileInfo(folder).isDir()) {
        ShowErrorMessage(tr("フォルダーが見つかりませんでした") + u"\r\n"_s + folder, this);
        return;
    }
    // The folder settings are read once and passed to every part file read below.
    const RWFileFolders folders = RWFileFolders::from(m_comm.WorkStatus().VeltowIni);
    for (const QString &path : SavedParts::FindPartFiles(folder)) {
        TZadoFILE data;
        // A file that does not read is reported and skipped; the remaining files are still listed.
        if (const QString why = PartCsv::ReadPartFile(path, folders, data); !why.isEmpty()) {
            ShowErrorMessage(why, this);
            continue;
        }
        // Only the first parts record of a file fills its row.
        const TZadoPartsFixed &part = data.PartsRec.front();
        const QString code = FixedText::text(part.SinaCD);
        const QString shortCode = FixedText::text(part.RiloTanCode);
        // Column order follows the header: code, the code's length in characters, short code or
        // "未発行" when it is empty, the hidden path, the two formatted dates, then the customer's
        // drawing number and part name.
        auto *item = new QTreeWidgetItem(
            PartsListView,
            {code, QString::number(code.size()), shortCode.isEmpty() ? tr("未発行") : shortCode, path,
             SavedParts::FormatSaveDate(FixedText::text(part.SaveDate)),
             SavedParts::FormatSaveDate(FixedText::text(part.Kousinday)), FixedText::text(part.UserSinacd),
             FixedText::text(part.UserSinaNm)});
        item->setCheckState(0, Qt::Unchecked);
        const QString detail = PartCsv::DetailText(part, QFileInfo(path).fileName());
        // ExportClick tests this stored detail text with IsExportable; the child line below
        // repeats it, blue when exportable and red otherwise.
        item->setData(0, Qt::UserRole, detail);
        item->setToolTip(0, detail);
        auto *line = new QTreeWidgetItem(item, {detail});
        // The child line is only enabled, not checkable or selectable, so checks live on the
        // top-level rows alone.
        line->setFlags(Qt::ItemIsEnabled);
        line->setForeground(0, PartCsv::IsExportable(detail) ? Qt::blue : Qt::red);
        line->setFirstColumnSpanned(true);
        item->setExpanded(true);
    }
    lbCount->setText(QString::number(PartsListView->topLevelItemCount()));
}

void TfrmImpExp::AddFolderClick()
{
    const QString folder = PromptService::instance().folder(this, tr("フォルダーを選択"), cbFolder->currentText());
    if (folder.isEmpty())
        return;
    // A folder already in the box is not added twice.
    if (cbFolder->findText(folder) < 0)
        cbFolder->addItem(folder);
    if (cbFolder->currentText() == folder)
        ListFolder(folder); // otherwise the folder box's change lists it
    else
        cbFolder->setCurrentText(folder);
}

void TfrmImpExp::SetChecked(int row, bool on)
{
    if (QTreeWidgetItem *item = PartsListView->topLevelItem(row))
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// True at once for an existing folder; otherwise asks, creates it with any missing parents and
// logs the creation in the given memo. Cancel, closing the box or a failed creation give false.
bool TfrmImpExp::ensureFolder(const QString &folder, const QString &question, QPlainTextEdit *memo)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!askYes(this, cmtConfirmation, question, MsgButton::Cancel))
        return false;
    if (!QDir().mkpath(folder)) {
        ShowErrorMessage(tr("フォルダーを作成できませんでした") + u"\r\n"_s + folder, this);
        return false;
    }
    addMemo(memo, tr("保存先を作成しました。") + u"\r\n"_s + folder);
    return true;
}

// Checked rows that are not exportable are unchecked and named in a warning, and the rest are
// exported. Only when nothing was checked at all is every exportable row checked and exported.
// Example: A checked and exportable, B checked and not, gives B warned and A exported; with
// nothing checked and A, C exportable, both are checked and exported.
bool TfrmImpExp::ExportClick()
{
    QStringList excluded;
    QStringList paths;
    const int count = PartsListView->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *item = PartsListView->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        if (!PartCsv::IsExportable(item->data(0, Qt::UserRole).toString())) {
            item->setCheckState(0, Qt::Unchecked);
            excluded << item->text(ColCode);
        } else {
            paths << item->text(ColPath);
        }
    }
    if (!excluded.isEmpty()) {
        const QString warning = tr("規格外の部品") + u"\r\n"_s + excluded.join(u"\r\n"_s) + u"\r\n"_s +
                                tr("上記の部品は、「規格内」では無いのでチェックを除外しました");
        addMemo(memoExp, warning);
        ShowWarningMessage(warning, this);
    } else if (paths.isEmpty()) {
        for (int i = 0; i < count; ++i) {
            QTreeWidgetItem *item = PartsListView->topLevelItem(i);
            if (PartCsv::IsExportable(item->data(0, Qt::UserRole).toString())) {
                item->setCheckState(0, Qt::Checked);
                paths << item->text(ColPath);
            }
        }
    }
    if (paths.isEmpty()) {
        ShowErrorMessage(tr("エクスポートできるファイルが選択されていません"), this);
        return false;
    }
    const QString folder = edExpFolder->text().trimmed();
    if (folder.isEmpty()) {
        ShowWarningMessage(tr("エクスポートファイルの保存先を選択したください"), this);
        return false;
    }
    if (!ensureFolder(folder, tr("エクスポートファイルの保存先が存在しません。保存先を作成しますか？") + u"\r\n"_s + folder,
                      memoExp))
        return false;
    // The file name in the box is turned into the export name by PartCsv before the folder is
    // prefixed.
    const QString csvPath = withSlash(folder) + PartCsv::ExportFileName(edExpFile->text().trimmed());
    // An existing file is replaced only after an explicit Yes.
    if (QFileInfo::exists(csvPath) &&
        !askYes(this, cmtConfirmation, tr("同名のファイルがあります。上書きして良いですか？"), MsgButton::No))
        return false;

    busy(true);
    QString error;
    // Returns the number of parts written, or a negative value with `error` filled; its progress
    // lines go to the export memo as they come.
    const int written = PartCsv::ExportFiles(paths, csvPath, RWFileFolders::from(m_comm.WorkStatus().VeltowIni),
                                             [this](const QString &line) { addMemo(memoExp, line); }, &error);
    busy(false);
    if (written < 0) {
        addMemo(memoExp, error);
        ShowErrorMessage(error, this);
        return false;
    }
    const QString done = QString::number(written) + tr("件を出力しました。");
    addMemo(memoExp, done);
    PromptService::instance().messageBox(this, cmtInformation, captionOf(cmtInformation), done, unsigned(MsgButton::Ok),
                                         MsgButton::Ok);
    return true;
}

void TfrmImpExp::ChooseCsvClick()
{
    const QString path = PromptService::instance().openFile(this, tr("インポート"), m_comm.WorkStatus().VeltowIni.ImpPath,
                                                            tr("CSVファイル(*.csv)|*.csv"));
    if (path.isEmpty())
        return;
    edImpFile->setText(path);
    // The next choice starts where this one was made.
    m_comm.WorkStatus().VeltowIni.ImpPath = QFileInfo(path).absolutePath() + u'/';
}

void TfrmImpExp::ChooseImportFolderClick()
{
    // The chooser starts at the default part folder when the box is empty.
    const QString start = edImpFolder->text().isEmpty() ? m_comm.WorkStatus().VeltowIni.NvfPath : edImpFolder->text();
    const QString folder = ChooseImportFolder(tr("保存先のフォルダーを選択してください"), start);
    if (!folder.isEmpty())
        edImpFolder->setText(folder);
}

bool TfrmImpExp::ImportClick()
{
    const QString csvPath = edImpFile->text().trimmed();
    const QString folder = edImpFolder->text().trimmed();
    if (csvPath.isEmpty()) {
        ShowWarningMessage(tr("対象ファイルを選択してください"), this);
        return false;
    }
    if (folder.isEmpty()) {
        ShowWarningMessage(tr("保存先のフォルダーを選択してください"), this);
        return false;
    }
    if (!QFileInfo(csvPath).isFile()) {
        const QString missing = tr("ファイルが見つかりません：") + csvPath;
        addMemo(memoImp, missing);
        ShowErrorMessage(missing, this);
        return false;
    }
    if (!ensureFolder(folder,
                      tr("保存先のフォルダーが見つかりません：") + folder + u"\r\n"_s + tr("フォルダーを作成しますか？"),
                      memoImp))
        return false;

    bool read = false;
    // The CSV is decoded as CP932; when `read` stays false the file could not be read and is
    // reported as missing.
    const QString text = Cp932::readFile(csvPath, &read);
    if (!read) {
        ShowErrorMessage(tr("ファイルが見つかりません：") + csvPath, this);
        return false;
    }
    PartCsv::TPartCsvImport run;
    run.Log = [this](const QString &line) { addMemo(memoImp, line); };
    // lbOK shows how many parts have been made so far; it is set to 0 before each run.
    run.Progress = [this](int made) { lbOK->setText(QString::number(made)); };
    run.Now = Now;
    run.SysVer = m_comm.WorkStatus().REG_SysVer();
    run.Root = m_comm.WorkStatus().RootPath();
    lbOK->setText(u"0"_s);
    busy(true);
    QString error;
    // A non-empty `error` after the run means the import failed; its log lines are already in the
    // import memo.
    run.Run(text, withSlash(folder), &error);
    busy(false);
    if (!error.isEmpty()) {
        ShowErrorMessage(error, this);
        return false;
    }
    PromptService::instance().messageBox(this, cmtInformation, captionOf(cmtInformation), tr("インポート完了"),
                                         unsigned(MsgButton::Ok), MsgButton::Ok);
    return true;
}

void TfrmImpExp::ReportError()
{
    // Opens the error report with the current online state and this screen's fixed code and name.
    OpenErrorReportForm(m_comm, m_comm.WorkStatus().isOnline(), u"4"_s, u"IMPORT_EXPORT"_s, this);
}

} // namespace Velto
