/*
 * Tests the server data manager against the local maker server, each inside the transaction of
 * LoggedInManager. They cover issuing and registering short codes, discounted second bands, what
 * the program's role may read or write, registration checks, writing a code into a part file,
 * orders, the download of recent Trevo parts and batch issuing. The helper rows reads results back
 * on the test's own connection, so rows written inside the transaction are visible.
 */
#include "maker_server_fixture.h"

#include "app/fixed_text.h"
#include "app/work_status.h"
#include "parts/velto_nvf.h"
#include "server/orvo_db_man.h"

#include <QDate>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::setText;
using FixedText::text;

namespace {

// A manager of the demo customer 201563 (customer number 10001234) on the local maker server.
class OrvoOrders : public VeltoTest::LoggedInManager
{
protected:
    // After the base set-up, any prompt the test did not expect through prompts.expect becomes a
    // test failure instead of a dialog.
    void SetUp() override
    {
        LoggedInManager::SetUp();
        prompts.setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
    }

    // The rows of a query on the test's connection: columns joined by '|', rows by ','.
    QString rows(const QString &sql, const QStringList &columns, const QVariantList &values = {})
    {
        // Runs the query and reads it to the end. Two rows of columns a and b come back as
        // "1|x,2|y"; an empty result gives an empty text.
        client->Run(sql, values);
        QStringList out;
        for (; !client->IsEof(); client->MoveNext()) {
            QStringList row;
            for (const QString &c : columns)
                row << client->GetValueAsString(c);
            out << row.join(u'|');
        }
        return out.join(u',');
    }

    // A catalogue code the server can price and that has no short code yet.
    static QString freshCode()
    {
        // The size is drawn from 2 to 50 and A and B from 10 to 1000, giving codes such as
        // "KPLT7-SS400-A120-B33"; the head before the first '-' always begins with KPLT.
        auto *r = QRandomGenerator::global();
        return u"KPLT%1-SS400-A%2-B%3"_s.arg(r->bounded(2, 51)).arg(r->bounded(10, 1001)).arg(r->bounded(10, 1001));
    }

