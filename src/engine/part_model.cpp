/*
 * Turns a product code into a solid model with product data, and derives the plain code that a
 * part is weighed by. Both functions find the type's shape definition under select-parts/, trying
 * the exact path first and then any letter case, and work on the trimmed, upper-cased code.
 * buildPartModel then runs the standards check, builds the solid and asks the weight calculator
 * for the density. It stops at the first failure with the reason in model.message.
 */
#include "engine/part_model.h"

#include "engine/path_case.h"
#include "engine/weight_calc.h"

#include "drawing/code_checker.h"
#include "drawing/shape_definition.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TZadoXML", text);
}

// The path is tried as written before the case-blind search, which has to list folders. The result
// is empty when neither finds the file.
QString shapePath(const QString &root, const QString &letters)
{
    const QString relative = Drawing::ShapeDefinition::pathFor(u"select-parts"_s, letters);
    QString path = root + relative;
    if (!QFileInfo::exists(path))
        path = findPathAnyCase(root, relative);
    return path;
}

QString withSlash(const QString &root)
{
    // Makes root end in '/' so that root + relative forms a path; an empty root stays empty.
    return root.isEmpty() || root.endsWith(u'/') ? root : root + u'/';
}

QString standardForm(const Drawing::ShapeDefinition &shape, const QString &code)
{
    // Rebuilds the code from the shape's series form plus each field from the third on, skipping
    // empty fields and those starting with '(' or '['. For example, VADI-X-A-(B)-C with form F
    // gives F-A-C.
    const QStringList parts = code.trimmed().toUpper().split(u'-');
    QStringList plain{shape.seriesField()->form};
    for (qsizetype i = 2; i < parts.size(); ++i)
        if (!parts[i].isEmpty() && !parts[i].startsWith(u'(') && !parts[i].startsWith(u'['))
            plain << parts[i];
    return plain.join(u'-');
}

} // namespace

QString weightCodeOf(const QString &root, const QString &code)
{
    const QString upper = code.trimmed().toUpper();
    // A code not beginning with VADI- is weighed as it stands. A mount code falls back to itself
    // when its shape file is missing, fails to load or has no series form.
    if (!upper.startsWith(u"VADI-"_s))
        return upper;
    Drawing::ShapeDefinition shape;
    QString error;
    const QString path = shapePath(withSlash(root), Drawing::typeLettersOf(upper));
    if (path.isEmpty() || !Drawing::ShapeDefinition::load(path, shape, error) ||
        shape.seriesField()->form.isEmpty())
        return upper;
    return standardForm(shape, upper);
}

bool buildPartModel(const QString &rootDir, const QString &text, PartModel &model)
{
    // The model is reset first, so a false return never leaves data from an earlier build.
    model = PartModel{};
    const QString root = withSlash(rootDir);
    const QString code = text.trimmed().toUpper();
    if (code.isEmpty()) {
        model.message = tr("商品コードがありません");
        return false;
    }
    const QString letters = Drawing::typeLettersOf(code);
    const QString path = letters.isEmpty() ? QString() : shapePath(root, letters);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // The message names the type letters, or the whole code when no letters could be taken
        // from it.
        model.message =
            tr("ご指定の形状") + (letters.isEmpty() ? code : letters) + tr("は、ご利用できません。");
        return false;
    }
    Drawing::ShapeDefinition shape;
    if (!Drawing::ShapeDefinition::load(path, shape, model.message))
        return false;
    const Drawing::CheckResult check = Drawing::checkCode(shape, code);
    model.check = check.code;
    // A code outside the standards that can still be drawn carries on; only one that cannot be
    // drawn stops here.
    if (!check.drawable) {
        model.message = check.message;
        return false;
    }
    QString error;
    if (!Drawing::buildSolid(shape, check.bound.values, model.solid, error)) {
        model.message = error;
        return false;
    }
    // The check's message is kept for a nonzero check code, so the caller learns what is outside
    // the standards even though true is returned.
    model.message = check.code == 0 ? QString() : check.message;
    model.product.code = code;
    model.product.name = shape.name;
    model.product.material = check.bound.material;
    // The specific gravity the catalogue weighs the part with.
    TVeltoWtCalc calc(rootDir);
    // Mount types are weighed by their standard form. The calculator's WK field is read as the
    // density, which gives 0 when it is not a number.
    calc.Execute(shape.isMountType() ? standardForm(shape, code) : code);
    model.product.density = calc.VeltoCode().WK.toDouble();
    return true;
}

} // namespace Velto::Engine
