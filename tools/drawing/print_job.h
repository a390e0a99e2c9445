#pragma once

#include <QString>

namespace Velto::Drawing {

// The job description a drawing tool reads: Print.Dat, an INI file in code page 932 with the
// sections CONTROL and DATA.
struct PrintJob
{
    // CONTROL
    QString size, copies, timeout, format, tempPath, dxf, step;
    // DATA
    QString sinacd, sinaname, userSinanm, userSinacd, tokuname, draft, design, check, suryo, buban;
    QString zaisitu, netushori, menshori, ver, comment, catalogNo, dimFlg, kikakuFlg, ketaOver, weight;

    bool withFrame() const { return format.trimmed() != QStringLiteral("0"); }
    bool dxfWanted() const { return dxf.trimmed().compare(QStringLiteral("ON"), Qt::CaseInsensitive) == 0; }
    // CONTROL/STEP "ON": the solid model as STEP beside the drawing.
    bool stepWanted() const { return step.trimmed().compare(QStringLiteral("ON"), Qt::CaseInsensitive) == 0; }
    bool dimensions() const { return dimFlg.trimmed().compare(QStringLiteral("OFF"), Qt::CaseInsensitive) != 0; }
    bool standardsCheck() const { return kikakuFlg.trimmed().compare(QStringLiteral("OFF"), Qt::CaseInsensitive) != 0; }
    // The code whose shape is drawn and checked: CATALOGNO, else SINACD.
    QString shapeCode() const { return catalogNo.trimmed().isEmpty() ? sinacd.trimmed() : catalogNo.trimmed(); }

    // Reads and validates a job file. Returns 0, or the tool exit code of the fault: no file
    // name 8, no file 7, unreadable 9, not an INI file 10, an empty SIZE, COPY, SINACD, VER,
    // CATALOGNO or DIMFLG 12 to 17.
    static int read(const QString &path, PrintJob &job);
    // The same checks on the bytes of a job file (code page 932): 0, 10 or 12 to 17.
    static int parse(const QByteArray &bytes, PrintJob &job);
};

// The tools' answer files in the job's output folder: pdf.msg (UTF-8, the error text on its
// first line) and pdf_name.ini (CONTROL/PDF and CONTROL/DXF, and CONTROL/STEP when a STEP was
// asked for; code page 932).
bool writeAnswerMessage(const QString &folder, const QString &message);
bool writeAnswerNames(const QString &folder, const QString &pdfPath, const QString &dxfPath,
                      const QString &stepPath = {});

} // namespace Velto::Drawing