    // Builds one part with three price bands. Band i covers i*10+1 to i*10+10, so band 1 is 11 to
    // 20 at Uri 950 and Sitanka 570 with Nouki 4, and band 2 has Uri 900; the registration test
    // expects exactly these numbers back. VeltoCD takes the catalogue code, or the part code when
    // no catalogue code is given.
    static TZadoFILE partFile(const QString &sinacd, const QString &catalog = {})
    {
        TZadoFILE f{};
        f.Prop.PrtCount = 1;
        f.PartsRec.resize(1);
        TZadoParts &p = f.PartsRec[0];
        setText(p.SinaCD, sinacd);
        setText(p.CatalogCD, catalog);
        setText(p.SinaNm, u"プレート"_s);
        setText(p.UserSinacd, u"U-1"_s);
        setText(p.VeltoCD, catalog.isEmpty() ? sinacd : catalog);
        for (int i = 0; i < 3; ++i) {
            TPriceRangeRec &b = p.PriceRange[i];
            b.NUMMIN = i * 10 + 1;
            b.NUMMAX = i * 10 + 10;
            b.Uri = 1000 - i * 50;
            b.Sitanka = 600 - i * 30;
            b.Nouki = 3 + i;
            setText(b.Siirecd, u"1201"_s);
        }
        return f;
    }

};

// yy is the two-digit year that each issued code carries before its six-digit sequence number.
TEST_F(OrvoOrders, NewShortCodesAreRegisteredAndComeBackAsExisting)
{
    const QString yy = QDate::currentDate().toString(u"yy"_s);
    const QString unique = QString::number(QRandomGenerator::global()->generate64());
    const QString plate = freshCode();
    struct Case
    {
        QString sinacd, catalog, head;
    } cases[] = {
        {plate, {}, plate.section(u'-', 0, 0)},
        {u"NH"_s + unique.left(12), u"NH"_s + unique.left(12), u"NH"_s + unique.left(12)},
        // a head that would not fit the short code's field is cut, the sequence number stays
        {u"X"_s.repeated(40) + unique, u"X"_s.repeated(40) + unique, u"X"_s.repeated(18)},
    };
    for (const Case &c : cases) {
        TZadoFILE f = partFile(c.sinacd, c.catalog);
        QString status, code;
        man->GetRilotanCode(f, status, code);
        EXPECT_EQ(status, u"新規"_s) << c.sinacd.toStdString();
        EXPECT_TRUE(QRegularExpression(u"^C1-%1-%2\\d{6}$"_s.arg(c.head, yy)).match(code).hasMatch())
            << code.toStdString();
        // A part without a catalogue code leaves with its part code copied into CatalogCD.
        EXPECT_EQ(text(f.PartsRec[0].CatalogCD), c.catalog.isEmpty() ? c.sinacd : c.catalog);
    }

    // Register the first, then ask again for the same catalogue code.
    TZadoFILE f = partFile(plate);
    QString status, code;
    man->GetRilotanCode(f, status, code);
    // The issued code must be in the part before InsertTrevoDraw registers it.
    setText(f.PartsRec[0].RiloTanCode, code);
    QString sMes;
    ASSERT_EQ(man->InsertTrevoDraw(f, sMes), 0) << sMes.toStdString();
    // The customer numbers come from the logged-in demo customer and the supplier from partFile.
    // nummin2 11 and uri3 900 are bands 1 and 2 of partFile, and veltocd is the plate's code
    // because no catalogue code was given.
    EXPECT_EQ(rows(u"SELECT * FROM roduviro.trevodraw_own WHERE sinacd = ?"_s,
                   {u"tokucd"_s, u"cst_cd"_s, u"siirecd"_s, u"kbn"_s, u"nummin2"_s, u"uri3"_s,
                    u"tourokuday"_s, u"veltocd"_s, u"baitai_kbn"_s},
                   {code}),
              u"201563|10001234|1201|942|11|900|%1|%2|1"_s.arg(QDate::currentDate().toString(u"yyyyMMdd"_s),
                                                               plate));
    // Back-dates the registered row so the later lookup's update to today's date can be seen at
    // the check on kousinday.
    client->Run(u"UPDATE roduviro.trevodraw SET kousinday = '20200101' WHERE sinacd = ?"_s, {code});

    TZadoFILE again = partFile(plate);
    // The bands are emptied so that the checks below (Uri 900, NUMMIN 11, supplier 1201) can only
    // pass if the lookup refilled them from the registered row.
    std::fill(std::begin(again.PartsRec[0].PriceRange), std::end(again.PartsRec[0].PriceRange), TPriceRangeRec{});
    QString status2, code2;
    man->GetRilotanCode(again, status2, code2);
    EXPECT_EQ(status2, u"既存"_s);
    EXPECT_EQ(code2, code);
    const TZadoParts &p = again.PartsRec[0];
    EXPECT_EQ(text(p.RiloTanCode), code);
    EXPECT_EQ(p.PriceRange[2].Uri, 900);
    EXPECT_EQ(p.PriceRange[1].NUMMIN, 11);
    EXPECT_EQ(text(p.PriceRange[0].Siirecd), u"1201"_s);
    EXPECT_EQ(text(p.SaveDate).size(), 12);
    EXPECT_EQ(rows(u"SELECT kousinday, send_to_draw FROM roduviro.trevodraw WHERE sinacd = ?"_s,
                   {u"kousinday"_s, u"send_to_draw"_s}, {code}),
              QDate::currentDate().toString(u"yyyyMMdd"_s) + u"|1"_s);
    // The manager's log records the end of the lookup of an existing code.
    EXPECT_TRUE(log.has(u"GetRilotanCode:Rilo短コード既存検索終了"_s));

    // No code: nothing happens.
    TZadoFILE empty = partFile(u"  "_s);
    status = code = u"x"_s;
    man->GetRilotanCode(empty, status, code);
    EXPECT_TRUE(status.isEmpty() && code.isEmpty());
}

// Uses a short code already held on the server for the demo customer with a discount, so the
// lookup finds it instead of issuing one.
TEST_F(OrvoOrders, DiscountedShortCodeFillsTheSecondBands)
{
    TZadoFILE f = partFile(u"KLBR3.2-SUS304-A120-B80-W60"_s);
    // A marker price in band 0 shows that the lookup fills only the second bands and the flag and
    // keeps the bands already priced.
    f.PartsRec[0].PriceRange[0].Uri = 4242;
    QString status, code;
    man->GetRilotanCode(f, status, code);
    EXPECT_EQ(status, u"既存"_s);
    EXPECT_EQ(code, u"C1-KLBR-"_s + QDate::currentDate().toString(u"yy"_s) + u"000102"_s);
    const TZadoParts &p = f.PartsRec[0];
    EXPECT_EQ(p.NBK_Flg, u'1');
    EXPECT_EQ(p.PriceRange[0].Uri, 4242); // the priced bands stay
    EXPECT_EQ(
        QString::number(p.PriceRange2[0].Uri),
        rows(u"SELECT nbk_uri1 FROM roduviro.trevodraw_own WHERE sinacd = ?"_s, {u"nbk_uri1"_s}, {code}));
    EXPECT_GT(p.PriceRange2[0].NUMMIN, 0);

    // The same shared code found by another customer carries that customer's bands only: the list
    // bands, no discount.
    ASSERT_TRUE(ws().GetTokuInfo(u"orvo.demo2"_s, u"orvo-demo-2"_s));
    TZadoFILE other = partFile(u"KLBR3.2-SUS304-A120-B80-W60"_s);
    std::fill(std::begin(other.PartsRec[0].PriceRange), std::end(other.PartsRec[0].PriceRange),
              TPriceRangeRec{});
    QString status2, code2;
    man->GetRilotanCode(other, status2, code2);
    EXPECT_EQ(status2, u"既存"_s);
    EXPECT_EQ(code2, code);
    const TZadoParts &o = other.PartsRec[0];
    EXPECT_EQ(o.NBK_Flg, u'0');
    EXPECT_EQ(QString::number(o.PriceRange[0].Uri),
              rows(u"SELECT uri1 FROM roduviro.trevodraw WHERE sinacd = ?"_s, {u"uri1"_s}, {code}));
    EXPECT_EQ(o.PriceRange2[0].Uri, 0);
    EXPECT_EQ(o.PriceRange2[0].NUMMIN, 0);
}

// What the program's role may do with short codes, through the program's SQL client: each
// refusal next to what the customer may still do.
TEST_F(OrvoOrders, ShortCodesOfOtherCustomersShareOnlyTheirCodeAndListBands)
{
    const QString yy = QDate::currentDate().toString(u"yy"_s);
    const QString others = u"C1-VSNM-"_s + yy + u"000103"_s; // customer 10005678's
    const QString mine = u"C1-KPLA-"_s + yy + u"999991"_s;
    const QString notMine = u"C1-KPLA-"_s + yy + u"999992"_s;
    const QString insert =
        u"INSERT INTO RODUVIRO.TREVODRAW (KBN, GYOUMKBN, TOKUCD, SINACD, SINANM, SCATALOG, SIIRECD, NUMMIN1, "
        "NUMMAX1, URI1, SITANKA1, NOUKI1, DELFLG, MUKOU, SEND_TO_DRAW, CST_CD, BAITAI_KBN) "
        "VALUES ('941', '8', ?, ?, 'プレート', ?, '1201', 1, 1, 900, 560, 3, '0', '0', '1', ?, '1')"_s;
    struct Case
    {
        const char *what;
        QString sql;
        QVariantList values;
        bool allowed;
    } cases[] = {
        {"shared columns",
         u"SELECT SINACD, SCATALOG, URI1 FROM TREVODRAW WHERE SINACD = ?"_s,
         {others},
         true},
        {"all columns", u"SELECT * FROM TREVODRAW WHERE SINACD = ?"_s, {others}, false},
        {"discount bands", u"SELECT NBK_FLG, NBK_URI1 FROM TREVODRAW"_s, {}, false},
        {"own texts", u"SELECT USER_SINACD, USER_SINANM FROM TREVODRAW"_s, {}, false},
        {"customer numbers", u"SELECT TOKUCD FROM TREVODRAW WHERE CST_CD = '10005678'"_s, {}, false},
        {"own rows", u"SELECT NBK_URI1, USER_SINANM FROM RODUVIRO.TREVODRAW_OWN"_s, {}, true},
        {"own code", insert, {u"201563"_s, mine, freshCode(), u"10001234"_s}, true},
        {"under another number", insert, {u"304418"_s, notMine, freshCode(), u"10005678"_s}, false},
        {"another customer's code", insert, {u"201563"_s, others, freshCode(), u"10001234"_s}, false},
        {"a discount", u"UPDATE TREVODRAW SET NBK_FLG = '1'"_s, {}, false},
    };
    // A refused statement aborts the PostgreSQL transaction, so each case runs behind a savepoint
    // and is rolled back to it; the next case and the fixture's rollback still work. A case counts
    // as refused only when Run throws SqlError.
    for (const Case &c : cases) {
        client->Run(u"SAVEPOINT each"_s);
        bool ran = true;
        try {
            client->Run(c.sql, c.values);
        } catch (const SqlError &) {
            ran = false;
        }
        EXPECT_EQ(ran, c.allowed) << c.what;
        client->Run(u"ROLLBACK TO SAVEPOINT each"_s);
    }
    // the customer's own rows hold no other customer's
    EXPECT_EQ(rows(u"SELECT count(*) n FROM roduviro.trevodraw_own WHERE cst_cd <> '10001234'"_s, {u"n"_s}),
              u"0"_s);
}

// A first band starting at 0 makes InsertTrevoDraw show the scripted message box and return -1.
// Zero pending answers proves the box was shown, and no row is left under the code.
TEST_F(OrvoOrders, RegistrationRefusesAnEmptyFirstBandAndUsesTheDefaultCustomer)
{
    TZadoFILE bad = partFile(freshCode());
    setText(bad.PartsRec[0].RiloTanCode, u"C1-BAD-00000000"_s);
    bad.PartsRec[0].PriceRange[0].NUMMIN = 0;
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"データが不正です。Rilo短コードの登録処理を中止します"_s));
    QString sMes;
    EXPECT_EQ(man->InsertTrevoDraw(bad, sMes), -1);
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_EQ(rows(u"SELECT count(*) n FROM roduviro.trevodraw WHERE sinacd = 'C1-BAD-00000000'"_s, {u"n"_s}), u"0"_s);

    // A user without an Orvo user ID; a supplier code that is not four characters.
    ws().NowUserInfo.TANTOUID.clear();
    TZadoFILE f = partFile(freshCode());
    QString status, code;
    man->GetRilotanCode(f, status, code);
    setText(f.PartsRec[0].RiloTanCode, code);
    setText(f.PartsRec[0].PriceRange[0].Siirecd, u"12"_s);
    ASSERT_EQ(man->InsertTrevoDraw(f, sMes), 0) << sMes.toStdString();
    EXPECT_EQ(rows(u"SELECT tokucd, siirecd, cst_cd FROM roduviro.trevodraw_own WHERE sinacd = ?"_s,
                   {u"tokucd"_s, u"siirecd"_s, u"cst_cd"_s}, {code}),
              u"525614|6999|10001234"_s);

    // Without a customer number the server takes no code.
    ws().NowUserInfo.CUST_NO.clear();
    TZadoFILE none = partFile(freshCode());
    man->GetRilotanCode(none, status, code);
    setText(none.PartsRec[0].RiloTanCode, code);
    client->Run(u"SAVEPOINT refused"_s);
    EXPECT_EQ(man->InsertTrevoDraw(none, sMes), -1);
    EXPECT_FALSE(sMes.isEmpty());
    client->Run(u"ROLLBACK TO SAVEPOINT refused"_s);
}

