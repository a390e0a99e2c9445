#pragma once

#include "drawing/print_job.h"
#include "drawing/shape_definition.h"

#include <QString>
#include <QStringList>

namespace Velto::Drawing {

// The check tool: `/C <Print.Dat>`. Checks the job's catalogue code against the standards of its
// shape (found in `toolsDir`) and answers with the exit code; for the faults that carry a text
// (4, 5, 22) that text is written to pdf.msg in the job's TEMP_PATH.
int runCheckTool(const QStringList &arguments, const QString &toolsDir);

// The check tool's answer to the bytes of a job file, in process: its exit code and, for a
// fault, the text it writes to pdf.msg (empty otherwise). Writes no file. The shape definitions
// read are kept for the next calls and read again when their files change.
int checkPrintDat(const QByteArray &printDat, const QString &toolsDir, QString &message);

// The shape definition of a job's code: 0 with the shape, or the exit code of the fault (6 no
// definition for the type, 20 unreadable definition) with the reason in `message`.
int loadShapeOfCode(const QString &code, const QString &toolsDir, ShapeDefinition &shape, QString &message);

// A job read from its Print.Dat with the shape of its code.
struct OpenedJob
{
    PrintJob job;
    QString folder; // where the answer files go
    ShapeDefinition shape;
};

// Reads the job and loads its shape: 0, or the exit code of the fault (a fault of the shape is
// also written to pdf.msg).
int openJob(const QString &printDatPath, const QString &toolsDir, OpenedJob &opened);

// The position of a switch ("/C", "/s", …) among the arguments, any case; -1 when absent.
qsizetype switchIndex(const QStringList &arguments, QStringView name);

// The job's output folder (TEMP_PATH, else the folder of Print.Dat), created when missing.
QString answerFolder(const QString &tempPath, const QString &printDatPath);

} // namespace Velto::Drawing
