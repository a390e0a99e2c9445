#pragma once

#include "drawing/drawing_sheet.h"

#include <QString>

namespace Velto::Drawing {

// The sheet as a standalone SVG document (text, UTF-8 when encoded), y pointing down as SVG
// wants it. Without `withTitle` the frame and title block are left out and the picture is cut
// to the views and their dimensions, which is what a live preview shows. Empty when nothing
// is left to draw.
QString sheetToSvg(const DrawingSheet &sheet, bool withTitle);

} // namespace Velto::Drawing
