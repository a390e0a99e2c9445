/*
 * Tests TOrvoDBMan's price and estimate requests against the maker server: CalcPriceAtWeb and
 * MitumoriAtWeb, the steps CalcKakaku, CalcKakaku2, InsertCALC_PRICE_TBL and FileUpdate, and the
 * reload through DispMitumori. Helpers build part files and order files in memory, read back
 * velto_calc_price_tbl rows by estimate number, and take a snapshot of the row count and sequence
 * position so a refused run can be shown to write nothing. The fixture counts Busy calls in
 * busyDepth, and TearDown requires that count to be back at zero. Each test makes a call and then
 * compares the in-memory records, the server rows, the prompts and the log lines collected in
 * memo.
 */
#include "maker_server_fixture.h"

#include "app/fixed_text.h"
#include "app/work_status.h"
#include "parts/velto_nvf.h"
#include "server/orvo_db_man.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::setText;
using FixedText::text;

namespace {

// The four texts that partFile puts into the single part record of a file.
struct PartSpec
{
    QString sinaCD;
    QString catalogCD;
    QString riloTanCode;
    QString kousinday;
};

// Starts from a value-initialised TZadoFILE and adds exactly one part record, so each test reads
// its part as PartsRec[0].
TZadoFILE partFile(const PartSpec &spec)
{
    TZadoFILE f{};
    TZadoParts &p = f.PartsRec.emplace_back();
    setText(p.SinaCD, spec.sinaCD);
    setText(p.CatalogCD, spec.catalogCD);
    setText(p.RiloTanCode, spec.riloTanCode);
    setText(p.Kousinday, spec.kousinday);
    return f;
}

// Builds one file per code, in the order given, with only SinaCD set; the tests use a file's
// position as its expected IDX.
std::vector<TZadoFILE> partFiles(const QStringList &codes)
{
    std::vector<TZadoFILE> files;
    for (const QString &code : codes)
        files.push_back(partFile({code, {}, {}, {}}));
    return files;
}

// Builds one order whose orderer has CST_CD 10001234, the customer SetUp checks is logged in; a
// test changes CST_CD to see the server refuse another customer.
TOrderFILE orderFile(const QString &sinaCD, const QString &catalogCD, int suryo)
{
    TOrderFILE f{};
    TVeltoUserInfo &u = f.UserInfo;
    u.CST_CD = 10001234;
    setText(u.MC, u"01"_s);
    setText(u.TokuCD, u"201563"_s);
    setText(u.Company, u"株式会社ミナセ精機"_s);
    setText(u.Chubuka, u"生産技術部"_s);
    setText(u.ChuName, u"水瀬 一郎"_s);
    setText(u.Tel1, u"03-1234-5678"_s);
    setText(u.Fax1, u"03-1234-5679"_s);
    TOderParts &p = f.PartsRec.emplace_back();
    setText(p.SinaCD, sinaCD);
    setText(p.CatalogCD, catalogCD);
    setText(p.ChuNO, u"PO-7781"_s);
    p.Suryo = quint16(suryo);
    p.Stoke = u'1';
    return f;
}

// The two-digit current year, computed once when the test binary starts; expected estimate numbers
// and short codes are built from it.
const QString kYY = QDate::currentDate().toString(u"yy"_s);

// A price request as the server holds it.
struct Row
{
    // Holds column values as strings: cst is cst_cd, baitai is baitai_kbn, stok is stok_v3 and
    // bikou is price_bikou.
    QString erno, idx, kind, sinacd, scatalog, torokuday, hakkouday, cst, baitai, status, errmes, siirecd;
    QString stok, bikou;
    // band[n] comes from the columns with suffix n+1, so band[0][2] is uri1 and band[6][4] is
    // nouki7.
    QString band[7][5]; // nummin, nummax, uri, sitanka, nouki
};

class OrvoPrice : public VeltoTest::LoggedInManager
{
protected:
    // Returns early when the base setup skipped or failed, so nothing below touches man on a
    // broken login.
    void SetUp() override
    {
        LoggedInManager::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(ws().NowUserInfo.CUST_NO, u"10001234"_s);
        // Busy(true) adds one and Busy(false) subtracts one, so nested pairs such as true, true,
        // false, false end at zero.
        man->Busy = [this](bool on) { busyDepth += on ? 1 : -1; };
    }

    void TearDown() override
    {
        LoggedInManager::TearDown();
        // A non-zero count means some path turned Busy on without turning it off again.
        EXPECT_EQ(busyDepth, 0) << "every operation ends its busy state";
    }

