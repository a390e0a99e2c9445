#pragma once

#include <QMap>
#include <QString>

#include <optional>

// The formula evaluator shared by the weight calculation and the code converters.
//
// A formula is an arithmetic expression over decimal numbers (a "." decimal point) with
//   + - * /  and parentheses, unary minus, ^ (power),
//   the functions abs, sqrt, sin, cos, tan, asin, acos, atan, sinh, cosh, tanh, exp, ln, log,
//   log2, log10, rint, sign, and the variadic min, max, sum, avg,
//   the constants _pi and _e, and the comparison/conditional operators of the evaluator
//   (< <= > >= == != && || and cond ? a : b).
// Names in the formula are variables whose values the caller binds (the code converters bind
// the code's field names this way). An unknown name, a syntax error or a result that is not a
// finite number (division by zero) is a failure.
namespace Velto {

struct FormulaError
{
    QString message;
};

// Evaluates `formula`; on failure returns no value and, when `error` is given, the evaluator's
// message.
std::optional<double> Velto_WeightCalc(const QString &formula, const QMap<QString, double> &variables = {},
                                       QString *error = nullptr);

// The shortest decimal text that reads back as the same number ("12", "12.5", "0.1").
QString formatShortestNumber(double value);

} // namespace Velto
