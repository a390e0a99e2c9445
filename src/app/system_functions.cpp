/*
 * Helpers for the operating system: a few shell folder paths, string values from the machine-wide
 * product settings, and the system tick count. The folder and settings lookups map Windows notions
 * onto Qt's standard paths and QSettings; on non-Windows builds the registry path is translated
 * into a group of the system-scope "HOLVEN CORP/VeltoW" settings.
 */
#include "app/system_functions.h"

#include "app/app_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace Velto {

// Only CSIDL_PERSONAL and CSIDL_LOCAL_APPDATA are mapped; any other number leaves the path empty
// and raises the error below.
QString GetSpecialFolderPath(int folder)
{
    QString path;
    if (folder == CSIDL_PERSONAL)
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    else if (folder == CSIDL_LOCAL_APPDATA)
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (path.isEmpty())
        throw AppError(
            QCoreApplication::translate("Velto::SystemFunctions", "仮想フォルダのため取得できません"));
    path = QDir::toNativeSeparators(QDir::cleanPath(path));
    // Strips trailing separators but keeps at least one character, so a root such as "/" survives.
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

// For example, "/Software/HOLVEN CORP/VeltoW/Setup/" is normalized to "Software\HOLVEN
// CORP\VeltoW\Setup" before the lookup.
QString ReadMachineString(const QString &key, const QString &valueName)
{
    // An empty value name returns empty before any settings are opened.
    if (valueName.isEmpty())
        return {};
    QString path = key;
    path.replace(u'/', u'\\');
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
#ifdef Q_OS_WIN
    const QSettings settings(u"HKEY_LOCAL_MACHINE\\"_s + path, QSettings::NativeFormat);
    const QVariant value = settings.value(valueName);
#else
    static const QString productKey = u"Software\\HOLVEN CORP\\VeltoW"_s;
    if (!path.startsWith(productKey, Qt::CaseInsensitive))
        return {};
    // For "Software\HOLVEN CORP\VeltoW\Setup" the group becomes "Setup" and the value is read at
    // "Setup/valueName"; the bare product key reads valueName at the top level.
    QString group = path.mid(productKey.size());
    if (!group.isEmpty() && !group.startsWith(u'\\'))
        return {}; // another key that merely begins like the product key
    group.replace(u'\\', u'/');
    while (group.startsWith(u'/'))
        group.remove(0, 1);
    const QSettings settings(QSettings::NativeFormat, QSettings::SystemScope, u"HOLVEN CORP"_s, u"VeltoW"_s);
    const QVariant value = settings.value(group.isEmpty() ? valueName : group + u'/' + valueName);
#endif
    // Only single values count: a missing value, or one read back as a list or map, gives an empty
    // text.
    if (!value.isValid() || value.typeId() == QMetaType::QStringList ||
        value.typeId() == QMetaType::QVariantMap)
        return {};
    return value.toString();
}

// A new QElapsedTimer supplies the clock reading only; the start call fixes its reference point at
// now.
QString TickCountHex()
{
    // The monotonic clock counts from system start on the platforms Velto runs on.
    QElapsedTimer clock;
    clock.start();
    // Keeps the low 32 bits, so the count wraps like a 32-bit tick counter; for example, 3000 ms
    // gives "00000BB8".
    const auto ticks = quint32(quint64(clock.msecsSinceReference()) & 0xFFFFFFFFu);
    return QString::number(ticks, 16).rightJustified(8, u'0').toUpper();
}

} // namespace Velto
