#pragma once

#include "parts/save_folder_list.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTreeView;
class QTreeWidget;

namespace Velto {

// The favourites organiser ("お気に入りの整理"): adds folders from a folder tree, marks folders
// for removal, reorders them and applies the list; the first folder is the default save folder.
// Applying hands the registered folders to `apply` (the saved-parts window writes them).
class TfrmSetSaveFolder : public QDialog
{
    Q_OBJECT

public:
    using ApplyFolders = std::function<void(const QStringList &folders)>;
    TfrmSetSaveFolder(const QStringList &folders, ApplyFolders apply, QWidget *parent = nullptr);

    // The actions of the window's buttons, on the selected row.
    bool AddFolder(const QString &folder);
    void ToggleRemoval();
    void MoveSelected(TSaveFolderList::Move how);
    bool Apply();
    void SelectRow(int row);
    int SelectedRow() const;
    const TSaveFolderList &List() const { return m_list; }

    QTreeView *tvFolders = nullptr;
    QTreeWidget *lvFolderList = nullptr;
    QLabel *lbCount = nullptr;
    QPushButton *btnDelete = nullptr;

private:
    void fill(int select);
    void updateButtons();

    TSaveFolderList m_list;
    ApplyFolders m_apply;
    QList<QPushButton *> m_rowButtons;
};

} // namespace Velto
