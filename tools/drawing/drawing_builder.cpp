#include "drawing/drawing_builder.h"

#include "drawing/shape_expression.h"
#include "drawing/shape_geometry.h"

#include <QCoreApplication>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::Drawing::Sheet", text);
}

constexpr double kTextHeight = 3.0;  // dimension and note text
constexpr double kArrow = 2.5;       // arrow length
constexpr double kTextGap = 0.8;     // between a dimension line and its text
constexpr double kExtOffset = 1.0;   // between the part and an extension line
constexpr double kExtBeyond = 1.5;   // extension lines beyond the dimension line
constexpr double kDimGap = 8.0;      // distance between a view and its first dimension line
constexpr double kCentreOvershoot = 2.0;

// Maps part coordinates of one view to the sheet.
struct View
{
    QPointF origin; // sheet position of the part's (0, 0)
    double s;
    QPointF at(double x, double y) const { return origin + QPointF(x * s, y * s); }
};

class SheetBuilder
{
public:
    SheetBuilder(DrawingSheet &sheet, bool dims) : m_sheet(sheet), m_dims(dims) {}

    // A closed, filled arrowhead (length kArrow, a sixth of it to either side).
    void arrow(QPointF tip, QPointF dir, int dim = -1)
    {
        const double len = std::hypot(dir.x(), dir.y());
        if (len == 0)
            return;
        const QPointF u = dir / len;
        const QPointF n(-u.y(), u.x());
        m_sheet.solids.append({tip, tip - u * kArrow + n * (kArrow / 6), tip - u * kArrow - n * (kArrow / 6),
                               Layer::Dimension, dim});
    }

    // A horizontal dimension between the sheet points a and b, its line at height y.
    void dimH(QPointF a, QPointF b, double y, const QString &text)
    {
        if (!m_dims)
            return;
        const int id = int(m_sheet.dimensions.size());
        const QPointF p(a.x(), y), q(b.x(), y);
        const QPointF textAt((a.x() + b.x()) / 2, y + kTextGap);
        m_sheet.dimensions.append({a, b, q, false, text, textAt + QPointF(0, kTextHeight / 2)});
        const double dir = y >= a.y() ? 1 : -1;
        m_sheet.line(a + QPointF(0, dir * kExtOffset), QPointF(a.x(), y + dir * kExtBeyond), Layer::Dimension,
                     id);
        m_sheet.line(b + QPointF(0, dir * kExtOffset), QPointF(b.x(), y + dir * kExtBeyond), Layer::Dimension,
                     id);
        m_sheet.line(p, q, Layer::Dimension, id);
        arrow(p, p - q, id);
        arrow(q, q - p, id);
        m_sheet.text(textAt, kTextHeight, text, Layer::Dimension, SheetText::Centre, 0, 0, id);
    }

    // A vertical dimension between the sheet points a and b, its line at x.
    void dimV(QPointF a, QPointF b, double x, const QString &text)
    {
        if (!m_dims)
            return;
        const int id = int(m_sheet.dimensions.size());
        const QPointF p(x, a.y()), q(x, b.y());
        const QPointF textAt(x - kTextGap, (a.y() + b.y()) / 2);
        m_sheet.dimensions.append({a, b, q, true, text, textAt - QPointF(kTextHeight / 2, 0)});
        const double dir = x >= a.x() ? 1 : -1;
        m_sheet.line(a + QPointF(dir * kExtOffset, 0), QPointF(x + dir * kExtBeyond, a.y()), Layer::Dimension,
                     id);
        m_sheet.line(b + QPointF(dir * kExtOffset, 0), QPointF(x + dir * kExtBeyond, b.y()), Layer::Dimension,
                     id);
        m_sheet.line(p, q, Layer::Dimension, id);
        arrow(p, p - q, id);
        arrow(q, q - p, id);
        m_sheet.text(textAt, kTextHeight, text, Layer::Dimension, SheetText::Centre, 90, 0, id);
    }

    void centreCross(QPointF c, double r)
    {
        const double e = r + kCentreOvershoot;
        m_sheet.line(c - QPointF(e, 0), c + QPointF(e, 0), Layer::Centre);
        m_sheet.line(c - QPointF(0, e), c + QPointF(0, e), Layer::Centre);
    }

