/*
 * Starts external programs from a command line through QProcess, either detached or waited for
 * with the event loop kept running, and launches files with elevation on Windows. execAndWait
 * splits the line, prepares the process with null standard streams and window flags, and then
 * either starts it detached or runs waitRound up to execWaitRounds times. Every start failure goes
 * through failStart, which shows an error box and throws, so a caller gets either a result or an
 * AppError.
 */
#include "app/process_functions.h"

#include "app/app_error.h"
#include "app/message_functions.h"
#include "app/prompt_service.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cmath>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace Velto {

namespace {

// The system error number for a program that did not start.
int startErrorNumber(const QString &program)
{
    // An empty program name is reported as not found.
    if (program.isEmpty())
        return ENOENT;
    // A bare name is searched on PATH; if it is found but still did not start, it counts as a bad
    // format.
    if (!program.contains(u'/') && !QFileInfo(program).isAbsolute())
        return QStandardPaths::findExecutable(program).isEmpty() ? ENOENT : ENOEXEC;
    const QFileInfo file(program);
    if (!file.exists())
        return ENOENT;
    // A directory, or a file without execute permission, counts as access denied.
    if (!file.isFile() || !file.isExecutable())
        return EACCES;
    return ENOEXEC;
}

[[noreturn]] void failStart(const QString &program)
{
    const QString message = QCoreApplication::translate("Velto::ExecAndWait", "印刷実行エラー:") +
                            QString::number(startErrorNumber(program));
    // The box is shown before the throw, so the user sees the error even when the caller catches
    // the AppError.
    ShowErrorMessage(message);
    throw AppError(message);
}

void prepare(QProcess &process, const QString &program, const QStringList &arguments, bool showWindow)
{
    process.setProgram(program);
    process.setArguments(arguments);
    // Nobody reads the program's output; it must not fill a pipe and stall the program.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
    // The window is forced to normal or hidden; when hidden, CREATE_NO_WINDOW also keeps a console
    // program from opening a console.
    process.setCreateProcessArgumentsModifier([showWindow](QProcess::CreateProcessArguments *args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = showWindow ? SW_SHOWNORMAL : SW_HIDE;
        if (!showWindow)
            args->flags |= CREATE_NO_WINDOW;
    });
#else
    Q_UNUSED(showWindow)
#endif
}

// One round: returns when the process ends or the interval is over, events running meanwhile.
void waitRound(QProcess &process, int intervalMs)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Whichever comes first, the timer or the end of the process, quits the loop.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    timer.start(intervalMs);
    // The state is checked after connecting, so a process that has already ended is not waited on
    // for the whole interval.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
}

} // namespace

int execWaitRounds(int intervalMs, int budgetMs)
{
    // Intervals below 1 ms are taken as 1, which avoids division by zero. For example, 15000/400 =
    // 37.5 rounds to 38, plus one gives 39 rounds; an interval of 0 gives 15000/1 + 1 = 15001
    // rounds.
    const int interval = intervalMs < 1 ? 1 : intervalMs;
    // nearbyint rounds halves to even, as the rounding the rule was written for.
    return int(std::nearbyint(double(budgetMs) / interval)) + 1;
}

bool detail::execAndWait(const QString &commandLine, int intervalMs, bool wait, bool showWindow, int budgetMs)
{
    QStringList arguments = QProcess::splitCommand(commandLine);
    // takeFirst leaves only the arguments in the list; an empty line gives an empty program, which
    // failStart reports as ENOENT.
    const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (program.isEmpty())
        failStart(program);

    if (!wait) {
        // This QProcess only carries the settings; startDetached makes the child independent of
        // it, so destroying it at the end of the scope does not stop the program.
        QProcess process;
        prepare(process, program, arguments, showWindow);
        if (!process.startDetached())
            failStart(program);
        // A detached start never waits, so it always returns false.
        return false;
    }

    // On the heap because, on a time-out, the object must outlive this call.
    auto *process = new QProcess;
    prepare(*process, program, arguments, showWindow);
    process->start();
    // -1 waits without limit until the start succeeds or fails.
    if (!process->waitForStarted(-1)) {
        // Deleted first because failStart never returns.
        delete process;
        failStart(program);
    }
    const int rounds = execWaitRounds(intervalMs, budgetMs);
    // The loop also stops early once the program has ended.
    for (int i = 0; i < rounds && process->state() != QProcess::NotRunning; ++i)
        waitRound(*process, intervalMs < 1 ? 1 : intervalMs);
    if (process->state() == QProcess::NotRunning) {
        delete process;
        return false;
    }
    // Time-out: the program keeps running; its process object goes when it ends.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

bool ExecAndWait(const QString &commandLine, int intervalMs, bool wait, bool showWindow)
{
    // 15000 ms is the wait budget of the program's own calls.
    return detail::execAndWait(commandLine, intervalMs, wait, showWindow, 15000);
}

bool ShellExecuteAsAdmin(const QString &file, const QString &parameters)
{
    if (file.isEmpty())
        return false;
#ifdef Q_OS_WIN
    // The runas verb asks for elevation; by the Win32 convention, a result above 32 means success.
    const auto answer = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"runas", reinterpret_cast<LPCWSTR>(file.utf16()),
                      parameters.isEmpty() ? nullptr : reinterpret_cast<LPCWSTR>(parameters.utf16()), nullptr,
                      SW_SHOWNORMAL));
    return answer > 32;
#else
    const QFileInfo info(file);
    // Without elevation, an executable file starts detached with the parameters split like a
    // command line; any other file goes to the prompt service.
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(file, QProcess::splitCommand(parameters));
    // The parameters are not used on this path.
    return PromptService::instance().openWithSystem(file);
#endif
}

} // namespace Velto
