#pragma once

#include "drawing/drawing_sheet.h"

#include <QString>

namespace Velto::Drawing {

// The family of the Japanese TrueType font the drawings use (IPAGothic, else IPAexGothic),
// loaded from its file so that the result does not depend on the font configuration; empty
// when neither file is present. Needs a QGuiApplication.
QString drawingFontFamily();

// Writes the sheet as a one-page vector PDF with the font embedded (text stays searchable).
bool writeSheetPdf(const DrawingSheet &sheet, const QString &path, QString &error);

} // namespace Velto::Drawing
