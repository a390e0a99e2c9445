/*
 * Looks up the command a file extension opens with and registers a program for an extension. On
 * Windows both go through the registry's class keys; elsewhere through the freedesktop files (MIME
 * packages, desktop entries and mimeapps.list), which KeyFile reads and edits line by line.
 * GetAssociatedCommand walks from extension to MIME type to desktop entry to its Exec line, and
 * RegisterFileAssociation writes the files that walk reads.
 */
#include "app/file_association.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QXmlStreamReader>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shlobj.h>
#endif

using namespace Qt::StringLiterals;

namespace Velto {

QString cutCommandAtQuotedProgram(const QString &command)
{
    // Keeps a quoted program and drops its arguments: "C:\App\x.exe" "%1" (with its quotes)
    // becomes "C:\App\x.exe". A command with no quote followed by a space comes back whole.
    const qsizetype at = command.indexOf(u"\" "_s);
    return at >= 0 ? command.left(at + 1) : command;
}

namespace {

bool isPlainName(const QString &name)
{
    // A letter or digit first, then only letters, digits and ". _ + -": no slash, backslash or
    // space, so the name can go into a registry key or file name as it is.
    static const QRegularExpression re(u"^[A-Za-z0-9][A-Za-z0-9._+-]*$"_s);
    return re.match(name).hasMatch();
}

#ifndef Q_OS_WIN

// A small reader/writer of the freedesktop key files (mimeapps.list, desktop entries); QSettings
// does not fit them (keys such as "application/x-nvf" hold slashes).
class KeyFile
{
public:
    explicit KeyFile(const QString &path) : m_path(path)
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly | QIODevice::Text))
            m_lines = QString::fromUtf8(f.readAll()).split(u'\n');
        // Trailing blank lines are dropped so that save, which adds one final newline, does not
        // grow the file on each round.
        while (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast();
    }

    QString value(const QString &group, const QString &key) const
    {
        QString current;
        for (const QString &raw : m_lines) {
            const QString line = raw.trimmed();
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                current = line.mid(1, line.size() - 2);
                continue;
            }
            // Group and key compare with case; the first match wins, and a missing key reads as an
            // empty text, as does an empty value.
            if (current != group || line.startsWith(u'#'))
                continue;
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && line.left(eq).trimmed() == key)
                return line.mid(eq + 1).trimmed();
        }
        return {};
    }

    void setValue(const QString &group, const QString &key, const QString &value)
    {
        const QString entry = key + u'=' + value;
        QString current;
        qsizetype groupEnd = -1;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const QString line = m_lines.at(i).trimmed();
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                current = line.mid(1, line.size() - 2);
                continue;
            }
            if (current != group)
                continue;
            // Set for every line of the group, blank ones too, so a new key lands after the
            // group's last line.
            groupEnd = i + 1;
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && line.left(eq).trimmed() == key) {
                m_lines[i] = entry;
                return;
            }
        }
        if (groupEnd < 0) {
            // A header with no lines under it leaves groupEnd unset; the new key then goes
            // straight after that header.
            const qsizetype header = m_lines.indexOf(u'[' + group + u']');
            if (header >= 0) {
                groupEnd = header + 1;
            } else {
                if (!m_lines.isEmpty())
                    m_lines.append(QString());
                m_lines.append(u'[' + group + u']');
                groupEnd = m_lines.size();
            }
        }
        m_lines.insert(groupEnd, entry);
    }

    bool save() const
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QSaveFile f(m_path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        f.write(m_lines.join(u'\n').toUtf8() + '\n');
        return f.commit();
    }

private:
    QString m_path;
    QStringList m_lines;
};

bool writeTextFile(const QString &path, const QString &text)
{
    // The folder is created first because a fresh user profile may not yet have mime/packages or
    // applications.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    f.write(text.toUtf8());
    return f.commit();
}

QStringList dataDirs()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
}

QStringList configDirs()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
}

// An argument of a desktop entry's Exec line, quoted when it needs it.
QString execArgument(const QString &argument)
{
    static const QRegularExpression plain(u"^[A-Za-z0-9_./+,:@=-]+$"_s);
    QString escaped = argument;
    // Doubled on every path, since a single % in an Exec line starts a field code.
    escaped.replace(u'%', u"%%"_s);
    if (plain.match(argument).hasMatch())
        return escaped;
    // The backslash is escaped first so the backslashes added for the other three are not doubled
    // again; a\b becomes "a\\b", then "a\\\\b" after the key-file step below.
    for (const QChar c : {u'\\', u'"', u'`', u'$'})
        escaped.replace(c, u"\\"_s + c);
    escaped = u'"' + escaped + u'"';
    // Key files escape backslashes once more.
    escaped.replace(u"\\"_s, u"\\\\"_s);
    return escaped;
}

