/*
 * Resolves a relative path under a root one component at a time. A component that exists as
 * written is kept; otherwise the first directory entry whose name matches it in any letter case is
 * taken.
 */
#include "engine/path_case.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

QString findPathAnyCase(const QString &root, const QString &relative)
{
    QString path = QDir::cleanPath(root);
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString exact = path + u'/' + part;
        // '.' and '..' are appended without a search, because the directory listing below leaves
        // them out.
        if (QFileInfo::exists(exact) || part == ".."_L1 || part == "."_L1) {
            path = exact;
            continue;
        }
        const QStringList entries =
            QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QString found;
        for (const QString &entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        // A component with no match gives an empty result at once.
        if (found.isEmpty())
            return {};
        path += u'/' + found;
    }
    // This last existence check covers a path whose final steps were '.' or '..', which were taken
    // unchecked.
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace Velto::Engine
