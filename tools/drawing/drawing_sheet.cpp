/*
 * Builds a rectangle from four separate sheet lines with no dimension index, so backends receive
 * only lines, never a rectangle object.
 */
#include "drawing/drawing_sheet.h"

namespace Velto::Drawing {

void DrawingSheet::rect(QPointF lowerLeft, QPointF upperRight, Layer layer)
{
    // The corners are not reordered, so swapped arguments still give the same four edges, just
    // traced in another order.
    const QPointF lr(upperRight.x(), lowerLeft.y());
    const QPointF ul(lowerLeft.x(), upperRight.y());
    line(lowerLeft, lr, layer);
    line(lr, upperRight, layer);
    line(upperRight, ul, layer);
    line(ul, lowerLeft, layer);
}

} // namespace Velto::Drawing
