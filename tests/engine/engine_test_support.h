#pragma once

#include "engine/page_bridge.h"
#include "engine/recording_page.h"
#include "engine/zado_link.h"
#include "test_support.h"

#include <QStringList>

// The engine over a catalogue folder, with a page that records what it is sent and a log.
struct EngineRig : Velto::Engine::ILogSink
{
    explicit EngineRig(const QString &root = VeltoTest::fixturePath(QStringLiteral("engine/")))
        : link(&page, this, root)
    {
    }

    void addLine(const QString &line) override { logLines.append(line); }

    // Runs one message (without its marker) and returns the answer sent, or an empty text.
    QString ask(const QString &message)
    {
        page.calls.clear();
        link.handleMessage(QStringLiteral("$FLASH:") + message);
        const QStringList results = page.results();
        return results.isEmpty() ? QString() : results.last();
    }

    Velto::Engine::TRecordingPage page;
    QStringList logLines;
    Velto::Engine::TZadoLink link;
};

// A request message: fname and the given elements, written as they stand.
inline QString request(const QString &fname, const QString &elements = {})
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><request><fname>") + fname +
           QStringLiteral("</fname>") + elements + QStringLiteral("</request>");
}

inline QString answer(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><response>") + body +
           QStringLiteral("</response>");
}