    // Reads every row of one estimate number, ordered by idx so that row i lines up with part file
    // i.
    std::vector<Row> rows(const QString &erno)
    {
        // Uses the test's own SQL client rather than man, so the rows show what is really stored
        // on the server.
        client->Run(u"SELECT * FROM velto_calc_price_tbl WHERE erno = ? ORDER BY idx"_s, {erno});
        std::vector<Row> out;
        for (; !client->IsEof(); client->MoveNext()) {
            const auto v = [&](const QString &c) { return client->GetValueAsString(c); };
            Row r{
                v(u"erno"_s),      v(u"idx"_s),       v(u"kind"_s),    v(u"sinacd"_s),      v(u"scatalog"_s),
                v(u"torokuday"_s), v(u"hakkouday"_s), v(u"cst_cd"_s),  v(u"baitai_kbn"_s),  v(u"status"_s),
                v(u"errmes"_s),    v(u"siirecd"_s),   v(u"stok_v3"_s), v(u"price_bikou"_s), {}};
            // Builds the band column names from a base name and a suffix; for n = 4 and k = 2 this
            // reads uri5.
            for (int n = 0; n < 7; ++n) {
                int k = 0;
                for (const char *col : {"nummin", "nummax", "uri", "sitanka", "nouki"})
                    r.band[n][k++] = v(QString::fromLatin1(col) + QString::number(n + 1));
            }
            out.push_back(r);
        }
        return out;
    }

    // The count of price requests and the sequence position: what a refused run must not change.
    QString serverState()
    {
        // The result has the form count/last_value, for example 12/57. Equal strings before and
        // after a call mean no row was added and the sequence did not move.
        client->Run(u"SELECT count(*) AS n FROM velto_calc_price_tbl"_s);
        const QString n = client->GetValueAsString(u"n"_s);
        client->Run(u"SELECT last_value FROM velto_calc_price_seq"_s);
        return n + u"/"_s + client->GetValueAsString(u"last_value"_s);
    }

    // A reference to the base fixture's log, which man writes its messages into.
    VeltoTest::RecordingLog &memo = log;
    int busyDepth = 0;
};

// The bands of a priced part are those of its server row; bands the row leaves empty stay as they were.
void expectBandsFromRow(const TZadoParts &p, const Row &r, const TPriceRangeRec &untouched)
{
    // An empty nummin in the row marks a band the price table does not use. The part must then
    // still hold the marker, and only NUMMIN and Uri are checked against it. A used band must
    // match all five columns as integers.
    for (int n = 0; n < 7; ++n) {
        const TPriceRangeRec &b = p.PriceRange[n];
        if (r.band[n][0].isEmpty()) {
            EXPECT_EQ(b.NUMMIN, untouched.NUMMIN) << "band " << n;
            EXPECT_EQ(b.Uri, untouched.Uri) << "band " << n;
            continue;
        }
        EXPECT_EQ(b.NUMMIN, r.band[n][0].toInt()) << "band " << n;
        EXPECT_EQ(b.NUMMAX, r.band[n][1].toInt()) << "band " << n;
        EXPECT_EQ(b.Uri, r.band[n][2].toInt()) << "band " << n;
        EXPECT_EQ(b.Sitanka, r.band[n][3].toInt()) << "band " << n;
        EXPECT_EQ(b.Nouki, r.band[n][4].toInt()) << "band " << n;
        // Every used band carries the row-level siirecd, because the row has one supplier column
        // and not one per band.
        EXPECT_EQ(text(b.Siirecd), r.siirecd);
        EXPECT_EQ(b.NounyuKbn, u'0');
        EXPECT_GT(b.Uri, 0);
    }
}

} // namespace

