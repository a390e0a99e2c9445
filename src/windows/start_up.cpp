/*
 * Runs the start-up and shut-down steps that need no window. ParseCommandLine turns the process
 * arguments into a CommandLine, whose nvfFile picks out a part file to open. MigrateSettingsOnce
 * checks the MOVE_DONE flag in the settings file before anything else loads that file, and
 * otherwise runs MigrateSettings, which copies the settings files of older installations into the
 * settings folder. DeleteTmpFilesAll clears temporary files older than a day. The remaining
 * functions read and write the SKIP flag, format the caption and register or remove file
 * associations. The functions share no state; each works on the paths and files it is given.
 */
#include "windows/start_up.h"

#include "app/file_association.h"
#include "app/ini_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace Velto {

const QString TVeltoStartUp::MutexName = u"Velto（配布版）"_s;

namespace {

const QString kSetting = u"SETTING"_s;

// Adds '/' only when it is missing, so "C:/x" and "C:/x/" both become "C:/x/" and appending a name
// never doubles the separator.
QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Last-write times compared as the text "yyyy/MM/dd hh:mm:ss", that is to the second.
QString writeTimeText(const QString &path)
{
    // The text has fixed-width digits with the largest unit first, so comparing two such strings
    // orders them like the times they show. Two times within the same second compare as equal.
    return QFileInfo(path).lastModified().toString(u"yyyy/MM/dd hh:mm:ss"_s);
}

// QFile::copy does not overwrite an existing file, so the target is removed first. The result of
// the removal is ignored; only the copy's result is returned.
bool copyOver(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

// Gives an empty result for /NO_CONNECT, for no argument, for anything that is not an existing
// regular file, and for a last suffix other than nvf in any letter case. For example, an existing
// "a.NVF" gives its absolute path.
QString TVeltoStartUp::CommandLine::nvfFile() const
{
    if (noConnect || fileArgument.isEmpty())
        return {};
    const QFileInfo info(fileArgument);
    if (!info.isFile() || info.suffix().toLower() != u"nvf"_s)
        return {};
    return info.absoluteFilePath();
}

// For example, {"prog", "C:/My", "Parts/a.nvf"} gives "C:/My Parts/a.nvf". A first argument of
// "/NO_CONNECT", in any case, wins and the rest is ignored.
TVeltoStartUp::CommandLine TVeltoStartUp::ParseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    if (arguments.size() < 2)
        return line;
    if (arguments.at(1).toUpper() == u"/NO_CONNECT"_s) {
        line.noConnect = true;
        return line;
    }
    // A path with blanks may arrive split when the caller did not quote it.
    line.fileArgument = arguments.mid(1).join(u' ').trimmed();
    // A file URL becomes a local path, so that nvfFile can test it as a file.
    if (line.fileArgument.startsWith(u"file://"_s))
        line.fileArgument = QUrl(line.fileArgument).toLocalFile();
    return line;
}

void TVeltoStartUp::MigrateSettings(const QString &localAppData, const QString &installFolder,
                                    const QString &settingsFolder)
{
    // The per-user virtual-store copy of the installation folder.
    const QString vs = withSlash(localAppData) + u"VirtualStore/Program Files/HOLVEN CORP/VeltoW/"_s;
    const QString install = withSlash(installFolder);
    const QString target = withSlash(settingsFolder);
    // The empty name creates the settings folder itself. mkpath also creates missing parent
    // folders, and its result is ignored.
    for (const QString &sub : {u""_s, u"tmp"_s, u"Update"_s, u"pdfs"_s, u"Print_Data"_s})
        QDir().mkpath(target + sub);

    for (const QString &name : {u"VeltoW.ini"_s, u"RiloTan_Data.ini"_s, u"TiffViewer.ini"_s, u"VELTOW_Tree.dat"_s}) {
        // A file already in the settings folder is never overwritten, so a second run changes
        // nothing for files that were migrated.
        if (QFileInfo::exists(target + name))
            continue;
        const bool inStore = QFileInfo::exists(vs + name);
        const bool inInstall = QFileInfo::exists(install + name);
        QString source;
        // When both copies exist, the newer one is taken, compared to the second. Equal times pick
        // the installation copy, since the store copy must be strictly greater.
        if (inStore && inInstall)
            source = writeTimeText(vs + name) > writeTimeText(install + name) ? vs + name : install + name;
        else if (!inStore && inInstall)
            source = install + name;
        // A virtual-store copy without an installation copy is not taken.
        if (!source.isEmpty())
            copyOver(source, target + name);
    }
    // Control.ini is never taken from the virtual store.
    if (!QFileInfo::exists(target + u"Control.ini"_s) && QFileInfo::exists(install + u"Control.ini"_s))
        copyOver(install + u"Control.ini"_s, target + u"Control.ini"_s);
}

bool TVeltoStartUp::MigrateSettingsOnce(const QString &localAppData, const QString &installFolder,
                                        const QString &settingsFolder)
{
    // A missing file or key reads as false, so the migration runs. This function never writes
    // MOVE_DONE, so each call runs the migration again until the caller writes it.
    const IniFile current(withSlash(settingsFolder) + u"VeltoW.ini"_s);
    if (current.readBool(kSetting, u"MOVE_DONE"_s, false))
        return false;
    MigrateSettings(localAppData, installFolder, settingsFolder);
    return true;
}

QDateTime TVeltoStartUp::CreationTime(const QString &filePath)
{
    const QFileInfo info(filePath);
    // birthTime is invalid where the file system records no creation time; the last change time is
    // used instead.
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

QString TVeltoStartUp::DeleteTmpFilesAll(const QString &installFolder, const QString &settingsFolder,
                                         const QDateTime &now)
{
    struct Place
    {
        QString folder;
        QStringList extensions;
    };
    const QList<Place> places{
        {withSlash(installFolder) + u"Update"_s, {u"pdf"_s, u"tif"_s}},
        {withSlash(settingsFolder) + u"pdfs"_s, {u"pdf"_s, u"tif"_s}},
        {withSlash(settingsFolder) + u"tmp"_s, {u"pdf"_s, u"tmp"_s, u"dxf"_s}},
    };
    // The limit is now minus 86400 seconds.
    const QDateTime limit = now.addSecs(-24 * 60 * 60);
    for (const Place &place : places) {
        const QDir dir(place.folder);
        if (!dir.exists())
            continue;
        QStringList filters;
        for (const QString &ext : place.extensions)
            filters << u"*."_s + ext;
        const QFileInfoList files = dir.entryInfoList(filters, QDir::Files | QDir::Hidden);
        for (const QFileInfo &file : files) {
            // The lowercased last suffix must be one of this folder's extensions, so only files
            // with a listed extension are deleted. Hidden files are included.
            if (!place.extensions.contains(file.suffix().toLower()))
                continue;
            // Compared to the second, as the times were kept as text.
            const QDateTime born = CreationTime(file.absoluteFilePath());
            // Files younger than the limit are kept. For example, with now at 12:00:00, a file
            // created at 12:00:00 the day before equals the limit and is deleted.
            if (born.toSecsSinceEpoch() > limit.toSecsSinceEpoch())
                continue;
            QFile f(file.absoluteFilePath());
            // The first failed removal returns "path: error" and skips every remaining file and
            // folder.
            if (!f.remove())
                return f.fileName() + u": "_s + f.errorString();
        }
    }
    return {};
}

bool TVeltoStartUp::TakeSkipFlag(IniFile &veltowIni)
{
    // Only the exact text "1" counts; a missing key reads as "0". Resetting and saving before
    // returning is what makes the skip happen just once.
    if (veltowIni.readString(kSetting, u"SKIP"_s, u"0"_s) != u"1"_s)
        return false;
    veltowIni.writeString(kSetting, u"SKIP"_s, u"0"_s);
    veltowIni.save();
    return true;
}

void TVeltoStartUp::SetSkipFlag(IniFile &veltowIni)
{
    // Saved at once, so the flag is on disk even if the program stops right after.
    veltowIni.writeString(kSetting, u"SKIP"_s, u"1"_s);
    veltowIni.save();
}

QString TVeltoStartUp::Caption(const QString &base, quint16 sysVer, bool offline, bool debugMode, bool testServer)
{
    // "0.00#": two decimals at least, a third when it is not zero.
    QString version = QString::number(sysVer / 1000.0, 'f', 3);
    if (version.endsWith(u'0'))
        version.chop(1);
    QString caption = base + u" V"_s + version;
    // The marks are appended in this order, and both debug marks can appear together.
    if (offline)
        caption += QCoreApplication::translate("TfrmVeltowMain", " (ネット非接続モード）");
    if (debugMode)
        caption += u" [DEBUG MODE]"_s;
    if (testServer)
        caption += u" (Debug Mode)"_s;
    return caption;
}

void TVeltoStartUp::RegisterFileAssociations(const QString &executable, bool onlyWhenMissing)
{
    // When onlyWhenMissing is false, every extension is registered. Otherwise an extension is
    // registered only when its associated command is empty or the literal "Error".
    auto missing = [onlyWhenMissing](const QString &ext) {
        if (!onlyWhenMissing)
            return true;
        const QString command = GetAssociatedCommand(ext);
        return command.isEmpty() || command == u"Error"_s;
    };
    if (missing(u".nvf"_s))
        RegisterFileAssociation(executable, u"nvf"_s, u"VeltoNVF"_s,
                                QCoreApplication::translate("TCommDataM", "Velto部品ﾌｧｲﾙ"));
    if (missing(u".bkt"_s))
        RegisterFileAssociation(executable, u"bkt"_s, u"VeltoBKT"_s,
                                QCoreApplication::translate("TCommDataM", "Veltoブラケット選定サービスﾌｧｲﾙ"));
}

bool TVeltoStartUp::UnregisterFileAssociations()
{
    bool ok = true;
#ifdef Q_OS_WIN
    // Removes both the extension keys and the type names under the user's Classes key. sync writes
    // the removal out, so the status reflects a failed write.
    QSettings classes(u"HKEY_CURRENT_USER\\Software\\Classes"_s, QSettings::NativeFormat);
    for (const QString &key : {u".nvf"_s, u"VeltoNVF"_s, u".bkt"_s, u"VeltoBKT"_s})
        classes.remove(key);
    classes.sync();
    ok = classes.status() == QSettings::NoError;
#else
    // The files the registration wrote; without its desktop entry the default names nothing.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Removes each type's desktop entry and MIME package file for the user. A file that is already
    // absent is not a failure, and a failed removal sets ok to false but the loop continues.
    for (const QString &id : {u"VeltoNVF"_s, u"VeltoBKT"_s}) {
        const QStringList files{dataHome + u"/applications/"_s + id + u".desktop"_s,
                                dataHome + u"/mime/packages/"_s + id + u".xml"_s};
        for (const QString &file : files) {
            if (QFileInfo::exists(file) && !QFile::remove(file))
                ok = false;
        }
    }
#endif
    return ok;
}

} // namespace Velto
