// The batch code check without widgets: the catalogue's pre-check, the lists read from files and
// the clipboard, the CSV of the results and the code behind a registered short code.
#include "maker_server_fixture.h"

#include "orders/designed_check.h"
#include "server/sql_client.h"

#include <QDate>

using namespace Qt::StringLiterals;
using namespace Velto;
using namespace Velto::DesignedCheck;

namespace {

// Each case runs PreCheck against the same temporary root, and an empty expected message means the
// code passes. The cases also fix which rule is reported when one type is listed under several
// sections.
TEST(DesignedCheck, PreCheckRulesInTheirOrder)
{
    VeltoTest::TempRoot root;
    // A parts XML is written for these four letter parts only. A code whose first field has no
    // such file gets the "cannot be used" message naming that whole field: KXYZ6, or C1 for a
    // short code.
    for (const QString &type : {u"KPLA"_s, u"KSFT"_s, u"KPHL"_s, u"KBLK"_s})
        root.write(u"select-parts/K/"_s + type + u"/parts_"_s + type + u".xml"_s, u"<shape/>"_s);
    // The sections list, in turn, unsupported types, withdrawn types, withdrawn type-material
    // pairs, a withdrawn option per type and a renamed type. KSFT50 sits in both of the first two
    // sections, so its case shows which is checked first. KPHL9 is only refused when the code
    // carries the SK option.
    root.write(u"veltodb/ZEZ_TYPE_CHECK.ini"_s,
               u"[MITAIOU]\r\nKSFT50=1\r\n[HAISHI_TYPE]\r\nKPLA4.5=1\r\nKSFT50=1\r\n[HAISHI_MATE]\r\nKPLA16-SPCC=1\r\n"
               u"[HAISHI_OPT]\r\nKPHL9=SK\r\n[CHG_TYPE]\r\nKPHL8=KPHL9\r\n"_s);
    const struct
    {
        QString code, message;
    } cases[] = {
        {u"KPLA6-SS400-A100-B50"_s, QString()},
        {u"KXYZ6-SS400"_s, u"ご指定の形状 KXYZ6 は、ご利用できません。"_s},
        {u"C1-KPHL-260001"_s, u"ご指定の形状 C1 は、ご利用できません。"_s},
        // Unsupported wins over withdrawn.
        {u"KSFT50-S45C-L100"_s, u"型式 KSFT50 は、未サポートです。詳しくは加工部品事業チームまでお問い合わせ下さい。"_s},
        {u"KPLA16-SPCC-A100"_s, u"ご指定の商品 KPLA16-SPCC の指定材質は廃止となっております。詳しくは加工部品事業チームまでお問い合わせ下さい。"_s},
        {u"KPHL8-SS400-A100"_s, u"型式 KPHL8 は、型式 KPHL9 に変更されました。"_s},
        {u"KPHL9-SS400-A100-SK"_s, u"ご指定の SK オプションは規格廃止となっております。詳しくは加工部品事業チームまでお問い合わせ下さい。"_s},
        {u"KPHL9-SS400-A100"_s, QString()},
        {u"KPLA4.5-SS400-A100"_s, u"ご指定の型式 KPLA4.5 は廃止となっております。詳しくは加工部品事業チームまでお問い合わせ下さい。"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PreCheck(c.code, root.path()), c.message) << c.code.toStdString();
}

// RowsFromLines takes the lines, whether the first is a title to skip, and the 1-based field that
// holds the code. It sets the flag to say whether the list was cut.
TEST(DesignedCheck, ListsFromFilesAndPastesAndTheirCsv)
{
    // The flag starts true so the test shows the call clears it when nothing is cut.
    bool limited = true;
    // A title line, the code in the third field; short lines are skipped and do not count.
    QList<TCheckRow> rows = RowsFromLines({u"a,b,型式"_s, u"1,x,KPLA6-SS400"_s, u"2,y"_s, u"3\tz\t\"KSPC10-C3604\""_s},
                                          true, 3, limited);
    // Comma and tab separators both work and the quotes around a field are dropped. The row number
    // counts kept rows: the second kept row is "2", though its line begins with "3".
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(limited);
    EXPECT_EQ(rows[1].no, u"2"_s);
    EXPECT_EQ(rows[1].code, u"KSPC10-C3604"_s);
    EXPECT_TRUE(rows[1].checked);

    QStringList many;
    for (int i = 0; i < 1200; ++i)
        many << u"K%1"_s.arg(i);
    // Both 1200 lines and a paste of 1000 items are cut to kMaxRows and set the flag, so kMaxRows
    // is below 1000.
    EXPECT_EQ(RowsFromLines(many, false, 1, limited).size(), kMaxRows);
    EXPECT_TRUE(limited);
    EXPECT_EQ(RowsFromPaste(many.mid(0, 1000).join(u"\r\n"_s), limited).size(), kMaxRows);
    EXPECT_TRUE(limited);
    EXPECT_TRUE(RowsFromPaste(u" \r\n"_s, limited).isEmpty());

    // A paste splits on blanks and line breaks, but a quoted item keeps its comma as part of the
    // code.
    rows = RowsFromPaste(u"KPLA6-SS400 \"KSPC10,X\""_s, limited);
    ASSERT_EQ(rows.size(), 2);
    // The unchecked first row is left out of the CSV. The count reports only the one row written,
    // and that row keeps its number "2".
    rows[0].checked = false;
    rows[1].result = u"×"_s;
    rows[1].message = u"say \"no\""_s;
    int written = 0;
    // Every field is quoted, inner quotes are doubled, lines end in CRLF and a header line comes
    // first.
    EXPECT_EQ(ResultCsv(rows, written),
              u"\"No\",\"結果\",\"型式\",\"商品名\",\"ページ\",\"ﾁｪｯｸ結果内容\"\r\n"
              u"\"2\",\"×\",\"KSPC10,X\",\"\",\"\",\"say \"\"no\"\"\"\r\n"_s);
    EXPECT_EQ(written, 1);
    // With no rows the result is empty, without even the header.
    EXPECT_EQ(ResultCsv({}, written), QString());
}

class DesignedCheckServer : public VeltoTest::MakerServer
{
};

// ResolveCode trims the typed code. A registered short code and a ZEZ code become their catalogue
// codes, an unknown short code gives an empty string, and a plain catalogue code comes back
// unchanged.
TEST_F(DesignedCheckServer, RegisteredCodesResolveToTheirCatalogueCode)
{
    SqlClient client(settings);
    // The seeded short code carries the current two-digit year, so it is built at run time.
    const QString yy = QDate::currentDate().toString(u"yy"_s);
    EXPECT_EQ(ResolveCode(client, u" C1-KPHL-"_s + yy + u"000101 "_s), u"KPHL9-SS400-A220-B140-P180-M8"_s);
    EXPECT_EQ(ResolveCode(client, u"ZEZ-KBLK-0007"_s), u"KBLK20-A5052-A50-B40-H30"_s);
    EXPECT_EQ(ResolveCode(client, u"C1-KPHL-000000"_s), QString());
    EXPECT_EQ(ResolveCode(client, u" KPLA6-SS400 "_s), u"KPLA6-SS400"_s);
}

} // namespace