// One mode-1 run over five parts of different kinds. They must share one estimate number, take IDX
// in list order, and each get a status-2 row on the server.
TEST_F(OrvoPrice, PricesPartsUnderOneEstimateNumber)
{
    // Pairs each part's input with the kind, sinacd, scatalog and torokuday the server row must
    // hold.
    struct Case
    {
        PartSpec part;
        QString kind, code, catalog, torokuday; // torokuday empty: now
    };
    // When a Kousinday is given, the expected torokuday is that value with 20 added in front and
    // the seconds dropped. For example, 260305142231 becomes 202603051422; 260305 14:22 gives the
    // same result.
    const std::vector<Case> cases = {
        {{u"KPLA6-SS400-A100-B50"_s, {}, {}, u"260305142231"_s},
         u"1"_s,
         u"KPLA6-SS400-A100-B50"_s,
         u"KPLA6-SS400-A100-B50"_s,
         u"202603051422"_s},
        // a short code is registered instead of the code, with kind 2
        {{u"KPHL9-SS400-A220-B140-P180-M8"_s, {}, u"C1-KPHL-"_s + kYY + u"000101"_s, u"260305 14:22"_s},
         u"2"_s,
         u"C1-KPHL-"_s + kYY + u"000101"_s,
         u"KPHL9-SS400-A220-B140-P180-M8"_s,
         u"202603051422"_s},
        // Trevo codes go as they are with kind 3, even with a short code set
        {{u"V1-"_s + kYY + u"000201"_s, u"KPLT12-A5052-A150-B80-TAP4-M5"_s, u"C1-X-1"_s, {}},
         u"3"_s,
         u"V1-"_s + kYY + u"000201"_s,
         u"KPLT12-A5052-A150-B80-TAP4-M5"_s,
         {}},
        {{u"TREVO-KPHL-0031"_s, u"KPHL6-SS400-A120-B60-P80-M6-CB2"_s, {}, u"251231235959"_s},
         u"3"_s,
         u"TREVO-KPHL-0031"_s,
         u"KPHL6-SS400-A120-B60-P80-M6-CB2"_s,
         u"202512312359"_s},
        // a price table of five bands
        {{u"KPIN5-SS400-L20"_s, {}, {}, {}}, u"1"_s, u"KPIN5-SS400-L20"_s, u"KPIN5-SS400-L20"_s, {}},
    };
    std::vector<TZadoFILE> files;
    for (const Case &c : cases)
        files.push_back(partFile(c.part));
    // Every band is preset to NUMMIN 777 and Uri 4242. This way a band that the run leaves alone
    // shows up unchanged, and cannot be mistaken for one that was cleared to zero.
    TPriceRangeRec marker{};
    marker.NUMMIN = 777;
    marker.Uri = 4242;
    for (TZadoFILE &f : files)
        std::fill(std::begin(f.PartsRec[0].PriceRange), std::end(f.PartsRec[0].PriceRange), marker);

    QString mes;
    // before and after use the same yyyyMMddHHmm form as torokuday, so a plain string comparison
    // brackets the time the server recorded for parts that carry no Kousinday.
    const QString before = QDateTime::currentDateTime().toString(u"yyyyMMddHHmm"_s);
    // Stops the test on failure, since everything after it reads ERNO from the first file.
    ASSERT_EQ(man->CalcPriceAtWeb(1, files, mes), 0) << mes.toStdString();
    const QString after = QDateTime::currentDateTime().toString(u"yyyyMMddHHmm"_s);

    const QString erno = text(files[0].PartsRec[0].ERNO);
    // The estimate number is CPM, the two-digit year, a hyphen and six digits.
    EXPECT_TRUE(QRegularExpression(u"^CPM"_s + kYY + u"-\\d{6}$"_s).match(erno).hasMatch())
        << erno.toStdString();
    const std::vector<Row> server = rows(erno);
    ASSERT_EQ(server.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].code.toStdString());
        const TZadoParts &p = files[i].PartsRec[0];
        const Row &r = server[i];
        EXPECT_EQ(text(p.ERNO), erno);
        // The part's IDX and the row's idx both equal the part's position in the list.
        EXPECT_EQ(p.IDX, i);
        EXPECT_EQ(r.idx.toInt(), int(i));
        EXPECT_EQ(r.status, u"2"_s) << r.errmes.toStdString();
        EXPECT_EQ(r.kind, cases[i].kind);
        EXPECT_EQ(r.sinacd, cases[i].code);
        EXPECT_EQ(r.scatalog, cases[i].catalog);
        EXPECT_EQ(text(p.CatalogCD), cases[i].catalog); // an empty catalogue code takes the code
        if (cases[i].torokuday.isEmpty())
            EXPECT_TRUE(r.torokuday >= before && r.torokuday <= after) << r.torokuday.toStdString();
        else
            EXPECT_EQ(r.torokuday, cases[i].torokuday);
        // hakkouday is today's date in yyyyMMdd form, whether or not a torokuday was given.
        EXPECT_EQ(r.hakkouday, QDate::currentDate().toString(u"yyyyMMdd"_s));
        EXPECT_EQ(r.cst, u"10001234"_s);
        EXPECT_EQ(r.baitai, u"C"_s);
        expectBandsFromRow(p, r, marker);
        EXPECT_EQ(text(p.DataPath), r.stok);
        EXPECT_FALSE(r.stok.isEmpty());
    }
    EXPECT_TRUE(server[4].band[5][0].isEmpty()); // the pin's table really has five bands
    // The price note the manager reports afterwards is the note of the last row priced.
    EXPECT_EQ(man->PriceBikou(), server.back().bikou);
    EXPECT_FALSE(man->Mitumori_Mes().isEmpty());
    // Log lines that the run must have written, from the different steps CalcPriceAtWeb calls.
    for (const QString &line :
         {u"CalcPriceAtWeb:価格計算の処理中です"_s, u"InsertCALC_PRICE_TBL:追加対象コード：TREVO-KPHL-0031"_s,
          u"CalcKakaku:データを追加しました"_s, u"CalcKakaku:価格計算書の処理が終了しました"_s,
          u"CalcPriceAtWeb:価格計算書表示処理を開始しました"_s, u"CalcPriceAtWeb:処理終了"_s})
        EXPECT_TRUE(memo.hasEnding(line)) << line.toStdString();
    // Each log line starts with a bracketed timestamp made of three two-digit date fields and a
    // time.
    EXPECT_TRUE(QRegularExpression(u"^\\[\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\]"_s)
                    .match(memo.lines[0])
                    .hasMatch());
    // A successful run shows no prompt.
    EXPECT_TRUE(prompts.records().empty());
}