    // A leader from a feature's edge (centre c, radius r) steeply up and to the right to the
    // height kneeY, then along under its text.
    void callout(QPointF c, double r, double kneeY, const QString &text)
    {
        const QPointF dir = QPointF(1, 2) / std::sqrt(5.0);
        const QPointF from = c + dir * r;
        const QPointF knee(from.x() + std::max(0.0, kneeY - from.y()) / 2, std::max(kneeY, from.y() + 2));
        const double width = text.size() * kTextHeight * 0.9;
        m_sheet.line(from, knee, Layer::Dimension);
        m_sheet.line(knee, knee + QPointF(width, 0), Layer::Dimension);
        arrow(from, from - knee);
        m_sheet.text(knee + QPointF(0.5, 0.8), kTextHeight, text, Layer::Dimension);
    }

    DrawingSheet &m_sheet;
    bool m_dims;
};

void holeFront(DrawingSheet &sheet, SheetBuilder &b, const View &v, const HoleInstance &h)
{
    const QPointF c = v.at(h.x, h.y);
    const double r = h.d / 2 * v.s;
    if (h.kind == u"slotted"_s) {
        const double half = h.length / 2 * v.s;
        sheet.arcs.append({c - QPointF(half, 0), r, 90, 180, Layer::Outline});
        sheet.arcs.append({c + QPointF(half, 0), r, 270, 180, Layer::Outline});
        sheet.line(c + QPointF(-half, r), c + QPointF(half, r), Layer::Outline);
        sheet.line(c + QPointF(-half, -r), c + QPointF(half, -r), Layer::Outline);
        b.centreCross(c - QPointF(half, 0), r);
        b.centreCross(c + QPointF(half, 0), r);
        return;
    }
    sheet.circles.append({c, r, Layer::Outline});
    // A tapped hole: the thread's major diameter as a three-quarter circle around the tap drill.
    if (h.kind == u"tapped"_s && h.d2 > h.d)
        sheet.arcs.append({c, h.d2 / 2 * v.s, 0, 270, Layer::Outline});
    if ((h.kind == u"counterbored"_s || h.kind == u"countersunk"_s) && h.d2 > h.d)
        sheet.circles.append({c, h.d2 / 2 * v.s, Layer::Outline});
    b.centreCross(c, std::max(r, h.d2 / 2 * v.s));
}

// The hole seen from the side of a plate of thickness t: hidden lines through the thickness,
// the front face at x = 0.
void holeSide(DrawingSheet &sheet, const View &v, const HoleInstance &h, double t)
{
    const double r = h.d / 2, r2 = h.d2 / 2;
    double start = 0;
    for (int sign : {1, -1}) {
        if (h.kind == u"counterbored"_s && r2 > r && h.depth > 0) {
            start = std::min(h.depth, t);
            sheet.line(v.at(0, h.y + sign * r2), v.at(start, h.y + sign * r2), Layer::Hidden);
            sheet.line(v.at(start, h.y + sign * r2), v.at(start, h.y + sign * r), Layer::Hidden);
        } else if (h.kind == u"countersunk"_s && r2 > r) {
            start = std::min(r2 - r, t);
            sheet.line(v.at(0, h.y + sign * r2), v.at(start, h.y + sign * r), Layer::Hidden);
        }
        sheet.line(v.at(start, h.y + sign * r), v.at(t, h.y + sign * r), Layer::Hidden);
    }
    sheet.line(v.at(0, h.y) - QPointF(kCentreOvershoot, 0), v.at(t, h.y) + QPointF(kCentreOvershoot, 0), Layer::Centre);
}

struct Extents
{
    QSizeF front, side;
};

