/*
 * Evaluates formulas with the muParser library, binding the caller's named values as variables,
 * and formats numbers as their shortest decimal text.
 */
#include "engine/weight_formula.h"

#include <QLocale>

#include <muParser.h>

#include <cmath>
#include <map>
#include <string>

namespace Velto {

std::optional<double> Velto_WeightCalc(const QString &formula, const QMap<QString, double> &variables,
                                       QString *error)
{
    try {
        mu::Parser parser;
        // The variables are bound by address: keep the storage alive for the evaluation.
        std::map<std::string, double> storage;
        for (auto it = variables.cbegin(); it != variables.cend(); ++it)
            storage[it.key().toStdString()] = it.value();
        for (auto &[name, value] : storage)
            parser.DefineVar(name, &value);
        parser.SetExpr(formula.toStdString());
        const double result = parser.Eval();
        // Division by zero yields an infinity rather than an exception, so non-finite results are
        // turned into failures here.
        if (!std::isfinite(result)) {
            if (error)
                *error = QStringLiteral("result is not a finite number");
            return std::nullopt;
        }
        return result;
    } catch (const mu::Parser::exception_type &e) {
        if (error)
            *error = QString::fromStdString(e.GetMsg());
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
    }
    return std::nullopt;
}

QString formatShortestNumber(double value)
{
    // Negative zero compares equal to 0, so it also prints as "0", without a sign.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace Velto