// In mode 0, a part whose model is not in the price table (KXYZ, third of five) fails alone. The
// run still returns 0, and the other four parts share one estimate number and have prices.
TEST_F(OrvoPrice, APartTheServerCannotPriceLeavesTheOthersPriced)
{
    auto files = partFiles({u"KPLA6-SS400-A100-B50"_s, u"KPLT12-A5052-A150-B80"_s, u"KXYZ6-SS400-A100-B50"_s,
                            u"KSFT20-SUS304-L150"_s, u"KPLA6-SS400-A100-B50"_s});
    QString mes;
    ASSERT_EQ(man->CalcPriceAtWeb(0, files, mes), 0) << mes.toStdString();
    const QString erno = text(files[0].PartsRec[0].ERNO);
    // Index 2 is left out because it is the failing part.
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        EXPECT_EQ(text(files[i].PartsRec[0].ERNO), erno) << i;
        EXPECT_GT(files[i].PartsRec[0].PriceRange[0].Uri, 0) << i;
    }
    // The failed part has no estimate number and no price. Its PriceBikou holds the reason, and
    // the returned message is that reason after the estimate number and an arrow.
    const TZadoParts &failed = files[2].PartsRec[0];
    EXPECT_TRUE(text(failed.ERNO).isEmpty());
    EXPECT_EQ(failed.PriceRange[0].Uri, 0);
    EXPECT_EQ(text(failed.PriceBikou), u"型式 KXYZ は価格表にありません"_s);
    EXPECT_EQ(mes, erno + u"→型式 KXYZ は価格表にありません"_s);
    EXPECT_TRUE(memo.hasEnding(u"CalcKakaku:"_s + mes));

    // When the first part is the one that fails, the price sheet and the estimate have nothing to show.
    for (quint8 mode : {1, 2}) {
        auto first = partFiles({u"KPLA6-S45C-A100-B50"_s, u"KPLA6-SS400-A100-B50"_s});
        EXPECT_EQ(man->CalcPriceAtWeb(mode, first, mes), -1);
        EXPECT_TRUE(mes.startsWith(u"価格計算に失敗しました（CPM"_s)) << mes.toStdString();
        EXPECT_TRUE(mes.endsWith(u"の価格表にありません）"_s)) << mes.toStdString();
        EXPECT_FALSE(text(first[1].PartsRec[0].ERNO).isEmpty());
    }
}

