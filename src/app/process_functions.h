#pragma once

#include <QString>

namespace Velto {

// Starts a command line (split into program and arguments like a shell would, but never run
// through one), hidden unless `showWindow`. A program that cannot be started shows and raises
// AppError "印刷実行エラー:" + the system error number. With `wait`, waits in rounds of
// `intervalMs` with the event loop running between them, for at most
// round(15000 / intervalMs) + 1 rounds. Returns true when the program is still running then
// (time-out; it is left running), false when it ended or when not waiting.
bool ExecAndWait(const QString &commandLine, int intervalMs, bool wait, bool showWindow);

// The number of rounds ExecAndWait waits at most for an interval (banker's rounding of
// budgetMs / intervalMs, plus one).
int execWaitRounds(int intervalMs, int budgetMs = 15000);

// Opens a file with the system, normal window: a program is started with the parameters (with
// elevation on Windows), any other file is handed to the program the system opens it with.
// True when it was started or handed over.
bool ShellExecuteAsAdmin(const QString &file, const QString &parameters);

namespace detail {
// ExecAndWait with its total wait budget as a parameter (tests use a short one).
bool execAndWait(const QString &commandLine, int intervalMs, bool wait, bool showWindow, int budgetMs);
} // namespace detail

} // namespace Velto
