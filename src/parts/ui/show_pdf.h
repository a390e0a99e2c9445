#pragma once

#include <QString>

class QWidget;

namespace Velto {

class TCommDataM;

// Shows a finished PDF the way the user chose: the system's viewer when the external PDF viewer
// is set, else the drawing viewer (made when none is open) with `caption` as its code. True when
// shown.
bool ShowPdfFile(TCommDataM &comm, const QString &pdfPath, const QString &caption);

// Makes the drawing viewer the program's own PDF viewer for PDFs the system has no program for
// (PromptService::PdfViewer); nullptr removes it.
void InstallOwnPdfViewer(TCommDataM *comm);

// Opens a TIFF drawing in the viewer beside the program (landscape); says so when it cannot start.
bool ShowTiffFile(const QString &root, const QString &file, QWidget *owner);

} // namespace Velto
