/*
 * Tests TVeltoStartUp's start-up helpers: command-line parsing, removal of old temporary files,
 * moving settings out of the install and VirtualStore folders, the one-time skip flag, the main
 * caption and file associations. It also tests the separately built VeltoMente tool. The tests
 * work in QTemporaryDir folders and build files with touch and setWriteTime. contents returns
 * "<missing>" for a file that does not exist, so an absent file cannot be mistaken for an empty
 * one.
 */
#include "windows/start_up.h"

#include "app/file_association.h"
#include "app/ini_file.h"
#include "test_support.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

void touch(const QString &path, const QByteArray &content = "x")
{
    // Parent folders are created first, so touch can place a file at any depth.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void setWriteTime(const QString &path, const QDateTime &time)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The modification time can only be set on an open file.
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

TEST(StartUpCommandLine, Arguments)
{
    QTemporaryDir dir;
    // A name with a blank and non-ASCII characters checks that such paths survive parsing.
    const QString nvf = dir.filePath(u"部品 A.NVF"_s);
    const QString bkt = dir.filePath(u"b.bkt"_s);
    touch(nvf);
    touch(bkt);
    const struct
    {
        QStringList args;
        bool noConnect;
        QString nvfFile;
    } cases[] = {
        {{u"velto"_s}, false, {}},
        {{u"velto"_s, u"/NO_CONNECT"_s}, true, {}},
        {{u"velto"_s, u"/no_connect"_s}, true, {}},
        {{u"velto"_s, nvf}, false, nvf},
        // A path with a blank that arrived split.
        {{u"velto"_s, dir.filePath(u"部品"_s), u"A.NVF"_s}, false, nvf},
        {{u"velto"_s, u"file://"_s + nvf}, false, nvf},
        {{u"velto"_s, bkt}, false, {}},
        {{u"velto"_s, dir.filePath(u"missing.nvf"_s)}, false, {}},
    };
    for (const auto &c : cases) {
        const TVeltoStartUp::CommandLine line = TVeltoStartUp::ParseCommandLine(c.args);
        EXPECT_EQ(line.noConnect, c.noConnect) << c.args.join(u' ').toStdString();
        EXPECT_EQ(line.connected(), !c.noConnect);
        EXPECT_EQ(line.nvfFile(), c.nvfFile) << c.args.join(u' ').toStdString();
    }
}

TEST(StartUpTmpFiles, OnlyOldFilesOfTheListedKindsGo)
{
    QTemporaryDir install, settings;
    // Files that must go are the listed kinds directly in Update, pdfs and tmp. Files that must
    // stay are other extensions, files in subfolders, and files in Print_Data.
    const QString old[] = {install.filePath(u"Update/a.pdf"_s), install.filePath(u"Update/b.TIF"_s),
                           settings.filePath(u"pdfs/c.pdf"_s), settings.filePath(u"tmp/d.dxf"_s),
                           settings.filePath(u"tmp/e.tmp"_s)};
    const QString kept[] = {install.filePath(u"Update/setup.exe"_s), settings.filePath(u"pdfs/keep.dxf"_s),
                            settings.filePath(u"tmp/sub/f.pdf"_s), settings.filePath(u"Print_Data/g.pdf"_s)};
    for (const QString &f : old)
        touch(f);
    for (const QString &f : kept)
        touch(f);
    // All files were created at about the same moment, so the first one's creation time serves as
    // the clock's starting point for all of them.
    const QDateTime created = TVeltoStartUp::CreationTime(old[0]);

    // 23 hours later nothing is old enough.
    EXPECT_EQ(TVeltoStartUp::DeleteTmpFilesAll(install.path(), settings.path(), created.addSecs(23 * 3600)), QString());
    for (const QString &f : old)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();

    // At 24 hours plus 5 seconds, every listed file is past the one-day limit.
    EXPECT_EQ(TVeltoStartUp::DeleteTmpFilesAll(install.path(), settings.path(), created.addSecs(24 * 3600 + 5)),
              QString());
    for (const QString &f : old)
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    for (const QString &f : kept)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
}

TEST(StartUpTmpFiles, MissingFoldersAreSkipped)
{
    QTemporaryDir install, settings;
    // Folders that do not exist are not an error.
    EXPECT_EQ(TVeltoStartUp::DeleteTmpFilesAll(install.filePath(u"none"_s), settings.filePath(u"none"_s)), QString());
}

class Migration : public ::testing::Test
{
protected:
    QString vs(const QString &name) const
    {
        return appData.filePath(u"VirtualStore/Program Files/HOLVEN CORP/VeltoW/"_s + name);
    }
    QString inst(const QString &name) const { return install.filePath(name); }
    QString target(const QString &name) const { return settings.filePath(u"VeltoW/"_s + name); }
    // Settings are moved into the VeltoW folder inside the settings folder.
    void migrate() { TVeltoStartUp::MigrateSettings(appData.path(), install.path(), settings.filePath(u"VeltoW"_s)); }

    QTemporaryDir appData, install, settings;
};

TEST_F(Migration, NewerCopyWinsAndMissingInstallCopyStopsIt)
{
    const QDateTime now = QDateTime::currentDateTime();
    touch(vs(u"VeltoW.ini"_s), "store");
    touch(inst(u"VeltoW.ini"_s), "install");
    // The store copy is newer, so it wins.
    setWriteTime(vs(u"VeltoW.ini"_s), now);
    setWriteTime(inst(u"VeltoW.ini"_s), now.addDays(-1));
    touch(vs(u"RiloTan_Data.ini"_s), "store");
    touch(inst(u"RiloTan_Data.ini"_s), "install");
    // Here the install copy is newer, so it wins.
    setWriteTime(vs(u"RiloTan_Data.ini"_s), now.addDays(-1));
    setWriteTime(inst(u"RiloTan_Data.ini"_s), now);
    // A file with only a store copy is not migrated, as the check below shows.
    touch(vs(u"TiffViewer.ini"_s), "store only");
    touch(inst(u"VELTOW_Tree.dat"_s), "install only");
    // Control.ini is taken from the install folder even though the store copy was written later.
    touch(inst(u"Control.ini"_s), "control");
    touch(vs(u"Control.ini"_s), "store control");

    migrate();
    EXPECT_EQ(contents(target(u"VeltoW.ini"_s)), "store");
    EXPECT_EQ(contents(target(u"RiloTan_Data.ini"_s)), "install");
    EXPECT_FALSE(QFile::exists(target(u"TiffViewer.ini"_s)));
    EXPECT_EQ(contents(target(u"VELTOW_Tree.dat"_s)), "install only");
    EXPECT_EQ(contents(target(u"Control.ini"_s)), "control");
    // The working subfolders are created in the target.
    for (const QString &sub : {u"tmp"_s, u"Update"_s, u"pdfs"_s, u"Print_Data"_s})
        EXPECT_TRUE(QDir(target(sub)).exists()) << sub.toStdString();
}

TEST_F(Migration, ExistingSettingsAreLeftAloneAndItRunsOnce)
{
    touch(inst(u"VeltoW.ini"_s), "install");
    // MOVE_DONE=0 means migration has not yet run, even though a target VeltoW.ini already exists.
    touch(target(u"VeltoW.ini"_s), "[SETTING]\r\nMOVE_DONE=0\r\n");
    touch(inst(u"Control.ini"_s), "control");
    // The migration runs and returns true, but it keeps the existing VeltoW.ini and only adds the
    // missing Control.ini.
    EXPECT_TRUE(TVeltoStartUp::MigrateSettingsOnce(appData.path(), install.path(), settings.filePath(u"VeltoW"_s)));
    EXPECT_EQ(contents(target(u"VeltoW.ini"_s)), "[SETTING]\r\nMOVE_DONE=0\r\n");
    EXPECT_EQ(contents(target(u"Control.ini"_s)), "control");

    touch(target(u"VeltoW.ini"_s), "[SETTING]\r\nMOVE_DONE=1\r\n");
    QFile::remove(target(u"Control.ini"_s));
    // With MOVE_DONE=1 the migration returns false and copies nothing.
    EXPECT_FALSE(TVeltoStartUp::MigrateSettingsOnce(appData.path(), install.path(), settings.filePath(u"VeltoW"_s)));
    EXPECT_FALSE(QFile::exists(target(u"Control.ini"_s)));
}

TEST(StartUpSkip, SuppressesExactlyOneCheck)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(u"VeltoW.ini"_s));
    EXPECT_FALSE(TVeltoStartUp::TakeSkipFlag(ini));
    TVeltoStartUp::SetSkipFlag(ini);
    // Reading the file again shows that SetSkipFlag wrote the flag to disk.
    IniFile reread(dir.filePath(u"VeltoW.ini"_s));
    EXPECT_TRUE(TVeltoStartUp::TakeSkipFlag(reread));
    // Taking the flag writes "0" back to the file.
    EXPECT_EQ(IniFile(dir.filePath(u"VeltoW.ini"_s)).readString(u"SETTING"_s, u"SKIP"_s), u"0"_s);
    EXPECT_FALSE(TVeltoStartUp::TakeSkipFlag(reread));
}

