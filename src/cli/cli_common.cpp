/*
 * Writes UTF-8 text to standard output, flushing it at once, or writes a newline-ended line to
 * standard error, and prints the installation folder for the root command.
 */
#include "cli/commands.h"

#include "app/root_path.h"

#include <cstdio>

namespace VeltoCli {

void writeOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void writeErr(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

int runRoot(Context &)
{
    writeOut(Velto::rootPath() + u'\n');
    return 0;
}

} // namespace VeltoCli
