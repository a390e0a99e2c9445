#pragma once

#include <QString>

namespace Velto {

class TCommDataM;

// The one-call drawing of a code: asks the drawing tools for a PDF with frame (shown in the
// drawing viewer, or by the system when the external PDF viewer is chosen) or a DXF (saved
// through the DXF save dialog as <order code>.dxf). When the tools answer with a fault the user
// is asked whether to go on (`message`, when given, replaces the question's text); false when
// the user stops or no file comes out.
bool MakeDrawing(TCommDataM &comm, const QString &orderCode, const QString &catalogueCode, bool makeDxf,
                 const QString &message = {});

} // namespace Velto