void drawTitleBlock(DrawingSheet &sheet, const PrintJob &job, const QString &scaleText, const QRectF &box)
{
    struct Cell
    {
        QString label, value;
        double width;
    };
    const QString weight = job.weight.trimmed().isEmpty() ? QString() : job.weight.trimmed() + u" g"_s;
    const QList<QList<Cell>> rows = {
        {{tr("品名"), job.sinaname, 95}, {tr("会社名"), job.tokuname, 85}},
        {{tr("発注型式"), job.sinacd, 180}},
        {{tr("カタログ型式"), job.catalogNo, 180}},
        {{tr("客先品名"), job.userSinanm, 95}, {tr("客先品番"), job.userSinacd, 85}},
        {{tr("材質"), job.zaisitu, 60}, {tr("熱処理"), job.netushori, 55}, {tr("表面処理"), job.menshori, 65}},
        {{tr("数量"), job.suryo, 30}, {tr("部番"), job.buban, 30}, {tr("質量"), weight, 35},
         {tr("尺度"), scaleText, 35}, {tr("サイズ"), job.size, 50}},
        {{tr("製図"), job.draft, 40}, {tr("設計"), job.design, 40}, {tr("検図"), job.check, 40}, {tr("VER"), job.ver, 60}},
        {{tr("備考"), job.comment, 180}},
    };
    const double rowH = box.height() / rows.size();
    sheet.rect(box.bottomLeft(), box.topRight(), Layer::Title); // QRectF: top() is the smaller y
    for (int r = 0; r < rows.size(); ++r) {
        const double y = box.top() + box.height() - (r + 1) * rowH;
        if (r > 0)
            sheet.line(QPointF(box.left(), y + rowH), QPointF(box.right(), y + rowH), Layer::Title);
        double x = box.left();
        for (int c = 0; c < rows[r].size(); ++c) {
            const Cell &cell = rows[r][c];
            const double w = cell.width * box.width() / 180.0;
            if (c > 0)
                sheet.line(QPointF(x, y), QPointF(x, y + rowH), Layer::Title);
            sheet.text(QPointF(x + 1, y + rowH - 2.2), 1.8, cell.label, Layer::Title);
            sheet.text(QPointF(x + 1, y + 1.2), 2.8, cell.value, Layer::Title, SheetText::Left, 0, w - 2);
            x += w;
        }
    }
}

// The third-angle projection symbol in a box of height h from its lower left corner: the
// truncated cone seen from the front (wide end left) and, to its right, from the right.
void projectionSymbol(DrawingSheet &sheet, QPointF at, double h)
{
    const double big = h / 2, small = h / 4, length = h * 0.9, gap = h * 0.45;
    const double cy = at.y() + h / 2;
    const double x0 = at.x() + h * 0.15, x1 = x0 + length, cx = x1 + gap + big;
    sheet.line(QPointF(x0, cy - big), QPointF(x0, cy + big), Layer::Title);
    sheet.line(QPointF(x0, cy + big), QPointF(x1, cy + small), Layer::Title);
    sheet.line(QPointF(x1, cy + small), QPointF(x1, cy - small), Layer::Title);
    sheet.line(QPointF(x1, cy - small), QPointF(x0, cy - big), Layer::Title);
    sheet.circles.append({QPointF(cx, cy), big, Layer::Title});
    sheet.circles.append({QPointF(cx, cy), small, Layer::Title});
    // (centre lines in their own style, but the symbol's: a preview without the title leaves them out)
    sheet.lines.append({QPointF(x0 - h * 0.1, cy), QPointF(cx + big + h * 0.1, cy), Layer::Centre, -1, true});
    sheet.lines.append(
        {QPointF(cx, cy - big - h * 0.1), QPointF(cx, cy + big + h * 0.1), Layer::Centre, -1, true});
}

QString toleranceGrade(const QString &cls)
{
    static const QMap<QString, const char *> grades = {
        {u"f"_s, "精級"}, {u"m"_s, "中級"}, {u"c"_s, "粗級"}, {u"v"_s, "極粗級"}};
    return grades.contains(cls) ? tr(grades.value(cls)) : QString();
}

