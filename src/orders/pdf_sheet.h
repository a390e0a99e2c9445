#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>

// A4 pages drawn in millimetres from the top left corner, with the Japanese TrueType font of the
// drawings embedded so that the text stays searchable. Used by the two documents of the PDF maker.
namespace Velto::detail {

class PdfSheet
{
public:
    static constexpr double kLeft = 15;
    static constexpr double kRight = 195;
    static constexpr double kWidth = kRight - kLeft;
    static constexpr double kTop = 15;
    static constexpr double kBottom = 280;

    PdfSheet(const QString &path, const QString &title);
    // Opens the document; false with `error` when the file cannot be written.
    bool begin(QString &error);
    void end();
    void newPage();
    int page() const { return m_page; }

    // Text in a box; a text that does not fit is drawn smaller (down to 5 pt), wrapped at words
    // or, for codes, anywhere.
    void text(const QRectF &box, const QString &text, double pt, int flags = Qt::AlignLeft | Qt::AlignVCenter);
    // The height the text needs when wrapped into `width`.
    double textHeight(double width, const QString &text, double pt, int flags = Qt::AlignLeft);
    void line(double x1, double y1, double x2, double y2, double width = 0.2);
    // A frame, filled when `fill` is valid.
    void box(const QRectF &box, const QColor &fill = QColor(), double border = 0.2);

private:
    QFont font(double pt) const;
    QRectF toDevice(const QRectF &mm) const;

    QString m_path;
    QPdfWriter m_writer;
    QPainter m_painter;
    QString m_family;
    double m_k = 1;
    int m_page = 0;
};

} // namespace Velto::detail
