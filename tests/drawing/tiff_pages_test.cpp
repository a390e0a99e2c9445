/*
 * Tests reading a TIFF into page images. A portrait drawing is kept as it is unless turning is
 * asked for, in which case it is turned a quarter to the left. A broken or missing file yields no
 * pages and an error naming the file, and fitScale only ever shrinks.
 */
#include "tiff_pages.h"

#include <gtest/gtest.h>
#include <test_support.h>

#include <QFile>
#include <QImageWriter>

using namespace Qt::StringLiterals;
using namespace Velto::TiffViewer;

TEST(TiffPages, UprightDrawingTurnedOnItsSideOnlyWhenAskedAndBadFilesTold)
{
    VeltoTest::TempRoot root;
    const QString tif = root.file(u"answer.tif"_s);
    QImage upright(40, 80, QImage::Format_RGB32);
    upright.fill(Qt::white);
    upright.setPixel(0, 0, qRgb(255, 0, 0)); // top left marks the orientation
    QImageWriter writer(tif, "tiff");
    ASSERT_TRUE(writer.write(upright)) << writer.errorString().toStdString();

    const TTiffPages plain = TTiffPages::read(tif, false);
    ASSERT_TRUE(plain.error.isEmpty()) << plain.error.toStdString();
    ASSERT_EQ(plain.pages.size(), 1);
    EXPECT_EQ(plain.pages[0].size(), QSize(40, 80));

    const TTiffPages yoko = TTiffPages::read(tif, true);
    ASSERT_EQ(yoko.pages.size(), 1);
    EXPECT_EQ(yoko.pages[0].size(), QSize(80, 40));
    // Turning left moves the top-left pixel of the 40 × 80 image to the bottom-left of the 80 × 40
    // result, at x 0 and y 39.
    EXPECT_EQ(yoko.pages[0].pixel(0, 39), qRgb(255, 0, 0)); // turned a quarter to the left

    QFile broken(root.file(u"broken.tif"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("II*\0 not really a drawing");
    broken.close();
    for (const QString &bad : {broken.fileName(), root.file(u"missing.tif"_s)}) {
        const TTiffPages doc = TTiffPages::read(bad, true);
        EXPECT_TRUE(doc.pages.isEmpty());
        EXPECT_TRUE(doc.error.contains(bad)) << doc.error.toStdString();
    }
}

TEST(TiffPages, FitScaleNeverEnlarges)
{
    struct Case { QSize image, area; double scale; };
    // fitScale takes the smaller of the width and height ratios, capped at 1. So 500/1000 = 0.5,
    // min(1, 250/1000) = 0.25, and a small image or an empty one stays at 1.0.
    for (const Case c : {Case{{1000, 500}, {500, 500}, 0.5}, Case{{500, 1000}, {500, 250}, 0.25},
                         Case{{100, 100}, {800, 600}, 1.0}, Case{{0, 0}, {800, 600}, 1.0}})
        EXPECT_DOUBLE_EQ(fitScale(c.image, c.area), c.scale);
}
