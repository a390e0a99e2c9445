/*
 * Test helpers. They locate the source tree and its fixtures through VELTO_SOURCE_DIR, copy folder
 * trees, give a test a temporary VELTO_ROOT, and reset a user's settings. TempRoot saves the
 * VELTO_ROOT it found and restores or unsets it on destruction, so nested TempRoot objects must
 * end in reverse order of creation.
 */
#include "test_support.h"

#include "app/comm_data.h"
#include "app/cp932.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace VeltoTest {

QString sourceDir()
{
    // An unset or empty variable falls back to the default built into the program.
    QString dir = qEnvironmentVariable("VELTO_SOURCE_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(VELTO_SOURCE_DIR_DEFAULT);
    return dir;
}

QString deliveryDir()
{
    return sourceDir() + "/delivery"_L1;
}

QString fixturePath(const QString &relative)
{
    return sourceDir() + "/tests/fixtures/"_L1 + relative;
}

QString homeDir()
{
    return qEnvironmentVariable("HOME");
}

bool copyTree(const QString &from, const QString &to)
{
    QDir src(from);
    if (!src.exists() || !QDir().mkpath(to))
        return false;
    // Hidden is included so that dot-files are copied too. Subdirectories walks the whole tree,
    // not only its top level.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + u'/' + src.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else {
            QDir().mkpath(QFileInfo(target).absolutePath());
            // QFile::copy does not overwrite an existing file, so any old target is removed first.
            QFile::remove(target);
            if (!QFile::copy(path, target))
                return false;
            // Each copy gets owner read and write whatever the source's mode, so tests can change
            // or delete it.
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                         QFile::ReadOther);
        }
    }
    return true;
}

TempRoot::TempRoot(const QString &copyFrom)
{
    // Whether the variable was set is kept apart from its value, because a variable set to empty
    // differs from one that is unset.
    m_hadRoot = qEnvironmentVariableIsSet("VELTO_ROOT");
    m_oldRoot = qgetenv("VELTO_ROOT");
    if (!copyFrom.isEmpty())
        copyTree(copyFrom, m_dir.path());
    qputenv("VELTO_ROOT", m_dir.path().toLocal8Bit());
}

TempRoot::~TempRoot()
{
    if (m_hadRoot)
        qputenv("VELTO_ROOT", m_oldRoot);
    else
        qunsetenv("VELTO_ROOT");
}

QString TempRoot::path() const
{
    return m_dir.path() + u'/';
}

void TempRoot::write(const QString &relative, const QString &text, bool cp932) const
{
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    // If the file cannot be opened, nothing is written and nothing is reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(cp932 ? Velto::Cp932::encode(text) : text.toUtf8());
}

bool prepareUser(const QString &installPath)
{
    const QString folder = Velto::TCommDataM::DefaultSettingsFolder();
    // The folder is deleted and created again, so afterwards it holds only VeltoW.ini.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    auto user = Velto::TCommDataM::UserKey();
    user->clear();
    user->setValue(u"SYS_Version"_s, u"1.52"_s);
    user->setValue(u"InstallPath"_s, installPath);
    // The settings file uses CRLF line endings and is written through the code page 932 writer.
    return Velto::Cp932::writeFile(folder + u"VeltoW.ini"_s, u"[USER_V2]\r\nUPDATE=20240101\r\n"_s);
}

} // namespace VeltoTest
