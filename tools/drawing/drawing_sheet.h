#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace Velto::Drawing {

// What a drawing entity is: each kind has its own line style in the PDF and its own layer in
// the DXF.
enum class Layer { Outline, Hidden, Centre, Dimension, Title };

// `dim` on a line, arrowhead or text: the index of the dimension it draws (-1: none).
struct SheetLine
{
    QPointF a, b;
    Layer layer;
    int dim = -1;
    bool ofTitle = false; // drawn in its layer's style, but part of the title block and notes
};

// A filled triangle (an arrowhead).
struct SheetSolid
{
    QPointF a, b, c;
    Layer layer;
    int dim = -1;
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
    int dim = -1;
};

// A horizontal or vertical dimension: what it measures and where its text is. Its extension
// lines, dimension line, arrowheads and text are in the sheet's lists, marked with its index,
// so that a backend may draw them as they are or write the dimension as one object.
struct SheetDimension
{
    QPointF from, to; // the measured points
    QPointF at;       // where the dimension line meets the extension line at `to`
    bool vertical = false;
    QString text;    // as drawn
    QPointF textMid; // the middle of the text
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
    QList<SheetSolid> solids;
    QList<SheetDimension> dimensions;

    void line(QPointF a, QPointF b, Layer layer, int dim = -1) { lines.append({a, b, layer, dim, false}); }
    void rect(QPointF lowerLeft, QPointF upperRight, Layer layer);
    void text(QPointF pos, double height, const QString &text, Layer layer,
              SheetText::Align align = SheetText::Left, double angleDeg = 0, double maxWidth = 0,
              int dim = -1)
    {
        texts.append({pos, height, text, layer, align, angleDeg, maxWidth, dim});
    }
};

} // namespace Velto::Drawing
