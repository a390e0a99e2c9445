#pragma once

#include "engine/page_bridge.h"

#include <QList>

#include <functional>

namespace Velto::Engine {

// A page that only records the calls made to it: velto-cli prints the answers from it, tests
// read them, and a test can script the page's reply to a question through `onCall`.
class TRecordingPage : public IPageBridge
{
public:
    struct Call
    {
        QString function;
        QStringList args;
    };

    bool callFunction(const QString &function, const QStringList &args, bool quoted, QString *error) override;

    // The answers sent with "ZADO_SetResult", in order.
    QStringList results() const;

    QList<Call> calls;
    // Runs after a call is recorded; a test answers a question from here.
    std::function<void(const Call &)> onCall;
    // Makes every call fail with this text when not empty.
    QString failWith;
};

} // namespace Velto::Engine
