/*
 * Wraps a QPdfWriter and a QPainter so the documents can draw in millimetres. Every drawing call
 * multiplies its millimetre coordinates by m_k, the device units per millimetre at 600 dpi. A
 * sheet is used in this order: construct, begin, drawing calls with newPage between pages, then
 * end. begin also resets the page counter to 1.
 */
#include "orders/pdf_sheet.h"

#include "drawing/pdf_output.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageSize>

namespace Velto::detail {

using namespace Qt::StringLiterals;

namespace {

constexpr int kResolution = 600;
constexpr double kInset = 1.2; // mm between a frame and its text

// Codes wrap anywhere, other texts at words, single-line texts not at all.
int withWrap(int flags)
{
    // Example: AlignLeft alone gets TextWordWrap added, while flags already holding
    // TextWrapAnywhere or TextSingleLine pass through unchanged.
    return (flags & (Qt::TextWrapAnywhere | Qt::TextSingleLine)) ? flags : flags | Qt::TextWordWrap;
}

} // namespace

PdfSheet::PdfSheet(const QString &path, const QString &title) : m_path(path), m_writer(path)
{
    m_writer.setPageSize(QPageSize(QPageSize::A4));
    // Zero margins put the painter's origin at the paper corner, so kLeft and kTop are measured
    // from the page edge.
    m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    m_writer.setResolution(kResolution);
    m_writer.setTitle(title);
    m_writer.setCreator(u"Velto"_s);
    // 600 / 25.4 ≈ 23.62 device units per millimetre.
    m_k = kResolution / 25.4;
    m_family = Drawing::drawingFontFamily();
}

bool PdfSheet::begin(QString &error)
{
    if (!m_painter.begin(&m_writer)) {
        error = QCoreApplication::translate("Velto::PdfMaker", "PDFファイルを作成できません：") + m_path;
        return false;
    }
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setPen(Qt::black);
    m_page = 1;
    return true;
}

void PdfSheet::end()
{
    m_painter.end();
}

void PdfSheet::newPage()
{
    m_writer.newPage();
    ++m_page;
}

QFont PdfSheet::font(double pt) const
{
    QFont f(m_family.isEmpty() ? u"sans-serif"_s : m_family);
    f.setPointSizeF(pt);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QRectF PdfSheet::toDevice(const QRectF &mm) const
{
    return QRectF(mm.x() * m_k, mm.y() * m_k, mm.width() * m_k, mm.height() * m_k);
}

double PdfSheet::textHeight(double width, const QString &text, double pt, int flags)
{
    const QFontMetricsF fm(font(pt), &m_writer);
    // The text is measured against the writer so the metrics match the PDF resolution. The 1e7
    // height leaves the box practically unbounded. The insets are taken off the width and added
    // back to the millimetre result.
    const QRectF r = fm.boundingRect(QRectF(0, 0, (width - 2 * kInset) * m_k, 1e7), withWrap(flags), text);
    return r.height() / m_k + 2 * kInset;
}

void PdfSheet::text(const QRectF &box, const QString &text, double pt, int flags)
{
    if (text.isEmpty())
        return;
    const QRectF inner = toDevice(box.adjusted(kInset, 0, -kInset, 0));
    const int drawFlags = withWrap(flags);
    double size = pt;
    // Shrinks in 0.5 pt steps until the wrapped text fits within half a device unit. Starting at 8
    // pt, the sizes 8 down to 5.5 are tried and 5 is used without a check. A start of 5 or less is
    // drawn as given.
    for (; size > 5; size -= 0.5) {
        const QFontMetricsF fm(font(size), &m_writer);
        const QRectF need = fm.boundingRect(QRectF(0, 0, inner.width(), 1e7), drawFlags, text);
        if (need.height() <= inner.height() + 0.5 && need.width() <= inner.width() + 0.5)
            break;
    }
    m_painter.setFont(font(size));
    m_painter.drawText(inner, drawFlags, text);
}

void PdfSheet::line(double x1, double y1, double x2, double y2, double width)
{
    m_painter.setPen(QPen(Qt::black, width * m_k));
    m_painter.drawLine(QPointF(x1 * m_k, y1 * m_k), QPointF(x2 * m_k, y2 * m_k));
    // Restores the plain black pen so later calls do not inherit this width.
    m_painter.setPen(Qt::black);
}

void PdfSheet::box(const QRectF &box, const QColor &fill, double border)
{
    const QRectF r = toDevice(box);
    // The default invalid QColor skips the fill, and a border of 0 or less skips the frame.
    if (fill.isValid())
        m_painter.fillRect(r, fill);
    if (border > 0) {
        m_painter.setPen(QPen(Qt::black, border * m_k));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(r);
        m_painter.setPen(Qt::black);
    }
}

} // namespace Velto::detail
