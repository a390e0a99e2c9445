#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace Velto::TiffViewer {

// The pages of a TIFF drawing, read whole. Landscape ("/YOKO") turns upright pages on their side
// so that a drawing scanned upright is shown the way it was drawn.
struct TTiffPages
{
    QList<QImage> pages;
    QString error; // empty when the file was read

    static TTiffPages read(const QString &path, bool landscape);
};

// The view's scale that fits `image` into `area` (never above 1: small drawings are not blown up).
double fitScale(const QSize &image, const QSize &area);

} // namespace Velto::TiffViewer