TEST_F(OrvoOrders, ShortCodeIsWrittenIntoThePartFile)
{
    const QString path = root.file(u"parts/plate.nvf"_s);
    QDir().mkpath(root.file(u"parts"_s));
    TZadoFILE saved = partFile(u"KPLA6-SS400-A100-B50"_s);
    setText(saved.PartsRec[0].ZuBikou, u"元の備考"_s);
    saved.PartsRec[0].NBK_Flg = u'1';
    TVeltoNVF().WriteFileNVF(path, saved);

    TZadoFILE entry = partFile(u"KPLA6-SS400-A100-B50"_s);
    setText(entry.Prop.Memo, path);
    entry.PartsRec[0].PriceRange[6].NUMMIN = 200;
    entry.PartsRec[0].PriceRange2[0].Uri = 777;
    setText(entry.PartsRec[0].PriceBikou, u"価格備考"_s);
    QString sMes;
    ASSERT_EQ(man->RiloTanSetToFile(entry, u"C1-KPLA-26000001"_s, sMes), 0) << sMes.toStdString();

    // The file read back takes the code, a reset discount flag, band 6, the second bands and the
    // price remark from the entry, and keeps the remark written before.
    TZadoFILE read{};
    ASSERT_EQ(TVeltoNVF().ReadFileNVF(path, read), 1);
    const TZadoParts &p = read.PartsRec[0];
    EXPECT_EQ(text(p.RiloTanCode), u"C1-KPLA-26000001"_s);
    EXPECT_EQ(p.NBK_Flg, u'0');
    EXPECT_EQ(p.PriceRange[6].NUMMIN, 200);
    EXPECT_EQ(p.PriceRange2[0].Uri, 777);
    EXPECT_EQ(text(p.PriceBikou), u"価格備考"_s);
    EXPECT_EQ(text(p.ZuBikou), u"元の備考"_s);
    EXPECT_TRUE(QRegularExpression(u"^\\d{12}$"_s).match(text(p.Kousinday)).hasMatch());

    // A missing or unreadable file is logged, not failed; a stop request cancels.
    setText(entry.Prop.Memo, root.file(u"parts/none.nvf"_s));
    EXPECT_EQ(man->RiloTanSetToFile(entry, u"C1-X-1"_s, sMes), 0);
    EXPECT_TRUE(log.has(u"RiloTanSetToFile:エラー発生！：ファイルが見つかりませんでした:"_s));
    root.write(u"parts/text.nvf"_s, u"not a part file"_s);
    setText(entry.Prop.Memo, root.file(u"parts/text.nvf"_s));
    EXPECT_EQ(man->RiloTanSetToFile(entry, u"C1-X-1"_s, sMes), 0);
    EXPECT_TRUE(log.has(u"RiloTanSetToFile:読込失敗ファイル："_s));
    man->Stop = true;
    EXPECT_EQ(man->RiloTanSetToFile(entry, u"C1-X-1"_s, sMes), -2);
}

