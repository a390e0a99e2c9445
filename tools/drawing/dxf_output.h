#pragma once

#include "drawing/drawing_sheet.h"

#include <QString>

namespace Velto::Drawing {

// Writes the sheet as a DXF drawing (AutoCAD 2007 format: texts in UTF-8) in millimetres, with
// the layers OUTLINE, HIDDEN, CENTER, DIMENSIONS and TITLE. Everything is enlarged by 1 / scale,
// so the part comes out at its true size with the frame and title block around it; the
// dimensions are DIMENSION objects of the dimension style "VELTO" (its overall scale 1 / scale)
// that measure the true sizes.
bool writeSheetDxf(const DrawingSheet &sheet, const QString &path, QString &error);

} // namespace Velto::Drawing
