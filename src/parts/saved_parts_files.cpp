/*
 * Copies, moves or trashes lists of part files for the saved-parts list. CopyFilesInto and
 * MoveFilesInto both go through transferAll, which checks the target folder and picks a target
 * name for each file. It asks the caller before replacing an existing file and hands each pair to
 * transfer. Every operation stops at the first failure and returns the files finished so far in
 * Done and Sources, kept in step, with the reason in Error.
 */
#include "parts/saved_parts_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Velto::SavedParts {

using namespace Qt::StringLiterals;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::SavedParts", text);
}

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so such a path falls back to a
    // cleaned absolute path and can still be compared.
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

// A free name in `folder` for a copy of `file`: "name (2).ext", "name (3).ext", ...
QString freeName(const QString &folder, const QFileInfo &file)
{
    const QString base = file.completeBaseName();
    // completeBaseName keeps inner dots, so only the last suffix follows the number: "a.b.nvf"
    // gives "a.b (2).nvf".
    const QString suffix = file.suffix().isEmpty() ? QString() : u"."_s + file.suffix();
    // Counts up until a name is free: "parts.nvf" becomes "parts (2).nvf", or "parts (3).nvf" if
    // that exists too.
    for (int n = 2;; ++n) {
        const QString candidate = QDir(folder).filePath(u"%1 (%2)%3"_s.arg(base).arg(n).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Copies or moves one file; empty on success, else the reason.
QString transfer(const QString &source, const QString &target, bool move)
{
    if (!QFileInfo(source).isFile())
        return tr("ファイルが見つかりませんでした") + u"\r\n"_s + source;
    // A move first tries a rename; when that fails, the file is copied and the source removed.
    if (move && QFile::rename(source, target))
        return {};
    QFile in(source);
    if (!in.copy(target))
        return (move ? tr("ファイルを移動できませんでした") : tr("ファイルをコピーできませんでした")) + u"\r\n"_s
            + source + u" → "_s + target + u"\r\n"_s + in.errorString();
    // When the source cannot be removed after copying, the copy stays in the target and the error
    // is returned.
    if (move && !QFile::remove(source))
        return tr("ファイルを移動できませんでした") + u"\r\n"_s + source;
    return {};
}

TFileOpResult transferAll(const QStringList &files, const QString &folder, const ReplaceQuestion &replace,
                          bool move)
{
    TFileOpResult result;
    if (!QFileInfo(folder).isDir()) {
        result.Error = folder + u"\r\n"_s + tr("フォルダーが見つかりませんでした");
        return result;
    }
    for (const QString &source : files) {
        const QFileInfo info(source);
        QString target = QDir(folder).filePath(info.fileName());
        // Comparing canonical folders catches one folder named two ways; a copy there gets a free
        // name instead of overwriting its source.
        if (SameFolder(info.absolutePath(), folder)) {
            if (move) {
                result.Error = tr("同じ場所にはコピーできません");
                return result;
            }
            target = freeName(folder, info);
        } else if (QFileInfo::exists(target)) {
            // Without a callback, or when it answers false, the file is skipped and not listed in
            // Done.
            if (!replace || !replace(target))
                continue;
            // The existing file is removed first because QFile::copy does not overwrite an
            // existing target.
            if (!QFile::remove(target)) {
                result.Error = tr("ファイルを置き換えできませんでした") + u"\r\n"_s + target;
                return result;
            }
        }
        if (const QString why = transfer(source, target, move); !why.isEmpty()) {
            result.Error = why;
            return result;
        }
        result.Done << target;
        result.Sources << source;
    }
    return result;
}

} // namespace

bool SameFolder(const QString &a, const QString &b)
{
    return canonicalFolder(a) == canonicalFolder(b);
}

TFileOpResult CopyFilesInto(const QStringList &files, const QString &folder, const ReplaceQuestion &replace)
{
    return transferAll(files, folder, replace, false);
}

TFileOpResult MoveFilesInto(const QStringList &files, const QString &folder, const ReplaceQuestion &replace)
{
    return transferAll(files, folder, replace, true);
}

TFileOpResult TrashFiles(const QStringList &files)
{
    TFileOpResult result;
    for (const QString &path : files) {
        // Each path is trashed on its own, so paths already trashed stay in Done when a later one
        // fails.
        if (!QFile::moveToTrash(path)) {
            result.Error = tr("ファイルをゴミ箱に移せませんでした") + u"\r\n"_s + path;
            return result;
        }
        result.Done << path;
        result.Sources << path;
    }
    return result;
}

} // namespace Velto::SavedParts