TEST_F(OrvoOrders, OrderOfThreePartsSharesOneNumberAndOpensTheConfirmation)
{
    // A random order number keeps this test's rows apart from other runs on the shared server.
    const QString chuno = u"PO-"_s + QString::number(QRandomGenerator::global()->generate64());
    // Builds count orders of one part each: part B50+i, quantity i+1, and a stock mark only on the
    // second.
    auto orderList = [&](int count) {
        std::vector<TOrderFILE> orders(count);
        for (int i = 0; i < count; ++i) {
            TOrderFILE &o = orders[i];
            o.UserInfo.CST_CD = 10001234;
            setText(o.UserInfo.TokuCD, u"201563"_s);
            setText(o.UserInfo.Company, u"株式会社ミナセ精機"_s);
            setText(o.UserInfo.ChuName, u"杉浦 健太"_s);
            o.PartsRec.resize(1);
            setText(o.PartsRec[0].ChuNO, chuno);
            setText(o.PartsRec[0].SinaCD, u"KPLA6-SS400-A100-B%1"_s.arg(50 + i));
            o.PartsRec[0].Suryo = quint16(i + 1);
            o.PartsRec[0].Stoke = i == 1 ? u'1' : char16_t(0);
        }
        return orders;
    };
    QStringList opened;
    // The browser starter is replaced so the confirmation address is recorded instead of opened.
    man->Starter = [&](const QString &address) {
        opened << address;
        return true;
    };
    ws().VeltowIni.URLZezWeb_Top = u"https://trevo.test.example/trevo/HP.htm"_s;

    std::vector<TOrderFILE> orders = orderList(3);
    QString sMes;
    // Mode 0 stores all three parts under one SEQ, numbered by IDX 0, 1 and 2 in list order.
    ASSERT_EQ(man->ORVOOrder(0, orders, sMes), 0) << sMes.toStdString();
    const qint32 seq = orders[0].PartsRec[0].SEQ;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(orders[i].PartsRec[0].SEQ, seq);
        EXPECT_EQ(orders[i].PartsRec[0].IDX, i);
    }
    // coalesce would show a NULL stock code as "NULL". The empty fields expected for the first and
    // third parts mean those parts are stored with an empty stock code.
    EXPECT_EQ(rows(u"SELECT idx, sinacd, suryo, coalesce(stok_cd, 'NULL') stok, tokuname FROM velto_order_tbl "
                   u"WHERE seq = ? ORDER BY idx"_s,
                   {u"idx"_s, u"sinacd"_s, u"suryo"_s, u"stok"_s, u"tokuname"_s}, {seq}),
              u"0|KPLA6-SS400-A100-B50|1||株式会社ミナセ精機,1|KPLA6-SS400-A100-B51|2|1|株式会社ミナセ精機,"
              u"2|KPLA6-SS400-A100-B52|3||株式会社ミナセ精機"_s);
    // The address replaces the page name of URLZezWeb_Top with the login page and carries PAGEID,
    // the order's SEQ and ORDER_MODE.
    EXPECT_EQ(opened, QStringList{u"https://trevo.test.example/trevo/velto-login.php?PAGEID=32&SEQ=%1&ORDER_MODE=2"_s.arg(seq)});
    EXPECT_TRUE(log.has(u"ORVOOrder:注文データ確認画面表示のため、ブラウザを起動しました"_s));

    // A part of another customer refuses the whole order; a mode above 20 does nothing.
    std::vector<TOrderFILE> foreign = orderList(3);
    foreign[1].UserInfo.CST_CD = 10005678;
    client->Run(u"SAVEPOINT refused"_s);
    EXPECT_EQ(man->ORVOOrder(0, foreign, sMes), -1);
    EXPECT_FALSE(sMes.isEmpty());
    client->Run(u"ROLLBACK TO SAVEPOINT refused"_s);
    EXPECT_EQ(rows(u"SELECT count(*) n FROM velto_order_tbl WHERE chuno = ?"_s, {u"n"_s}, {chuno}), u"3"_s);
    EXPECT_EQ(man->ORVOOrder(21, orders, sMes), -1);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(OrvoOrders, TrevoPartsOfTheLastTwelveDays)
{
    const QString yy = QDate::currentDate().toString(u"yy"_s);
    TZadoFILE f{};
    QString sMes;
    // (the original code of the demo part alone: the service tests register plates of KPLT12-A5052-A150-B80)
    ASSERT_EQ(man->GetTrevoParts(u"KPLT12"_s, u"KPLT12-A5052-A150-B80-TAP4"_s, sMes, &f), 1)
        << sMes.toStdString();
    EXPECT_EQ(f.Prop.PrtCount, 1);
    EXPECT_EQ(f.Ver, 200);
    ASSERT_EQ(f.PartsRec.size(), 1u);
    const TZadoParts &p = f.PartsRec[0];
    EXPECT_EQ(text(p.SinaCD), u"V1-"_s + yy + u"000201"_s);
    EXPECT_EQ(text(p.CatalogCD), u"KPLT12-A5052-A150-B80-TAP4-M5"_s);
    EXPECT_EQ(text(p.VeltoCD), u"KPLT12"_s);
    EXPECT_EQ(text(p.UserSinacd), u"MS-2001"_s);
    EXPECT_EQ(text(p.Shamei), u"株式会社ミナセ精機"_s);
    EXPECT_TRUE(text(p.RiloCode).startsWith(u'P'));
    EXPECT_TRUE(QRegularExpression(u"^\\d{12}$"_s).match(text(p.SaveDate)).hasMatch());
    EXPECT_EQ(text(p.Kousinday), text(p.SaveDate));
    EXPECT_GE(p.Suryo, 2);
    EXPECT_EQ(p.Sysver, 1520);
    EXPECT_TRUE(p.isTrevo);
    EXPECT_EQ(p.Mode, u'0');
    EXPECT_EQ(p.Kind, u'1');
    EXPECT_EQ(p.DrawKind, u'0');

    // Older than twelve days, another customer's, no original code, no part file.
    for (const QString &orig : {u"KBLK30-SS400-A80-B60"_s, u"KPLA9-A5052-A200-B120"_s, QString()}) {
        TZadoFILE none{};
        sMes.clear();
        EXPECT_EQ(man->GetTrevoParts(u"SHOWN"_s, orig, sMes, &none), -1) << orig.toStdString();
        EXPECT_EQ(sMes, u"対象データが見つかりませんでした。（下記の基本形状コードの分）\r\nSHOWN\r\n"
                        u"追加工Trevo部品のダウンロードができませんでした。\r\nWeb側のエクスポート機能をご利用ください"_s);
        EXPECT_TRUE(none.PartsRec.empty());
    }
    EXPECT_EQ(man->GetTrevoParts(u"KPLT12"_s, u"KPLT12"_s, sMes, nullptr), -1);
}

