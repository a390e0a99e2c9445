#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace Velto::Engine {

class TFlashData;

// The design window's single slot for the program's own question to the page. A question
// stays pending until the page answers (ResetStack) or 30 seconds pass.
class TQStack : public QObject
{
    Q_OBJECT
public:
    explicit TQStack(QObject *parent = nullptr);

    // Takes the question when the slot is free; false (the pending one kept) otherwise.
    bool StackSet(const TFlashData *question);
    void ResetStack();

    bool isBusy() const { return FisBusy; }
    QString funcName() const { return FFuncName; }
    const TFlashData *requestData() const { return FRequestData; }

    // The time a question may stay pending (30000 ms; tests shorten it).
    void setTimeout(int milliseconds) { FWaiteTimer.setInterval(milliseconds); }

    // Waits, with the event loop running, while a question is pending.
    void waitWhileBusy();

Q_SIGNALS:
    void released();

private:
    QString FFuncName;
    const TFlashData *FRequestData = nullptr;
    bool FisBusy = false;
    QTimer FWaiteTimer;
};

} // namespace Velto::Engine
