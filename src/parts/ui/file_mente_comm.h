#pragma once

#include "parts/part_records.h"
#include "parts/saved_parts_files.h"
#include "parts/saved_parts_list.h"

#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

class QFileSystemModel;
class QLabel;
class QMenu;
class QSplitter;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace Velto {

class IOrvoLogMemo;
class TCommDataM;

// The saved-parts window ("ファイル管理"): a folder tree beside the part files of the chosen
// folder with their main fields, file operations (copy, cut, paste, move, delete to the trash),
// favourite folders, the remembered column layout, drawings of a saved part, a batch price
// calculation and the error report. The windows that work on saved parts (kind 1 re-design,
// 2 short codes and prices, 3 estimates and orders) build on it; the code that places it in the
// work area fills the hooks.
class TfrmFileMenteComm : public QWidget
{
    Q_OBJECT

public:
    TfrmFileMenteComm(TCommDataM &comm, int kindForm, int commandKind, QWidget *parent = nullptr);
    ~TfrmFileMenteComm() override;

    void SetDefaultDir(const QString &folder);
    // Also makes the file's folder the default folder.
    void SetDefaultFile(const QString &file);
    // Re-reads the current folder.
    void UpdateDisp();
    // Goes to a folder (and file) now, or at the first showing when the window is not shown yet.
    void ShowLocation(const QString &folder, const QString &file);
    // Shows a folder in the tree and lists its part files.
    void OpenFolder(const QString &folder);
    QString CurrentFolder() const { return FCurrentDir; }

    // The rows as listed (in display order), the checked ones and their paths.
    const std::vector<SavedParts::TSavedPartRow> &Rows() const { return m_rows; }
    QStringList CheckedPaths() const;
    void SetChecked(int row, bool on);
    void CheckAll(bool on);
    void ToggleAll();
    void SortByColumn(int column);

    // The file operations of the buttons (tags 100 to 104) and of Esc.
    void DoFileProcess(SavedParts::TFileProcessMode mode);
    // Part files dropped on a folder of the tree: copied there, or moved.
    bool DropFiles(const QStringList &files, const QString &folder, bool copy);
    // What a drag out of the list carries: the checked rows' files, else the selected rows'.
    QStringList DraggedPaths() const;
    void CancelTaken();
    const QStringList &TakenFiles() const { return FNvfList; }
    SavedParts::TFileProcessMode FileProcessMode() const { return FFileProcessMode; }

    // Reads one file into FMyZadoFILE; false (told in the error box) when it does not read.
    bool ReadFile(const QString &path);
    // Writes FMyZadoFILE to a ".nvf" path; the writer's message is shown on failure.
    bool WriteFile(const QString &path);
    // Sets a row from FMyZadoFILE, its file being `path`.
    void RefreshRow(int row, const QString &path);
    // Drawing of the selected part: a PDF shown, or a DXF saved.
    bool OutputDrawing(bool dxf);
    // "DXF出力" of a part registered on the Trevo service: the service's DXF from the server.
    bool SaveServiceDxf(const QString &sinacd);
    // Prices the checked rows through the server in `mode` (10: batch with file update).
    bool CalcPriceAtWeb(quint8 mode);
    void ReportError();
    void OpenInExplorer();

    // The favourite folders as the menu holds them, and replacing them (written at once).
    QStringList Favourites() const { return m_favourites; }
    void SetFavourites(const QStringList &folders);
    void AddCurrentToFavourites();

    TZadoFILE FMyZadoFILE{};
    int FKindForm = 1;
    int FCOMMAND_Kind = 1;
    int FClickColumn = 1;
    bool FSortjun = true;
    IOrvoLogMemo *FLog = nullptr; // the derived window's log memo

    // Hooks filled by the code that places the window.
    std::function<void(const QString &caption)> SetTabCaption;
    std::function<void()> CloseRequested;
    std::function<void(bool)> SetBusy;
    std::function<void(const QString &nvfPath)> OpenInDesign;
    // Opens the saved-parts window of another kind on a file or folder; the menu items of the
    // kinds not in FOtherKinds are off.
    std::function<void(int kind, const QString &folder, const QString &file)> OpenOtherWindow;
    QList<int> FOtherKinds;
    // The folder dialog (default: TfrmDirDlg).
    std::function<QString(const QString &title, const QString &folder)> SelectFolder;

    QLabel *lbPath = nullptr;
    QLabel *lbCount = nullptr;
    QTreeView *tvFolders = nullptr;
    QFileSystemModel *m_folderModel = nullptr;
    QTreeWidget *lvPartsList = nullptr;
    // The guide panel ("操作ﾌﾛｰ"): the steps of the window's kind.
    static QString GuideText(int kindForm);
    QWidget *plGuide = nullptr;
    QToolButton *btnGuide = nullptr;
    QToolButton *btnPaste = nullptr;
    QMenu *pmFavourite = nullptr;
    QMenu *pmList = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUi();
    // Writes the bytes into the program's update folder under a name of their own; empty after
    // telling the user it failed.
    QString writeUpdateFile(const QByteArray &bytes, const QString &name);
    QToolButton *addButton(const QString &caption, const std::function<void()> &onClick);
    void readSettings();
    void saveSettings();
    void firstShow();
    void buildFavouriteMenu();
    void listFolder(const QString &folder);
    void fillList(const QString &selectPath);
    void fillItem(QTreeWidgetItem *item, const SavedParts::TSavedPartRow &row);
    void selectionChanged();
    void rowSelected();
    void markSortColumn();
    bool confirm(const QString &text, bool yesNo);
    bool askReplace(const QString &target);
    bool reportFileOp(const SavedParts::TFileOpResult &result);
    void busy(bool on);
    QString chooseFolder(const QString &title);
    QString key(const QString &name) const { return name + QString::number(FKindForm); }

    TCommDataM &m_comm;
    std::vector<SavedParts::TSavedPartRow> m_rows;
    QStringList m_favourites;
    QStringList FNvfList;
    SavedParts::TFileProcessMode FFileProcessMode = SavedParts::tmNone;
    QString FDefaultDir;
    QString FDefaultFile;
    QString FCurrentDir;
    QSplitter *m_splitter = nullptr;
    bool FisShowDone = false;
    bool FdoGetFileInfo = false;
    bool FSyncing = false;
    bool FClosing = false;
};

} // namespace Velto
