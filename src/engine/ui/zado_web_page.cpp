/*
 * Hosts the configurator in a browser page and ties it to the engine through TZadoLink m_link.
 * Each navigation is offered to the link; those carrying "$FLASH:" or "$FLASH," are always
 * cancelled and handled afterwards from the event queue. The link's page calls come back through
 * callFunction as scripts run in the page. Failed loads are written to the link's log under a
 * short error name, and console messages are re-emitted as consoleLine for the window's debug log.
 */
#include "engine/ui/zado_web_page.h"

#include "engine/page_bridge.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

TZadoWebPage::TZadoWebPage(ILogSink *log, const QString &exePath, QObject *parent)
    : QWebEnginePage(parent), m_link(this, log, exePath)
{
    // Both constructors make the same connection, so failed loads are logged whichever profile the
    // page uses.
    connect(this, &QWebEnginePage::loadingChanged, this, &TZadoWebPage::logFailedLoad);
}

TZadoWebPage::TZadoWebPage(QWebEngineProfile *profile, ILogSink *log, const QString &exePath, QObject *parent)
    : QWebEnginePage(profile, parent), m_link(this, log, exePath)
{
    connect(this, &QWebEnginePage::loadingChanged, this, &TZadoWebPage::logFailedLoad);
}

// Only failed loads are logged, and only when the link has a log sink.
void TZadoWebPage::logFailedLoad(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && m_link.logSink())
        m_link.logSink()->addLine(u"Navigation completed error: "_s +
                                  navigationErrorName(info.errorDomain(), info.errorCode()));
}

QString TZadoWebPage::navigationErrorName(QWebEngineLoadingInfo::ErrorDomain domain, int code)
{
    // Certificate errors are recognised by their domain or by a code from -200 to -299. Codes
    // -200, -201 and -206 get their own names, and the rest count as invalid certificates.
    if (domain == QWebEngineLoadingInfo::CertificateErrorDomain || (code <= -200 && code > -300)) {
        switch (code) {
        case -200: return u"CERTIFICATE_COMMON_NAME_IS_INCORRECT"_s;
        case -201: return u"CERTIFICATE_EXPIRED"_s;
        case -206: return u"CERTIFICATE_REVOKED"_s;
        default: return u"CERTIFICATE_IS_INVALID"_s;
        }
    }
    // HTTP status errors are not sorted further.
    if (domain == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        return u"UNEXPECTED_ERROR"_s;
    // The browser's network error numbers.
    switch (code) {
    case -110:
    case -117: return u"CLIENT_CERTIFICATE_CONTAINS_ERRORS"_s;
    case -108:
    case -109: return u"SERVER_UNREACHABLE"_s;
    case -7:
    case -118: return u"TIMEOUT"_s;
    case -320:
    case -321:
    case -324:
    case -370: return u"ERROR_HTTP_INVALID_SERVER_RESPONSE"_s;
    case -100:
    case -103: return u"CONNECTION_ABORTED"_s;
    case -101: return u"CONNECTION_RESET"_s;
    case -21:
    case -106: return u"DISCONNECTED"_s;
    case -102:
    case -104: return u"CANNOT_CONNECT"_s;
    case -105:
    case -137: return u"HOST_NAME_NOT_RESOLVED"_s;
    case -3: return u"OPERATION_CANCELED"_s;
    case -310:
    case -311: return u"REDIRECT_FAILED"_s;
    default: return u"UNEXPECTED_ERROR"_s;
    }
}

bool TZadoWebPage::callFunction(const QString &function, const QStringList &args, bool quoted, QString *error)
{
    // The script runs without waiting for its result, so the call always reports success and never
    // fills error.
    Q_UNUSED(error);
    runJavaScript(pageScript(function, args, quoted));
    return true;
}

bool TZadoWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // The URL is percent-decoded first, so an encoded "$FLASH:" is still recognised.
    const QString uri = QUrl::fromPercentEncoding(url.toEncoded());
    if (uri.contains("$FLASH:"_L1) || uri.contains("$FLASH,"_L1)) {
        // Handled once the browser has its decision: a request that waits for the program's
        // own question to be answered must not hold up the navigation carrying that answer.
        QMetaObject::invokeMethod(this, [this, uri] { m_link.handleNavigation(uri); }, Qt::QueuedConnection);
        return false;
    }
    // Any other navigation that the link takes as its own is cancelled; the rest take the
    // browser's usual course.
    if (m_link.handleNavigation(uri))
        return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void TZadoWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                            const QString &source)
{
    Q_UNUSED(level);
    Q_EMIT consoleLine(source.section(u'/', -1) + u':' + QString::number(line) + u": "_s + message);
}

} // namespace Velto::Engine
