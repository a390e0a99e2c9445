/*
 * Renders a DrawingSheet onto a single PDF page with QPainter, the page being the sheet's size in
 * millimetres. Lines, circles and arcs are stroked with per-layer pens, solids are filled black,
 * and texts are drawn in the Japanese font that drawingFontFamily loads once from a fixed list of
 * files. Sheet coordinates are millimetres with y upward, mapped to the writer's device units with
 * y flipped.
 */
#include "drawing/pdf_output.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Velto::Drawing {

using namespace Qt::StringLiterals;

QString drawingFontFamily()
{
    // Initialised once per process; the first listed file that exists and registers gives the
    // family, and a failed registration moves on to the next file.
    static const QString family = [] {
        // IPAGothic first: IPAexGothic also maps the Kangxi radicals (U+2F00…) onto the glyphs of
        // the common ideographs, and the PDF writer's text map then hands out the radicals, so
        // that text copied or searched in the PDF no longer matches (面 would read as U+2F61).
        static const char16_t *const files[] = {
            u"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
            u"/usr/share/fonts/truetype/ipafont-gothic/ipag.ttf",
            u"/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
            u"/usr/share/fonts/truetype/ipaexfont-gothic/ipaexg.ttf",
        };
        for (const char16_t *file : files) {
            const QString path = QString::fromUtf16(file);
            if (!QFile::exists(path))
                continue;
            const int id = QFontDatabase::addApplicationFont(path);
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                return families.first();
        }
        return QString();
    }();
    return family;
}

namespace {

QPen penFor(Layer layer, double k)
{
    QPen pen(Qt::black);
    pen.setCapStyle(Qt::FlatCap);
    // k converts millimetres to device units, so outlines are 0.5 mm wide and every other layer
    // 0.25 mm.
    pen.setWidthF((layer == Layer::Outline ? 0.5 : 0.25) * k);
    if (layer == Layer::Hidden)
        pen.setDashPattern({8, 4}); // in pen widths: 2 mm dashes, 1 mm gaps
    else if (layer == Layer::Centre)
        pen.setDashPattern({24, 4, 4, 4});
    return pen;
}

} // namespace

bool writeSheetPdf(const DrawingSheet &sheet, const QString &path, QString &error)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(sheet.size, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    writer.setTitle(sheet.title);
    writer.setCreator(u"Velto"_s);
    QPainter p;
    if (!p.begin(&writer)) {
        error = u"cannot write "_s + path;
        return false;
    }
    // Device units per millimetre: 1200 / 25.4 ≈ 47.2.
    const double k = writer.resolution() / 25.4;
    const double h = sheet.size.height();
    // Flips y, since the sheet's y grows upward: on a sheet 297 high, y = 10 lands 287 mm from the
    // top.
    auto at = [&](QPointF q) { return QPointF(q.x() * k, (h - q.y()) * k); };

    p.setRenderHint(QPainter::Antialiasing);
    for (const auto &l : sheet.lines) {
        p.setPen(penFor(l.layer, k));
        p.drawLine(at(l.a), at(l.b));
    }
    p.setBrush(Qt::NoBrush);
    for (const auto &c : sheet.circles) {
        p.setPen(penFor(c.layer, k));
        p.drawEllipse(at(c.centre), c.radius * k, c.radius * k);
    }
    for (const auto &a : sheet.arcs) {
        p.setPen(penFor(a.layer, k));
        const QPointF c = at(a.centre);
        const double r = a.radius * k;
        // Qt takes angles in sixteenths of a degree, counterclockwise on the page, the same sense
        // as the sheet's y-up angles, so no sign change is needed.
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(a.startDeg * 16), int(a.spanDeg * 16));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const auto &t : sheet.solids) {
        const QPointF corners[] = {at(t.a), at(t.b), at(t.c)};
        p.drawPolygon(corners, 3);
    }
    p.setBrush(Qt::NoBrush);
    QFont font(drawingFontFamily());
    p.setPen(Qt::black);
    for (const auto &t : sheet.texts) {
        if (t.text.isEmpty())
            continue;
        // Pixel sizes are whole device units, at least 1.
        font.setPixelSize(std::max(1, int(t.height * k)));
        QFontMetricsF fm(font, &writer);
        double width = fm.horizontalAdvance(t.text);
        if (t.maxWidth > 0 && width > t.maxWidth * k) {
            // Shrinks the font by maxWidth / width, e.g. a text measuring 40 mm with maxWidth 30
            // is set at 0.75 of its height, then measured again so the alignment uses the new
            // width.
            font.setPixelSize(std::max(1, int(t.height * k * t.maxWidth * k / width)));
            fm = QFontMetricsF(font, &writer);
            width = fm.horizontalAdvance(t.text);
        }
        p.setFont(font);
        p.save();
        p.translate(at(t.pos));
        // Negated because the painter's y axis points down, which makes its positive rotation
        // clockwise on the page.
        p.rotate(-t.angleDeg);
        // Shifting by the full or half width puts pos at the right end or the centre of the
        // baseline.
        const double x = t.align == SheetText::Left ? 0 : t.align == SheetText::Centre ? -width / 2 : -width;
        p.drawText(QPointF(x, 0), t.text);
        p.restore();
    }
    if (!p.end()) {
        error = u"cannot finish "_s + path;
        return false;
    }
    return true;
}

} // namespace Velto::Drawing
