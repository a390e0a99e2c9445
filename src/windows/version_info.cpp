/*
 * Reads the version information text into a TVersionInfo and builds the updater's command line.
 * Parse splits the text into lines and takes the fixed leading fields. It fills UpdateTable only
 * when the installed system version is older than the announced one, then passes the table to
 * UpdateSourceFor to pick the source. Compare reports whether an update exists.
 * TUpdaterCall::Build turns the chosen source and the proxy settings into arguments, with the
 * password kept apart for the environment.
 */
#include "windows/version_info.h"

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// A line that is not a plain decimal number from 0 to 65535 after trimming gives 0: " 1520 " gives
// 1520, while "1.52" and "70000" give 0.
quint16 versionNumber(const QString &line)
{
    bool ok = false;
    const uint value = line.trimmed().toUInt(&ok, 10);
    return ok && value <= 0xFFFF ? quint16(value) : 0;
}

} // namespace

TVersionInfo TVersionInfo::Parse(const QString &sInfo, quint16 installedSysVer)
{
    TVersionInfo info;
    QStringList lines = sInfo.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    // A final line break does not start another line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // Lines are counted from one, and lines past the end read as empty, so a short text leaves the
    // later fields empty or 0 instead of failing.
    auto line = [&](int n) { return n <= lines.size() ? lines.at(n - 1) : QString(); };

    info.NEW_SysVer = versionNumber(line(1));
    info.NEW_ExeVer = versionNumber(line(2));
    info.Mes = line(3);
    // With three lines or fewer, both flags stay false and no table is read.
    if (lines.size() <= 3)
        return info;
    info.NewLogin = line(4) == u"NewLogin=ON"_s;
    info.isHTTPS = line(5) == u"HTTPS=ON"_s;
    // A NEW_SysVer of 0, from a missing or unreadable line, also stops here, because any installed
    // version is at least 0.
    if (installedSysVer >= info.NEW_SysVer)
        return info;

    // Index 5 is the sixth line, the first one after the two flags. QMap::insert replaces an
    // existing key, so when a key repeats, the last line wins. A line without a comma keeps its
    // key with an empty value, which UpdateSourceFor skips.
    for (int i = 5; i < lines.size(); ++i) {
        const QString &entry = lines.at(i);
        if (entry.trimmed().isEmpty())
            continue;
        const qsizetype comma = entry.indexOf(u',');
        if (comma < 0)
            info.UpdateTable.insert(entry.trimmed(), QString());
        else
            info.UpdateTable.insert(entry.left(comma).trimmed(), entry.mid(comma + 1).trimmed());
    }
    info.UpdateFilePath = UpdateSourceFor(info.UpdateTable, installedSysVer);
    return info;
}

QString TVersionInfo::UpdateSourceFor(const QMap<QString, QString> &table, quint16 installedSysVer)
{
    // For 1520 the keys are "1520", "152x", "15xx", "1xxx", then "9999". A three-digit 152 gives
    // "152", "15x", "1xx", "9999". An installed version of 0 gives only "0" and "9999".
    const QString digits = QString::number(installedSysVer);
    QStringList keys{digits};
    for (int kept = 3; kept >= 1; --kept) {
        if (digits.size() > kept)
            keys << digits.left(kept) + QString(digits.size() - kept, u'x');
    }
    keys << u"9999"_s;
    for (const QString &key : keys) {
        const QString value = table.value(key);
        // An empty value counts as no match, so the search moves on to the next, broader key.
        if (!value.isEmpty())
            return value;
    }
    return {};
}

int TVersionInfo::Compare(quint16 installedSysVer, quint16 newSysVer)
{
    // 0 is what an unreadable version text turns into, so an unknown version never reports an
    // update.
    if (installedSysVer == 0 || newSysVer == 0)
        return -1;
    return installedSysVer < newSysVer ? 1 : 0;
}

const char *const TUpdaterCall::UpdaterPasswordVariable = "VELTO_UPDATER_PROXY_PASSWORD";

TUpdaterCall TUpdaterCall::Build(const QString &updateFilePath, bool useProxy, const QString &proxyAddress,
                                 int proxyPort, const QString &proxyUser, const QString &proxyPassword)
{
    TUpdaterCall call;
    call.arguments << updateFilePath << u"TfrmVeltowMain"_s;
    if (useProxy)
        call.arguments << proxyAddress << QString::number(proxyPort);
    // This does not depend on useProxy: without a proxy, the user name comes straight after the
    // window class name.
    if (!proxyUser.isEmpty() || !proxyPassword.isEmpty()) {
        // Keeps the user name's place even when only a password is set.
        call.arguments << (proxyUser.isEmpty() ? u"-"_s : proxyUser);
        call.proxyPassword = proxyPassword;
    }
    return call;
}

} // namespace Velto
