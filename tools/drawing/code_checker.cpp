/*
 * Checks an order code against a shape definition and binds its values for drawing. checkCode
 * splits the upper-cased code at hyphens and reads the series from the first part, or from the
 * second for mount types. Each later part is matched to a material choice or to a field by its
 * letters, and numbers are range-checked with rangeFault. Fields not given then get their
 * defaults, and the shape's variables and checks are computed on the bound values. Faults are
 * gathered by kind, and the kind that comes first in kPriority sets the result's code and message.
 */
#include "drawing/code_checker.h"

#include "drawing/zez_result.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::Drawing::CodeChecker", text);
}

// Faults by kind, in the order in which a kind decides the result.
constexpr int kPriority[] = {ZezResult::DuplicateParameter, ZezResult::DuplicateMaterial, ZezResult::DuplicateHole,
                             ZezResult::ParameterFault,     ZezResult::ValueOutOfStandard, ZezResult::RuleViolation,
                             ZezResult::ShapeUnreadable};

struct Faults
{
    // Holds one message per fault kind. A later fault of a kind already held is dropped, so the
    // result reports the first one the code produced.
    QMap<int, QString> first;
    void add(int code, const QString &message)
    {
        if (!first.contains(code))
            first.insert(code, message);
    }
};

bool parseNumber(const QString &text, double &value)
{
    // Only unsigned decimals pass: "2.3" and "12" do, but "-5", "1e3", ".5" and "" do not, so a
    // sign or an exponent becomes a fault instead of being read.
    static const QRegularExpression number(u"^[0-9]+(\\.[0-9]+)?$"_s);
    if (!number.match(text).hasMatch())
        return false;
    value = text.toDouble();
    return true;
}

bool sameNumber(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

QString fieldName(const ShapeField &f)
{
    return f.label + u'(' + f.letters + u')';
}

// Range, step and choices of one value; empty when within.
QString rangeFault(const ShapeField &f, double value, const QString &text)
{
    bool within = true;
    // With choices, the value must equal one of them, and min, max and step are not looked at.
    if (!f.choices.isEmpty()) {
        within = false;
        for (const auto &c : f.choices)
            within = within || sameNumber(c.toDouble(), value);
    } else {
        if ((f.min && value < *f.min - 1e-9) || (f.max && value > *f.max + 1e-9))
            within = false;
        if (within && f.step > 0) {
            // Steps count from the minimum, or from zero when there is none. With min 10 and step
            // 5, a value of 25 gives 3 steps and passes, while 23 gives 2.6 and gets the step
            // message instead of the range message.
            const double steps = (value - f.min.value_or(0)) / f.step;
            within = std::abs(steps - std::round(steps)) < 1e-6;
            if (!within)
                return tr("%1=%2 は%3刻みで指定してください（範囲：%4）")
                    .arg(fieldName(f), text, formatNumber(f.step), f.rangeText());
        }
    }
    if (within)
        return {};
    return tr("%1=%2 は規格範囲外です（範囲：%3）").arg(fieldName(f), text, f.rangeText());
}

double defaultOf(const ShapeField &f)
{
    // Fallback order: the declared default, then the first choice, then the minimum, then 0.
    if (!f.defaultValue.isEmpty())
        return f.defaultValue.toDouble();
    if (!f.choices.isEmpty())
        return f.choices.first().toDouble();
    return f.min.value_or(0);
}

} // namespace

