#pragma once

#include <QString>

#include <vector>

namespace Velto {

// A proxy setting as the system keeps it: whether it is switched on and the server text.
struct ProxySetting
{
    bool enabled = false;
    QString server; // "host:port", possibly with an "http=" entry of a per-protocol list
};

// The host-colon-port rule: removes the first "http=", splits at the first ':'; the rest must be
// a port number (a list of several proxies therefore gives none). True with host and port set
// when the trimmed host is not empty and the port is a valid non-zero port.
bool parseProxyServer(const QString &server, QString &host, int &port);

// The first enabled setting that passes the rule, in order.
bool detectProxyFrom(const std::vector<ProxySetting> &settings, QString &host, int &port);

// The settings of this system in the order they are consulted: on Windows the "ProxyEnable" /
// "ProxyServer" values of the current user's, then the machine's Internet settings; on Linux the
// http_proxy, then https_proxy environment variables (upper-case forms as fallbacks), reduced to
// host:port.
std::vector<ProxySetting> systemProxySettings();

// The system proxy: true with host and port set when one is configured.
bool DetectSystemProxy(QString &host, int &port);

} // namespace Velto
