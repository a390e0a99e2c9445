/*
 * Test helpers over a QTreeWidget: outline flattens every item's first-column caption into a
 * pre-order list indented one space per depth, and find returns the first item anywhere in the
 * tree whose caption matches exactly.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <functional>

namespace VeltoTest {

// The captions of the tree, one line per node, indented by depth.
inline QStringList outline(const QTreeWidget &tree)
{
    QStringList out;
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *node, int depth) {
        out << QString(depth, u' ') + node->text(0);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return out;
}

inline QTreeWidgetItem *find(const QTreeWidget &tree, const QString &caption)
{
    const QList<QTreeWidgetItem *> hits = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    // value(0) gives a null pointer when nothing matches, so callers must check the result before
    // using it.
    return hits.value(0);
}

} // namespace VeltoTest