// A single part that already carries its estimate number is priced again by updating its existing
// row. No new row is inserted and no new number is taken.
TEST_F(OrvoPrice, ASinglePartWithItsEstimateIsPricedAgainInPlace)
{
    auto files = partFiles({u"KPLA6-SS400-A100-B50"_s});
    QString mes;
    ASSERT_EQ(man->CalcPriceAtWeb(0, files, mes), 0) << mes.toStdString();
    const QString erno = text(files[0].PartsRec[0].ERNO);
    const int firstPrice = files[0].PartsRec[0].PriceRange[0].Uri;

    TZadoParts &p = files[0].PartsRec[0];
    setText(p.SinaCD, u"KPLA9-SS400-A200-B100"_s);
    setText(p.CatalogCD, u"KPLA9-SS400-A200-B100"_s);
    // The snapshot is taken after the first run, so the comparison covers only the second run.
    const QString state = serverState();
    ASSERT_EQ(man->CalcPriceAtWeb(0, files, mes), 0) << mes.toStdString();
    EXPECT_EQ(text(p.ERNO), erno);
    EXPECT_EQ(serverState(), state) << "no new row, no new number";
    const std::vector<Row> server = rows(erno);
    ASSERT_EQ(server.size(), 1u);
    EXPECT_EQ(server[0].sinacd, u"KPLA9-SS400-A200-B100"_s);
    EXPECT_EQ(server[0].status, u"2"_s);
    // The larger plate code must cost more than the first one, which shows that the row now holds
    // the new code's price.
    EXPECT_GT(p.PriceRange[0].Uri, firstPrice);
    EXPECT_EQ(p.PriceRange[0].Uri, server[0].band[0][2].toInt());
    EXPECT_TRUE(memo.hasEnding(u"UpdateCALC_PRICE_TBL:更新対象コード：'KPLA9-SS400-A200-B100'"_s));
    EXPECT_TRUE(memo.hasEnding(u"CalcKakaku:データを更新しました"_s));

    // A number the server does not hold (or another customer's) gets a new estimate.
    setText(p.ERNO, u"CPM00-000001"_s);
    ASSERT_EQ(man->CalcPriceAtWeb(0, files, mes), 0) << mes.toStdString();
    EXPECT_NE(text(p.ERNO), u"CPM00-000001"_s);
    EXPECT_NE(text(p.ERNO), erno);
    EXPECT_EQ(rows(text(p.ERNO)).size(), 1u);
}

TEST_F(OrvoPrice, CountLimitAndModesRefuseWithoutWriting)
{
    // 101 records, one more than the limit of 100 that the message states.
    const std::vector<TZadoFILE> many(101, partFile({u"KPLA6-SS400-A100-B50"_s, {}, {}, {}}));
    const std::vector<TOrderFILE> manyOrders(101, orderFile(u"KPLA6-SS400-A100-B50"_s, {}, 1));
    const QString limit = u"一度に処理出来る部品数は100件までです。(件数＝101）"_s;
    // The snapshot is taken before any refused call, so one comparison at the end covers all of
    // them.
    const QString state = serverState();

    // run receives the message string and returns the call's result. box says whether the refusal
    // is also shown as an Ok message box with the same text.
    struct Case
    {
        const char *name;
        std::function<int(QString &)> run;
        QString message; // empty: none
        bool box;
    };
    const std::vector<Case> cases = {
        {"CalcPriceAtWeb",
         [&](QString &m) {
             // Each case works on its own copy, so a call that changes the list cannot affect the
             // cases after it.
             auto f = many;
             return man->CalcPriceAtWeb(0, f, m);
         },
         limit, false},
        {"CalcKakaku",
         [&](QString &m) {
             auto f = many;
             return man->CalcKakaku(f, m);
         },
         limit, true},
        {"InsertCALC_PRICE_TBL",
         [&](QString &m) {
             auto f = many;
             return man->InsertCALC_PRICE_TBL(f, m);
         },
         limit, false},
        {"FileUpdate",
         [&](QString &m) {
             auto f = many;
             return man->FileUpdate(f, m);
         },
         limit, false},
        {"MitumoriAtWeb",
         [&](QString &m) {
             auto o = manyOrders;
             return man->MitumoriAtWeb(2, o, m);
         },
         limit, false},
        {"CalcKakaku2",
         [&](QString &m) {
             auto o = manyOrders;
             return man->CalcKakaku2(o, m);
         },
         limit, true},
        {"empty list",
         [&](QString &m) {
             std::vector<TZadoFILE> f;
             return man->CalcPriceAtWeb(0, f, m);
         },
         {},
         false},
        {"mode 11",
         [&](QString &m) {
             auto f = partFiles({u"KPLA6-SS400-A100-B50"_s});
             return man->CalcPriceAtWeb(11, f, m);
         },
         {},
         false},
        {"mode 21",
         [&](QString &m) {
             std::vector<TOrderFILE> o{orderFile(u"KPLA6-SS400-A100-B50"_s, {}, 1)};
             return man->MitumoriAtWeb(21, o, m);
         },
         {},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Prompts are cleared for each case. The message box is expected only for CalcKakaku and
        // CalcKakaku2, the two steps that show the limit to the user.
        prompts.clear();
        if (c.box)
            prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, limit));
        QString mes;
        EXPECT_EQ(c.run(mes), -1);
        // An empty list and modes 11 and 21 are refused with -1 and leave the message empty.
        EXPECT_EQ(mes, c.message);
        EXPECT_EQ(prompts.records().size(), c.box ? 1u : 0u);
        EXPECT_TRUE(prompts.failures().isEmpty()) << prompts.failures().join(u'\n').toStdString();
    }
    EXPECT_TRUE(memo.hasEnding(u"CalcKakaku:"_s + limit)); // CalcKakaku2 reports under the same name
    EXPECT_EQ(serverState(), state);

    // Modes 3 to 9 do nothing.
    auto files = partFiles({u"KPLA6-SS400-A100-B50"_s});
    QString mes;
    // Mode 5 returns 0 and, as the snapshot shows, writes nothing.
    EXPECT_EQ(man->CalcPriceAtWeb(5, files, mes), 0);
    EXPECT_EQ(serverState(), state);
}

