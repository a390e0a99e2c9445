// The code check without widgets: the typed code, the texts of a row and the look-up of
// registered short codes and Trevo part codes on the local maker server.
#include "maker_server_fixture.h"

#include "app/enc_ini_file.h"
#include "app/fixed_text.h"
#include "orders/c1v1_lookup.h"
#include "server/sql_client.h"

#include <QDate>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::text;

namespace {

// The type table as the catalogue delivers it: the plain option keys for the other readers and a
// scrambled block for the code check, which here knows one option more than the plain copy.
QString typeTable()
{
    QString table =
        u"[DATA]\r\nKPHL9=M0203,P0203.pdf,穴あきプレート\r\nKPLT12=999,P0102.pdf,プレート（板厚指定）\r\n"
        u"KODD=M0301\r\n\r\n[V1_OPT]\r\nM=ねじ穴\r\n\r\n[ENC]\r\n"_s;
    for (const QString &line : {u"[V1_OPT]"_s, u"M=1"_s, u"TAP=1"_s})
        table += TEncMemIniFile::Scramble(line) + u"\r\n"_s;
    return table;
}
const QString kTypeTable = typeTable();

QString thisYear(const QString &code)
{
    return QString(code).replace(u"yy"_s, QDate::currentDate().toString(u"yy"_s));
}

TEST(C1V1LookupTexts, TypedCodesAndPastedLists)
{
    EXPECT_EQ(C1V1Lookup::CleanCode(u"  \tC1-KPHL-\r\n260001 \r\n"_s), u"C1-KPHL-260001"_s);
    for (const auto &[code, checkable] : std::vector<std::pair<QString, bool>>{
             {u"C1-KPHL-260001"_s, true}, {u"V1-260201"_s, true}, {u"c1-KPHL-260001"_s, false},
             {u"C1KPHL"_s, false}, {u"KPHL9-SS400"_s, false}, {QString(), false}})
        EXPECT_EQ(C1V1Lookup::HasCheckPrefix(code), checkable) << code.toStdString();

    EXPECT_EQ(C1V1Lookup::PasteItems(u"C1-A,C1-B\r\nV1-C \"V1-D\"\r\nC1-E\r\nC1-F,C1-G\r\n"_s),
              QStringList({u"C1-A"_s, u"C1-B"_s, u"V1-C"_s, u"V1-D"_s, u"C1-E"_s, u"C1-F"_s, u"C1-G"_s}));
    EXPECT_TRUE(C1V1Lookup::PasteItems(u" \r\n"_s).isEmpty());
    EXPECT_TRUE(C1V1Lookup::PasteItems(QString()).isEmpty());
}

TEST(C1V1LookupTexts, ProductNamesFromTheTypeTable)
{
    VeltoTest::TempRoot root;
    root.write(u"veltodb/TB_TYPE_INFO.ini"_s, kTypeTable);
    EXPECT_EQ(C1V1Lookup::ProductNameText(u"KPHL9-SS400-A220"_s, root.path()), u"穴あきプレート  (M0203ページ)"_s);
    EXPECT_EQ(C1V1Lookup::ProductNameText(u"KPLT12-A5052-A150"_s, root.path()), u"プレート（板厚指定）  (HP掲載品)"_s);
    EXPECT_EQ(C1V1Lookup::ProductNameText(u"KNONE-SS400"_s, root.path()), u"該当データ無し  (ページ)"_s);
    // A row without its name field and a code without any "-".
    EXPECT_EQ(C1V1Lookup::ProductNameText(u"KODD"_s, root.path()), u"該当データ無し  (M0301ページ)"_s);

    EXPECT_EQ(C1V1Lookup::LongCodeText(u"C1-KPHL-260001"_s, u"KPHL9-SS400"_s), u"KPHL9-SS400   (11桁)"_s);
    EXPECT_EQ(C1V1Lookup::LongCodeText(u"V1-260201"_s, u"KPHL9-SS400"_s), QString());
}

class C1V1LookupServer : public VeltoTest::MakerServer
{
protected:
    void SetUp() override
    {
        MakerServer::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        client = std::make_unique<SqlClient>(settings);
        client->Run(u"BEGIN"_s); // the shared server is left as it was
        root.write(u"veltodb/TB_TYPE_INFO.ini"_s, kTypeTable);
    }
    void TearDown() override
    {
        if (client)
            client->Run(u"ROLLBACK"_s);
    }

