#pragma once

#include <QMap>
#include <QString>

namespace Velto::Drawing {

// Values of a code bound to the letters of its fields ("A", "MB", …); letters that the code does
// not carry read as 0 in expressions.
using ValueMap = QMap<QString, double>;

// Evaluates an arithmetic expression of a shape definition (+ − × ÷, ^, comparisons, && ||,
// ?:, min, max, sqrt, abs, …) over the bound values. False with the reason in `error` when the
// expression does not parse or names an unknown function.
bool evaluate(const QString &expression, const ValueMap &values, double &result, QString &error);

// Replaces every "{expression}" in a text by its value, formatted as a dimension.
QString expandText(const QString &text, const ValueMap &values);

// A dimension value as drawn: at most two decimals, no trailing zeros ("6.6", "12", "0.25").
QString formatNumber(double value);

} // namespace Velto::Drawing
