/*
 * Loads every image of a drawing file into memory, turning upright pages on their side when asked,
 * and gives the scale that fits a page into the view.
 */
#include "tiff_pages.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QTransform>

#include <algorithm>

namespace Velto::TiffViewer {

TTiffPages TTiffPages::read(const QString &path, bool landscape)
{
    TTiffPages result;
    QImageReader reader(path);
    // Applies any orientation stored in the file before the landscape turn.
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        result.error = QCoreApplication::translate("TiffViewer", "図面ファイルを読み込めません：") + path;
        return result;
    }
    do {
        QImage page = reader.read();
        // Reading stops at the first page that fails, keeping the pages read before it.
        if (page.isNull())
            break;
        if (landscape && page.height() > page.width())
            page = page.transformed(QTransform().rotate(-90));
        result.pages.append(page);
    } while (reader.jumpToNextImage());
    if (result.pages.isEmpty())
        result.error = QCoreApplication::translate("TiffViewer", "図面ファイルを読み込めません：") + path + u'\n' + reader.errorString();
    return result;
}

double fitScale(const QSize &image, const QSize &area)
{
    if (image.isEmpty() || area.isEmpty())
        return 1.0;
    // The scale never goes above 1: a 2000×1000 page in an 800×800 area gives min(1, 0.4, 0.8) =
    // 0.4; an empty size gives 1.
    return std::min({1.0, double(area.width()) / image.width(), double(area.height()) / image.height()});
}

} // namespace Velto::TiffViewer
