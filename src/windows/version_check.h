#pragma once

#include <QNetworkProxy>
#include <QString>

#include <optional>

namespace Velto {

// Fetches the version information file over HTTP(S), redirects followed.
class TVersionFetcher
{
public:
    struct Result
    {
        std::optional<QString> text; // the body, decoded as UTF-8 (code page 932 when not valid UTF-8)
        QString error;               // the transport failure when there is no text
    };

    // The proxy of the version check: the configured one when `useProxy`, else the system's when
    // one is detected, else none.
    static QNetworkProxy ProxyFor(bool useProxy, const QString &address, int port, const QString &user,
                                  const QString &password);

    // GET `url` through `proxy`, waiting with the event loop running; gives up after `timeoutMs`.
    static Result Fetch(const QString &url, const QNetworkProxy &proxy, int timeoutMs = 30000);
};

} // namespace Velto
