/*
 * Holds at most one pending question. StackSet claims the slot and starts the single-shot timer.
 * ResetStack frees the slot and emits released only when it was busy; it is called when the page
 * answers or when the timer runs out.
 */
#include "engine/q_stack.h"

#include "engine/flash_data.h"

#include <QEventLoop>

namespace Velto::Engine {

TQStack::TQStack(QObject *parent) : QObject(parent)
{
    FWaiteTimer.setInterval(30000);
    FWaiteTimer.setSingleShot(true);
    // On timeout ResetStack runs, so a question the page never answers still frees the slot.
    connect(&FWaiteTimer, &QTimer::timeout, this, &TQStack::ResetStack);
}

bool TQStack::StackSet(const TFlashData *question)
{
    if (FisBusy)
        return false;
    FRequestData = question;
    FFuncName = question ? question->FFuncname : QString();
    FisBusy = true;
    FWaiteTimer.start();
    return true;
}

void TQStack::ResetStack()
{
    FWaiteTimer.stop();
    FRequestData = nullptr;
    FFuncName.clear();
    const bool wasBusy = FisBusy;
    FisBusy = false;
    if (wasBusy)
        Q_EMIT released();
}

void TQStack::waitWhileBusy()
{
    // Each pass runs a nested event loop that ends on released or after 100 ms, then checks the
    // flag again, so events keep being handled during the wait.
    while (FisBusy) {
        QEventLoop loop;
        connect(this, &TQStack::released, &loop, &QEventLoop::quit);
        // Wakes now and then as well, so a wait never depends on the signal alone.
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace Velto::Engine
