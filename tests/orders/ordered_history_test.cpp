/*
 * Tests the ordered-history query and its export, both without windows and against the maker
 * server. The pure tests cover the filter check, the order-day stamps, the kind and state texts,
 * and the display columns. They also cover CSV text written in code page 932, and part files built
 * for an ordered code together with their collision-free names. The server fixture logs a client
 * in through assy_auth, and the fetch tests depend on that login coming before
 * TOrderedQuery::Fetch. They then check which customer's orders, dates, order numbers and codes
 * come back.
 */
#include "maker_server_fixture.h"

#include "app/cp932.h"
#include "app/date_functions.h"
#include "app/fixed_text.h"
#include "orders/ordered_export.h"
#include "orders/ordered_query.h"
#include "parts/velto_nvf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <set>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::text;

namespace {

TEST(OrderedQuery, FilterCheck)
{
    const QDate d(2024, 5, 10);
    struct Case
    {
        // Fields are filled by position: order number, code, order date from, order date to,
        // shipping date from, shipping date to.
        TOrderedFilter filter;
        int error; // 0 accepted, 1 nothing set, 2 no date range
    };
    // A number or code alone is refused. One order or shipping date on its own is refused, while
    // two dates, including one of each kind, are accepted.
    const Case cases[] = {
        {{}, 1},
        {{u"PO-1"_s, {}, {}, {}, {}, {}}, 2},
        {{{}, u"KPLA"_s, {}, d, {}, {}}, 2},    // one order date alone
        {{{}, {}, d, d, {}, {}}, 0},            // both order dates
        {{{}, {}, {}, {}, d, d}, 0},            // both shipping dates
        {{{}, {}, {}, {}, {}, d}, 2},           // one shipping date alone
        {{{}, {}, {}, d, d, {}}, 0},            // one of each
    };
    for (const Case &c : cases) {
        const QString error = TOrderedQuery::CheckFilter(c.filter);
        // Only the start of each error text is checked, so the rest of the message may change.
        if (c.error == 0)
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        else
            EXPECT_TRUE(error.startsWith(c.error == 1 ? u"条件が何も設定されていません"_s : u"注文日の（？？～？？）"_s))
                << error.toStdString();
    }
}

TEST(OrderedQuery, TextsOfARecord)
{
    // An order day starts at 20:35:01 of the day before, of the Saturday before a Monday.
    EXPECT_EQ(TOrderedQuery::OrderStampFrom(QDate(2024, 5, 13)), u"20240511203501"_s); // Monday
    // For 2024-05-01 the order day runs from 2024-04-30 20:35:01 to 2024-05-01 20:35:00, so the
    // ranges of consecutive days meet without overlap.
    EXPECT_EQ(TOrderedQuery::OrderStampFrom(QDate(2024, 5, 1)), u"20240430203501"_s);
    EXPECT_EQ(TOrderedQuery::OrderStampTo(QDate(2024, 5, 1)), u"20240501203500"_s);
    // PresetFrom of this query maps preset 2 with 2024-05-31 to 2024-05-01.
    EXPECT_EQ(TOrderedQuery::PresetFrom(2, QDate(2024, 5, 31)), QDate(2024, 5, 1));

    // KindText uses both the flag and the code. With flag 6 or 8, a C1- or ZEZ- head gives
    // "Rilo短", a V1- or TREVO- head gives "ﾄﾚﾎﾞ", and another code gives "規格品". Flag 1 gives "その他"
    // even for a C1- code.
    const QString kinds[][3] = {
        {u"6"_s, u"C1-KPHL-24000101"_s, u"Rilo短"_s}, {u"8"_s, u"ZEZ-KBLK-7"_s, u"Rilo短"_s},
        {u"8"_s, u"V1-24000201"_s, u"ﾄﾚﾎﾞ"_s},        {u"6"_s, u"TREVO-KPHL-31"_s, u"ﾄﾚﾎﾞ"_s},
        {u"6"_s, u"KPLA6-SS400"_s, u"規格品"_s},      {u"1"_s, u"C1-KPHL"_s, u"その他"_s},
    };
    for (const auto &k : kinds)
        EXPECT_EQ(TOrderedQuery::KindText(k[0], k[1]), k[2]) << k[1].toStdString();
    // StateText reads the two fields together. "022" with 0 or 4 gives "受注" and with 3 gives "取消",
    // "032" with 1 gives "出荷", and the other pairs here give an empty text.
    const QString states[][3] = {
        {u"022"_s, u"0"_s, u"受注"_s}, {u"022"_s, u"4"_s, u"受注"_s}, {u"022"_s, u"3"_s, u"取消"_s},
        {u"032"_s, u"1"_s, u"出荷"_s}, {u"032"_s, u"2"_s, {}},        {u"042"_s, u"1"_s, {}},
    };
    for (const auto &s : states)
        EXPECT_EQ(TOrderedQuery::StateText(s[0], s[1]), s[2]) << s[0].toStdString() << s[1].toStdString();

    TOrderedRow row{u"032"_s, u"8"_s, u"201563"_s, u"M1"_s, u"PO-1"_s, u"KSFT20"_s, u"KSFT20-X"_s,
                    u"12"_s,  u"20240502"_s, u"2024050"_s, u"1"_s, u"20240501203600"_s};
    // DisplayTexts gives eight columns. The eight-digit date gets slashes, while the seven-digit
    // value passes through unchanged.
    EXPECT_EQ(TOrderedQuery::DisplayTexts(row),
              (QStringList{u"出荷"_s, u"規格品"_s, u"PO-1"_s, u"KSFT20"_s, u"KSFT20-X"_s, u"12"_s, u"2024/05/02"_s,
                           u"2024050"_s}));
}

TEST(OrderedExport, CsvInCodePage932WithQuotedValues)
{
    QTemporaryDir dir;
    const QStringList captions = TOrderedQuery::Captions();
    // CsvText gives nothing at all for no rows. Otherwise it writes the caption line and then each
    // row, with every value quoted, inner quotes doubled and lines ending in CRLF. For example, PO
    // "7", 1 becomes "PO ""7"", 1".
    EXPECT_TRUE(TOrderedExport::CsvText(captions, {}).isEmpty()); // no rows: not even the header
    const QString csv = TOrderedExport::CsvText(
        captions, {{u"受注"_s, u"規格品"_s, u"PO \"7\", 1"_s, u"KPLA6"_s, u"KPLA6"_s, u"3"_s, u"2024/05/02"_s, {}}});
    const QString path = dir.filePath(u"発注実績リスト.CSV"_s);
    QString error;
    ASSERT_TRUE(TOrderedExport::WriteCsv(path, csv, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, Cp932::encode(u"\"状況\",\"種別\",\"お客様注文番号\",\"発注型式\",\"内部コード\",\"数量\",\"注文日\",\"出荷日\"\r\n"
                                   u"\"受注\",\"規格品\",\"PO \"\"7\"\", 1\",\"KPLA6\",\"KPLA6\",\"3\",\"2024/05/02\",\"\"\r\n"_s));
    EXPECT_TRUE(bytes.contains("\x8e\xf3\x92\x8d")); // 受注 in code page 932
    // Writing into a folder that does not exist returns false, with the reason in error.
    EXPECT_FALSE(TOrderedExport::WriteCsv(dir.filePath(u"missing/x.CSV"_s), csv, &error));
}

TEST(OrderedExport, PartFilesReadBackAndNeverReplaceEachOther)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QDateTime now(QDate(2024, 5, 2), QTime(9, 8, 7));
    struct Case
    {
        QString sinacd, scatalog, suryo;
        QString rilo, sina, name;
        bool trevo;
        quint16 quantity;
    };
    // The three codes cover the kinds of part file. The C1- code keeps RiloCode equal to the code.
    // The V1- code sets isTrevo and leaves RiloCode empty. The quantity text "x" reads as 0, and
    // "70000" is held at 65535, the largest quint16.
    const Case cases[] = {
        {u"C1-KPHL-24000101"_s, u"KPHL9-SS400-A220"_s, u"5"_s, u"C1-KPHL-24000101"_s, u"KPHL9-SS400-A220"_s,
         u"穴あきプレート"_s, false, 5},
        {u"V1-24000201"_s, u"KPLT12-A5052-A150"_s, u"x"_s, {}, u"V1-24000201"_s, u"プレート（板厚指定）"_s, true, 0},
        {u"KQQQ-1"_s, u"KQQQ-1"_s, u"70000"_s, {}, u"KQQQ-1"_s, u"該当データ無し"_s, false, 65535},
    };
    for (const Case &c : cases) {
        TZadoFILE file = TOrderedExport::PartFile(c.sinacd, c.scatalog, c.suryo, now, VeltoTest::deliveryDir());
        bool renamed = true;
        // On the first save of each code the plain name IMPORT_<code>.nvf is free, so renamed
        // comes back false even though it was set to true.
        const QString name = TOrderedExport::PartFileName(folder, c.sinacd, now, &renamed);
        EXPECT_EQ(name, folder + u"IMPORT_"_s + c.sinacd + u".nvf"_s);
        EXPECT_FALSE(renamed);
        TVeltoNVF().WriteFileNVF(name, file);
        TZadoFILE back{};
        ASSERT_EQ(TVeltoNVF().ReadFileNVF(name, back), 1) << name.toStdString();
        ASSERT_EQ(back.PartsRec.size(), 1u);
        EXPECT_EQ(back.Prop.PrtCount, 1);
        const TZadoParts &p = back.PartsRec[0];
        EXPECT_EQ(text(p.RiloCode), c.rilo);
        EXPECT_EQ(text(p.SinaCD), c.sina);
        EXPECT_EQ(text(p.CatalogCD), c.scatalog);
        EXPECT_EQ(text(p.SinaNm), c.name);
        EXPECT_EQ(bool(p.isTrevo), c.trevo);
        EXPECT_EQ(p.Suryo, c.quantity);
        EXPECT_EQ(p.Kind, u'1');
        EXPECT_EQ(text(p.SaveDate), u"240502090807"_s);
    }

    // The same code again: a stamped name; and again within the same second: a numbered one.
    bool renamed = false;
    // The plain KQQQ-1 name now exists, so the yyMMddHHmmss stamp is put before the code. Once
    // that name exists too, "_2" is appended.
    const QString second = TOrderedExport::PartFileName(folder, u"KQQQ-1"_s, now, &renamed);
    EXPECT_TRUE(renamed);
    EXPECT_EQ(second, folder + u"IMPORT_240502090807_KQQQ-1.nvf"_s);
    // Opening the temporary QFile for writing creates the empty file that the next call must
    // avoid, and the file is closed at the end of the statement.
    QFile(second).open(QIODevice::WriteOnly);
    EXPECT_EQ(TOrderedExport::PartFileName(folder, u"KQQQ-1"_s, now, &renamed), folder + u"IMPORT_240502090807_KQQQ-1_2.nvf"_s);

    // A code from the server cannot lead the file out of the part folder.
    EXPECT_EQ(TOrderedExport::PartFileName(folder, u"../x/y"_s, now, &renamed), folder + u"IMPORT_.._x_y.nvf"_s);
}

class OrderedHistoryServer : public VeltoTest::MakerServer
{
protected:
    // assy_auth is called with the id and password on this client. A status of "0" is required,
    // and ASSERT ends only this helper, not the test.
    void login(Velto::SqlClient &client, const QString &id, const QString &pw)
    {
        client.Run(u"SELECT * FROM assy_auth(?, ?)"_s, {id, pw});
        ASSERT_EQ(client.GetValueAsString(u"status"_s), u"0"_s);
    }
};

TEST_F(OrderedHistoryServer, OnlyTheLoggedInCustomersOrders)
{
    SqlClient client(settings);
    const QDate today = QDate::currentDate();
    TOrderedFilter lastMonth;
    lastMonth.OrderFrom = TOrderedQuery::PresetFrom(2, today);
    lastMonth.OrderTo = today;

    // Not logged in: nothing, whatever the customer code.
    EXPECT_TRUE(TOrderedQuery::Fetch(client, u"201563"_s, lastMonth).empty());

    login(client, u"orvo.demo"_s, u"orvo-demo-1"_s);
    const auto rows = TOrderedQuery::Fetch(client, u"201563"_s, lastMonth);
    ASSERT_FALSE(rows.empty());
    std::set<QString> states;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TOrderedRow &r = rows[i];
        EXPECT_EQ(r.TOKUCD, u"201563"_s);
        // DAYTIME_IDX and the stamps share the same 14-digit form, so comparing the strings
        // compares times.
        EXPECT_GE(r.DAYTIME_IDX, TOrderedQuery::OrderStampFrom(lastMonth.OrderFrom));
        EXPECT_LE(r.DAYTIME_IDX, TOrderedQuery::OrderStampTo(today));
        EXPECT_FALSE(r.CHUNO.startsWith(u' ')); // leading blanks trimmed
        if (i > 0) {
            // MISDAY joined with MISNO serves as the sort key, and it must not rise from one row
            // to the next.
            EXPECT_GE(rows[i - 1].MISDAY + rows[i - 1].MISNO, r.MISDAY + r.MISNO); // newest first
        }
        states.insert(TOrderedQuery::StateText(r.KBN, r.UPDFLG));
    }
    EXPECT_TRUE(states.count(u"受注"_s) && states.count(u"出荷"_s)) << states.size();

