/*
 * Loads the material table and collects, in file order, the second hyphen-separated field of each
 * DATA key under the code's series. The scan stops at the first key of another series after a
 * match.
 */
#include "orders/ui/series_materials.h"

#include "engine/ini_table.h"

namespace Velto {

using namespace Qt::StringLiterals;

QStringList SeriesMaterials(const QString &code, const QString &root)
{
    const QString series = code.section(u'-', 0, 0);
    QStringList materials;
    // An empty code, or one starting with '-', has no series, so no table is loaded.
    if (series.isEmpty())
        return materials;
    const QString prefix = series + u'-';
    const Engine::IniTable table =
        Engine::IniTable::load(Engine::tablePath(root, u"TB_NAME_MATERIAL_M.ini"_s));
    for (const Engine::IniTable::Entry &entry : table.entries(u"DATA")) {
        const QString &key = entry.first;
        if (key.startsWith(prefix))
            materials << key.section(u'-', 1, 1);
        else if (!materials.isEmpty() && key.section(u'-', 0, 0) != series)
            break;
    }
    return materials;
}

} // namespace Velto
