#pragma once

#include <QStringList>

namespace VeltoCli {

struct Context
{
    QStringList args; // the arguments after the command name
};

// Writes text to standard output exactly as given (UTF-8), without a newline of its own.
void writeOut(const QString &text);
// Writes a line to standard error.
void writeErr(const QString &line);

int runRoot(Context &ctx);
int runRequest(Context &ctx);
int runNvf(Context &ctx);
int runWeight(Context &ctx);
int runConvert(Context &ctx);
int runVadi(Context &ctx);
int runCheck(Context &ctx);
int runDraw(Context &ctx);
int runModel(Context &ctx);

} // namespace VeltoCli
