/*
 * Shows the favourites as a QTreeWidget whose nodes carry their kind as an image index in
 * Qt::UserRole; IsItem, IsFolder and the icons are all derived from that value. LoadFrom turns the
 * favourites file's (level, caption) lines into nodes, and SaveTo writes them back by a
 * depth-first walk, so the tree's order and depth follow the file's. The menu operations act on
 * currentItem(), and both the move dialog and dropping end in MoveFolder, which refuses moves into
 * a node's own subtree. Folder captions change only through editItem, and captionEdited strips any
 * ':' from them.
 */
#include "catalogue/ui/favorite_tree.h"

#include "app/message_functions.h"
#include "catalogue/favorite_file.h"
#include "catalogue/ui/sel_node.h"

#include <QApplication>
#include <QDropEvent>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// The root gets the home icon, a folder the closed folder icon, and every other index, items
// included, the file icon.
QIcon iconOf(int image)
{
    QStyle *style = QApplication::style();
    switch (image) {
    case TFavoriteTree::imgRoot:
        return style->standardIcon(QStyle::SP_DirHomeIcon);
    case TFavoriteTree::imgFolder:
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

} // namespace

TFavoriteTree::TFavoriteTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(u"tvFavorite"_s);
    setHeaderHidden(true);
    setColumnCount(1);
    // With no edit triggers, folders are edited only when AddFolder or RenameSelected calls
    // editItem.
    setEditTriggers(NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(DragDrop);
    // Drops default to copy so that the view never deletes the dragged rows itself; dropEvent does
    // the move.
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(true);
    // By default the dialog runs modally and its Target is returned only when the dialog is
    // accepted, nullptr otherwise.
    RunSelNode = [](TfrmSelNode &dialog) {
        return dialog.exec() == QDialog::Accepted ? dialog.Target() : nullptr;
    };
    // Each caption change reaches captionEdited, which keeps ':' out of folder captions.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node) { captionEdited(node); });
    // Only folders switch between the open and closed folder icons; the root and items keep
    // theirs.
    connect(this, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem *node) {
        if (IsFolder(node))
            node->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem *node) {
        if (IsFolder(node))
            node->setIcon(0, iconOf(imgFolder));
    });
}

int TFavoriteTree::ImageOf(const QTreeWidgetItem *node)
{
    return node->data(0, Qt::UserRole).toInt();
}

// Walks up the ancestors of candidate, so a node is never below itself and a null candidate is
// below nothing.
bool TFavoriteTree::IsBelow(const QTreeWidgetItem *candidate, const QTreeWidgetItem *node)
{
    for (const QTreeWidgetItem *p = candidate ? candidate->parent() : nullptr; p; p = p->parent())
        if (p == node)
            return true;
    return false;
}

QTreeWidgetItem *TFavoriteTree::addNode(QTreeWidgetItem *parent, const QString &caption, int image)
{
    auto *node = new QTreeWidgetItem(QStringList{caption});
    node->setData(0, Qt::UserRole, image);
    node->setIcon(0, iconOf(image));
    // Only folders become editable; root and item captions stay fixed.
    if (image == imgFolder)
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    // The tree's signals stay blocked while the node is inserted, so the insertion reaches no
    // itemChanged handler.
    const QSignalBlocker quiet(this);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}

void TFavoriteTree::LoadFrom(const QString &folder)
{
    clear();
    QList<TFavoriteLine> lines;
    TFavoriteFile::Load(folder, lines);
    if (lines.isEmpty())
        lines.append({0, TFavoriteFile::RootCaption()});
    QList<QTreeWidgetItem *> path; // the last node of each depth
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TFavoriteLine &line = lines.at(i);
        // Cutting path to the line's level leaves only its ancestors: levels 0, 1, 2, 1 give the
        // root, a child, a grandchild, and then path [root], so the last line becomes a second
        // child of the root. A later line of level 0 empties path and adds a further top-level
        // node.
        path.resize(line.Level);
        QTreeWidgetItem *parent = path.isEmpty() ? nullptr : path.last();
        QTreeWidgetItem *node;
        // The first line is always the root, whatever its caption; later captions are upgraded
        // first and then classed as item or folder by their text.
        if (i == 0) {
            node = addNode(nullptr, line.Caption, imgRoot);
        } else {
            const QString caption = TFavoriteFile::UpgradeCaption(line.Caption);
            node = addNode(parent, caption, TFavoriteFile::IsItem(caption) ? imgItem : imgFolder);
        }
        path.append(node);
    }
    // The root and its direct subfolders are opened; deeper folders stay closed.
    if (QTreeWidgetItem *root = Root()) {
        root->setExpanded(true);
        for (int i = 0; i < root->childCount(); ++i)
            if (IsFolder(root->child(i)))
                root->child(i)->setExpanded(true);
        setCurrentItem(root);
    }
}