// The notes every sheet carries, in a box whose lower right corner is `corner`: the projection
// method, the unit of the dimensions and the general tolerance of the dimensions without one.
void drawGeneralNotes(DrawingSheet &sheet, const QString &toleranceClass, QPointF corner)
{
    const double width = 78, rowH = 7;
    const QPointF lowerLeft = corner - QPointF(width, 0);
    sheet.rect(lowerLeft, lowerLeft + QPointF(width, 3 * rowH), Layer::Title);
    for (int r = 1; r < 3; ++r)
        sheet.line(lowerLeft + QPointF(0, r * rowH), lowerLeft + QPointF(width, r * rowH), Layer::Title);
    const QString cls = toleranceClass.trimmed().isEmpty() ? u"m"_s : toleranceClass.trimmed().toLower();
    const QString grade = toleranceGrade(cls);
    const QString tolerance =
        tr("普通公差：JIS B 0405-%1").arg(cls) + (grade.isEmpty() ? QString() : u'（' + grade + u'）');
    const double textX = lowerLeft.x() + 1.5;
    sheet.text(QPointF(textX, lowerLeft.y() + 2 * rowH + 2.1), 2.8, tr("投影法：第三角法"), Layer::Title);
    projectionSymbol(sheet, lowerLeft + QPointF(width - 19, 2 * rowH + 0.6), rowH - 1.2);
    sheet.text(QPointF(textX, lowerLeft.y() + rowH + 2.1), 2.8, tr("単位：mm"), Layer::Title);
    sheet.text(QPointF(textX, lowerLeft.y() + 2.1), 2.8, tolerance, Layer::Title, SheetText::Left, 0,
               width - 3);
}

} // namespace