TEST(StartUpCaption, VersionAndMarks)
{
    const struct
    {
        quint16 version;
        bool offline, debug, testServer;
        QString caption;
    } cases[] = {
        {1520, false, false, false, u"アプリ版Velto V1.52"_s},
        {1525, false, false, false, u"アプリ版Velto V1.525"_s},
        {1500, false, false, false, u"アプリ版Velto V1.50"_s},
        {1520, true, true, true, u"アプリ版Velto V1.52 (ネット非接続モード） [DEBUG MODE] (Debug Mode)"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TVeltoStartUp::Caption(u"アプリ版Velto"_s, c.version, c.offline, c.debug, c.testServer), c.caption);
}

} // namespace

namespace {

TEST(StartUpAssociations, RegisteredOnceForTheProgram)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The user's applications and mime folders are removed, so registration starts with nothing
    // registered.
    QDir(dataHome + u"/applications"_s).removeRecursively();
    QDir(dataHome + u"/mime"_s).removeRecursively();
    TVeltoStartUp::RegisterFileAssociations(u"/opt/velto/bin/velto"_s);
    EXPECT_EQ(GetAssociatedCommand(u".nvf"_s), u"/opt/velto/bin/velto %f"_s);
    EXPECT_EQ(GetAssociatedCommand(u".bkt"_s), u"/opt/velto/bin/velto %f"_s);
    // A program already registered is left alone.
    TVeltoStartUp::RegisterFileAssociations(u"/elsewhere/velto"_s);
    EXPECT_EQ(GetAssociatedCommand(u".nvf"_s), u"/opt/velto/bin/velto %f"_s);
}

} // namespace

