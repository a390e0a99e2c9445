// velto-cli weight / convert / vadi: the engine's code calculators from the command line.
#include "cli/commands.h"

#include "app/root_path.h"
#include "engine/flash_xml.h"
#include "engine/recording_page.h"
#include "engine/velto_convert.h"
#include "engine/weight_calc.h"
#include "engine/zado_link.h"

using namespace Qt::StringLiterals;

namespace VeltoCli {

namespace {

// Runs one request through the engine exactly as the design window would and prints the answer.
int printEngineAnswer(const QString &fname, const QList<std::pair<QString, QString>> &params)
{
    using Velto::Engine::TFlashXML;
    // The request is the fname element followed by each parameter element, in the order given.
    QString body = TFlashXML::element(u"fname"_s, fname);
    for (const auto &p : params)
        body += TFlashXML::element(p.first, p.second);
    // The recording page collects every answer the link produces; only the last one is printed,
    // and having none is exit code 1.
    Velto::Engine::TRecordingPage page;
    Velto::Engine::TZadoLink link(&page, nullptr, Velto::rootPath());
    link.handleMessage(u"$FLASH:"_s + TFlashXML::declaration() + u"<request>"_s + body + u"</request>"_s);
    const QStringList answers = page.results();
    if (answers.isEmpty()) {
        writeErr(u"velto-cli: the engine gave no answer"_s);
        return 1;
    }
    writeOut(answers.last() + u'\n');
    return 0;
}

} // namespace

// Exit codes: 2 for usage, 1 when the calculator gives no positive weight, in which case its
// message is printed, and 0 with the weight.
int runWeight(Context &ctx)
{
    if (ctx.args.size() != 1) {
        writeErr(u"usage: velto-cli weight CODE"_s);
        return 2;
    }
    Velto::Engine::TVeltoWtCalc calc(Velto::rootPath());
    const int weight = calc.Execute(ctx.args.first());
    if (weight <= 0) {
        writeOut(calc.FResultMes + u'\n');
        return 1;
    }
    writeOut(QString::number(weight) + u'\n');
    return 0;
}

int runConvert(Context &ctx)
{
    // Every "--ex" anywhere in the arguments is removed, so it may come before or after the code.
    const bool ex = ctx.args.removeAll(u"--ex"_s) > 0;
    if (ctx.args.size() != 1) {
        writeErr(u"usage: velto-cli convert [--ex] CODE"_s);
        return 2;
    }
    const QString code = ctx.args.first();
    if (ex) {
        Velto::Engine::TVeltoConvertEx conv(Velto::rootPath());
        conv.FDispMesFlg = false;
        // A single-entry list, so first() below is the answer for this code.
        conv.Add({u"0"_s, u"1"_s, code, QString(), QString(), QString()});
        conv.ExecuteEx();
        const Velto::Engine::TConvList &entry = conv.FConvListArray.first();
        // Status "0" means success and prints the converted code; any other status prints the
        // entry's message.
        writeOut((entry.status == u"0"_s ? entry.Sinacd : entry.Msg) + u'\n');
        return entry.status == u"0"_s ? 0 : 1;
    }
    Velto::Engine::TVeltoConvert conv(Velto::rootPath());
    conv.setStdSinaCD(code);
    const bool ok = conv.Execute();
    writeOut((ok ? conv.FVeltoCode : conv.FResultMes) + u'\n');
    return ok ? 0 : 1;
}

int runVadi(Context &ctx)
{
    // value(0) gives an empty string when there are no arguments, which falls through to the usage
    // message.
    const QString direction = ctx.args.value(0);
    if (direction == u"to-std"_s && ctx.args.size() == 2)
        return printEngineAnswer(u"ZADO_ConvVadiToStd"_s, {{u"bdascode"_s, ctx.args.at(1)}});
    if (direction == u"to-vadi"_s && ctx.args.size() == 3) {
        return printEngineAnswer(u"ZADO_ConvStdToVadi"_s,
                                 {{u"catalogcd"_s, ctx.args.at(1)}, {u"bdascode"_s, ctx.args.at(2)}});
    }
    writeErr(u"usage: velto-cli vadi to-std VADICODE | vadi to-vadi STDCODE VADICODE"_s);
    return 2;
}

} // namespace VeltoCli