bool buildSheet(const ShapeDefinition &shape, const CheckResult &check, const PrintJob &job, DrawingSheet &sheet,
                QString &error)
{
    sheet = DrawingSheet{};
    sheet.title = job.sinacd;
    const ValueMap &values = check.bound.values;
    ShapeGeometry geometry;
    if (!evaluateGeometry(shape, values, geometry, error))
        return false;

    // Sizes of the two views in part units.
    Extents ext;
    const double width = geometry.width, height = geometry.height, thick = geometry.thickness;
    const double dia = geometry.diameter, length = geometry.length, bore = geometry.bore;
    const double rise = geometry.rise, base = geometry.base, radius = geometry.radius;
    switch (shape.body.kind) {
    case ShapeBody::Kind::Plate:
        ext = {QSizeF(width, height), QSizeF(thick, height)};
        break;
    case ShapeBody::Kind::Bracket:
        ext = {QSizeF(base, rise), QSizeF(width, rise)};
        break;
    case ShapeBody::Kind::Round:
        ext = {QSizeF(length, dia), QSizeF(dia, dia)};
        break;
    case ShapeBody::Kind::None:
        break;
    }
    const QList<HoleGroup> &holes = geometry.holes;
    if (ext.front.width() <= 0 || ext.front.height() <= 0 || ext.side.width() <= 0) {
        error = u"the part has no size"_s;
        return false;
    }

    // Sheet, frame and title block.
    const bool a3 = job.size.trimmed().compare(u"A3"_s, Qt::CaseInsensitive) == 0;
    sheet.size = a3 ? QSizeF(420, 297) : QSizeF(297, 210);
    const double margin = 10;
    if (job.withFrame()) {
        sheet.rect(QPointF(margin, margin), QPointF(sheet.size.width() - margin, sheet.size.height() - margin),
                   Layer::Title);
        sheet.rect(QPointF(margin - 5, margin - 5), QPointF(sheet.size.width() - margin + 5, sheet.size.height() - margin + 5),
                   Layer::Title);
    }
    const QRectF titleBox(sheet.size.width() - margin - 180, margin, 180, 56);

    // Scale: the largest usual one at which both views and their dimensions fit.
    const QRectF area(margin + 5, titleBox.bottom() + 12, sheet.size.width() - 2 * margin - 10,
                      sheet.size.height() - titleBox.bottom() - 12 - margin - 5);
    const double room = 30; // dimensions beside a view
    // Below the views: a dimension and the view names (and a note); above: the hole dimensions
    // and the callouts, one level each per hole group.
    const double below = 30;
    const double above = holes.isEmpty() ? 20 : kDimGap + 13 * holes.size() + 8;
    static const double scales[] = {5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02};
    double s = scales[std::size(scales) - 1];
    for (double c : scales) {
        const double w = (ext.front.width() + ext.side.width()) * c + 3 * room;
        const double h = std::max(ext.front.height(), ext.side.height()) * c + below + above;
        if (w <= area.width() && h <= area.height()) {
            s = c;
            break;
        }
    }
    sheet.scale = s;
    const QString scaleText = s >= 1 ? formatNumber(s) + u":1"_s : u"1:"_s + formatNumber(1 / s);
    const double used = (ext.front.width() + ext.side.width()) * s + room;
    const double left = area.left() + (area.width() - used) / 2;
    const double viewsH = std::max(ext.front.height(), ext.side.height()) * s;
    const double spare = std::max(0.0, area.height() - viewsH - below - above);
    const double midY = area.top() + below + spare / 2 + viewsH / 2;
    View front{QPointF(left, midY - ext.front.height() * s / 2), s};
    View side{QPointF(left + ext.front.width() * s + room, midY - ext.side.height() * s / 2), s};

    SheetBuilder b(sheet, job.dimensions());
    const double frontBottom = front.origin.y(), frontLeft = front.origin.x();
    const QString phi = u"φ"_s;

    switch (shape.body.kind) {
    case ShapeBody::Kind::Plate: {
        sheet.rect(front.at(0, 0), front.at(width, height), Layer::Outline);
        sheet.rect(side.at(0, 0), side.at(thick, height), Layer::Outline);
        QList<QPair<double, QString>> sideSeen;
        int level = 0;
        double topLevel = front.at(0, height).y() + kDimGap;
        double leftLevel = frontLeft - kDimGap - 10;
        for (const auto &g : holes) {
            for (const auto &h : g.instances) {
                holeFront(sheet, b, front, h);
                const QPair<double, QString> key(h.y, QString(h.kind + formatNumber(h.d) + formatNumber(h.d2)));
                if (!sideSeen.contains(key)) {
                    sideSeen << key;
                    holeSide(sheet, side, h, thick);
                }
            }
            const HoleInstance &first = g.instances.first();
            // Positions: from the left edge to the first hole, then the pitch; from the bottom edge.
            b.dimH(front.at(0, height), front.at(first.x, height), topLevel, formatNumber(first.x));
            if (g.count > 1)
                b.dimH(front.at(first.x, height), front.at(first.x + g.dx, height), topLevel, formatNumber(g.dx));
            b.dimV(front.at(0, 0), front.at(0, first.y), leftLevel, formatNumber(first.y));
            if (g.rows > 1)
                b.dimV(front.at(0, first.y), front.at(0, first.y + g.dy), leftLevel, formatNumber(g.dy));
            topLevel += 7;
            leftLevel -= 7;
            if (!g.callout.isEmpty()) {
                // From the top-most, then right-most hole of the group, above the dimensions.
                const HoleInstance &h = *std::max_element(g.instances.cbegin(), g.instances.cend(),
                                                          [](const HoleInstance &a, const HoleInstance &b) {
                                                              return std::pair(a.y, a.x) < std::pair(b.y, b.x);
                                                          });
                const double r = (std::max(h.d, h.d2) / 2 + (h.kind == u"slotted"_s ? h.length / 2 : 0)) * s;
                const double kneeY = front.at(0, height).y() + kDimGap + 7 * holes.size() + 6 * level++;
                b.callout(front.at(h.x, h.y), r, kneeY, g.callout);
            }
        }
        b.dimH(front.at(0, 0), front.at(width, 0), frontBottom - kDimGap, formatNumber(width));
        b.dimV(front.at(0, 0), front.at(0, height), frontLeft - kDimGap, formatNumber(height));
        b.dimH(side.at(0, 0), side.at(thick, 0), side.origin.y() - kDimGap, formatNumber(thick));
        break;
    }
    case ShapeBody::Kind::Bracket: {
        const double t = thick, ro = radius + t, ri = radius;
        // Profile: outer corner at the origin, the base along x, the rise along y.
        sheet.line(front.at(0, ro), front.at(0, rise), Layer::Outline);
        sheet.line(front.at(0, rise), front.at(t, rise), Layer::Outline);
        sheet.line(front.at(t, rise), front.at(t, ro), Layer::Outline);
        sheet.line(front.at(ro, 0), front.at(base, 0), Layer::Outline);
        sheet.line(front.at(base, 0), front.at(base, t), Layer::Outline);
        sheet.line(front.at(base, t), front.at(ro, t), Layer::Outline);
        sheet.arcs.append({front.at(ro, ro), ro * s, 180, 90, Layer::Outline});
        sheet.arcs.append({front.at(ro, ro), ri * s, 180, 90, Layer::Outline});
        // Side view: the rise seen from the right, the base's edge and the bend's tangent line.
        sheet.rect(side.at(0, 0), side.at(width, rise), Layer::Outline);
        sheet.line(side.at(0, t), side.at(width, t), Layer::Outline);
        sheet.line(side.at(0, ro), side.at(width, ro), Layer::Hidden);
        b.dimH(front.at(0, 0), front.at(base, 0), frontBottom - kDimGap, formatNumber(base));
        b.dimV(front.at(0, 0), front.at(0, rise), frontLeft - kDimGap, formatNumber(rise));
        b.dimH(front.at(0, rise), front.at(t, rise), front.at(0, rise).y() + kDimGap, u"t"_s + formatNumber(t));
        b.dimH(side.at(0, 0), side.at(width, 0), side.origin.y() - kDimGap, formatNumber(width));
        if (job.dimensions())
            b.callout(front.at(ro, ro) + QPointF(-ri * s, -ri * s) / std::sqrt(2.0), 0, front.at(ro, ro).y() + 8,
                      u"R"_s + formatNumber(ri));
        break;
    }
    case ShapeBody::Kind::Round: {
        const double r = dia / 2, rb = bore / 2;
        View fv{front.origin + QPointF(0, r * s), s}; // the axis at y = 0
        View sv{side.origin + QPointF(r * s, r * s), s};
        sheet.rect(fv.at(0, -r), fv.at(length, r), Layer::Outline);
        sheet.line(fv.at(0, 0) - QPointF(3, 0), fv.at(length, 0) + QPointF(3, 0), Layer::Centre);
        sheet.circles.append({sv.at(0, 0), r * s, Layer::Outline});
        b.centreCross(sv.at(0, 0), r * s);
        if (rb > 0) {
            sheet.line(fv.at(0, rb), fv.at(length, rb), Layer::Hidden);
            sheet.line(fv.at(0, -rb), fv.at(length, -rb), Layer::Hidden);
            sheet.circles.append({sv.at(0, 0), rb * s, Layer::Outline});
            b.dimV(fv.at(length, -rb), fv.at(length, rb), fv.at(length, 0).x() + kDimGap, phi + formatNumber(bore));
        }
        b.dimH(fv.at(0, -r), fv.at(length, -r), fv.at(0, -r).y() - kDimGap, formatNumber(length));
        b.dimV(fv.at(0, -r), fv.at(0, r), frontLeft - kDimGap, phi + formatNumber(dia));
        const QString &note = geometry.note;
        if (!note.isEmpty())
            sheet.text(front.origin + QPointF(0, -kDimGap - 18), kTextHeight, note, Layer::Dimension);
        break;
    }
    case ShapeBody::Kind::None:
        break;
    }
    sheet.text(front.origin + QPointF(0, -kDimGap - 12), kTextHeight, tr("正面図"), Layer::Dimension);
    sheet.text(side.origin + QPointF(0, -kDimGap - 12), kTextHeight, tr("側面図"), Layer::Dimension);

    // Notes above the title block: the order code (or why it is issued later) and, for a
    // drawing made in spite of the standards check, what is outside the standards.
    double noteY = titleBox.bottom() + 4;
    if (!job.ketaOver.trimmed().isEmpty()) {
        sheet.text(QPointF(titleBox.left(), noteY), kTextHeight, job.ketaOver.trimmed(), Layer::Title,
                   SheetText::Left, 0, titleBox.width());
        noteY += 5;
    }
    if (check.code != 0)
        sheet.text(QPointF(titleBox.left(), noteY), kTextHeight, tr("※規格外：") + check.message, Layer::Title,
                   SheetText::Left, 0, titleBox.width());
    drawTitleBlock(sheet, job, scaleText, titleBox);
    drawGeneralNotes(sheet, shape.toleranceClass, QPointF(titleBox.left(), titleBox.top()));
    return error.isEmpty();
}

} // namespace Velto::Drawing
