#include "app/wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace Velto {

namespace {
int g_depth = 0;
}

int waitNestingDepth()
{
    return g_depth;
}

void WaitWithMessages(int milliseconds)
{
    if (milliseconds <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    ++g_depth;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(milliseconds);
    // The loop ends at the timer, or early when the application is quitting (exec() returns at
    // once then, so the wait must not loop on).
    loop.exec();
    --g_depth;
}

} // namespace Velto