    // Another customer's orders stay invisible, even when asked for by code.
    EXPECT_TRUE(TOrderedQuery::Fetch(client, u"304418"_s, lastMonth).empty());
    // A quoted OR passed as the customer code matches nothing, because the code is treated as a
    // value.
    EXPECT_TRUE(TOrderedQuery::Fetch(client, u"' OR '1'='1"_s, lastMonth).empty());

    // Both tables are read: a year reaches the older one; shipping dates filter shipping dates.
    TOrderedFilter year;
    year.OrderFrom = TOrderedQuery::PresetFrom(5, today);
    year.OrderTo = today;
    const auto all = TOrderedQuery::Fetch(client, u"201563"_s, year);
    // The last row of a one-year fetch is older than 200 days, which only the older table can
    // supply.
    EXPECT_LT(all.back().MISDAY, FormatDateYYYYMMDD(today.addDays(-200)));
    TOrderedFilter shipped;
    shipped.ShipFrom = today.addDays(-60);
    shipped.ShipTo = today.addDays(-30);
    const auto ship = TOrderedQuery::Fetch(client, u"201563"_s, shipped);
    ASSERT_FALSE(ship.empty());
    for (const TOrderedRow &r : ship) {
        // The confirmed delivery date of each row must lie inside the shipping range, both ends
        // included.
        EXPECT_GE(r.KAKUTEINOUKI, FormatDateYYYYMMDD(shipped.ShipFrom));
        EXPECT_LE(r.KAKUTEINOUKI, FormatDateYYYYMMDD(shipped.ShipTo));
    }

