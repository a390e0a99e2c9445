/*
 * Turns a shape definition and its bound values into a ShapeGeometry: the body's sizes for its
 * kind, and each hole group that is switched on, expanded into holes on a grid. Evaluator reads
 * one attribute expression at a time. A missing or failing attribute returns its default, and only
 * the first fault is kept in the caller's error string. So evaluation always runs to the end, and
 * the return value tells whether any attribute failed.
 */
#include "drawing/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

namespace {

// Evaluates the attributes of one element; a missing attribute reads as its default.
class Evaluator
{
public:
    Evaluator(const ValueMap &values, QString &error) : m_values(values), m_error(error) {}
    // The error is written only while it is still empty, so the message names the first failing
    // attribute, such as width="A+" followed by the parser's reason.
    double operator()(const QMap<QString, QString> &attrs, const QString &name, double def = 0)
    {
        const QString expr = attrs.value(name);
        if (expr.trimmed().isEmpty())
            return def;
        double v = 0;
        QString why;
        if (!evaluate(expr, m_values, v, why)) {
            if (m_error.isEmpty())
                m_error = name + u"=\""_s + expr + u"\": "_s + why;
            return def;
        }
        return v;
    }

private:
    const ValueMap &m_values;
    QString &m_error;
};

} // namespace

bool evaluateGeometry(const ShapeDefinition &shape, const ValueMap &values, ShapeGeometry &g, QString &error)
{
    g = ShapeGeometry{};
    g.kind = shape.body.kind;
    Evaluator ev(values, error);
    const auto &attrs = shape.body.attrs;
    switch (shape.body.kind) {
    case ShapeBody::Kind::Plate:
        g.width = ev(attrs, u"width"_s);
        g.height = ev(attrs, u"height"_s);
        g.thickness = ev(attrs, u"thickness"_s);
        break;
    case ShapeBody::Kind::Bracket:
        g.rise = ev(attrs, u"rise"_s);
        g.base = ev(attrs, u"base"_s);
        g.width = ev(attrs, u"width"_s);
        g.thickness = ev(attrs, u"thickness"_s);
        // Without a radius attribute, the inside bend radius equals the thickness read just before
        // it.
        g.radius = ev(attrs, u"radius"_s, g.thickness);
        break;
    case ShapeBody::Kind::Round:
        g.diameter = ev(attrs, u"diameter"_s);
        g.length = ev(attrs, u"length"_s);
        g.bore = ev(attrs, u"bore"_s);
        // The note is text with {…} placeholders, not an expression, so it never adds to the
        // error.
        g.note = expandText(attrs.value(u"note"_s), values);
        break;
    case ShapeBody::Kind::None:
        break;
    }

    for (const auto &h : shape.holes) {
        // A group whose when is exactly 0 is left out. A when that fails to evaluate also reads 0,
        // so it drops the group as well as recording the error.
        if (h.attrs.contains(u"when"_s) && ev(h.attrs, u"when"_s) == 0)
            continue;
        HoleGroup group;
        group.callout = expandText(h.attrs.value(u"callout"_s), values);
        // count and rows are rounded and held between 1 and 50, so 0 gives one hole and 100 gives
        // 50.
        group.count = std::clamp(int(std::lround(ev(h.attrs, u"count"_s, 1))), 1, 50);
        group.rows = std::clamp(int(std::lround(ev(h.attrs, u"rows"_s, 1))), 1, 50);
        group.dx = ev(h.attrs, u"dx"_s);
        group.dy = ev(h.attrs, u"dy"_s);
        HoleInstance base;
        base.kind = h.kind;
        base.x = ev(h.attrs, u"x"_s);
        base.y = ev(h.attrs, u"y"_s);
        base.d = ev(h.attrs, u"d"_s);
        base.d2 = ev(h.attrs, u"d2"_s);
        base.depth = ev(h.attrs, u"depth"_s);
        base.length = ev(h.attrs, u"length"_s);
        base.thread = expandText(h.attrs.value(u"thread"_s), values);
        // A hole without a positive drill is dropped, but only after all its attributes were
        // evaluated, so their faults still count.
        if (base.d <= 0)
            continue;
        // rows × count holes step dx to the right and dy up from the first; x 10, dx 20 and count
        // 3 give x 10, 30 and 50.
        for (int r = 0; r < group.rows; ++r)
            for (int c = 0; c < group.count; ++c) {
                HoleInstance i = base;
                i.x += c * group.dx;
                i.y += r * group.dy;
                group.instances << i;
            }
        g.holes << group;
    }
    // g is filled even when this returns false.
    return error.isEmpty();
}

} // namespace Velto::Drawing
