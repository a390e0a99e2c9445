// velto-cli: the command-line face of the headless libraries.
#include "cli/commands.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// One row of the command table: the name matched against the first argument, the usage line, and
// the function that runs with the remaining arguments.
struct Command
{
    const char *name;
    const char *usage;
    int (*run)(VeltoCli::Context &);
};

// Each subcommand lives in a file of its own (cli_<name>.cpp) and is listed here.
const Command kCommands[] = {
    {"root", "root                      print the installation folder in use", VeltoCli::runRoot},
    {"request", "request [--log]           answer one page message read from standard input",
     VeltoCli::runRequest},
    {"nvf", "nvf dump FILE | nvf write FILE   part file as JSON (write reads JSON on standard input)",
     VeltoCli::runNvf},
    {"weight", "weight CODE               the weight of a code in grams (or why it has none)",
     VeltoCli::runWeight},
    {"convert", "convert [--ex] CODE       a standard code as Rilo code (--ex: as current standard code)",
     VeltoCli::runConvert},
    {"vadi", "vadi to-std CODE | vadi to-vadi STDCODE VADICODE   the engine's VADI conversion answer",
     VeltoCli::runVadi},
    {"check",
     "check CODE... | check [-] < CODES   the drawing tool's standards check of each code (standard input:\n"
     "                            one per line): code, result, message",
     VeltoCli::runCheck},
    {"draw",
     "draw CODE --pdf FILE [--dxf FILE] [--force]   the drawing of a code (--force: also outside the "
     "standards)",
     VeltoCli::runDraw},
    {"model",
     "model CODE --step FILE [--stl FILE] [--force]   the solid model of a code (STEP AP214, binary STL;\n"
     "                            --force: also outside the standards)",
     VeltoCli::runModel},
};

// Usage goes to standard error, like every usage message, and lists the commands in table order.
void printUsage()
{
    QTextStream err(stderr);
    err << "usage: velto-cli [--root DIR] COMMAND [ARGS]\n\ncommands:\n";
    for (const Command &c : kCommands)
        err << "  " << c.usage << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    VeltoCli::Context ctx;
    // "--root" may appear before or after the command. Each occurrence sets VELTO_ROOT and is
    // removed, so the last one wins; a trailing "--root" with no value stays in the arguments.
    for (int i = 0; i < args.size();) {
        if (args[i] == "--root"_L1 && i + 1 < args.size()) {
            qputenv("VELTO_ROOT", args[i + 1].toLocal8Bit());
            args.remove(i, 2);
        } else if (args[i].startsWith("--root="_L1)) {
            // mid(7) skips the seven characters of "--root=".
            qputenv("VELTO_ROOT", args[i].mid(7).toLocal8Bit());
            args.remove(i);
        } else {
            ++i;
        }
    }
    // No command at all shows the usage with status 2, while an explicit --help or -h shows it
    // with status 0.
    if (args.isEmpty() || args.first() == "--help"_L1 || args.first() == "-h"_L1) {
        printUsage();
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    ctx.args = args;
    for (const Command &c : kCommands) {
        // Names are compared exactly, case included; the first matching row runs, and its return
        // value becomes the exit status.
        if (name == QLatin1StringView(c.name))
            return c.run(ctx);
    }
    QTextStream(stderr) << "velto-cli: unknown command " << name << '\n';
    printUsage();
    return 2;
}
