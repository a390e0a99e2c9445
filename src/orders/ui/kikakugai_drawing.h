#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Velto {

class TCommDataM;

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

// Opens a TIFF drawing in the viewer beside the program (landscape); says so when it cannot start.
bool OpenTiffViewer(const QString &root, const QString &file, QWidget *owner);

} // namespace Velto
