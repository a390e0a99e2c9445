#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace Velto::Drawing {

// What a drawing entity is: each kind has its own line style in the PDF and its own layer in
// the DXF.
enum class Layer { Outline, Hidden, Centre, Dimension, Title };

struct SheetLine
{
    QPointF a, b;
    Layer layer;
};

struct SheetCircle
{
    QPointF centre;
    double radius;
    Layer layer;
};

// An arc counter-clockwise from startDeg over spanDeg degrees (0° points along +x).
struct SheetArc
{
    QPointF centre;
    double radius, startDeg, spanDeg;
    Layer layer;
};

struct SheetText
{
    enum Align { Left, Centre, Right };
    QPointF pos; // the baseline point the alignment refers to
    double height;
    QString text;
    Layer layer;
    Align align = Left;
    double angleDeg = 0;
    double maxWidth = 0; // squeezed to fit when non-zero
};

// A drawing sheet in millimetres, origin at the lower left, y up. The views are drawn at
// `scale` (sheet length per part length); the backends write the same sheet to PDF and DXF.
struct DrawingSheet
{
    QSizeF size;
    double scale = 1;
    QString title; // the document title (the product code)
    QList<SheetLine> lines;
    QList<SheetCircle> circles;
    QList<SheetArc> arcs;
    QList<SheetText> texts;

    void line(QPointF a, QPointF b, Layer layer) { lines.append({a, b, layer}); }
    void rect(QPointF lowerLeft, QPointF upperRight, Layer layer);
    void text(QPointF pos, double height, const QString &text, Layer layer, SheetText::Align align = SheetText::Left,
              double angleDeg = 0, double maxWidth = 0)
    {
        texts.append({pos, height, text, layer, align, angleDeg, maxWidth});
    }
};

} // namespace Velto::Drawing
