/*
 * Turns a drawing sheet into SVG text. sheetToSvg first finds the extent of every element it will
 * draw, leaving out the title layer and title lines when withTitle is false. It pads that box and,
 * without the title, clips it to the sheet. It then writes lines, circles, arcs, filled triangles
 * and texts in that order. Points are shifted so the box's left edge is x 0 and flipped from y-up
 * sheet millimetres to SVG's y-down space, with the viewBox in the same millimetres.
 */
#include "drawing/svg_output.h"


#include <QRectF>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <numbers>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

namespace {

QString num(double v)
{
    // Values below 0.0005 in magnitude become 0 so no "-0" is written. The regex then strips
    // trailing zeros and a bare point: 12.500 becomes "12.5" and 3.000 becomes "3".
    return QString::number(std::abs(v) < 5e-4 ? 0.0 : v, 'f', 3).remove(QRegularExpression(u"\\.?0+$"_s));
}

QString layerClass(Layer layer)
{
    switch (layer) {
    case Layer::Outline: return u"o"_s;
    case Layer::Hidden: return u"h"_s;
    case Layer::Centre: return u"c"_s;
    case Layer::Dimension: return u"d"_s;
    case Layer::Title: return u"t"_s;
    }
    // Reached only for a value outside the listed layers; it is drawn as outline.
    return u"o"_s;
}

QPointF arcPoint(const SheetArc &a, double deg)
{
    // Degrees are measured counter-clockwise from +x in y-up sheet coordinates.
    const double r = deg * std::numbers::pi / 180.0;
    return a.centre + QPointF(std::cos(r) * a.radius, std::sin(r) * a.radius);
}

} // namespace

