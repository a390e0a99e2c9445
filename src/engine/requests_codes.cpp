// The code calculators the page asks for: the weight of a code (68) and the conversions between
// VADI codes and standard codes (70, 71).
#include "engine/request_table.h"
#include "engine/vadi_convert.h"
#include "engine/weight_calc.h"
#include "engine/zado_xml.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

bool calcWeight(TZadoXML &engine)
{
    const QString name = u"ZADO_CalcWeight"_s;
    const QString code = engine.param(u"sinacd");
    // An empty code is answered with status 1 and weight 0 instead of being left unanswered.
    if (code.isEmpty()) {
        engine.makeStatusAnswer(name, u"1"_s, QCoreApplication::translate("TZadoXML", "商品コードがありません"),
                                {{u"weight"_s, u"0"_s}});
        return true;
    }
    QString message;
    const int weight = VeltoCalcWeight(code, message, engine.exePath());
    // Only a positive weight counts as success. Zero or less answers 1 with weight 0 and the
    // calculator's message, with its CRLF line breaks replaced by a full-width semicolon so the
    // message stays on one line.
    if (weight > 0) {
        engine.makeStatusAnswer(name, u"0"_s, QString(), {{u"weight"_s, QString::number(weight)}});
    } else {
        message.replace(u"\r\n"_s, u"；"_s);
        engine.makeStatusAnswer(name, u"1"_s, message, {{u"weight"_s, u"0"_s}});
    }
    return true;
}

// Without a VADI code nothing is answered. The converter's status and message are passed through.
// Statuses 0 and 2 send both converted codes; any other status sends them empty.
bool convVadiToStd(TZadoXML &engine)
{
    const QString code = engine.param(u"bdascode");
    if (code.isEmpty())
        return false;
    TXConvertVadiStd conv(engine.exePath());
    conv.ConverVadiToStd(code);
    const bool converted = conv.FStatus == u"0"_s || conv.FStatus == u"2"_s;
    engine.makeStatusAnswer(u"ZADO_ConvVadiToStd"_s, conv.FStatus, conv.FResultMes,
                            {{u"bdascode"_s, converted ? conv.FVadiCodeRec.ConvertCode : QString()},
                             {u"bdascode2"_s, converted ? conv.FVadiCodeRec.ConvertCode2 : QString()}});
    conv.FResponse = engine.FResponse;
    return true;
}

// Converts the page's catalogcd together with the VADI code. Only status 0 returns the converted
// code; any other status sends bdascode empty.
bool convStdToVadi(TZadoXML &engine)
{
    const QString vadiCode = engine.param(u"bdascode");
    if (vadiCode.isEmpty())
        return false;
    TXConvertVadiStd conv(engine.exePath());
    conv.ConverStdToVadi(engine.param(u"catalogcd"), vadiCode);
    engine.makeStatusAnswer(u"ZADO_ConvStdToVadi"_s, conv.FStatus, conv.FResultMes,
                            {{u"bdascode"_s, conv.FStatus == u"0"_s ? conv.FVadiCodeRec.ConvertCode : QString()}});
    conv.FResponse = engine.FResponse;
    return true;
}

} // namespace

void registerCodeRequests(TRequestTable &table)
{
    table.add(68, calcWeight);
    table.add(70, convVadiToStd);
    table.add(71, convStdToVadi);
}

} // namespace Velto::Engine