bool TFavoriteTree::SaveTo(const QString &folder) const
{
    QList<TFavoriteLine> lines;
    // Pre-order walk: each node's line comes before its children's lines, which are one level
    // deeper, the order LoadFrom rebuilds.
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *node, int level) {
        lines.append({level, node->text(0)});
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), level + 1);
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        walk(topLevelItem(i), 0);
    QString error;
    if (TFavoriteFile::Save(folder, lines, &error))
        return true;
    ShowErrorMessage(error);
    return false;
}

QTreeWidgetItem *TFavoriteTree::ItemOfCode(const QString &code) const
{
    // The ':' keeps code "AB" from matching an item "ABC: …"; the first match in pre-order is
    // returned.
    const QString head = code + u':';
    // const_cast is needed because the iterator takes a non-const tree; nothing is changed.
    for (QTreeWidgetItemIterator it(const_cast<TFavoriteTree *>(this)); *it; ++it)
        if (IsItem(*it) && (*it)->text(0).startsWith(head))
            return *it;
    return nullptr;
}

bool TFavoriteTree::AddFavourite(const QString &code, const QString &caption)
{
    // A code already listed anywhere is not added again; its existing item is shown instead.
    if (QTreeWidgetItem *existing = ItemOfCode(code)) {
        setCurrentItem(existing);
        scrollToItem(existing);
        return false;
    }
    // Without a selection the item goes under the root; a selected item sends it to that item's
    // folder.
    QTreeWidgetItem *folder = currentItem() ? currentItem() : Root();
    if (IsItem(folder))
        folder = folder->parent();
    QTreeWidgetItem *node = addNode(folder, caption, imgItem);
    setCurrentItem(node);
    scrollToItem(node);
    return true;
}

QTreeWidgetItem *TFavoriteTree::AddFolder()
{
    QTreeWidgetItem *parent = currentItem();
    // A folder can be added only under the root or a folder; with an item or nothing selected,
    // nullptr is returned.
    if (!parent || IsItem(parent))
        return nullptr;
    // Only the folder captions among the children are passed to NewFolderName.
    QStringList siblings;
    for (int i = 0; i < parent->childCount(); ++i)
        if (!TFavoriteFile::IsItem(parent->child(i)->text(0)))
            siblings << parent->child(i)->text(0);
    QTreeWidgetItem *node = addNode(parent, TFavoriteFile::NewFolderName(siblings), imgFolder);
    parent->setExpanded(true);
    setCurrentItem(node);
    // The editor opens at once; a name typed there goes through captionEdited.
    editItem(node);
    return node;
}

void TFavoriteTree::RenameSelected()
{
    if (IsFolder(currentItem()))
        editItem(currentItem());
}

void TFavoriteTree::captionEdited(QTreeWidgetItem *node)
{
    // Only folder captions containing ':' are changed; item captions and other edits pass
    // untouched.
    if (!IsFolder(node) || !node->text(0).contains(u':'))
        return;
    {
        // Blocking signals keeps this setText from calling captionEdited again; every colon is
        // removed, so "a:b:" becomes "ab".
        const QSignalBlocker quiet(this);
        node->setText(0, node->text(0).remove(u':'));
    }
    ShowWarningMessage(tr("フォルダー名に':'コロン記号を使用することはできません。\r\n"
                          "':'コロン記号はRiloコードのツリー部分の識別記号として使用されています。"),
                       this);
}

