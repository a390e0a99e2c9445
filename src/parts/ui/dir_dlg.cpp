/*
 * Folder picking on a QFileSystemModel tree that lists only directories. NewFolderTree and
 * FolderModel make such a tree and read its model back. ShowFolderInTree roots the tree and keeps
 * a chosen folder selected and in view while the model loads folders in the background. TfrmDirDlg
 * puts a volume list over one tree: choosing a volume jumps the tree there. OK accepts the current
 * folder unless it lies in the system folder, leaving it in FSelectPath for Execute to return.
 */
#include "parts/ui/dir_dlg.h"

#include "app/message_functions.h"
#include "parts/save_folder_list.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace Velto {

QTreeView *NewFolderTree(QWidget *parent)
{
    auto *tree = new QTreeView(parent);
    auto *model = new QFileSystemModel(tree);
    // Directories and drives only, without the . and .. entries; the columns after the name are
    // hidden below.
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model->setRootPath(QDir::rootPath());
    tree->setModel(model);
    for (int c = 1; c < model->columnCount(); ++c)
        tree->hideColumn(c);
    tree->setHeaderHidden(true);
    return tree;
}

// The cast holds only for trees made by NewFolderTree.
QFileSystemModel *FolderModel(const QTreeView *tree)
{
    return static_cast<QFileSystemModel *>(tree->model());
}

QModelIndex ShowFolderInTree(QTreeView *tree, const QString &folder)
{
    QFileSystemModel *model = FolderModel(tree);
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString wanted = QDir::cleanPath(QDir(folder).absolutePath());
    // Comparing against home plus "/" keeps a sibling such as /home/ab from counting as inside
    // /home/a.
    const bool inHome = wanted == home || wanted.startsWith(home + u'/');
    const QString top = inHome ? home : QDir::rootPath();
    model->setRootPath(top);
    tree->setRootIndex(model->index(top));
    const QModelIndex index = model->index(wanted);
    if (!index.isValid())
        return index;
    tree->setCurrentIndex(index);
    tree->scrollTo(index);
    // The model reads the folders on the way later; the tree keeps the folder in sight then.
    auto *keep = new QObject(tree);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, keep,
                     [tree, model, wanted, keep](const QString &path) {
                         const QModelIndex at = model->index(wanted);
                         if (at.isValid() && tree->currentIndex() == at)
                             tree->scrollTo(at);
                         // The helper object is the connection's context, so deleting it ends the
                         // connection. That happens once the wanted folder itself has loaded, when
                         // it has no index, or when the user has moved the selection. Until then,
                         // each loaded folder scrolls the wanted one back into sight.
                         if (path == wanted || !at.isValid() || tree->currentIndex() != at)
                             keep->deleteLater();
                     });
    return index;
}

TfrmDirDlg::TfrmDirDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("フォルダーの選択"));
    auto *layout = new QVBoxLayout(this);
    cbDrive = new QComboBox(this);
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            cbDrive->addItem(QDir::toNativeSeparators(volume.rootPath()), volume.rootPath());
    layout->addWidget(cbDrive);
    tvFolders = NewFolderTree(this);
    m_model = FolderModel(tvFolders);
    layout->addWidget(tvFolders, 1);
    connect(cbDrive, &QComboBox::activated, this, [this](int i) { SetFolder(cbDrive->itemData(i).toString()); });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmDirDlg::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(360, 420);
}

void TfrmDirDlg::SetFolder(const QString &folder)
{
    const QModelIndex index = m_model->index(folder);
    tvFolders->setCurrentIndex(index);
    tvFolders->scrollTo(index);
}

void TfrmDirDlg::OkClick()
{
    const QModelIndex index = tvFolders->currentIndex();
    QString path = m_model->filePath(index);
    // When the model's path is not a directory, the item's display name is tried instead.
    if (!QFileInfo(path).isDir())
        path = m_model->fileName(index);
    // A folder in the system folder is refused and the dialog stays open for another choice.
    if (TSaveFolderList::InSystemFolder(path)) {
        ShowWarningMessage(tr("安全のため、Windows以下のフォルダーは選択できません"), this);
        return;
    }
    FSelectPath = path;
    accept();
}

QString TfrmDirDlg::Execute(QWidget *owner, const QString &title, const QString &folder)
{
    TfrmDirDlg dialog(owner);
    dialog.SetCaptionTitle(title);
    // An empty folder leaves the tree at its root.
    if (!folder.isEmpty())
        dialog.SetFolder(folder);
    return dialog.exec() == QDialog::Accepted ? dialog.FSelectPath : QString();
}

} // namespace Velto
