#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>

namespace Velto {

class TCommDataM;
class TOrvoDBMan;

// The additional-machining service (Trevo) of the maker's web site, without windows: its
// addresses, which pages the embedded browser may go to, and taking a part saved there over
// into a part file.
namespace Trevo {

// The host of the service: the host (and port, when one is given) of the web top page in the
// settings (the test host in debug mode), else the maker's production web host.
QString webHost(TCommDataM &comm);

// The service's login page for a part code ("PAGEID" 27); the code is percent-encoded. https,
// but plain http for a loopback host (the local stand-in site).
QString loginAddress(const QString &host, const QString &sinacd);

// The maker's web domain the browser may stay within ("Browser.ini" [URLS] "TREVO_DOMAIN", by
// default the production web host without its "www.").
QString webDomain(const TCommDataM &comm);

// The maker's site where parts saved on the service are kept ("Browser.ini" [URLS]
// "URL_TREVO_PARTS").
QString partsSite(const TCommDataM &comm);

// True when the browser may go to `url`: an https (or http) address whose host is the domain or
// one of its sub-domains. "about:blank" is allowed as well.
bool navigationAllowed(const QUrl &url, const QString &domain);

// The result of taking a saved part over.
struct FetchResult
{
    enum Outcome { Saved, NotFound, WriteFailed };
    Outcome outcome = NotFound;
    QString path;    // the part file written (Saved)
    QString message; // the server's or the writer's message otherwise
};

// Fetches the part registered under the codes (GetTrevoParts) and writes it to `folder` as
// SinaCD + ".nvf" (the folder is created when missing). A name already taken becomes
// "yymmddhhmmss_" + SinaCD + ".nvf" at `now`; the existing file is kept. Progress lines go to
// `log`.
FetchResult fetchSavedPart(TOrvoDBMan &man, const QString &sinacd, const QString &sinacdOrg, const QString &folder,
                           const QDateTime &now, const std::function<void(const QString &)> &log);

} // namespace Trevo
} // namespace Velto
