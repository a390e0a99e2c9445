/*
 * Builds the root folder from the environment variable, the executable's folder or the working
 * directory, made absolute with '/' separators and exactly one trailing '/'.
 */
#include "app/root_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Velto {

QString rootPath()
{
    QString root = qEnvironmentVariable("VELTO_ROOT");
    if (root.isEmpty()) {
        // Without an application object the executable's folder cannot be asked for, so the
        // current directory serves instead.
        if (QCoreApplication::instance())
            root = QCoreApplication::applicationDirPath();
        else
            root = QDir::currentPath();
    }
    root = QDir::fromNativeSeparators(QFileInfo(root).absoluteFilePath());
    if (!root.endsWith(u'/'))
        root += u'/';
    return root;
}

QString rootFile(const QString &relative)
{
    // A leading '/' in relative would double the separator.
    return rootPath() + relative;
}

} // namespace Velto