void TFavoriteTree::DeleteSelected()
{
    QTreeWidgetItem *node = currentItem();
    // The root is never deleted.
    if (!node || node == Root())
        return;
    // A folder asks first, with Yes as the default; an item is deleted without asking. Deleting
    // the QTreeWidgetItem removes it and its children from the tree.
    if (IsFolder(node) && PromptService::instance().messageBox(
                              this, cmtConfirmation, captionOf(cmtConfirmation),
                              tr("選択中のフォルダーとその中身を全て削除します。よろしいですか？"),
                              MsgButton::Yes | MsgButton::Cancel, MsgButton::Yes) != MsgButton::Yes)
        return;
    delete node;
}

bool TFavoriteTree::DeleteAll()
{
    // No is the default button; anything but Yes leaves the tree unchanged.
    if (PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation),
                                             tr("登録されている全てのデータが削除されます。よろしいですか？"),
                                             MsgButton::Yes | MsgButton::No, MsgButton::No) != MsgButton::Yes)
        return false;
    QTreeWidgetItem *root = Root();
    // The root stays; its children and everything below them are deleted.
    qDeleteAll(root->takeChildren());
    setCurrentItem(root);
    return true;
}

void TFavoriteTree::MoveSelected()
{
    QTreeWidgetItem *node = currentItem();
    if (!node || node == Root())
        return;
    TfrmSelNode dialog(*this, node, this);
    // A nullptr from RunSelNode means no folder was chosen, and nothing moves.
    if (QTreeWidgetItem *target = RunSelNode(dialog))
        MoveFolder(node, target);
}

QTreeWidgetItem *TFavoriteTree::MoveFolder(QTreeWidgetItem *from, QTreeWidgetItem *to)
{
    if (!from || !to || from == Root())
        return nullptr;
    // Choosing or dropping onto an item means that item's folder.
    if (IsItem(to))
        to = to->parent();
    // Moving a node into itself or into a node below it would put it inside its own subtree, so
    // those moves return nullptr.
    if (!to || to == from || IsBelow(to, from))
        return nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The node is taken out with its children and appended as the last child of to; moved into the
    // folder it is already in, it simply becomes the last child.
    QTreeWidgetItem *node = from->parent()->takeChild(from->parent()->indexOfChild(from));
    to->addChild(node);
    to->setExpanded(true);
    setCurrentItem(node);
    QApplication::restoreOverrideCursor();
    return node;
}

void TFavoriteTree::ReorderSelected(Reorder how)
{
    QTreeWidgetItem *node = currentItem();
    QTreeWidgetItem *parent = node ? node->parent() : nullptr;
    // Only nodes with a parent move, so the root and any other top-level node stay in place.
    if (!parent)
        return;
    // Moves are clamped: MoveUp on the first child or MoveDown on the last one gives to == at, and
    // nothing happens.
    const int at = parent->indexOfChild(node);
    const int last = parent->childCount() - 1;
    int to = at;
    switch (how) {
    case MoveUp:
        to = qMax(0, at - 1);
        break;
    case MoveDown:
        to = qMin(last, at + 1);
        break;
    case MoveFirst:
        to = 0;
        break;
    case MoveLast:
        to = last;
        break;
    }
    if (to == at)
        return;
    // The expansion is saved and set again around the take and insert.
    const bool expanded = node->isExpanded();
    parent->insertChild(to, parent->takeChild(at));
    node->setExpanded(expanded);
    setCurrentItem(node);
}

bool TFavoriteTree::CanDrop(const QTreeWidgetItem *dragged, const QTreeWidgetItem *target) const
{
    // The parent is refused as a target, so dropping onto the node's own folder does nothing; the
    // root itself may be a target.
    return dragged && target && dragged != Root() && target != dragged && target != dragged->parent() &&
           !IsBelow(target, dragged);
}

void TFavoriteTree::dragEnterEvent(QDragEnterEvent *event)
{
    // Every drag is accepted on entry; dragMoveEvent and dropEvent decide after that.
    event->acceptProposedAction();
}

void TFavoriteTree::dragMoveEvent(QDragMoveEvent *event)
{
    // Anything may be shown as acceptable over a node; only the tree's own nodes are moved.
    if (itemAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFavoriteTree::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    // Only drags started in this tree move anything, and the dragged node is taken to be the
    // current item; other drops are accepted and do nothing.
    if (event->source() == this && CanDrop(currentItem(), target))
        MoveFolder(currentItem(), target);
    // The view itself never removes the dragged rows: the move is done above.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace Velto
