#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace Velto {

// A tree of the disk's folders (no files) over a file-system model owned by the tree.
QTreeView *NewFolderTree(QWidget *parent);
QFileSystemModel *FolderModel(const QTreeView *tree);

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
