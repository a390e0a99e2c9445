/*
 * Runs the print tool: it takes the job path after the /S or /P switch, opens the job with openJob
 * and checks the job's shape code. When the code can be drawn, it writes the PDF, and the DXF and
 * STEP when asked for, into the job's folder under a name from drawingFileBase, then lists them in
 * pdf_name.ini. A drawable code is drawn even when the check reports a fault, so the exit code is
 * the check's. The exception is a failed output step, which gives PdfFailed with its error in
 * pdf.msg. Files of an earlier run with the same names are removed before anything is written.
 */
#include "drawing/print_tool.h"

#include "drawing/code_checker.h"
#include "drawing/drawing_builder.h"
#include "drawing/dxf_output.h"
#include "drawing/pdf_output.h"
#include "drawing/print_job.h"
#include "drawing/shape_definition.h"
#include "drawing/solid_model.h"
#include "drawing/zez_jobs.h"
#include "drawing/zez_result.h"

#include <QDir>
#include <QFile>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

QString drawingFileBase(const QString &code)
{
    QString name = code.trimmed();
    for (auto &c : name)
        if (c < u' ' || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u"drawing"_s);
    return name.left(128);
}

int runPrintTool(const QStringList &arguments, const QString &toolsDir)
{
    const qsizetype s = switchIndex(arguments, u"/S");
    const qsizetype p = switchIndex(arguments, u"/P");
    // Exactly one of the two switches must be present.
    if (s >= 0 && p >= 0)
        return ZezResult::BothSwitches;
    if (s < 0 && p < 0)
        return ZezResult::NoSwitch;
    OpenedJob opened;
    // value() gives an empty path when the switch is the last argument.
    const int code = openJob(arguments.value((s >= 0 ? s : p) + 1), toolsDir, opened);
    if (code != ZezResult::Ok)
        return code;
    const PrintJob &job = opened.job;
    const QString &folder = opened.folder;
    const ShapeDefinition &shape = opened.shape;
    CheckResult check = checkCode(shape, job.shapeCode());
    // With the standards check switched off, a code that can still be drawn reports success, so
    // only a fault that prevents the drawing reaches the exit code.
    if (!job.standardsCheck() && check.drawable)
        check.code = ZezResult::Ok;
    if (!check.drawable) {
        writeAnswerMessage(folder, check.message);
        return check.code;
    }

    DrawingSheet sheet;
    QString error;
    const QString base = QDir(folder).filePath(drawingFileBase(job.sinacd));
    const QString pdfPath = base + u".pdf"_s;
    const QString dxfPath = job.dxfWanted() ? base + u".dxf"_s : QString();
    const QString stepPath = job.stepWanted() ? base + u".step"_s : QString();
    // Old outputs are removed first so that a failed run leaves no file from an earlier job under
    // the same name.
    for (const QString &path : {pdfPath, dxfPath, stepPath})
        if (!path.isEmpty())
            QFile::remove(path);
    // The solid model from the same bound values as the drawing.
    const auto writeStep = [&] {
        SolidModel model;
        SolidProduct product;
        product.code = job.sinacd.trimmed();
        product.name = job.sinaname.trimmed().isEmpty() ? shape.name : job.sinaname.trimmed();
        product.material = check.bound.material;
        return buildSolid(shape, check.bound.values, model, error) &&
               model.writeStep(stepPath, product, error);
    };
    // The steps short-circuit in order (sheet, PDF, DXF, STEP, then pdf_name.ini), so the names
    // file is written only after every requested file was made.
    if (!buildSheet(shape, check, job, sheet, error) || !writeSheetPdf(sheet, pdfPath, error) ||
        (!dxfPath.isEmpty() && !writeSheetDxf(sheet, dxfPath, error)) ||
        (!stepPath.isEmpty() && !writeStep()) || !writeAnswerNames(folder, pdfPath, dxfPath, stepPath)) {
        writeAnswerMessage(folder, error);
        return ZezResult::PdfFailed;
    }
    // A drawable code outside the standards still gets its message in pdf.msg, beside the drawing.
    if (check.code != ZezResult::Ok)
        writeAnswerMessage(folder, check.message);
    return check.code;
}

} // namespace Velto::Drawing
