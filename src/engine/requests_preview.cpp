// The live preview of the configurator page (73): the drawing of a code, without frame and title
// block, as SVG. It is laid out by the same drawing library the drawing tools use, so the preview
// and the printed drawing never disagree.
#include "engine/path_case.h"
#include "engine/request_table.h"
#include "engine/zado_xml.h"

#include "drawing/code_checker.h"
#include "drawing/drawing_builder.h"
#include "drawing/shape_definition.h"
#include "drawing/svg_output.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TZadoXML", text);
}

bool getPreview(TZadoXML &engine)
{
    const QString name = u"ZADO_GetPreview"_s;
    const QString code = engine.param(u"sinacd").trimmed().toUpper();
    const auto answer = [&](const QString &status, const QString &message, const QString &svg = {}) {
        engine.makeStatusAnswer(name, status, message, {{u"svg"_s, QString::fromLatin1(svg.toUtf8().toBase64())}});
        return true;
    };
    if (code.isEmpty())
        return answer(u"-1"_s, tr("商品コードがありません"));

    const QString letters = Drawing::typeLettersOf(code);
    const QString relative = Drawing::ShapeDefinition::pathFor(u"select-parts"_s, letters);
    QString path = engine.exePath() + relative;
    if (!QFileInfo::exists(path))
        path = findPathAnyCase(engine.exePath(), relative);
    if (letters.isEmpty() || path.isEmpty() || !QFileInfo(path).isFile())
        return answer(u"1"_s, tr("ご指定の形状") + (letters.isEmpty() ? code : letters) + tr("は、ご利用できません。"));

    Drawing::ShapeDefinition shape;
    QString error;
    if (!Drawing::ShapeDefinition::load(path, shape, error))
        return answer(u"1"_s, error);
    const Drawing::CheckResult check = Drawing::checkCode(shape, code);
    if (!check.drawable)
        return answer(u"1"_s, check.message);

    Drawing::PrintJob job;
    job.format = u"0"_s; // no frame
    job.sinacd = code;
    job.catalogNo = code;
    Drawing::DrawingSheet sheet;
    Drawing::CheckResult quiet = check;
    quiet.code = 0; // the page tells what is outside the standards; the picture stays clean
    if (!Drawing::buildSheet(shape, quiet, job, sheet, error))
        return answer(u"1"_s, error);
    const QString svg = Drawing::sheetToSvg(sheet, false);
    if (svg.isEmpty())
        return answer(u"1"_s, tr("図を作成できませんでした"));
    return answer(check.code == 0 ? u"0"_s : u"2"_s, check.code == 0 ? QString() : check.message, svg);
}

} // namespace

void registerPreviewRequests(TRequestTable &table)
{
    table.add(73, getPreview);
}

} // namespace Velto::Engine
