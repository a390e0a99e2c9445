#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Velto {

// One line of the favourites file: the node's depth (root 0) and its caption.
struct TFavoriteLine
{
    int Level = 0;
    QString Caption;

    bool operator==(const TFavoriteLine &) const = default;
};

// The favourites tree file "VELTOW_Tree.dat" (and its copy "VELTOW_Tree.bak"): one line per node
// in tree order, its depth given by leading TAB characters. Written as UTF-8 with a byte-order
// mark; files of older versions without one are read in code page 932 (a UTF-16 file with its
// byte-order mark is read too).
class TFavoriteFile
{
public:
    static constexpr QStringView FileName = u"VELTOW_Tree.dat";
    static constexpr QStringView BackupName = u"VELTOW_Tree.bak";
    // The caption of the favourites root and the name given to new folders.
    static QString RootCaption();
    static constexpr QStringView NewFolder = u"New Folder";

    // Empty lines are skipped; a line deeper than one below the line before it is put one below.
    static QList<TFavoriteLine> Parse(const QByteArray &bytes);
    static QByteArray Serialize(const QList<TFavoriteLine> &lines);

    // Reads `folder` + FileName; false (and no lines) when it is missing or unreadable.
    static bool Load(const QString &folder, QList<TFavoriteLine> &lines);
    // Writes both files into `folder`; false with `error` when one could not be written.
    static bool Save(const QString &folder, const QList<TFavoriteLine> &lines, QString *error = nullptr);

    // A favourite item (as opposed to a folder) has a ":" in its caption.
    static bool IsItem(const QString &caption) { return caption.contains(u':'); }
    // The series code of an item: the caption before its first ":".
    static QString SeriesCode(const QString &caption) { return caption.section(u':', 0, 0); }
    // Older captions "code:page － name" read as "code: " + the name without its first character;
    // other captions are kept.
    static QString UpgradeCaption(const QString &caption);
    // "New Folder" when no sibling folder has that name, else "New Folder" + the first free number
    // 1 to 999 ("New Folder1000" when all are taken).
    static QString NewFolderName(const QStringList &siblingFolders);
};

} // namespace Velto
