// The standards checks the page asks for: the catalogue's quick checks of a code (50, 51), the
// drawing tools' check (52) and the confirmation drawing after it (53); and the part the design
// window wants loaded when the page starts (67).
#include "app/prompt_service.h"
#include "drawing/shape_definition.h"
#include "engine/ini_table.h"
#include "engine/path_case.h"
#include "engine/request_table.h"
#include "engine/zado_xml.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

// Translates in the TZadoXML context, so these texts share that class's translation entries.
QString tr(const char *text)
{
    return QCoreApplication::translate("TZadoXML", text);
}

// The code of a check request, trimmed and upper-cased; empty when there is none or the type
// check table is missing (no answer then).
QString checkedCode(TZadoXML &engine, IniTable &table)
{
    const QString code = engine.param(u"sinacd").trimmed().toUpper();
    if (code.isEmpty())
        return {};
    // Loads ZEZ_TYPE_CHECK.ini into the caller's table. When the file is missing the code is
    // dropped, so the request gets no answer.
    table = IniTable::load(tablePath(engine.exePath(), u"ZEZ_TYPE_CHECK.ini"_s));
    return table.exists() ? code : QString();
}

// The shape definition of a code as the drawing tools find it: the leading letters of the first
// field (the series fields of the catalogue carry the thickness, "KPLA6"), or the second field of
// a mount code.
bool shapeExists(const QString &root, const QString &code)
{
    const QString letters = Drawing::typeLettersOf(code);
    // A code with no type letters has no shape file to look for.
    if (letters.isEmpty())
        return false;
    const QString folder = root + u"select-parts/"_s;
    const QString path = Drawing::ShapeDefinition::pathFor(folder, letters);
    // pathFor's result starts with the folder, so slicing off folder.size() characters leaves the
    // part below select-parts/. That part is matched in any letter case, while the folder itself
    // is used as written.
    return !findPathAnyCase(folder, path.sliced(folder.size())).isEmpty();
}

// Runs the type table's checks in a fixed order and answers with the first that applies:
// unsupported type -2, discontinued material -3, renamed type 1 with the new code, discontinued
// option -4, discontinued type -5, RILO replacement 2, no shape -6, otherwise 0. Without a code or
// table, nothing is answered and false is returned.
bool validCheck(TZadoXML &engine)
{
    const QString name = u"ZADO_ValidCheck"_s;
    // The response is cleared first, so a false return leaves no earlier answer behind.
    engine.FResponse.clear();
    IniTable table;
    const QString code = checkedCode(engine, table);
    if (code.isEmpty())
        return false;
    const QStringList fields = code.split(u'-');
    const QString type = fields.first().trimmed();
    const QString second = fields.value(1);
    // Every answer carries a sinacd value, which is empty unless a case supplies one.
    auto answer = [&](const QString &status, const QString &message, const QString &sinacd = {}) {
        engine.makeStatusAnswer(name, status, message, {{u"sinacd"_s, sinacd}});
        return true;
    };
    if (table.value(u"MITAIOU", type) == u"1"_s)
        return answer(u"-2"_s, tr("型式") + type + tr("は、未サポートです。詳しくは加工部品事業チームまでお問い合わせ下さい。"));
    // The material key is the first two fields joined by a hyphen; for a code T-M-A60, the key is
    // T-M.
    if (table.value(u"HAISHI_MATE", QString(type + u'-' + second)) == u"1"_s)
        return answer(u"-3"_s, tr("ご指定の商品 ") + type + u'-' + second +
                                   tr(" の指定材質は廃止となっております。詳しくは加工部品事業チームまでお問い合わせ下さい。"));
    if (const QString renamed = table.value(u"CHG_TYPE", type); !renamed.isEmpty()) {
        // The suggested code keeps everything from the first hyphen on. For example, OLD-SS400-A60
        // with OLD renamed to NEW answers NEW-SS400-A60; a code without a hyphen gives just the
        // new type.
        const QString rest = code.indexOf(u'-') < 0 ? QString() : code.sliced(code.indexOf(u'-'));
        return answer(u"1"_s, tr("型式 ") + type + tr(" は、型式 ") + renamed + tr(" に変更されました。"), renamed + rest);
    }
    // The option matches when '-' followed by the option text appears anywhere in the code. The
    // option itself is sent back as sinacd.
    if (const QString option = table.value(u"HAISHI_OPT", type); !option.isEmpty() && code.contains(u'-' + option))
        return answer(u"-4"_s, tr("ご指定の ") + option +
                                   tr(" オプションは規格廃止となっております。詳しくは加工部品事業チームまでお問い合わせ下さい。"),
                      option);
    if (table.value(u"HAISHI_TYPE", type) == u"1"_s)
        return answer(u"-5"_s, tr("ご指定の型式") + type + tr("は廃止となっております。詳しくは加工部品事業チームまでお問い合わせ下さい。"));
    // Only a two-field code is looked up in RILOCODE, using the whole code as the key. Half- and
    // full-width spaces are removed and the first comma-separated field is used. For example, the
    // entry "R1, R2" with second field S gives the message RILO-R1-{S}.
    if (fields.size() == 2) {
        QString rilo = table.value(u"RILOCODE", code);
        rilo.remove(u' ');
        rilo.remove(u'　');
        if (!rilo.isEmpty())
            return answer(u"2"_s, u"RILO-"_s + rilo.section(u',', 0, 0) + u"-{"_s + second + u'}');
    }
    if (!shapeExists(engine.exePath(), code))
        return answer(u"-6"_s, tr("ご指定の形状") + type + tr("は、ご利用できません。"));
    return answer(u"0"_s, QString());
}