// With Stop set, the top-level calls log a cancel and return 0 without writing, while the single
// steps return -2 before they change any record.
TEST_F(OrvoPrice, StopCancels)
{
    auto files = partFiles({u"KPLA6-SS400-A100-B50"_s, u"KPLT12-A5052-A150-B80"_s});
    std::vector<TOrderFILE> orders{orderFile(u"KPLA6-SS400-A100-B50"_s, {}, 1)};
    // Stop is never cleared in this test, so every call below sees it.
    man->Stop = true;
    const QString state = serverState();
    QString mes;
    // Set before a run: the run does nothing.
    EXPECT_EQ(man->CalcPriceAtWeb(0, files, mes), 0);
    EXPECT_EQ(man->MitumoriAtWeb(2, orders, mes), 0);
    EXPECT_EQ(serverState(), state);
    EXPECT_TRUE(memo.hasEnding(u"CalcPriceAtWeb:ユーザにより処理がキャンセルされました"_s));
    EXPECT_TRUE(memo.hasEnding(u"MitumoriAtWeb:ユーザにより処理がキャンセルされました"_s));
    EXPECT_TRUE(text(files[0].PartsRec[0].ERNO).isEmpty());

    // Seen between parts: the steps stop with -2 before touching a part.
    EXPECT_EQ(man->CalcKakaku(files, mes), -2);
    // A price of zero shows that CalcKakaku returned before it wrote into the first part.
    EXPECT_EQ(files[0].PartsRec[0].PriceRange[0].Uri, 0);
    EXPECT_EQ(man->CalcKakaku2(orders, mes), -2);
    EXPECT_EQ(orders[0].PartsRec[0].Urine, 0);
    EXPECT_EQ(man->FileUpdate(files, mes), -2);
    for (const char *prefix : {"CalcKakaku:", "CalcKakaku2:", "FileUpdate:"})
        EXPECT_TRUE(memo.hasEnding(QString::fromLatin1(prefix) + u"ユーザにより処理がキャンセルされました"_s))
            << prefix;
}

