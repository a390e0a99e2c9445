/*
 * Tests that SeriesMaterials gives, in file order, the materials listed for the series a part code
 * begins with, both from the delivered catalogue and from a hand-written material table.
 */
#include "orders/ui/series_materials.h"

#include <gtest/gtest.h>
#include <test_support.h>

using namespace Qt::StringLiterals;
using namespace Velto;

TEST(SeriesMaterials, DeliveredCatalogue)
{
    const QString root = VeltoTest::deliveryDir() + u"/"_s;
    EXPECT_EQ(SeriesMaterials(u"KPLA3-SS400-A50-B40"_s, root),
              (QStringList{u"SS400"_s, u"SPCC"_s, u"SUS304"_s, u"A5052"_s}));
    EXPECT_EQ(SeriesMaterials(u"VMTM9-A5052-A60-B60"_s, root), (QStringList{u"SS400"_s, u"A5052"_s}));
}

// The rows of a series are read where they stand together; a series whose name begins another's
// is a series of its own.
TEST(SeriesMaterials, ReadsTheSeriesRunOnly)
{
    VeltoTest::TempRoot root;
    // KPLA3 rows sit between KPLA30 rows, and KPLA3-SUS304 comes after the KPLA3 run has ended.
    root.write(u"veltodb/TB_NAME_MATERIAL_M.ini"_s, u"[DATA]\r\n"
                                                    u"KPLA30-SS400=鉄\r\n"
                                                    u"KPLA3-SS400=鉄\r\n"
                                                    u"KPLA3-A5052=アルミ\r\n"
                                                    u"KPLA30-POM=樹脂\r\n"
                                                    u"KPLA3-SUS304=ステンレス\r\n"_s);
    const struct
    {
        QString code;
        QStringList materials;
    } cases[] = {
        {u"KPLA3-SS400-A50-B40"_s, {u"SS400"_s, u"A5052"_s}},
        {u"KPLA3"_s, {u"SS400"_s, u"A5052"_s}},
        {u"KPLA30-SS400"_s, {u"SS400"_s}},
        {u"KPLA-SS400"_s, {}},
        {QString(), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SeriesMaterials(c.code, root.path()), c.materials) << c.code.toStdString();

    // A root without the table gives an empty list.
    VeltoTest::TempRoot empty;
    EXPECT_TRUE(SeriesMaterials(u"KPLA3-SS400"_s, empty.path()).isEmpty());
}
