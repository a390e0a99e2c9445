#pragma once

#include "engine/page_bridge.h"
#include "engine/zado_link.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

namespace Velto::Engine {

// A browser page that hosts the configurator: every navigation carrying a "$FLASH:" message
// (or a "$FLASH," packet) is handed to the engine and cancelled, and the engine's page calls
// run as scripts in the page. The design window shows it in its view; tests drive it offscreen.
class TZadoWebPage : public QWebEnginePage, public IPageBridge
{
    Q_OBJECT
public:
    TZadoWebPage(ILogSink *log, const QString &exePath, QObject *parent = nullptr);
    // The same in a browser profile of the caller's (the application's browser data folder).
    TZadoWebPage(QWebEngineProfile *profile, ILogSink *log, const QString &exePath, QObject *parent = nullptr);

    TZadoLink &link() { return m_link; }

    bool callFunction(const QString &function, const QStringList &args, bool quoted, QString *error) override;

    // The name the window's log gives a failed navigation: the browser's error sorted into the
    // kinds the log knows (certificates, reaching the server, the connection, redirects).
    static QString navigationErrorName(QWebEngineLoadingInfo::ErrorDomain domain, int code);

Q_SIGNALS:
    // A line the page's script wrote to its console (kept for the window's debug log).
    void consoleLine(const QString &line);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    void logFailedLoad(const QWebEngineLoadingInfo &info);

    TZadoLink m_link;
};

} // namespace Velto::Engine
