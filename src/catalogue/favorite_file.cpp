/*
 * Reads and writes the favourites tree file and supplies the caption rules the favourites tree
 * uses. Parse picks the encoding from the byte-order mark and turns TAB-indented lines into level
 * and caption pairs; Serialize writes them back. Load and Save apply these to the main file, and
 * Save writes the same bytes to the backup copy as well.
 */
#include "catalogue/favorite_file.h"

#include "app/cp932.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace Velto {

QString TFavoriteFile::RootCaption()
{
    return QCoreApplication::translate("TfrmVeltoGuide", "お気に入り");
}

QList<TFavoriteLine> TFavoriteFile::Parse(const QByteArray &bytes)
{
    QString text;
    // The UTF-8 mark is checked first, then the UTF-16LE mark. Any other bytes, an empty file
    // included, are decoded as code page 932.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else if (bytes.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    else
        text = Cp932::decode(bytes);

    QList<TFavoriteLine> lines;
    int previous = -1;
    // LF and CRLF endings are both accepted; the CR that CRLF leaves is chopped.
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        int level = 0;
        while (level < line.size() && line.at(level) == u'\t')
            ++level;
        const QString caption = line.mid(level).toString();
        // A line that is blank after its TABs is dropped and does not count as the previous line
        // for the next one.
        if (caption.trimmed().isEmpty())
            continue;
        // Depth rises by at most one per line: after a level-0 line, a line with three TABs
        // becomes level 1. Because previous starts at -1, the first line is always level 0.
        level = qMin(level, previous + 1);
        lines.append({level, caption});
        previous = level;
    }
    return lines;
}

QByteArray TFavoriteFile::Serialize(const QList<TFavoriteLine> &lines)
{
    QString text;
    for (const TFavoriteLine &line : lines)
        text += QString(line.Level, u'\t') + line.Caption + "\r\n"_L1;
    // Output is always UTF-8 with a byte-order mark and CRLF, so a file read as code page 932 is
    // converted on its next save.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool TFavoriteFile::Load(const QString &folder, QList<TFavoriteLine> &lines)
{
    lines.clear();
    QFile file(QDir(folder).filePath(FileName.toString()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    lines = Parse(file.readAll());
    return true;
}

bool TFavoriteFile::Save(const QString &folder, const QList<TFavoriteLine> &lines, QString *error)
{
    const QByteArray bytes = Serialize(lines);
    // QSaveFile replaces each target only on commit. If the main file fails, the backup is not
    // attempted; if the backup fails, the main file has already been replaced.
    for (const auto name : {FileName, BackupName}) {
        QSaveFile file(QDir(folder).filePath(name.toString()));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            if (error)
                *error = file.errorString();
            return false;
        }
    }
    return true;
}

QString TFavoriteFile::UpgradeCaption(const QString &caption)
{
    // Example: "AB:12 － xWidget" becomes "AB: Widget". The result is the text up to the colon, a
    // space, then everything after the 3-character marker and the one character after it.
    const qsizetype marker = caption.indexOf(u" － "_s);
    const qsizetype colon = caption.indexOf(u':');
    if (marker < 0 || colon < 0)
        return caption;
    // The character after the marker goes too: older captions put one there.
    return caption.left(colon + 1) + u' ' + caption.mid(marker + 4);
}

QString TFavoriteFile::NewFolderName(const QStringList &siblingFolders)
{
    const QString base = NewFolder.toString();
    if (!siblingFolders.contains(base))
        return base;
    for (int n = 1; n <= 999; ++n) {
        const QString name = base + QString::number(n);
        if (!siblingFolders.contains(name))
            return name;
    }
    return base + "1000"_L1;
}

} // namespace Velto
