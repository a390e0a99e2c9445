#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Velto {

class IniFile;

// The steps of starting and stopping the program that need no window: the settings migration,
// the clean-up of temporary files, the command line, the one-shot "SKIP" of the version check,
// the caption and the file associations.
class TVeltoStartUp
{
public:
    // The mutex text; the single-instance channel is named after it.
    static const QString MutexName;

    // What the command line asks for.
    struct CommandLine
    {
        bool noConnect = false; // first argument "/NO_CONNECT" in any case
        QString fileArgument;   // the file named on the command line (empty when none)
        bool connected() const { return !noConnect; }
        // The part file to open: an existing file whose extension is ".nvf" in any case.
        QString nvfFile() const;
    };
    // `arguments` as QCoreApplication::arguments() gives them (the program first).
    static CommandLine ParseCommandLine(const QStringList &arguments);

    // Copies the settings files of older installations into the settings folder once per user:
    // the newer of the virtual-store copy (under `localAppData`) and the installation copy, or the
    // installation copy alone; "Control.ini" only from the installation folder. Files already in
    // the settings folder are left alone. Creates the settings folder and its subfolders.
    static void MigrateSettings(const QString &localAppData, const QString &installFolder,
                                const QString &settingsFolder);
    // Runs the migration unless "VeltoW.ini" [SETTING] "MOVE_DONE" says it ran; the file is read
    // before the data module loads it so that a migrated "VeltoW.ini" is the one loaded.
    // Returns whether it ran (the caller then writes MOVE_DONE into the loaded file).
    static bool MigrateSettingsOnce(const QString &localAppData, const QString &installFolder,
                                    const QString &settingsFolder);

    // Deletes the temporary files (installation "Update": pdf, tif; settings "pdfs": pdf, tif;
    // settings "tmp": pdf, tmp, dxf) created at least 24 hours before `now`, not recursing.
    // Missing folders are skipped. Returns the message of the first failure (empty when none);
    // the clean-up stops there.
    static QString DeleteTmpFilesAll(const QString &installFolder, const QString &settingsFolder,
                                     const QDateTime &now = QDateTime::currentDateTime());
    // When a file was created (its last change where the file system keeps no creation time).
    static QDateTime CreationTime(const QString &filePath);

    // "VeltoW.ini" [SETTING] "SKIP" is "1": resets it to "0", saves the file and returns true
    // (the version check is skipped this once).
    static bool TakeSkipFlag(IniFile &veltowIni);
    // Asks for the version check to be skipped at the next start.
    static void SetSkipFlag(IniFile &veltowIni);

    // The main window's caption: base + " V" + version / 1000 as "0.00#", then the offline,
    // debug-mode and test-server marks.
    static QString Caption(const QString &base, quint16 sysVer, bool offline, bool debugMode, bool testServer);

    // Registers ".nvf" and ".bkt" for `executable` when nothing opens them yet (or always, when
    // not `onlyWhenMissing`); failures are ignored.
    static void RegisterFileAssociations(const QString &executable, bool onlyWhenMissing = true);
    // Removes this program's registration of ".nvf" and ".bkt" for the user. False when a part of
    // it could not be removed.
    static bool UnregisterFileAssociations();
};

} // namespace Velto