TEST_F(OrvoOrders, RiloTanAtWebPricesIssuesRegistersAndWritesTheFiles)
{
    // Two part files with empty bands are written to disk, and their paths are kept in Prop.Memo
    // for RiloTanAtWeb to write back to.
    QDir().mkpath(root.file(u"parts"_s));
    std::vector<TZadoFILE> files;
    for (int i = 0; i < 2; ++i) {
        TZadoFILE f = partFile(freshCode());
        std::fill(std::begin(f.PartsRec[0].PriceRange), std::end(f.PartsRec[0].PriceRange), TPriceRangeRec{});
        const QString path = root.file(u"parts/p%1.nvf"_s.arg(i));
        TVeltoNVF().WriteFileNVF(path, f);
        setText(f.Prop.Memo, path);
        files.push_back(f);
    }
    QString sMes;
    // One call issues a code for each file, prices its bands, registers it on the server and
    // writes it into the file on disk; the loop checks all three against each other.
    ASSERT_EQ(man->RiloTanAtWeb(files, sMes), 0) << sMes.toStdString();
    QStringList codes;
    for (const TZadoFILE &f : files) {
        const QString code = text(f.PartsRec[0].RiloTanCode);
        codes << code;
        EXPECT_TRUE(code.startsWith(u"C1-KPLT"_s)) << code.toStdString();
        EXPECT_GT(f.PartsRec[0].PriceRange[0].Uri, 0);
        TZadoFILE read{};
        ASSERT_EQ(TVeltoNVF().ReadFileNVF(text(f.Prop.Memo), read), 1);
        EXPECT_EQ(text(read.PartsRec[0].RiloTanCode), code);
        EXPECT_EQ(read.PartsRec[0].PriceRange[0].Uri, f.PartsRec[0].PriceRange[0].Uri);
        EXPECT_EQ(rows(u"SELECT uri1 FROM roduviro.trevodraw WHERE sinacd = ?"_s, {u"uri1"_s}, {code}),
                  QString::number(f.PartsRec[0].PriceRange[0].Uri));
    }
    // The two files get distinct codes although both heads begin with KPLT.
    EXPECT_NE(codes[0], codes[1]);
    EXPECT_TRUE(log.has(u"RiloTanAtWeb:Rilo短コード発行(新規)："_s));

    // A second run finds the codes registered.
    ASSERT_EQ(man->RiloTanAtWeb(files, sMes), 0) << sMes.toStdString();
    EXPECT_EQ(text(files[1].PartsRec[0].RiloTanCode), codes[1]);
    EXPECT_TRUE(log.has(u"RiloTanAtWeb:Rilo短コード発行(既存)："_s));
}

} // namespace
