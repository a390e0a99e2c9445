/*
 * Checks WindowPosition::Place, which fits a saved or default window rectangle into a screen's
 * available area. It also checks WindowPosition::Read, which takes a position from an ini section
 * and reports whether a size was saved there.
 */
#include "app/ini_file.h"
#include "app/ui/window_position.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

TEST(WindowPosition, PlaceKeepsTheWindowOnTheScreen)
{
    const QRect laptop(0, 0, 1366, 740);
    const QRect wide(0, 30, 1920, 1050); // a panel along the top
    const struct
    {
        const char *what;
        // The brace order is top, left, width, height, maximised, saved, as the placed rectangles
        // show: {50, 100, ...} lands at x 100, y 50.
        WindowPosition position;
        QRect available;
        double share;
        QRect placed;
    } cases[] = {
        {"a saved place that fits stays", {50, 100, 800, 600, false, true}, laptop, 0.8, {100, 50, 800, 600}},
        {"a size saved on a larger screen shrinks to this one",
         {0, 0, 1920, 1080, false, true},
         laptop,
         0.8,
         {0, 0, 1366, 740}},
        {"a place beyond the screen's edge moves back",
         {900, 1800, 800, 600, false, true},
         laptop,
         0.0,
         {566, 140, 800, 600}},
        {"a first start grows to a share of the screen",
         {0, 0, 940, 666, false, false},
         laptop,
         0.8,
         {0, 0, 1093, 666}},
        {"and more on a larger screen, below its panel",
         {0, 0, 940, 666, false, false},
         wide,
         0.8,
         {0, 30, 1536, 840}},
        {"a default larger than a small screen fits it",
         {0, 0, 900, 600, false, false},
         QRect(0, 0, 800, 560),
         0.9,
         {0, 0, 800, 560}},
        {"no share: the default as it is", {0, 0, 940, 666, false, false}, wide, 0.0, {0, 30, 940, 666}},
    };
    // The off-screen place moves back to 1366 - 800 = 566 and 740 - 600 = 140. A first start
    // widens to 0.8 × 1366 ≈ 1093 but keeps 666, which is already taller than 0.8 × 740 = 592. On
    // the wide screen 0.8 gives 1536 × 840, placed at its top of 30.
    for (const auto &c : cases)
        EXPECT_EQ(WindowPosition::Place(c.position, c.available, c.share), c.placed) << c.what;
}

TEST(WindowPosition, ReadTellsASavedSizeFromTheDefaults)
{
    VeltoTest::TempRoot root;
    root.write(u"VeltoW.ini"_s, u"[Saved]\r\nTOP=-5\r\nLeft=20\r\nWidth=1200\r\nHeight=700\r\nMaxMized=0\r\n"
                                u"[Moved]\r\nTOP=10\r\nLeft=10\r\n"_s);
    IniFile ini(root.file(u"VeltoW.ini"_s));
    ASSERT_TRUE(ini.load());
    const WindowPosition defaults{0, 0, 940, 666, false};
    const WindowPosition saved = WindowPosition::Read(ini, u"Saved"_s, defaults);
    EXPECT_TRUE(saved.saved);
    // The saved top of -5 comes back as 0.
    EXPECT_EQ(saved.top, 0);
    EXPECT_EQ(saved.width, 1200);
    const WindowPosition moved = WindowPosition::Read(ini, u"Moved"_s, defaults);
    // A section with a place but no size counts as not saved and keeps the default width.
    EXPECT_FALSE(moved.saved);
    EXPECT_EQ(moved.width, 940);
    EXPECT_FALSE(WindowPosition::Read(ini, u"None"_s, defaults).saved);
}

} // namespace
