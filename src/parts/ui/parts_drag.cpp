/*
 * Drag source and drop target for part files, both working as event filters on a view's viewport
 * and parented to the view. The source turns a left press followed by a move past the system drag
 * distance into a TCustomDragObj carrying local file URLs. The target checks on every DragMove and
 * Drop which folder is under the pointer and accepts only .nvf files from other folders. It hands
 * those files to the drop callback on Drop, and files already in that folder get a warning
 * instead.
 */
#include "parts/ui/parts_drag.h"

#include "app/message_functions.h"
#include "app/ui/custom_drag_obj.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeView>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace Velto {

TPartsDragSource::TPartsDragSource(QAbstractItemView *list, std::function<QStringList()> files)
    : QObject(list), m_list(list), m_files(std::move(files))
{
    // The filter sits on the viewport because an item view's mouse events arrive there, not at the
    // view itself.
    list->viewport()->installEventFilter(this);
}

bool TPartsDragSource::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list->viewport())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left press arms a drag, and any other button clears the flag, so a right-button
        // move never starts one.
        m_pressed = mouse->button() == Qt::LeftButton;
        m_pressedAt = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed = false;
    } else if (event->type() == QEvent::MouseMove && m_pressed) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A move shorter than the drag distance (e.g. 3 px when it is 10) passes through, so the
        // view still handles it normally.
        if ((mouse->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        // The flag is cleared before the files are asked for, so one press starts at most one
        // drag, even when the list turns out empty.
        m_pressed = false;
        const QStringList files = m_files();
        if (files.isEmpty())
            return false;
        QList<QUrl> urls;
        for (const QString &file : files)
            urls << QUrl::fromLocalFile(file);
        auto *data = new QMimeData;
        data->setUrls(urls);
        auto *drag = new TCustomDragObj(m_list);
        drag->setMimeData(data);
        drag->Execute();
        // The move is consumed, so the view itself does not also react to it.
        return true;
    }
    return false;
}

TFolderDropTarget::TFolderDropTarget(QTreeView *tree, FolderAt folderAt, Drop drop)
    : QObject(tree), m_tree(tree), m_folderAt(std::move(folderAt)), m_drop(std::move(drop))
{
    tree->setAcceptDrops(true);
    // Drops are delivered to the viewport, so it must accept them as well as the tree.
    tree->viewport()->setAcceptDrops(true);
    tree->viewport()->installEventFilter(this);
}

QStringList TFolderDropTarget::DroppedFiles(const QList<QUrl> &urls, const QString &folder)
{
    if (folder.isEmpty() || urls.isEmpty())
        return {};
    // Canonical paths make different spellings of the same folder compare equal.
    const QString target = QDir(folder).canonicalPath();
    QStringList files;
    for (const QUrl &url : urls) {
        const QFileInfo info(url.toLocalFile());
        // One unfit address rejects the whole list: a mixed drag of a.nvf and b.txt, or of files
        // from two folders one of which is the target, yields nothing.
        if (!url.isLocalFile() || !info.isFile() || info.suffix().compare(u"nvf"_s, Qt::CaseInsensitive) != 0
            || info.absoluteDir().canonicalPath() == target)
            return {};
        files << info.absoluteFilePath();
    }
    return files;
}

bool TFolderDropTarget::IntoOwnFolder(const QList<QUrl> &urls, const QString &folder)
{
    if (folder.isEmpty() || urls.isEmpty())
        return false;
    const QString target = QDir(folder).canonicalPath();
    for (const QUrl &url : urls) {
        const QFileInfo info(url.toLocalFile());
        // This mirrors DroppedFiles but demands every file be in the target, so a mix of
        // own-folder and other-folder files is false here and empty there, and the drop is
        // ignored.
        if (!url.isLocalFile() || !info.isFile() ||
            info.suffix().compare(u"nvf"_s, Qt::CaseInsensitive) != 0 ||
            info.absoluteDir().canonicalPath() != target)
            return false;
    }
    return true;
}

bool TFolderDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_tree->viewport())
        return false;
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    if (type == QEvent::DragEnter) { // where it may land is decided while it moves
        // Rejecting DragEnter would end the drag for the whole tree, so only the presence of URLs
        // is checked here.
        if (drop->mimeData()->hasUrls())
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    const QPoint at = drop->position().toPoint();
    // The folder is looked up again on every move, since the pointer may now be over another
    // folder.
    const QString folder = m_folderAt(at);
    const QStringList files = DroppedFiles(drop->mimeData()->urls(), folder);
    if (files.isEmpty()) {
        // Part files over their own folder land there only to be told why nothing happens.
        if (IntoOwnFolder(drop->mimeData()->urls(), folder)) {
            // The drop is accepted so that the Drop event still arrives and the warning can
            // explain why nothing is copied.
            drop->setDropAction(TCustomDragObj::ActionFor(drop->modifiers()));
            drop->accept();
            if (type == QEvent::Drop) {
                // IgnoreAction tells the drag source that nothing was moved or copied.
                drop->setDropAction(Qt::IgnoreAction);
                ShowWarningMessage(
                    QCoreApplication::translate("Velto::TFolderDropTarget", "同じ場所にはコピーできません"),
                    m_tree);
            }
            return true;
        }
        drop->ignore();
        return true;
    }
    const Qt::DropAction action = TCustomDragObj::ActionFor(drop->modifiers());
    const bool copy = action == Qt::CopyAction;
    drop->setDropAction(action);
    drop->accept();
    // Only the Drop itself runs the callback; DragMove just shows the accepted action.
    if (type == QEvent::Drop)
        m_drop(files, folder, copy);
    return true;
}

} // namespace Velto
