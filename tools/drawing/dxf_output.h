#pragma once

#include "drawing/drawing_sheet.h"

#include <QByteArray>
#include <QString>

namespace Velto::Drawing {

// Writes the sheet as a DXF drawing (AutoCAD 2000 format) with the layers OUTLINE, HIDDEN,
// CENTER, DIMENSIONS and TITLE. Everything is enlarged by 1 / scale, so the part comes out at
// its true size with the frame and title block around it. Texts outside ASCII are written as
// \U+XXXX escapes.
bool writeSheetDxf(const DrawingSheet &sheet, const QString &path, QString &error);

// A text as a DXF string: ASCII as it is, everything else as \U+XXXX.
QByteArray dxfText(const QString &text);

} // namespace Velto::Drawing
