/*
 * Sorts a tree widget's top-level rows by the text of one column, case-insensitively, keeping the
 * order of rows whose texts are equal.
 */
#include "app/ui/list_sort.h"

#include <QTreeWidget>

#include <algorithm>

namespace Velto {

void SortRowsByText(QTreeWidget *list, int column, bool ascending)
{
    QList<QTreeWidgetItem *> items;
    // Every row is taken out first, so the widget's own sorting cannot reorder them while they are
    // added back.
    while (list->topLevelItemCount() > 0)
        items << list->takeTopLevelItem(0);
    std::stable_sort(items.begin(), items.end(), [column, ascending](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        const int order = a->text(column).compare(b->text(column), Qt::CaseInsensitive);
        // Equal texts give false either way, so stable_sort keeps their order in both directions;
        // the comparison is by characters, not numbers.
        return ascending ? order < 0 : order > 0;
    });
    list->addTopLevelItems(items);
}

} // namespace Velto
