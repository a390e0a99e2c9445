#pragma once

#include <QTreeWidget>

#include <functional>

namespace Velto {

class TfrmSelNode;

// The user's favourites ("お気に入りから選択", tvFavorite): a root "お気に入り", folders with free
// captions without ":" and favourite items "code: description". Kept in the favourites file of
// the settings folder; moved by the move dialog or by dragging inside the tree.
class TFavoriteTree : public QTreeWidget
{
    Q_OBJECT
public:
    // The image index a node carries (Qt::UserRole): root, folder, item; the selected images are
    // the next index (folder 2, item 8).
    enum Image
    {
        imgRoot = 0,
        imgFolder = 1,
        imgItem = 7
    };

    explicit TFavoriteTree(QWidget *parent = nullptr);

    // Loads the favourites of `folder`; a missing or empty file gives the root alone. The top node
    // is selected.
    void LoadFrom(const QString &folder);
    bool SaveTo(const QString &folder) const;

    QTreeWidgetItem *Root() const { return topLevelItem(0); }
    static int ImageOf(const QTreeWidgetItem *node);
    static bool IsItem(const QTreeWidgetItem *node) { return node && ImageOf(node) > imgFolder; }
    static bool IsFolder(const QTreeWidgetItem *node) { return node && ImageOf(node) == imgFolder; }
    // A node below `node` (at any depth).
    static bool IsBelow(const QTreeWidgetItem *candidate, const QTreeWidgetItem *node);

    // The item of a series code (caption beginning with code + ":"), or nullptr.
    QTreeWidgetItem *ItemOfCode(const QString &code) const;
    // Adds an item under the selected folder (the selected item's folder), selects and shows it.
    // When the code has an item already, that one is selected and false returned.
    bool AddFavourite(const QString &code, const QString &caption);

    // The pop-up menu's operations on the selected node.
    QTreeWidgetItem *AddFolder();
    void RenameSelected();
    void DeleteSelected();
    // Asks first; true when everything but the root was deleted.
    bool DeleteAll();
    void MoveSelected();
    enum Reorder
    {
        MoveUp,
        MoveDown,
        MoveFirst,
        MoveLast
    };
    void ReorderSelected(Reorder how);

    // Moves a favourite item or folder into the folder `to` (the item's folder when `to` is an
    // item); returns the moved node.
    QTreeWidgetItem *MoveFolder(QTreeWidgetItem *from, QTreeWidgetItem *to);
    // A node may be dropped onto any node but itself, its parent and the nodes below it; the root
    // is not dragged.
    bool CanDrop(const QTreeWidgetItem *dragged, const QTreeWidgetItem *target) const;

    // How the move dialog is run (tests answer it); default: modally. Returns the chosen folder.
    std::function<QTreeWidgetItem *(TfrmSelNode &dialog)> RunSelNode;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &caption, int image);
    void captionEdited(QTreeWidgetItem *node);
};

} // namespace Velto