// Answers 1 with a warning when the type's T_VALUE_CHECK entry is 1, otherwise 0. The type is the
// code up to its first hyphen.
bool tValCheck(TZadoXML &engine)
{
    engine.FResponse.clear();
    IniTable table;
    const QString code = checkedCode(engine, table);
    if (code.isEmpty())
        return false;
    const QString type = code.section(u'-', 0, 0).trimmed();
    if (table.value(u"T_VALUE_CHECK", type) == u"1"_s)
        engine.makeStatusAnswer(u"ZADO_TValCheck"_s, u"1"_s, tr("型式") + type + tr("板厚Tの値に少数が含みます。"));
    else
        engine.makeStatusAnswer(u"ZADO_TValCheck"_s, u"0"_s, QString());
    return true;
}

bool checkCode(TZadoXML &engine)
{
    // Without a tool factory the request is not answered.
    if (!engine.FMakeZezTools)
        return false;
    const std::unique_ptr<IZezTools> tools = engine.FMakeZezTools();
    const int result = tools->checkCode(engine.param(u"sinacd"));
    // The result is stored in FCheckeRes and sent as the status, with the tools' message only for
    // a nonzero result.
    engine.FCheckeRes = result;
    engine.makeStatusAnswer(u"ZADO_CheckCode"_s, QString::number(result), result == 0 ? QString() : tools->message(result));
    return true;
}

// In no-check mode the flag is consumed and 0 is answered at once. Otherwise the code is checked
// (or drawn as DXF for the window), the result is sent, the user is asked whether to draw, and the
// drawing is made.
bool makeDrawing(TZadoXML &engine)
{
    const QString name = u"ZADO_MakeDrawing"_s;
    if (engine.FNocheck) {
        engine.FNocheck = false;
        engine.makeStatusAnswer(name, u"0"_s, QString());
        // In DXF mode the answer is not sent to the page; true is returned without calling
        // sendResult.
        return engine.FDxf_Flg || engine.sendResult(engine.FResponse);
    }
    if (!engine.FMakeZezTools)
        return false;
    engine.FResultPDF.clear();
    engine.FResultDXF.clear();
    const QString code = engine.param(u"sinacd");
    if (engine.FMovePointer)
        engine.FMovePointer();
    const std::unique_ptr<IZezTools> tools = engine.FMakeZezTools();
    const bool dxf = engine.FDxf_Flg;
    // In DXF mode the status comes from makeDXF's return value instead of from checkCode.
    const int result = dxf ? tools->makeDXF(code, code) : tools->checkCode(code);
    engine.FCheckeRes = result;
    engine.FisTokuchu = false;
    const QString message = result == 0 ? QString() : tools->message(result);
    engine.makeStatusAnswer(name, QString::number(result), message);
    // The page hears the check's result at once; a DXF request of the window is not the page's.
    if (!dxf)
        engine.sendResult(engine.FResponse);
    if (!dxf) {
        const QString question =
            result != 0 ? tr("パラメーターの値に問題があります。\r\n内容：") + message + u"\r\n\r\n"_s +
                              tr("強制的に図面を作成しますか？") + u"\r\n"_s + tr("確認用の別画面が表示されます。") +
                              u"\r\n"_s + tr("（図面が表示されない場合があります）")
                        : tr("規格チェックしました。\r\nエラーはありません。\r\n画面右下部のボタンから「部品保存」を行ってください。\r\n\r\n図面を表示しますか？\r\n（別画面で表示されます。確認後は画面を閉じてください。）");
        const TVeltoModalResult answer = PromptService::instance().veltoMessage(
            engine.FOwner, question, cmbNo, {cmbNo, cmbYes}, btnBit(cmbYes) | btnBit(cmbNo),
            result != 0 ? cmtWarning : cmtConfirmation);
        // Answering No ends the request with the result already sent and no drawing made.
        if (answer == cmrNo)
            return true;
    }
    // Drawing mode: a short code that failed the check is drawn from its parameters alone.
    const QString first = result != 0 && code.size() < 75 ? QString() : code;
    // first is empty when the check failed and the code is under 75 characters; otherwise both
    // arguments are the code. DXF mode shows no prompt, so the drawing follows the check directly.
    if (dxf) {
        tools->makeDXF(first, code);
        engine.FResultDXF = tools->dxfPath();
        engine.log(u"DXF PATH = "_s + engine.FResultDXF);
    } else {
        tools->makePDF(first, code);
        engine.FResultPDF = tools->pdfPath();
        // FSinacd is set from the tools only after a PDF.
        engine.FSinacd = tools->sinacd();
        engine.log(u"PDF PATH = "_s + engine.FResultPDF);
    }
    return true;
}

bool getInitParam(TZadoXML &engine)
{
    // In query mode 1 the stored code is sent as sinacd; in any other mode it is sent as
    // catalogcd. The other field is sent empty.
    const bool orderCode = engine.FCIAS_QueryMode == 1;
    engine.makeStatusAnswer(u"ZADO_GetInitParam"_s, u"0"_s, QString(),
                            {{u"sinacd"_s, orderCode ? engine.FCode : QString()},
                             {u"catalogcd"_s, orderCode ? QString() : engine.FCode},
                             {u"inputparts"_s, engine.FParts},
                             {u"stackpanel"_s, engine.FPanel},
                             {u"position"_s, engine.FPos}});
    return true;
}

} // namespace

void registerCheckRequests(TRequestTable &table)
{
    table.add(50, validCheck);
    table.add(51, tValCheck);
    table.add(52, checkCode);
    // Only 53 is marked as answering itself, because makeDrawing sends its own result before the
    // prompt.
    table.add(53, makeDrawing, true);
    table.add(67, getInitParam);
}

} // namespace Velto::Engine
