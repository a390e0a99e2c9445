#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Velto::SavedParts {

// What the saved-parts list's copy, cut, paste, move and delete buttons are doing.
enum TFileProcessMode { tmNone, tmCopy, tmCut, tmPaste, tmMove, tmDelete };

// Asked when a file of the same name is already in the target folder: true replaces it, false
// leaves both as they are and goes on with the next file.
using ReplaceQuestion = std::function<bool(const QString &target)>;

// The outcome of a file operation: the files it finished (their new paths for copy and move, and
// the files they came from) and, when it stopped, why.
struct TFileOpResult
{
    QStringList Done;
    QStringList Sources;
    QString Error;
    bool Ok() const { return Error.isEmpty(); }
};

// Copies files into a folder, stopping at the first failure. A file copied into its own folder
// gets a free name ("name (2).nvf", ...).
TFileOpResult CopyFilesInto(const QStringList &files, const QString &folder, const ReplaceQuestion &replace);
// Moves files into another folder, stopping at the first failure; moving into the files' own
// folder is refused.
TFileOpResult MoveFilesInto(const QStringList &files, const QString &folder, const ReplaceQuestion &replace);
// Puts files into the system's trash, stopping at the first failure.
TFileOpResult TrashFiles(const QStringList &files);

// Whether two paths name the same folder.
bool SameFolder(const QString &a, const QString &b);

} // namespace Velto::SavedParts
