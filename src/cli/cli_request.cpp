// velto-cli request: one page message through the request engine, the answer on standard output.
#include "cli/commands.h"

#include "app/prompt_service.h"
#include "app/root_path.h"
#include "engine/page_bridge.h"
#include "engine/recording_page.h"
#include "engine/zado_link.h"
#include "engine/zado_xml.h"
#include "engine/zez_tools.h"
#include "parts/zez_inter_man.h"

#include <QFile>

#include <memory>

using namespace Qt::StringLiterals;

namespace VeltoCli {

namespace {

// Sends each engine log line to standard error, so standard output carries only the answer.
struct ErrLog : Velto::Engine::ILogSink
{
    void addLine(const QString &line) override { writeErr(line); }
};

// The drawing tools of the installation, with empty title data.
class CliZezTools : public Velto::Engine::IZezTools
{
public:
    // The title data is set once, and set empty, because the command line has no design window to
    // fill it from.
    CliZezTools() { m_man.SetPrintData(Velto::EmptyPrintData()); }
    int checkCode(const QString &code) override { return m_man.ZezCheckCode(code); }
    int makePDF(const QString &sinacd, const QString &catalogcd) override
    {
        return m_man.ZezMakePDF(sinacd, catalogcd, Velto::tWakuAri);
    }
    int makeDXF(const QString &sinacd, const QString &catalogcd) override
    {
        return m_man.ZezMakeDXF(sinacd, catalogcd, Velto::tWakuAri);
    }
    QString message(int result) override
    {
        // The manager's own last message is preferred. Only when it is empty is the result code
        // turned into a message.
        return m_man.ResMessage().isEmpty() ? m_man.GetCodeToErrMes(result) : m_man.ResMessage();
    }
    QString pdfPath() override { return m_man.GetZezPDFPath(); }
    QString dxfPath() override { return m_man.GetZezDXFPath(); }
    QString sinacd() override { return m_man.Sinacd(); }

private:
    Velto::TZezInterMan m_man;
};

// There is no one to ask: the drawing question after a check is answered "No", as a user who
// only wanted the check would; every other question keeps the silent service's answer.
class DeclineDrawing : public Velto::PromptService
{
public:
    // Forwards to the wrapped service for everything except veltoMessage, which has a fixed
    // answer, and openWithSystem, which always reports false.
    explicit DeclineDrawing(Velto::PromptService &silent) : m_silent(silent) {}
    Velto::MsgButton messageBox(QObject *owner, Velto::TVeltoMsgDlgType type, const QString &title,
                                const QString &text, Velto::MsgButtons buttons,
                                Velto::MsgButton defaultButton) override
    {
        return m_silent.messageBox(owner, type, title, text, buttons, defaultButton);
    }
    Velto::TVeltoModalResult veltoMessage(QObject *, const QString &, Velto::TVeltoMsgDlgBtn,
                                          const std::vector<Velto::TVeltoMsgDlgBtn> &,
                                          Velto::TVeltoMsgDlgButtons, Velto::TVeltoMsgDlgType) override
    {
        // Every veltoMessage question is answered No, whatever its buttons or default.
        return Velto::cmrNo;
    }
    std::optional<QString> inputBox(QObject *owner, const QString &title, const QString &prompt,
                                    const QString &value) override
    {
        return m_silent.inputBox(owner, title, prompt, value);
    }
    QString openFile(QObject *owner, const QString &title, const QString &dir, const QString &filter) override
    {
        return m_silent.openFile(owner, title, dir, filter);
    }
    QStringList openFiles(QObject *owner, const QString &title, const QString &dir,
                          const QString &filter) override
    {
        return m_silent.openFiles(owner, title, dir, filter);
    }
    QString saveFile(QObject *owner, const QString &title, const QString &name,
                     const QString &filter) override
    {
        return m_silent.saveFile(owner, title, name, filter);
    }
    QString folder(QObject *owner, const QString &title, const QString &dir) override
    {
        return m_silent.folder(owner, title, dir);
    }
    bool openWithSystem(const QString &) override { return false; }

private:
    Velto::PromptService &m_silent;
};

} // namespace

int runRequest(Context &ctx)
{
    // "--log" anywhere among the arguments sends the engine log to standard error; every other
    // argument is ignored.
    const bool withLog = ctx.args.contains("--log"_L1);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        writeErr(u"velto-cli request: cannot read standard input"_s);
        return 1;
    }
    QString message = QString::fromUtf8(in.readAll());
    // Input that lacks the "$FLASH:" marker anywhere gets it prepended; input that already
    // contains it passes through unchanged.
    if (!message.contains("$FLASH:"_L1))
        message.prepend("$FLASH:"_L1);

    Velto::Engine::TRecordingPage page;
    ErrLog log;
    // The current service is fetched before the scoped override is installed, so DeclineDrawing
    // forwards to the silent service rather than to itself.
    DeclineDrawing prompts(Velto::PromptService::instance());
    const Velto::ScopedPromptService scoped(&prompts);
    // The recording page keeps each answer the engine sends, so it can be read back afterwards
    // without a browser.
    Velto::Engine::TZadoLink link(&page, withLog ? &log : nullptr, Velto::rootPath());
    // The check and drawing requests work with the installation's drawing tools, as in the
    // design window.
    link.beforeAnswer = [](Velto::Engine::TZadoXML &engine) {
        // Each call of FMakeZezTools builds a new CliZezTools with its own manager.
        engine.FMakeZezTools = [] { return std::make_unique<CliZezTools>(); };
    };
    link.handleMessage(message);
    const QStringList answers = page.results();
    // Only the last recorded answer is printed. When there is none, nothing is written and the
    // status is still 0.
    if (!answers.isEmpty())
        writeOut(answers.last());
    return 0;
}

} // namespace VeltoCli
