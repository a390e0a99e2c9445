#pragma once

class QTreeWidget;

namespace Velto {

// Puts a list's rows in the order of one column's text, without regard to letter case ("10"
// before "2"); rows with equal texts keep their order.
void SortRowsByText(QTreeWidget *list, int column, bool ascending);

} // namespace Velto
