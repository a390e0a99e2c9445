#include "engine/ui/zado_web_page.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

TZadoWebPage::TZadoWebPage(ILogSink *log, const QString &exePath, QObject *parent)
    : QWebEnginePage(parent), m_link(this, log, exePath)
{
}

TZadoWebPage::TZadoWebPage(QWebEngineProfile *profile, ILogSink *log, const QString &exePath, QObject *parent)
    : QWebEnginePage(profile, parent), m_link(this, log, exePath)
{
}

bool TZadoWebPage::callFunction(const QString &function, const QStringList &args, bool quoted, QString *error)
{
    Q_UNUSED(error);
    runJavaScript(pageScript(function, args, quoted));
    return true;
}

bool TZadoWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    const QString uri = QUrl::fromPercentEncoding(url.toEncoded());
    if (uri.contains("$FLASH:"_L1) || uri.contains("$FLASH,"_L1)) {
        // Handled once the browser has its decision: a request that waits for the program's
        // own question to be answered must not hold up the navigation carrying that answer.
        QMetaObject::invokeMethod(this, [this, uri] { m_link.handleNavigation(uri); }, Qt::QueuedConnection);
        return false;
    }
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
