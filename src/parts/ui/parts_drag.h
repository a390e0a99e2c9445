#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QUrl>

#include <functional>

class QAbstractItemView;
class QTreeView;

namespace Velto {

// Dragging part files out of a list: a left-button drag over `list` carries the files `files()`
// names as local file addresses, as a TCustomDragObj (Ctrl makes it a copy, else a move).
class TPartsDragSource : public QObject
{
public:
    TPartsDragSource(QAbstractItemView *list, std::function<QStringList()> files);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_list;
    std::function<QStringList()> m_files;
    QPoint m_pressedAt;
    bool m_pressed = false;
};

// Dropping part files on a folder of a folder tree. `folderAt` names the folder under a point of
// the tree's viewport (empty: none); `drop` gets the files, the folder and whether to copy. Files
// are accepted when every address is a local ".nvf" file outside that folder.
class TFolderDropTarget : public QObject
{
public:
    using FolderAt = std::function<QString(const QPoint &viewportPos)>;
    using Drop = std::function<void(const QStringList &files, const QString &folder, bool copy)>;
    TFolderDropTarget(QTreeView *tree, FolderAt folderAt, Drop drop);

    // The part files an address list carries for `folder`; empty when it is not a drop for it.
    static QStringList DroppedFiles(const QList<QUrl> &urls, const QString &folder);
    // True when the addresses are local part files all inside `folder` (a drop the user is told
    // cannot be done).
    static bool IntoOwnFolder(const QList<QUrl> &urls, const QString &folder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeView *m_tree;
    FolderAt m_folderAt;
    Drop m_drop;
};

} // namespace Velto