namespace {

// The association helper as the program's help menu runs it, in a home folder of its own.
TEST(VeltoMente, SetsAndRemovesTheAssociations)
{
    const QString tool = QCoreApplication::applicationDirPath() + u"/VeltoMente"_s;
    if (!QFileInfo::exists(tool))
        GTEST_SKIP() << "VeltoMente is not built beside the tests";
    QTemporaryDir home;
    // Each run gets the temporary HOME with the XDG variables removed, so the tool writes inside
    // that folder. The run waits up to 20 s and returns the exit code.
    auto run = [&](const QString &argument) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, home.path());
        env.remove(u"XDG_DATA_HOME"_s);
        env.remove(u"XDG_CONFIG_HOME"_s);
        p.setProcessEnvironment(env);
        p.start(tool, {argument});
        p.waitForFinished(20000);
        return p.exitCode();
    };
    const QString entry = home.path() + u"/.local/share/applications/VeltoNVF.desktop"_s;
    // /set_ext writes a desktop entry that points at the program, plus a mime package.
    EXPECT_EQ(run(u"/set_ext"_s), 0);
    QFile desktop(entry);
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    EXPECT_TRUE(desktop.readAll().contains("/velto"));
    EXPECT_TRUE(QFileInfo::exists(home.path() + u"/.local/share/mime/packages/VeltoBKT.xml"_s));
    // The uppercase /DEL_EXT is accepted and removes both files.
    EXPECT_EQ(run(u"/DEL_EXT"_s), 0);
    EXPECT_FALSE(QFileInfo::exists(entry));
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/.local/share/mime/packages/VeltoBKT.xml"_s));
    // An unknown argument makes the tool exit with status 2.
    EXPECT_EQ(run(u"/other"_s), 2);
}

} // namespace
