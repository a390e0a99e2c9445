/*
 * Finds the system's HTTP proxy as a host and port. systemProxySettings collects candidate
 * settings from the registry on Windows or from environment variables elsewhere, and
 * detectProxyFrom returns the first enabled one that parseProxyServer accepts. Every function
 * writes host and port only on success, so on failure the caller's values stay as they were.
 */
#include "app/system_proxy.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace Velto {

// For example, "http=proxy:8080" gives host "proxy" and port 8080, while "http=a:80;https=b:443"
// leaves "80;https=b:443" after the colon, which is not a number, so it fails.
bool parseProxyServer(const QString &server, QString &host, int &port)
{
    QString text = server;
    const qsizetype http = text.indexOf(u"http="_s);
    if (http >= 0)
        text.remove(http, 5);
    const qsizetype colon = text.indexOf(u':');
    const QString hostPart = colon >= 0 ? text.left(colon) : text;
    const QString rest = colon >= 0 ? text.mid(colon + 1) : QString();
    bool ok = false;
    int number = rest.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > 65535)
        number = 0;
    if (hostPart.trimmed().isEmpty() || number == 0)
        return false;
    // The host is stored untrimmed; only the emptiness check trims it.
    host = hostPart;
    port = number;
    return true;
}

bool detectProxyFrom(const std::vector<ProxySetting> &settings, QString &host, int &port)
{
    for (const ProxySetting &s : settings) {
        if (s.enabled && parseProxyServer(s.server, host, port))
            return true;
    }
    return false;
}

namespace {

#ifndef Q_OS_WIN
// "http://user:pw@host:8080/" -> "host:8080"
QString hostPortOfUrl(QString value)
{
    value = value.trimmed();
    const qsizetype scheme = value.indexOf(u"://"_s);
    if (scheme >= 0)
        value.remove(0, scheme + 3);
    const qsizetype slash = value.indexOf(u'/');
    if (slash >= 0)
        value.truncate(slash);
    const qsizetype at = value.lastIndexOf(u'@');
    if (at >= 0)
        value.remove(0, at + 1);
    return value;
}
#endif

} // namespace

std::vector<ProxySetting> systemProxySettings()
{
    std::vector<ProxySetting> settings;
#ifdef Q_OS_WIN
    // Both roots are always added, even when disabled, so the current user's entry is consulted
    // before the machine's.
    for (const QString root : {u"HKEY_CURRENT_USER"_s, u"HKEY_LOCAL_MACHINE"_s}) {
        const QSettings key(root + u"\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"_s,
                            QSettings::NativeFormat);
        ProxySetting s;
        s.enabled = key.contains(u"ProxyEnable"_s) && key.value(u"ProxyEnable"_s).toInt() == 1;
        if (s.enabled)
            s.server = key.value(u"ProxyServer"_s).toString();
        settings.push_back(s);
    }
#else
    // Only variables with non-blank values are added, in the listed order, so a lower-case
    // variable wins over its upper-case form.
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.trimmed().isEmpty())
            settings.push_back({true, hostPortOfUrl(value)});
    }
#endif
    return settings;
}

bool DetectSystemProxy(QString &host, int &port)
{
    return detectProxyFrom(systemProxySettings(), host, port);
}

} // namespace Velto
