#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace Velto {

// What the version information file says, read against the installed system version.
//
// The file is a text of lines: the newest system version, the newest program version, a notice,
// "NewLogin=ON" or other, "HTTPS=ON" or other, then an update table of "key,value" lines. A key
// is a four-digit installed version ("1520") or a pattern of it ("152x", "15xx", "1xxx", "9999");
// the value is where the updater fetches the update for that version.
struct TVersionInfo
{
    quint16 NEW_SysVer = 0;
    quint16 NEW_ExeVer = 0;
    QString Mes;
    bool NewLogin = false;
    bool isHTTPS = false;
    QString UpdateFilePath;
    QMap<QString, QString> UpdateTable; // empty unless the installed version is older

    // Parses the file's text for an installed system version.
    static TVersionInfo Parse(const QString &sInfo, quint16 installedSysVer);
    // The update source of the table for an installed version: the exact version, then the
    // patterns with one, two and three trailing "x", then "9999"; empty when none matches.
    static QString UpdateSourceFor(const QMap<QString, QString> &table, quint16 installedSysVer);
    // 1 when a newer system version exists, 0 when the installed one is current or newer, -1 when
    // either number is unknown (0).
    static int Compare(quint16 installedSysVer, quint16 newSysVer);
};

// The updater's arguments: the update source, the main window's class name (by which the updater
// waits for the program to end), the proxy address and port when a proxy is used, then the proxy
// user name when a user name or password is set. The password itself is not put on the command
// line, where every process of the machine can read it: the updater gets it in its environment
// (UpdaterPasswordVariable).
struct TUpdaterCall
{
    static const char *const UpdaterPasswordVariable;

    QStringList arguments;
    QString proxyPassword; // for the environment; empty when none

    static TUpdaterCall Build(const QString &updateFilePath, bool useProxy, const QString &proxyAddress,
                              int proxyPort, const QString &proxyUser, const QString &proxyPassword);
};

} // namespace Velto
