#pragma once

#include <QString>
#include <QStringList>

namespace Velto {

// The materials of a code's series from the catalogue table "TB_NAME_MATERIAL_M.ini" under the
// root folder `root` (with a trailing '/'): in file order, the second hyphen-separated field of
// every key of section "DATA" that starts with the series (the code's first field) and "-".
// The rows of a series stand together, so the scan ends at the first key after them that
// belongs to another series. A missing table or series gives an empty list.
QStringList SeriesMaterials(const QString &code, const QString &root);

} // namespace Velto
