#pragma once

#include <QString>
#include <QStringList>

namespace Velto::Drawing {

// The print tool: `/S <Print.Dat>` (or `/P`, which this tool treats the same way: it has no
// printer of its own). Checks the job's code like the check tool and, whenever the values allow
// a drawing, writes the PDF (and the DXF when the job asks for it) into TEMP_PATH, named after
// the product code, and lists them in pdf_name.ini. The exit code is the check's (the drawing
// is made all the same, so that the program can offer it), or the fault that prevented the
// drawing. Needs a QGuiApplication.
int runPrintTool(const QStringList &arguments, const QString &toolsDir);

// A file name for a product code: characters a file name cannot hold become "_".
QString drawingFileBase(const QString &code);

} // namespace Velto::Drawing
