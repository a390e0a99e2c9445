/*
 * Forces https on web addresses read from settings, keeping plain http only for loopback hosts.
 * IsLoopbackHost decides that exception and SecureWebAddress applies it. WebOrigin reduces the
 * secured address to its scheme, host and port. WebUrl, WebSite and TrevoSite feed setting values
 * through this chain, and the last two fall back to the production host when no origin results.
 */
#include "app/web_address.h"

#include "app/comm_data.h"
#include "app/session_types.h"
#include "app/work_status.h"

#include <QHostAddress>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace Velto {

bool IsLoopbackHost(const QString &host)
{
    if (host.compare("localhost"_L1, Qt::CaseInsensitive) == 0)
        return true;
    // Bracketed IPv6 hosts such as "[::1]" must lose their brackets, or QHostAddress cannot parse
    // them.
    QString bare = host;
    if (bare.startsWith(u'[') && bare.endsWith(u']'))
        bare = bare.mid(1, bare.size() - 2);
    const QHostAddress address(bare);
    return !address.isNull() && address.isLoopback();
}

QString SecureWebAddress(const QString &address)
{
    const QString trimmed = address.trimmed();
    // Anything not starting with "http:" comes back untouched and untrimmed, so an "https:"
    // address passes through as well.
    if (!trimmed.startsWith("http:"_L1, Qt::CaseInsensitive))
        return address;
    const QUrl url(trimmed);
    if (url.isValid() && IsLoopbackHost(url.host()))
        return trimmed;
    // Only the scheme changes, so that the rest of the address stays as the settings wrote it;
    // the default port of http would be wrong for https.
    QUrl secure(u"https"_s + trimmed.mid(4));
    if (url.port() == 80) {
        secure.setPort(-1);
        return secure.toString();
    }
    return u"https"_s + trimmed.mid(4);
}

QString WebOrigin(const QString &address)
{
    const QUrl url(SecureWebAddress(address));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http"_L1 && scheme != "https"_L1))
        return {};
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toString(QUrl::FullyEncoded);
}

QString WebUrl(const TCommDataM &comm, const QString &key, const QString &def)
{
    return SecureWebAddress(comm.BrowserIniCtrl.readString(u"URLS"_s, key, def));
}

QString WebSite(TCommDataM &comm)
{
    const QString site = WebOrigin(comm.WorkStatus().VeltowIni.URLVerInfoDat);
    return site.isEmpty() ? u"https://"_s + TCommDataM::ProductionWebHost : site;
}

QString TrevoSite(const TVeltowIni &settings)
{
    const QString site = WebOrigin(settings.URLZezWeb_Top);
    return site.isEmpty() ? u"https://"_s + TCommDataM::ProductionWebHost : site;
}

} // namespace Velto
