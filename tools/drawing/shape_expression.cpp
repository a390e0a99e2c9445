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
    auto *store = static_cast<std::vector<std::unique_ptr<double>> *>(userData);
    store->push_back(std::make_unique<double>(0.0));
    return store->back().get();
}

} // namespace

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
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            store.push_back(std::make_unique<double>(it.value()));
            parser.DefineVar(it.key().toStdString(), store.back().get());
        }
        parser.SetVarFactory(absentVariable, &store);
        parser.SetExpr(trimmed.toStdString());
        result = parser.Eval();
    } catch (const mu::Parser::exception_type &e) {
        error = QString::fromStdString(e.GetMsg());
        return false;
    }
    if (!std::isfinite(result)) {
        error = QStringLiteral("the expression has no finite value");
        return false;
    }
    return true;
}

QString formatNumber(double value)
{
    if (std::abs(value) < 0.005)
        value = 0;
    QString text = QString::number(value, 'f', 2);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text;
}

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