// In mode 10, the prices are also written into the part files named by each record's Prop.Memo.
// The test checks what these files keep, what they take from the list, and how a missing file and
// a file that is not a part file are handled.
TEST_F(OrvoPrice, BatchRecalculationWritesPricesIntoThePartFiles)
{
    VeltoTest::TempRoot folder;
    auto files = partFiles({u"KPLA6-SS400-A100-B50"_s, u"KXYZ6-SS400-A100-B50"_s, u"KSFT20-SUS304-L150"_s});
    const QStringList paths = {folder.file(u"plate.nvf"_s), folder.file(u"bad code.nvf"_s),
                               folder.file(u"missing.nvf"_s)};
    // Only the first two files are written, each with fields that the batch must preserve; the
    // third path never exists.
    for (int i = 0; i < 2; ++i) { // the third file does not exist
        TZadoFILE saved = files[i];
        saved.Prop.PrtCount = 1;
        setText(saved.Prop.Title, u"図面 "_s + QString::number(i));
        setText(saved.PartsRec[0].SinaNm, u"プレート"_s);
        setText(saved.PartsRec[0].PriceBikou, u"古い備考"_s);
        setText(saved.PartsRec[0].ERNO, u"CPM00-000009"_s);
        // The old file holds a price in band 6 that the list does not have, so the test can show
        // the bands are taken from the list.
        saved.PartsRec[0].PriceRange[6].Uri = 99;
        TVeltoNVF().WriteFileNVF(paths[i], saved);
    }
    for (int i = 0; i < 3; ++i)
        setText(files[i].Prop.Memo, paths[i]);
    // These fields are set only in memory, on the first part; reading them back from its file
    // shows the batch copied them over.
    files[0].PartsRec[0].NBK_Flg = u'1';
    files[0].PartsRec[0].PriceRange2[0].Uri = 1234;

    QString mes;
    // Uses the same 12-character form as Kousinday, so comparing the strings orders them in time.
    const QString before = QDateTime::currentDateTime().toString(u"yyMMddHHmmss"_s);
    ASSERT_EQ(man->CalcPriceAtWeb(10, files, mes), 0) << mes.toStdString();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TZadoFILE read{};
        // ReadFileNVF returns 1 when the file was read.
        ASSERT_EQ(TVeltoNVF().ReadFileNVF(paths[i], read), 1);
        const TZadoParts &p = read.PartsRec[0];
        const TZadoParts &priced = files[i].PartsRec[0];
        EXPECT_EQ(text(read.Prop.Title), u"図面 "_s + QString::number(i)); // the rest of the file is kept
        EXPECT_EQ(text(p.SinaNm), u"プレート"_s);
        EXPECT_EQ(text(p.ERNO), text(priced.ERNO));
        EXPECT_EQ(p.IDX, priced.IDX);
        EXPECT_EQ(text(p.PriceBikou), text(priced.PriceBikou));
        EXPECT_EQ(text(p.DataPath), text(priced.DataPath));
        EXPECT_EQ(p.NBK_Flg, priced.NBK_Flg);
        for (int n = 0; n < 7; ++n) {
            EXPECT_EQ(p.PriceRange[n].Uri, priced.PriceRange[n].Uri) << n;
            EXPECT_EQ(p.PriceRange[n].Nouki, priced.PriceRange[n].Nouki) << n;
            EXPECT_EQ(text(p.PriceRange[n].Siirecd), text(priced.PriceRange[n].Siirecd)) << n;
            EXPECT_EQ(p.PriceRange2[n].Uri, priced.PriceRange2[n].Uri) << n;
        }
        EXPECT_GE(text(p.Kousinday), before);
        EXPECT_EQ(text(p.Kousinday).size(), 12);
    }
    TZadoFILE plate{};
    TVeltoNVF().ReadFileNVF(paths[0], plate);
    EXPECT_GT(plate.PartsRec[0].PriceRange[0].Uri, 0);
    EXPECT_EQ(plate.PartsRec[0].PriceRange2[0].Uri, 1234);
    EXPECT_EQ(plate.PartsRec[0].NBK_Flg, u'1');
    TZadoFILE bad{};
    TVeltoNVF().ReadFileNVF(paths[1], bad);
    EXPECT_TRUE(text(bad.PartsRec[0].ERNO).isEmpty()); // the old number goes: the code has no price
    EXPECT_EQ(text(bad.PartsRec[0].PriceBikou), u"型式 KXYZ は価格表にありません"_s);
    EXPECT_EQ(bad.PartsRec[0].PriceRange[6].Uri, 0); // bands come from the list, not the old file

    // A missing file is logged by its one-based position, and the batch goes on to the remaining
    // files.
    EXPECT_TRUE(memo.hasEnding(u"FileUpdate:エラー発生！：3番目のファイルが見つかりませんでした。"_s));
    EXPECT_TRUE(memo.hasEnding(u"FileUpdate:更新完了→2番目のファイル："_s + paths[1]));
    EXPECT_TRUE(memo.hasEnding(u"CalcPriceAtWeb:一括価格計算の処理を終了しました"_s));

    // A file that is not a part file stops the batch with -3 and is left as it was.
    folder.write(u"junk.nvf"_s, u"not a part file"_s);
    // The first of two records names the junk file, so the -3 and the log entry refer to file 1.
    // The file's bytes must be unchanged afterwards.
    std::vector<TZadoFILE> junk{files[0], files[0]};
    setText(junk[0].Prop.Memo, folder.file(u"junk.nvf"_s));
    EXPECT_EQ(man->FileUpdate(junk, mes), -3);
    EXPECT_TRUE(memo.hasEnding(u"FileUpdate:更新失敗→1番目のファイル："_s + folder.file(u"junk.nvf"_s)));
    QFile f(folder.file(u"junk.nvf"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a part file"));
}

TEST_F(OrvoPrice, EstimateFromOrderRecordsAndItsReload)
{
    // Three orders: 12 pieces of a priced plate, a S45C plate the server cannot price, and a short
    // code.
    std::vector<TOrderFILE> orders{orderFile(u"KPLA6-SS400-A100-B50"_s, {}, 12),
                                   orderFile(u"KPLA6-S45C-A100-B50"_s, {}, 1),
                                   orderFile(u"C1-KPHL-"_s + kYY + u"000101"_s, {}, 3)};
    // With RiloTanCode equal to the code, the server row is registered with kind 2, as
    // server[2].kind checks.
    setText(orders[2].PartsRec[0].RiloTanCode, u"C1-KPHL-"_s + kYY + u"000101"_s);
    QString mes;
    ASSERT_EQ(man->MitumoriAtWeb(2, orders, mes), 0) << mes.toStdString();
    const QString erno = text(orders[0].PartsRec[0].ERNO);
    ASSERT_TRUE(erno.startsWith(u"CPM"_s + kYY)) << erno.toStdString();
    const std::vector<Row> server = rows(erno);
    ASSERT_EQ(server.size(), 3u);
    EXPECT_EQ(server[2].kind, u"2"_s);

    const TOderParts &plate = orders[0].PartsRec[0];
    EXPECT_EQ(text(plate.SinaNm), u"プレート（標準板厚）"_s);
    EXPECT_EQ(text(plate.CatalogCD), u"KPLA6-SS400-A100-B50"_s);
    EXPECT_EQ(plate.Suryo, 12);
    EXPECT_GT(plate.Urine, 0);
    // Urine is a multiple of 10000, which matches the multiplication by 10000 that converts uri1
    // to the same unit on the next line.
    EXPECT_EQ(plate.Urine % 10000, 0);                                       // whole yen
    EXPECT_LT(plate.Urine, TCurrency(server[0].band[0][2].toInt()) * 10000); // 12 pieces cost less each
    EXPECT_GT(plate.Nouki, 0);
    EXPECT_EQ(text(plate.SiireCD), u"1201"_s);
    // The part the server cannot price keeps its place in the estimate, with the reason and no price.
    const TOderParts &failed = orders[1].PartsRec[0];
    EXPECT_EQ(text(failed.ERNO), erno);
    EXPECT_EQ(failed.IDX, 1);
    EXPECT_EQ(failed.Urine, 0);
    EXPECT_TRUE(text(failed.PriceBikou).contains(u"S45C"_s));
    EXPECT_FALSE(man->Mitumori_Mes().isEmpty());

    // Reloading the estimate by its number (as typed) gives the same records.
    std::vector<TOrderFILE> loaded(5);
    // A second manager on the same work status, so the reload starts without any state from the
    // run.
    TOrvoDBMan reader(ws());
    // The number is given with spaces around it and in lower case, and must still be found. A list
    // sized 5 is cut to the 3 stored records, and the call returns 1.
    ASSERT_EQ(reader.DispMitumori(u"  "_s + erno.toLower() + u" "_s, loaded, mes), 1);
    ASSERT_EQ(loaded.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TOderParts &a = orders[i].PartsRec[0];
        const TOderParts &b = loaded[i].PartsRec.at(0);
        EXPECT_EQ(text(b.ERNO), erno);
        EXPECT_EQ(b.IDX, a.IDX);
        EXPECT_EQ(text(b.SinaCD), text(a.SinaCD));
        EXPECT_EQ(b.Suryo, a.Suryo);
        EXPECT_EQ(b.Urine, a.Urine);
        EXPECT_EQ(b.Nouki, a.Nouki);
        EXPECT_EQ(text(b.PriceBikou), text(a.PriceBikou));
        const TVeltoUserInfo &u = loaded[i].UserInfo;
        EXPECT_EQ(u.CST_CD, 10001234);
        EXPECT_EQ(text(u.Company), u"株式会社ミナセ精機"_s);
        EXPECT_EQ(text(u.ChuName), u"水瀬 一郎"_s);
        EXPECT_EQ(text(u.Fax1), u"03-1234-5679"_s);
        EXPECT_EQ(text(u.MC), u"01"_s);
    }
    EXPECT_EQ(reader.Mitumori_Mes(), man->Mitumori_Mes());

    // An unknown number returns 0 with a message and leaves the loaded list as it was, at three
    // records.
    EXPECT_EQ(reader.DispMitumori(u"CPM00-000001"_s, loaded, mes), 0);
    EXPECT_EQ(mes, u"該当の見積が見つかりません：CPM00-000001"_s);
    EXPECT_EQ(loaded.size(), 3u);

    // An orderer other than the logged-in customer is refused by the server; the message says why.
    client->Run(u"SAVEPOINT other_customer"_s);
    // The order is made for CST_CD 10005678 instead of the logged-in 10001234. The savepoint
    // before it lets the test roll back whatever the refused run left in its session.
    std::vector<TOrderFILE> other{orderFile(u"KPLA6-SS400-A100-B50"_s, {}, 1)};
    other[0].UserInfo.CST_CD = 10005678;
    // The call returns -1, the message includes the other customer's code, and the part gets no
    // estimate number.
    EXPECT_EQ(man->MitumoriAtWeb(2, other, mes), -1);
    EXPECT_TRUE(mes.contains(u"10005678"_s)) << mes.toStdString();
    EXPECT_TRUE(text(other[0].PartsRec[0].ERNO).isEmpty());
    client->Run(u"ROLLBACK TO SAVEPOINT other_customer"_s);
}