CheckResult checkCode(const ShapeDefinition &shape, const QString &code)
{
    CheckResult result;
    BoundCode &bound = result.bound;
    Faults faults;
    const ShapeField &seriesField = *shape.seriesField();
    const ShapeField &materialField = *shape.materialField();

    // Upper-casing lets lower-case input match field letters and material choices. An empty code
    // gives one empty part, which fails as a series with no number.
    QStringList parts = code.trimmed().toUpper().split(u'-');
    qsizetype next = 1;
    // In a mount type the first part is not read. The second part is the series text, and the
    // series value comes from the field's fixed text, not from the code.
    if (shape.isMountType()) {
        bound.series = parts.value(1);
        bound.values.insert(seriesField.letters, seriesField.fixed.toDouble());
        next = 2;
    } else {
        const QString first = parts.value(0);
        bound.series = first;
        const QString typeLetters = typeLettersOf(first);
        const QString value = first.mid(typeLetters.size());
        double t = 0;
        if (!parseNumber(value, t)) {
            faults.add(ZezResult::ParameterFault, tr("%1 が指定されていません").arg(fieldName(seriesField)));
            // A series without a number still binds a default, so the variables and checks below
            // can run.
            t = defaultOf(seriesField);
        } else if (const QString fault = rangeFault(seriesField, t, value); !fault.isEmpty()) {
            faults.add(ZezResult::ValueOutOfStandard, fault);
        }
        bound.values.insert(seriesField.letters, t);
    }

    bool materialSeen = false;
    for (qsizetype i = next; i < parts.size(); ++i) {
        const QString &text = parts[i];
        if (text.isEmpty()) {
            faults.add(ZezResult::ParameterFault, tr("空のパラメータがあります"));
            continue;
        }
        if (shape.isMountType() && (text.startsWith(u'(') || text.startsWith(u'['))) {
            bound.references << text;
            continue;
        }
        if (materialField.choices.contains(text)) {
            if (materialSeen)
                faults.add(ZezResult::DuplicateMaterial, text);
            else
                bound.material = text;
            materialSeen = true;
            continue;
        }
        const QString letters = typeLettersOf(text);
        const ShapeField *f = letters.isEmpty() ? nullptr : shape.field(letters);
        if (!f || f->role == ShapeField::Role::Series) {
            // An unknown part in the first parameter slot, before any material, is reported as a
            // wrong material. materialSeen is set so that the missing-material fault below is not
            // added as well.
            if (i == next && !materialSeen) {
                faults.add(ZezResult::ParameterFault,
                           tr("材質 %1 はこの型式では選べません（選択肢：%2）").arg(text, materialField.rangeText()));
                materialSeen = true;
            } else {
                faults.add(ZezResult::ParameterFault, tr("パラメータ %1 はこの型式にありません").arg(text));
            }
            continue;
        }
        // given is filled before the series and number checks, so a repeated letter is reported as
        // a duplicate even when its first part was rejected.
        if (bound.given.contains(letters)) {
            faults.add(f->role == ShapeField::Role::Hole ? ZezResult::DuplicateHole : ZezResult::DuplicateParameter, text);
            continue;
        }
        // Adds one DuplicateHole for each other hole already given, and Faults keeps only the
        // first message.
        if (f->role == ShapeField::Role::Hole) {
            for (const auto &other : bound.given)
                if (shape.field(other)->role == ShapeField::Role::Hole)
                    faults.add(ZezResult::DuplicateHole, text);
        }
        bound.given << letters;
        if (!f->allowedIn(bound.series)) {
            faults.add(ZezResult::ParameterFault, tr("%1 は %2 では指定できません").arg(fieldName(*f), bound.series));
            continue;
        }
        const QString valueText = text.mid(letters.size());
        double value = 0;
        if (!parseNumber(valueText, value)) {
            faults.add(ZezResult::ValueOutOfStandard, tr("%1 の値「%2」は数値ではありません").arg(fieldName(*f), valueText));
            continue;
        }
        if (const QString fault = rangeFault(*f, value, valueText); !fault.isEmpty())
            faults.add(ZezResult::ValueOutOfStandard, fault);
        bound.values.insert(letters, value);
    }
    if (!materialSeen) {
        faults.add(ZezResult::ParameterFault, tr("%1 が指定されていません").arg(materialField.label));
        bound.material = materialField.defaultValue;
    }

    bool holeGiven = false;
    for (const auto &f : shape.fields) {
        if (f.role == ShapeField::Role::Series || f.role == ShapeField::Role::Material)
            continue;
        const bool given = bound.given.contains(f.letters);
        holeGiven = holeGiven || (given && f.role == ShapeField::Role::Hole);
        if (!given && f.allowedIn(bound.series)) {
            // A value field is required by its own flag. When it names a companion in with, it is
            // required exactly when that companion was given.
            const bool required = f.role == ShapeField::Role::Value
                && (f.with.isEmpty() ? f.required : bound.given.contains(f.with));
            if (required)
                faults.add(ZezResult::ParameterFault, tr("%1 が指定されていません").arg(fieldName(f)));
            // Optional value fields without a companion still get their default bound, so
            // expressions can refer to them. Holes and companions that are not required stay
            // unbound.
            if (required || (f.role == ShapeField::Role::Value && f.with.isEmpty()))
                bound.values.insert(f.letters, defaultOf(f));
        } else if (given && !f.with.isEmpty() && !bound.given.contains(f.with)) {
            faults.add(ZezResult::ParameterFault, tr("%1 は %2 と一緒に指定してください").arg(fieldName(f), f.with));
        }
    }
    if (shape.holesRequired && !holeGiven)
        faults.add(ZezResult::ParameterFault, tr("穴種が指定されていません"));

    for (const auto &v : shape.vars) {
        double value = 0;
        QString error;
        // A table variable is looked up by its key field's bound value written with formatNumber.
        // A missing row skips the variable and leaves it unbound for the checks.
        if (!v.key.isEmpty()) {
            const QString key = formatNumber(bound.values.value(v.key));
            if (!v.table.contains(key)) {
                faults.add(ZezResult::ParameterFault, tr("%1=%2 の寸法表がありません").arg(v.key, key));
                continue;
            }
            value = v.table.value(key).toDouble();
        } else if (!evaluate(v.expression, bound.values, value, error)) {
            faults.add(ZezResult::ShapeUnreadable, v.name + u": "_s + error);
            // Only an expression that cannot be evaluated marks the result as not drawable; a
            // missing table row does not.
            result.drawable = false;
            continue;
        }
        bound.values.insert(v.name, value);
    }

    for (const auto &check : shape.checks) {
        double value = 0;
        QString error;
        if (!evaluate(check.test, bound.values, value, error)) {
            faults.add(ZezResult::ShapeUnreadable, check.test + u": "_s + error);
            continue;
        }
        // A check passes on any non-zero result. A check that cannot be evaluated adds
        // ShapeUnreadable instead of its own message.
        if (value == 0)
            faults.add(ZezResult::RuleViolation, check.message);
    }

    // Only the highest-ranked kind present is reported, so a duplicate parameter outranks an
    // out-of-range value that was found earlier.
    for (int code : kPriority) {
        if (faults.first.contains(code)) {
            result.code = code;
            result.message = faults.first.value(code);
            break;
        }
    }
    return result;
}

} // namespace Velto::Drawing
