/*
 * Puts a saved column order and widths onto a header, and turns a header's present order and
 * widths back into saved text, both through the SavedParts column-layout parser and formatter.
 */
#include "parts/ui/column_layout.h"

#include "parts/saved_parts_list.h"

#include <QHeaderView>

namespace Velto {

void ApplyColumnLayout(QHeaderView *header, const QString &text, QList<int> defaultWidths)
{
    const int count = header->count();
    if (defaultWidths.size() != count) {
        defaultWidths.clear();
        for (int column = 0; column < count; ++column)
            defaultWidths << header->sectionSize(column);
    }
    const SavedParts::TColumnLayout layout = SavedParts::ParseColumnLayout(text, defaultWidths);
    // Positions are filled left to right, each moving the wanted column from wherever it stands
    // now, so earlier positions stay put. Order lists logical columns by display position, while
    // Widths is indexed by logical column.
    for (int position = 0; position < layout.Order.size(); ++position)
        header->moveSection(header->visualIndex(layout.Order.at(position)), position);
    for (int column = 0; column < count; ++column)
        if (!header->isSectionHidden(column))
            header->resizeSection(column, layout.Widths.at(column));
}

QString HeaderColumnLayout(const QHeaderView *header)
{
    SavedParts::TColumnLayout layout;
    for (int position = 0; position < header->count(); ++position)
        layout.Order << header->logicalIndex(position);
    for (int column = 0; column < header->count(); ++column)
        layout.Widths << header->sectionSize(column);
    return SavedParts::FormatColumnLayout(layout);
}

} // namespace Velto