QString sheetToSvg(const DrawingSheet &sheet, bool withTitle)
{
    const auto wanted = [withTitle](Layer l) { return withTitle || l != Layer::Title; };

    // Extent of what is drawn, in sheet millimetres (y up).
    QRectF box;
    // The first rectangle starts the box; later ones widen it.
    const auto grow = [&box](const QRectF &r) { box = box.isNull() ? r : box.united(r); };
    for (const auto &l : sheet.lines)
        if (wanted(l.layer) && (withTitle || !l.ofTitle))
            grow(QRectF(l.a, l.b).normalized().adjusted(-0.1, -0.1, 0.1, 0.1));
    for (const auto &c : sheet.circles)
        if (wanted(c.layer))
            grow(QRectF(c.centre - QPointF(c.radius, c.radius), c.centre + QPointF(c.radius, c.radius)));
    for (const auto &a : sheet.arcs)
        if (wanted(a.layer))
            grow(QRectF(a.centre - QPointF(a.radius, a.radius), a.centre + QPointF(a.radius, a.radius)));
    for (const auto &t : sheet.solids)
        if (wanted(t.layer))
            grow(QRectF(t.a, t.b).normalized().united(QRectF(t.c, t.c)));
    for (const auto &t : sheet.texts) {
        if (!wanted(t.layer))
            continue;
        // A rough box at the font size written below: a full-width character is as wide as
        // the font size, a narrow one about half of it.
        double w = t.maxWidth;
        // Without maxWidth the width is estimated per character: "M6" at height 3.5 gives 2 × 0.75
        // × 3.5 = 5.25.
        if (w <= 0)
            for (const QChar c : t.text)
                w += t.height * (c.unicode() < 0x2000 ? 0.75 : 1.4);
        // The text's start relative to pos by alignment: 0, −w/2 or −w.
        const double x0 = t.align == SheetText::Left ? 0 : t.align == SheetText::Centre ? -w / 2 : -w;
        // Text turned past 45° counts as vertical, so its length runs along y.
        if (std::abs(t.angleDeg) > 45)
            grow(QRectF(t.pos.x() - t.height * 1.2, t.pos.y() + x0, t.height * 1.4, w));
        else
            grow(QRectF(t.pos.x() + x0, t.pos.y() - t.height * 0.3, w, t.height * 1.4));
    }
    // Nothing to draw gives an empty string, not an empty SVG.
    if (box.isNull())
        return {};
    // A 3 mm margin; without the title the box is clipped to the sheet rectangle from the origin.
    box.adjust(-3, -3, 3, 3);
    if (!withTitle)
        box = box.intersected(QRectF(QPointF(0, 0), sheet.size));

    // QRectF's bottom() is its largest y, which is the top in y-up terms. With left 10 and bottom
    // 200, the point (15, 180) is written as x 5, y 20.
    const double top = box.bottom(); // y-up top edge
    const auto xOf = [&](QPointF p) { return num(p.x() - box.left()); };
    const auto yOf = [&](QPointF p) { return num(top - p.y()); };

    QStringList out;
    out << u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s;
    out << QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" width=\"%1mm\" height=\"%2mm\">")
               .arg(num(box.width()), num(box.height()));
    out << QStringLiteral("<title>%1</title>").arg(sheet.title.toHtmlEscaped());
    out << u"<style>line,circle,path{fill:none;stroke-linecap:round}polygon{stroke:none}polygon.d{fill:#"
           u"1f5fa8}"
           ".o{stroke:#1d2733;stroke-width:0.45}.h{stroke:#5b6775;stroke-width:0.25;stroke-dasharray:1.6 0.8}"
           ".c{stroke:#c0392b;stroke-width:0.18;stroke-dasharray:4 0.8 0.8 0.8}"
           ".d{stroke:#1f5fa8;stroke-width:0.18}.t{stroke:#333;stroke-width:0.25}"
           "text{font-family:'Noto Sans CJK JP','IPAGothic',sans-serif;stroke:none}"
           "text.d{fill:#1f5fa8}text.t,text.o,text.h,text.c{fill:#333}</style>"_s;
    for (const auto &l : sheet.lines) {
        if (wanted(l.layer) && (withTitle || !l.ofTitle))
            out << QStringLiteral("<line class=\"%1\" x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\"/>")
                       .arg(layerClass(l.layer), xOf(l.a), yOf(l.a), xOf(l.b), yOf(l.b));
    }
    for (const auto &c : sheet.circles) {
        if (wanted(c.layer))
            out << QStringLiteral("<circle class=\"%1\" cx=\"%2\" cy=\"%3\" r=\"%4\"/>")
                       .arg(layerClass(c.layer), xOf(c.centre), yOf(c.centre), num(c.radius));
    }
    for (const auto &a : sheet.arcs) {
        if (!wanted(a.layer))
            continue;
        // Counter-clockwise with y up stays counter-clockwise on screen: sweep flag 0.
        const QPointF from = arcPoint(a, a.startDeg), to = arcPoint(a, a.startDeg + a.spanDeg);
        // Start 0° with span 270° gives large-arc 1 and sweep 0.
        const QString large = std::abs(a.spanDeg) > 180 ? u"1"_s : u"0"_s;
        const QString sweep = a.spanDeg >= 0 ? u"0"_s : u"1"_s;
        out << QStringLiteral("<path class=\"%1\" d=\"M%2,%3 A%4,%4 0 %5 %6 %7,%8\"/>")
                   .arg(layerClass(a.layer), xOf(from), yOf(from), num(a.radius), large, sweep, xOf(to), yOf(to));
    }
    for (const auto &t : sheet.solids) {
        if (wanted(t.layer))
            out << QStringLiteral("<polygon class=\"%1\" points=\"%2,%3 %4,%5 %6,%7\"/>")
                       .arg(layerClass(t.layer), xOf(t.a), yOf(t.a), xOf(t.b), yOf(t.b), xOf(t.c), yOf(t.c));
    }
    for (const auto &t : sheet.texts) {
        if (!wanted(t.layer) || t.text.isEmpty())
            continue;
        const QString anchor = t.align == SheetText::Left     ? u"start"_s
                               : t.align == SheetText::Centre ? u"middle"_s
                                                              : u"end"_s;
        QString extra;
        // The angle is negated because SVG's rotate turns clockwise on its y-down screen.
        if (t.angleDeg != 0)
            extra += QStringLiteral(" transform=\"rotate(%1 %2 %3)\"").arg(num(-t.angleDeg), xOf(t.pos), yOf(t.pos));
        // When the estimate of 1.2 × height per character exceeds maxWidth, textLength squeezes
        // both glyphs and spacing to fit.
        if (t.maxWidth > 0 && t.text.size() * t.height * 1.2 > t.maxWidth)
            extra += QStringLiteral(" textLength=\"%1\" lengthAdjust=\"spacingAndGlyphs\"").arg(num(t.maxWidth));
        out << QStringLiteral("<text class=\"%1\" x=\"%2\" y=\"%3\" font-size=\"%4\" text-anchor=\"%5\"%6>%7</text>")
                   .arg(layerClass(t.layer), xOf(t.pos), yOf(t.pos), num(t.height * 1.35), anchor, extra,
                        t.text.toHtmlEscaped());
    }
    out << u"</svg>"_s;
    // Elements are joined one per line, ending with a newline.
    return out.join(u'\n') + u'\n';
}

} // namespace Velto::Drawing