// A value of a key file on one line.
QString oneLine(const QString &text)
{
    QString s = text;
    // A key-file value ends at the line break, and the description also becomes the MIME package's
    // comment.
    s.replace(u'\r', u' ').replace(u'\n', u' ');
    return s.trimmed();
}

// MIME types whose glob names the extension: the user's own packages first (they are fresh even
// when the MIME database of this process was read before they were written), then the database.
QStringList mimeTypesOfExtension(const QString &extension)
{
    QStringList types;
    const QString glob = u"*."_s + extension.toLower();
    // Only the user's writable data folder is read here; other packages are covered by the
    // database below.
    const QDir packages(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        u"/mime/packages"_s);
    for (const QString &name : packages.entryList({u"*.xml"_s}, QDir::Files, QDir::Name)) {
        QFile f(packages.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&f);
        QString type;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // type holds the last mime-type element opened, so each glob is tied to the type that
            // encloses it; extension "NVF" looks for "*.nvf", compared in lower case.
            if (xml.name() == "mime-type"_L1)
                type = xml.attributes().value("type"_L1).toString();
            else if (xml.name() == "glob"_L1 &&
                     xml.attributes().value("pattern"_L1).toString().toLower() == glob && !type.isEmpty() &&
                     !types.contains(type))
                types.append(type);
        }
    }
    const QMimeDatabase db;
    // A name like "file.nvf" lets the database match its glob patterns; types already found are
    // not added twice.
    for (const QMimeType &t : db.mimeTypesForFileName(u"file."_s + extension)) {
        if (!types.contains(t.name()))
            types.append(t.name());
    }
    return types;
}

