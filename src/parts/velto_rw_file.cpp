/*
 * Holds the folder settings and the small path and dialog helpers that the part-file and DXF
 * handlers share. The folders are set once, from the constructor.
 */
#include "parts/velto_rw_file.h"

#include "app/root_path.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

QString withoutTrailingDelimiter(QString folder)
{
    // Stops at one character, so a bare "/" is kept; a folder ending in two delimiters loses both.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

} // namespace

TVeltoRWFile::TVeltoRWFile(const RWFileFolders &folders)
{
    SetDefaultPath(folders);
}

TVeltoRWFile::~TVeltoRWFile() = default;

void TVeltoRWFile::SetDefaultPath(const RWFileFolders &folders)
{
    FRootPath = rootPath();
    FDXFPathe_Def = withoutTrailingDelimiter(folders.DxfPath);
    FNVFPath_Def = withoutTrailingDelimiter(folders.NvfPath);
    FBKTPath_Def = withoutTrailingDelimiter(folders.BktPath);
}

QString TVeltoRWFile::dialogFilter(const QString &vclFilter)
{
    const QStringList parts = vclFilter.split(u'|');
    QStringList entries;
    // Takes descriptions and patterns in pairs; an odd last part without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const qsizetype paren = description.lastIndexOf(u'(');
        // The patterns shown in a description are replaced by those of its pattern part. For
        // example, "Veltoﾌｧｲﾙ (*.nvf;*.bkt;*.odr)|*.nvf;*.bkt;*.odr" becomes "Veltoﾌｧｲﾙ (*.nvf
        // *.bkt *.odr)". A description beginning with "(" is kept whole.
        if (paren > 0 && description.endsWith(u')'))
            description = description.left(paren).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        entries << description + " ("_L1 + patterns + u')';
    }
    return entries.join(";;"_L1);
}

void TVeltoRWFile::ensureFolder(const QString &folder)
{
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder);
}

QString TVeltoRWFile::withDefaultExt(const QString &fileName, const QString &ext)
{
    // "part" becomes "part.nvf"; "part.txt" stays as it is.
    if (QFileInfo(fileName).suffix().isEmpty())
        return fileName + u'.' + ext;
    return fileName;
}

} // namespace Velto
