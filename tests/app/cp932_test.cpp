/*
 * Checks the code page 932 codec on text with half-width and vendor characters. Also checks that
 * the root path follows the temporary root and that files beneath it can be read.
 */
#include "app/cp932.h"
#include "app/root_path.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Cp932, RoundTripsJapaneseAndMapsVendorCharacters)
{
    // "①" and "髙" exist in code page 932 but not in plain Shift_JIS.
    const QString text = u"日本語ﾃｽﾄ①髙～"_s;
    const QByteArray bytes = Velto::Cp932::encode(text);
    // The encoding of the first character is pinned to two fixed bytes.
    EXPECT_EQ(bytes.left(2), QByteArray("\x93\xfa"));
    EXPECT_EQ(Velto::Cp932::decode(bytes), text);
}

TEST(RootPath, FollowsVeltoRootWithTrailingSlash)
{
    VeltoTest::TempRoot root;
    EXPECT_EQ(Velto::rootPath(), root.path());
    EXPECT_TRUE(Velto::rootPath().endsWith(u'/'));
    // The file is written through the test root and read back through rootFile, which shows both
    // resolve to the same folder.
    root.write(u"veltodb/a.ini"_s, u"[DATA]\nA=データ"_s);
    bool ok = false;
    EXPECT_EQ(Velto::Cp932::readFile(Velto::rootFile(u"veltodb/a.ini"_s), &ok), u"[DATA]\nA=データ"_s);
    EXPECT_TRUE(ok);
}