QString desktopFilePath(const QString &id)
{
    // An id must be a bare desktop file name; a slash could lead outside the applications folders.
    if (!id.endsWith(u".desktop"_s) || id.contains(u'/'))
        return {};
    // The first folder in QStandardPaths order that holds the file wins, the user's own folder
    // first.
    for (const QString &dir : dataDirs()) {
        const QString path = dir + u"/applications/"_s + id;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString execOf(const QString &desktopFile)
{
    QString exec = KeyFile(desktopFile).value(u"Desktop Entry"_s, u"Exec"_s);
    exec.replace(u"\\\\"_s, u"\\"_s); // the key-file level of escaping
    return exec;
}

QString defaultDesktopFile(const QString &mimeType)
{
    QStringList lists;
    for (const QString &dir : configDirs())
        lists.append(dir + u"/mimeapps.list"_s);
    for (const QString &dir : dataDirs())
        lists.append(dir + u"/applications/mimeapps.list"_s);
    // Default Applications is searched in every list before Added Associations in any, the user's
    // config list first; of the ids in one value, the first with an existing file is taken.
    for (const QString &group : {u"Default Applications"_s, u"Added Associations"_s}) {
        for (const QString &list : lists) {
            const QString ids = KeyFile(list).value(group, mimeType);
            for (const QString &id : ids.split(u';', Qt::SkipEmptyParts)) {
                const QString path = desktopFilePath(id.trimmed());
                if (!path.isEmpty())
                    return path;
            }
        }
    }
    // Any desktop entry that lists the type.
    for (const QString &dir : dataDirs()) {
        const QDir apps(dir + u"/applications"_s);
        for (const QString &name : apps.entryList({u"*.desktop"_s}, QDir::Files, QDir::Name)) {
            const QString types = KeyFile(apps.filePath(name)).value(u"Desktop Entry"_s, u"MimeType"_s);
            // Entries are tried in file-name order per folder, so the first that names the type is
            // used.
            if (types.split(u';', Qt::SkipEmptyParts).contains(mimeType))
                return apps.filePath(name);
        }
    }
    return {};
}

void runIfPresent(const QString &tool, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(path, arguments);
    // Waits at most ten seconds; the tool's exit status is not looked at and its output is
    // discarded.
    p.waitForFinished(10000);
}

#endif

} // namespace

QString GetAssociatedCommand(const QString &extension)
{
    // ".nvf" and "nvf" both become "nvf"; "Error" is the answer for an empty extension and for an
    // extension with no command.
    const QString ext = extension.startsWith(u'.') ? extension.mid(1) : extension;
    if (ext.isEmpty())
        return u"Error"_s;
    QString command;
#ifdef Q_OS_WIN
    const QSettings classes(u"HKEY_CLASSES_ROOT"_s, QSettings::NativeFormat);
    // QSettings reads a key's default value under the name "Default": ".nvf" gives the program id,
    // and that id's shell/open/command gives the command line.
    const QString programId = classes.value(u"."_s + ext + u"/Default"_s).toString();
    if (!programId.isEmpty())
        command = classes.value(programId + u"/shell/open/command/Default"_s).toString();
#else
    // Types are tried in the order mimeTypesOfExtension gives; the first with a desktop entry
    // whose Exec line is not empty decides.
    for (const QString &type : mimeTypesOfExtension(ext)) {
        const QString desktop = defaultDesktopFile(type);
        if (!desktop.isEmpty()) {
            command = execOf(desktop);
            if (!command.isEmpty())
                break;
        }
    }
#endif
    if (command.isEmpty())
        return u"Error"_s;
    // A registered entry's "/opt/velto/velto %f" has no quoted program and comes back whole, field
    // code included.
    return cutCommandAtQuotedProgram(command);
}

bool RegisterFileAssociation(const QString &programPath, const QString &extension, const QString &programId,
                             const QString &description)
{
    // The names go into registry keys or file names, so anything outside isPlainName's set is
    // refused before any write.
    if (programPath.isEmpty() || !isPlainName(extension) || !isPlainName(programId))
        return false;
#ifdef Q_OS_WIN
    // The user's own class key needs no administrator rights and takes precedence over the
    // machine's in HKEY_CLASSES_ROOT.
    QSettings classes(u"HKEY_CURRENT_USER\\Software\\Classes"_s, QSettings::NativeFormat);
    if (!classes.isWritable())
        return false;
    const QString program = QDir::toNativeSeparators(programPath);
    classes.setValue(u"."_s + extension + u"/Default"_s, programId);
    classes.setValue(programId + u"/Default"_s, description);
    classes.setValue(programId + u"/DefaultIcon/Default"_s, program + u",0"_s);
    classes.setValue(programId + u"/shell/open/command/Default"_s, u'"' + program + u"\" \"%1\""_s);
    classes.sync();
    if (classes.status() != QSettings::NoError)
        return false;
    // Tells the shell the associations changed so the new ones are used without signing out.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return true;
#else
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dataHome.isEmpty() || configHome.isEmpty())
        return false;
    // Example: programId "VeltoNVF" gives type "application/x-veltonvf" and desktop id
    // "VeltoNVF.desktop".
    const QString mimeType = u"application/x-"_s + programId.toLower();
    const QString desktopId = programId + u".desktop"_s;

    const QString package = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                            "  <mime-type type=\""_s +
                            mimeType + u"\">\n    <comment>"_s + oneLine(description).toHtmlEscaped() +
                            u"</comment>\n    <glob pattern=\"*."_s + extension +
                            u"\"/>\n  </mime-type>\n"
                            "</mime-info>\n"_s;
    const QString entry = u"[Desktop Entry]\nType=Application\nName="_s + oneLine(description) +
                          u"\nExec="_s + execArgument(QDir::fromNativeSeparators(programPath)) +
                          u" %f\nMimeType="_s + mimeType + u";\nNoDisplay=true\nTerminal=false\n"_s;
    // Both files are written before mimeapps.list, so the default never names an entry that is not
    // there; a failure stops before the default is set.
    if (!writeTextFile(dataHome + u"/mime/packages/"_s + programId + u".xml"_s, package) ||
        !writeTextFile(dataHome + u"/applications/"_s + desktopId, entry))
        return false;
    KeyFile defaults(configHome + u"/mimeapps.list"_s);
    defaults.setValue(u"Default Applications"_s, mimeType, desktopId);
    if (!defaults.save())
        return false;
    // Tell the desktop: rebuild the user's MIME and desktop caches when the tools are there.
    runIfPresent(u"update-mime-database"_s, {dataHome + u"/mime"_s});
    runIfPresent(u"update-desktop-database"_s, {dataHome + u"/applications"_s});
    return true;
#endif
}

} // namespace Velto
