/*
 * Evaluates shape-definition expressions with muparser. Its built-in binary operators are
 * replaced: comparisons allow a tolerance of 1e-9, and the logical operators take any nonzero
 * value as true. evaluate() builds a fresh parser on each call and binds each map value to a heap
 * double held in a local store. An unknown name makes a zero variable in that same store.
 * formatNumber and expandText turn values into drawn text, and expandText evaluates each {…}
 * placeholder on its own.
 */
#include "drawing/shape_expression.h"

#include <muParser.h>

#include <QRegularExpression>

#include <cmath>
#include <memory>
#include <vector>

namespace Velto::Drawing {

namespace {

// Letters of the bound values as the parser spells variable names (muparser takes the
// undefined ones through a factory so that absent fields read as 0).
double *absentVariable(const mu::char_type *, void *userData)
{
    // Each unknown name gets its own zero double. The store outlives the parser that points at it,
    // because the parser is destroyed at the end of evaluate's try block.
    auto *store = static_cast<std::vector<std::unique_ptr<double>> *>(userData);
    store->push_back(std::make_unique<double>(0.0));
    return store->back().get();
}

// Binary operators. Comparisons allow for the rounding of decimal values (1e-9), as the
// configurator page does, so that the page and the tools agree on a value at a limit.
constexpr double kTolerance = 1e-9;
double add(double a, double b) { return a + b; }
double subtract(double a, double b) { return a - b; }
double multiply(double a, double b) { return a * b; }
double divide(double a, double b) { return a / b; }
double power(double a, double b) { return std::pow(a, b); }
// With the tolerance, 10.0000000001 < 10 is false and 10.0000000001 <= 10 is true; a counts as
// less only when it is below b by more than 1e-9.
double less(double a, double b) { return a < b - kTolerance ? 1 : 0; }
double lessEqual(double a, double b) { return a <= b + kTolerance ? 1 : 0; }
double greater(double a, double b) { return a > b + kTolerance ? 1 : 0; }
double greaterEqual(double a, double b) { return a >= b - kTolerance ? 1 : 0; }
// equal and notEqual are exact complements, so every pair of values gives 1 from exactly one of
// them.
double equal(double a, double b) { return std::abs(a - b) < kTolerance ? 1 : 0; }
double notEqual(double a, double b) { return std::abs(a - b) >= kTolerance ? 1 : 0; }
// Results are always 0 or 1, so a condition can be used in arithmetic, as in (A>5)*10.
double logicalAnd(double a, double b) { return a != 0 && b != 0 ? 1 : 0; }
double logicalOr(double a, double b) { return a != 0 || b != 0 ? 1 : 0; }

void defineOperators(mu::Parser &parser)
{
    // With the built-in binary operators off, each one comes from the definitions below. Their
    // precedences give the usual order, with || lowest and ^ highest. ^ is right-associative, so
    // 2^3^2 is 2^9 = 512.
    parser.EnableBuiltInOprt(false);
    parser.DefineOprt("||", logicalOr, mu::prLOR);
    parser.DefineOprt("&&", logicalAnd, mu::prLAND);
    using Op = double (*)(double, double);
    const std::pair<const char *, Op> comparisons[] = {{"<", less},           {"<=", lessEqual}, {">", greater},
                                                       {">=", greaterEqual}, {"==", equal},     {"!=", notEqual}};
    for (const auto &[name, fn] : comparisons)
        parser.DefineOprt(name, fn, mu::prCMP);
    parser.DefineOprt("+", add, mu::prADD_SUB);
    parser.DefineOprt("-", subtract, mu::prADD_SUB);
    parser.DefineOprt("*", multiply, mu::prMUL_DIV);
    parser.DefineOprt("/", divide, mu::prMUL_DIV);
    parser.DefineOprt("^", power, mu::prPOW, mu::oaRIGHT);
}

} // namespace

// result is set to 0 first so that a failure never leaves an earlier value in it. A blank
// expression fails before any parser is made.
bool evaluate(const QString &expression, const ValueMap &values, double &result, QString &error)
{
    result = 0;
    const QString trimmed = expression.trimmed();
    if (trimmed.isEmpty()) {
        error = QStringLiteral("empty expression");
        return false;
    }
    std::vector<std::unique_ptr<double>> store;
    try {
        mu::Parser parser;
        defineOperators(parser);
        // Each value gets its own heap double because the parser keeps the variable's address; the
        // unique_ptr keeps that address stable while the vector grows.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            store.push_back(std::make_unique<double>(it.value()));
            parser.DefineVar(it.key().toStdString(), store.back().get());
        }
        // Set after the known names are defined, so only names not in the map reach
        // absentVariable.
        parser.SetVarFactory(absentVariable, &store);
        parser.SetExpr(trimmed.toStdString());
        result = parser.Eval();
    } catch (const mu::Parser::exception_type &e) {
        error = QString::fromStdString(e.GetMsg());
        return false;
    }
    // Division by zero or an overflowing power evaluates without an exception, so a result that is
    // infinite or NaN is rejected here.
    if (!std::isfinite(result)) {
        error = QStringLiteral("the expression has no finite value");
        return false;
    }
    return true;
}

// Values within 0.005 of zero become 0 so that "-0" never appears. Otherwise two decimals are
// kept, and trailing zeros and then the point are chopped: 6.60 gives "6.6", 12.00 gives "12" and
// -0.004 gives "0".
QString formatNumber(double value)
{
    if (std::abs(value) < 0.005)
        value = 0;
    QString text = QString::number(value, 'f', 2);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text;
}

// A placeholder holds no braces, so in "{A+{B}}" only "{B}" matches. Text between matches is
// copied as it is, and a placeholder that does not evaluate becomes "?". "M{A}x{B}" with A = 6 and
// no B gives "M6x0", while "{}" gives "?".
QString expandText(const QString &text, const ValueMap &values)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]*)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        double value = 0;
        QString error;
        out += evaluate(match.captured(1), values, value, error) ? formatNumber(value) : QStringLiteral("?");
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

} // namespace Velto::Drawing
