// velto-cli request: one page message through the request engine, the answer on standard output.
#include "cli/commands.h"

#include "app/root_path.h"
#include "engine/page_bridge.h"
#include "engine/recording_page.h"
#include "engine/zado_link.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace VeltoCli {

namespace {

struct ErrLog : Velto::Engine::ILogSink
{
    void addLine(const QString &line) override { writeErr(line); }
};

} // namespace

int runRequest(Context &ctx)
{
    const bool withLog = ctx.args.contains("--log"_L1);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        writeErr(u"velto-cli request: cannot read standard input"_s);
        return 1;
    }
    QString message = QString::fromUtf8(in.readAll());
    if (!message.contains("$FLASH:"_L1))
        message.prepend("$FLASH:"_L1);

    Velto::Engine::TRecordingPage page;
    ErrLog log;
    Velto::Engine::TZadoLink link(&page, withLog ? &log : nullptr, Velto::rootPath());
    link.handleMessage(message);
    const QStringList answers = page.results();
    if (!answers.isEmpty())
        writeOut(answers.last());
    return 0;
}

} // namespace VeltoCli