    std::unique_ptr<SqlClient> client;
};

TEST_F(C1V1LookupServer, ShortCodesAndTrevoCodesFillThePartRecord)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
    TZadoParts part;
    QString catalog;

    const QString shortCode = thisYear(u"C1-KPHL-yy000101"_s);
    ASSERT_TRUE(C1V1Lookup::Find(*client, shortCode, root.path(), part, catalog, now));
    EXPECT_EQ(catalog, u"KPHL9-SS400-A220-B140-P180-M8"_s);
    EXPECT_EQ(text(part.RiloCode), u"KPHL9"_s);
    EXPECT_EQ(text(part.RiloTanCode), shortCode);
    EXPECT_EQ(text(part.SinaCD), catalog);
    EXPECT_EQ(text(part.CatalogCD), catalog);
    EXPECT_EQ(text(part.VeltoCD), QString());
    EXPECT_FALSE(text(part.SinaNm).isEmpty());
    EXPECT_EQ(text(part.SaveDate), u"260304050607"_s);
    EXPECT_EQ(text(part.Kousinday), u"260304050607"_s);
    EXPECT_FALSE(part.isTrevo);
    EXPECT_EQ(part.Mode, u'0');
    EXPECT_EQ(part.Kind, u'1');

    // A Trevo part: the basic shape ends before the leftmost option of the scrambled block,
    // whatever the keys' order.
    const QString trevo = thisYear(u"V1-yy000201"_s);
    ASSERT_TRUE(C1V1Lookup::Find(*client, trevo, root.path(), part, catalog, now));
    EXPECT_EQ(catalog, u"KPLT12-A5052-A150-B80-TAP4-M5"_s);
    EXPECT_EQ(text(part.RiloCode), u"KPLT12"_s);
    EXPECT_EQ(text(part.RiloTanCode), QString());
    EXPECT_EQ(text(part.SinaCD), trevo);
    EXPECT_EQ(text(part.VeltoCD), u"KPLT12-A5052-A150-B80"_s);
    EXPECT_TRUE(part.isTrevo);

    EXPECT_FALSE(C1V1Lookup::Find(*client, u"C1-KPHL-000000"_s, root.path(), part, catalog, now));
    EXPECT_EQ(text(part.SinaCD), QString());
    // The value is bound, never spliced into the statement.
    EXPECT_FALSE(C1V1Lookup::Find(*client, u"C1-' OR ''='"_s, root.path(), part, catalog, now));
}

TEST_F(C1V1LookupServer, TheNewestRegistrationWinsAndWithdrawnOnesAreSkipped)
{
    const QString shortCode = thisYear(u"C1-KLBR-yy000102"_s);
    // (registrations of a code under other catalogue codes are the maker's: an administrator's login)
    client->Run(u"SELECT * FROM assy_auth('admin.demo', 'admin-demo-1')"_s);
    client->Run(u"INSERT INTO roduviro.trevodraw (kbn, sinacd, sinanm, scatalog) VALUES ('942', ?, 'new', ?)"_s,
                {shortCode, u"KLBR3.2-SUS304-A120-B80-W70"_s});
    client->Run(u"INSERT INTO roduviro.trevodraw (kbn, sinacd, sinanm, scatalog, mukou) VALUES ('942', ?, 'x', ?, '1')"_s,
                {shortCode, u"KLBR3.2-SUS304-A120-B80-W99"_s});
    TZadoParts part;
    QString catalog;
    ASSERT_TRUE(C1V1Lookup::Find(*client, shortCode, root.path(), part, catalog));
    EXPECT_EQ(catalog, u"KLBR3.2-SUS304-A120-B80-W70"_s);
    EXPECT_EQ(text(part.SinaNm), u"new"_s);

    // A registration without a catalogue code is not found.
    client->Run(u"INSERT INTO roduviro.trevodraw (kbn, sinacd, sinanm, scatalog) VALUES ('942', 'C1-KLBR-000009', 'blank', '')"_s);
    EXPECT_FALSE(C1V1Lookup::Find(*client, u"C1-KLBR-000009"_s, root.path(), part, catalog));
}

} // namespace
