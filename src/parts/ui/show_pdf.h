#pragma once

#include <QString>

namespace Velto {

class TCommDataM;

// Shows a finished PDF the way the user chose: the system's viewer when the external PDF viewer
// is set, else the drawing viewer (made when none is open) with `caption` as its code. True when
// shown.
bool ShowPdfFile(TCommDataM &comm, const QString &pdfPath, const QString &caption);

} // namespace Velto
