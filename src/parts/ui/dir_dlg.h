#pragma once

#include <QDialog>

class QComboBox;
class QModelIndex;
class QFileSystemModel;
class QTreeView;

namespace Velto {

// A tree of the disk's folders (no files) over a file-system model owned by the tree.
QTreeView *NewFolderTree(QWidget *parent);
QFileSystemModel *FolderModel(const QTreeView *tree);
// Shows `folder` in a folder tree, selected and in sight. The tree starts at the user's home
// folder when the folder is in it (the system's own folders stay out of sight), else at the
// disk's root. Returns the folder's index.
QModelIndex ShowFolderInTree(QTreeView *tree, const QString &folder);

// The folder dialog ("フォルダーの選択"): a folder tree under a drive list. The system's own
// folders cannot be chosen.
class TfrmDirDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmDirDlg(QWidget *parent = nullptr);

    void SetCaptionTitle(const QString &title) { setWindowTitle(title); }
    // Opens the tree on a folder.
    void SetFolder(const QString &folder);
    // The OK button: takes the chosen folder or refuses it.
    void OkClick();

    // Runs the dialog; the chosen folder, empty when cancelled.
    static QString Execute(QWidget *owner, const QString &title, const QString &folder);

    QString FSelectPath;
    QComboBox *cbDrive = nullptr;
    QTreeView *tvFolders = nullptr;

private:
    QFileSystemModel *m_model = nullptr;
};

} // namespace Velto