    // An order number: a head, or with "*" anywhere (the blanks before a number do not count).
    const QString number = all.front().CHUNO; // "PO-yymmdd-k"
    TOrderedFilter byNumber = year;
    // Dropping the first three characters leaves a middle part of the number. Without '*' that
    // part must not match, because matching starts from the head, and a leading '*' lets it match
    // anywhere.
    byNumber.ChuNo = number.mid(3);
    EXPECT_TRUE(TOrderedQuery::Fetch(client, u"201563"_s, byNumber).empty());
    byNumber.ChuNo = u'*' + number.mid(3);
    const auto found = TOrderedQuery::Fetch(client, u"201563"_s, byNumber);
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(found.front().CHUNO.contains(number.mid(3)));
    byNumber.ChuNo = u"PO-"_s;
    // "PO-" as a head matches every order of the year, as every demo number starts with it.
    EXPECT_EQ(TOrderedQuery::Fetch(client, u"201563"_s, byNumber).size(), all.size());
    TOrderedFilter byCode = year;
    // A code filter is also a head match, so each returned SINACD must start with "C1-".
    byCode.SinaCd = u"C1-"_s;
    for (const TOrderedRow &r : TOrderedQuery::Fetch(client, u"201563"_s, byCode))
        EXPECT_TRUE(r.SINACD.startsWith(u"C1-"_s));
}

} // namespace
