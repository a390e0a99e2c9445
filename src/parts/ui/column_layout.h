#pragma once

#include <QList>
#include <QString>

class QHeaderView;

namespace Velto {

// A list's column layout as the settings file keeps it ("column,width" per display position,
// joined by ";"; see SavedParts::ParseColumnLayout): put onto a header, and read back from it.
// Without `defaultWidths` the header's present widths are the defaults. Hidden columns keep their
// place but stay hidden.
void ApplyColumnLayout(QHeaderView *header, const QString &text, QList<int> defaultWidths = {});
QString HeaderColumnLayout(const QHeaderView *header);

} // namespace Velto
