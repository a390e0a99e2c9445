#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Velto {

class TCommDataM;
struct TZadoParts;

// Which request's drawing to show and how.
struct RequestDrawingJob
{
    QString ukeNo;
    QString seq;      // the detail row
    QString drawKind; // "2" PDF, "4" TIFF
    QString kanriKey;
    QChar status;
    // Administrator mode: a request being estimated ('2') shows the catalogue drawing made for
    // its registered order code unless `userUploaded` asks for the customer's drawing.
    bool admin = false;
    bool userUploaded = false;
};

// Shows the drawing of a request: the uploaded drawing fetched into the settings folder's "pdfs"
// and opened by the system (PDF) or the TIFF viewer beside the program, or, for an administrator,
// the catalogue drawing. Failures are told through the prompt service and logged when `log` is
// given. True when something was shown. Raises SqlError on server errors.
bool ShowRequestDrawing(TCommDataM &comm, const RequestDrawingJob &job, QWidget *owner,
                        const std::function<void(const QString &)> &log = {});

// Shows the drawing kept inside a quoted part (written under the session root's "Update"): a PDF
// by the system, a TIFF in the TIFF viewer. Failures are told; true when shown.
bool ShowStoredDrawing(TCommDataM &comm, const TZadoParts &part, QWidget *owner);

} // namespace Velto
