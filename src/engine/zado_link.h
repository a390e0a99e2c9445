#pragma once

#include "engine/q_stack.h"

#include <QObject>
#include <QString>

#include <functional>

namespace Velto::Engine {

class ILogSink;
class IPageBridge;
class TZadoXML;

// The program's end of the configurator page: it takes the page's messages (whole or in
// packets), answers requests through the engine, keeps the page's last answer and owns the
// slot for the program's own question. The design window feeds it every navigation of its
// page; velto-cli and the tests feed it messages directly.
class TZadoLink : public QObject
{
    Q_OBJECT
public:
    // `exePath`: the program folder (root of the tables) with a trailing '/'; empty for the
    // program's root folder.
    TZadoLink(IPageBridge *page, ILogSink *log, const QString &exePath = {}, QObject *parent = nullptr);
    ~TZadoLink() override;

    // A navigation of the page, percent-decoded. True when it carried (part of) a message and
    // must be cancelled.
    bool handleNavigation(const QString &uri);

    // A complete message, with its "$FLASH:" marker.
    void handleMessage(const QString &text);

    TQStack &stack() { return FQStack; }
    IPageBridge *page() const { return m_page; }
    ILogSink *logSink() const { return m_log; }
    QString exePath() const { return m_exePath; }
    // The page's last answer to a question of the program.
    QString lastAnswer() const { return FResPonseXML; }
    // Forgets the last answer (a new question must not be answered by an earlier one).
    void clearAnswer() { FResPonseXML.clear(); }
    bool isWaiting() const { return FWaiting; }

    // Called around every answered request: before, to give the engine the window's state,
    // and after, to take its results.
    std::function<void(TZadoXML &)> beforeAnswer;
    std::function<void(TZadoXML &)> afterAnswer;

private:
    void log(const QString &line) const;

    IPageBridge *m_page;
    ILogSink *m_log;
    QString m_exePath;
    TQStack FQStack;
    QString FResPonseXML;
    QString FFlashRecvBuff;
    bool FWaiting = false;
};

} // namespace Velto::Engine
