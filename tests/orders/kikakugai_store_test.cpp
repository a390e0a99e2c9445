// Quotation requests without windows: the list's texts and rules, and the statements, reads,
// drawings and part files against the local maker server.
#include "maker_server_fixture.h"

#include "app/fixed_text.h"
#include "app/sql_session.h"
#include "orders/kikakugai_search.h"
#include "orders/kikakugai_store.h"
#include "parts/velto_nvf.h"

#include <QDir>
#include <QFile>

#include <set>

using namespace Qt::StringLiterals;
using namespace Velto;
using namespace Velto::Kikakugai;
using FixedText::text;

namespace {

TEST(KikakugaiTexts, AnswerDatesQuantitiesAndStatuses)
{
    for (const auto &[server, shown] :
         std::vector<std::pair<QString, QString>>{{u"2000/01/01 00:00"_s, QString()},
                                                  {u"2024/05/10 12:00"_s, u"2024/05/10 PM"_s},
                                                  {u"2024/05/10 00:00"_s, u"2024/05/10 AM"_s},
                                                  {u"2024/05/10 15:30"_s, u"2024/05/10 15:30"_s}})
        EXPECT_EQ(AnswerDateText(server), shown) << server.toStdString();

    ListRow row;
    // QuantityText walks the bands in order: band 1 has equal ends and shows as "1", and band 2
    // shows as "2～10". Band 4 (50 to 99) sits behind band 3, whose minimum is 0, so it must not
    // appear.
    const QString mins[5] = {u"1"_s, u"2"_s, u"0"_s, u"50"_s, u"0"_s};
    const QString maxs[5] = {u"1"_s, u"10"_s, u"0"_s, u"99"_s, u"0"_s};
    // The bands are copied into row.min and row.max, which hold at least five entries each.
    std::copy(std::begin(mins), std::end(mins), row.min);
    std::copy(std::begin(maxs), std::end(maxs), row.max);
    EXPECT_EQ(QuantityText(row), u"1, 2～10"_s); // a range of minimum 0 ends the list

    // The second argument of DisplayTexts only switches how column 0 words the status. For status
    // 5 it gives "回答済" with false and "登録中" with true.
    row.STATUS = u"5"_s;
    row.VER = u"0"_s;
    // QChar(1) separates remark items in BIKOU, and column 8 shows the items joined by a space.
    row.BIKOU = u"材質証明書"_s + QChar(1) + u"面取り"_s;
    const QStringList shown = DisplayTexts(row, false);
    // DisplayTexts gives one text per column caption, so the indexes below are checked against a
    // list of known length.
    ASSERT_EQ(shown.size(), ColumnCaptions().size());
    EXPECT_EQ(shown[0], u"回答済"_s);
    EXPECT_EQ(DisplayTexts(row, true)[0], u"登録中"_s);
    EXPECT_EQ(shown[8], u"材質証明書 面取り"_s);
    EXPECT_EQ(shown[9], QString()); // version 0 shows empty

    // StatusCode maps a status text back to its one-character code. The texts of the administrator
    // list give codes, and the other wording gives a null QChar.
    EXPECT_EQ(StatusCode(u"再見積"_s), QChar(u'3'));
    EXPECT_EQ(StatusCode(u"保存済"_s), QChar(u'A'));
    EXPECT_TRUE(StatusCode(u"依頼中"_s).isNull()); // a customer text is not an administrator one
    // StatusColour gives a colour for status 5 and an invalid QColor, meaning no colour, for
    // status 1.
    EXPECT_EQ(StatusColour(u'5'), QColor(173, 255, 47));
    EXPECT_FALSE(StatusColour(u'1').isValid());
}

// The table records, for each status code, the five flags that ActionsFor must return. Among these
// statuses, view is refused only for 7, cancel is allowed only for 1 and 3, and savePart only for
// 6 and A.
TEST(KikakugaiTexts, ActionsByStatus)
{
    // status: view cancel answer savePart replace
    for (const auto &[status, expected] :
         std::vector<std::pair<char16_t, std::array<bool, 5>>>{{u'1', {true, true, false, false, false}},
                                                               {u'3', {true, true, false, false, false}},
                                                               {u'4', {true, false, true, false, true}},
                                                               {u'6', {true, false, true, true, true}},
                                                               {u'7', {false, false, true, false, false}},
                                                               {u'8', {true, false, true, false, false}},
                                                               {u'9', {true, false, false, false, false}},
                                                               {u'A', {true, false, false, true, true}}}) {
        const Actions a = ActionsFor(QChar(status));
        EXPECT_TRUE(a.draw);
        // The five flags are compared as one array, so a failure reports them all together. The
        // streamed status names the failing row.
        EXPECT_EQ((std::array<bool, 5>{a.view, a.cancel, a.answer, a.savePart, a.replace}), expected)
            << char(status);
    }
}

TEST(KikakugaiTexts, FilterPresetsLayoutAndComments)
{
    // CheckFilter wants a full request-date range even when a management key is set. With neither
    // a key nor dates it gives the longer message. With one end only it gives the range message.
    // With both ends it gives an empty string, meaning the filter is accepted.
    ListFilter f;
    f.kanriKey = u"ER0070"_s;
    EXPECT_EQ(CheckFilter(f), u"依頼日の範囲は必ず指定してください。"_s);
    f.kanriKey.clear();
    EXPECT_EQ(CheckFilter(f),
              u"管理キー又は依頼日の指定がありません。少なくどちらかの条件指定が必要です。"_s);
    f.from = u"2024/01/01"_s;
    EXPECT_EQ(CheckFilter(f), u"依頼日の範囲は必ず指定してください。"_s);
    f.to = u"2024/02/01"_s;
    EXPECT_EQ(CheckFilter(f), QString());

    // With no status checked, the search falls back to 1, 2, 6, 7, 8 and 9. A given set comes back
    // sorted, so "A", "2", "8" becomes "2", "8", "A".
    EXPECT_EQ(SearchedStatuses({}), QStringList({u"1"_s, u"2"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}));
    EXPECT_EQ(SearchedStatuses({u"A"_s, u"2"_s, u"8"_s}), QStringList({u"2"_s, u"8"_s, u"A"_s}));

    // The first argument of PresetFrom picks a preset reaching back from today. Preset 0 gives
    // today, 2 gives 2024-04-10 (one month back), 5 gives 2023-05-11 and 6 gives the fixed
    // 2009-04-01 that everything() also starts from.
    const QDate today(2024, 5, 10);
    EXPECT_EQ(PresetFrom(0, today), today);
    EXPECT_EQ(PresetFrom(2, today), QDate(2024, 4, 10));
    EXPECT_EQ(PresetFrom(5, today), QDate(2023, 5, 11));
    EXPECT_EQ(PresetFrom(6, today), QDate(2009, 4, 1));

    // CancelComment keeps only the first 100 characters, so 150 characters in gives 100 out.
    EXPECT_EQ(CancelComment(QString(150, u'理')), QString(100, u'理'));
    // LogLine prefixes the line with a two-digit-year stamp in square brackets and a space.
    EXPECT_EQ(LogLine(QDateTime(today, QTime(9, 5, 7)), u"x"_s), u"[24/05/10 09:05:07] x"_s);
    // In this name the first dot, the slash and the colon each become '_' and ".nvf" is appended,
    // so the file stays inside its folder.
    EXPECT_EQ(PartFileName(u"../T1-ER/007:x"_s), u"_._T1-ER_007_x.nvf"_s);
}

// The demo customer 10001234 (orvo.demo) logged in, inside a transaction.
class KikakugaiServer : public VeltoTest::LoggedInManager
{
protected:
    // sql() hands the fixture's logged-in client to the store functions as the SqlSession they
    // take.
    SqlSession &sql() { return *client; }

    // The range runs from 2009/04/01 to today, so in the tests below only the status filter
    // narrows what search returns.
    ListFilter everything() const
    {
        ListFilter f;
        f.from = u"2009/04/01"_s;
        f.to = QDate::currentDate().toString(u"yyyy/MM/dd"_s);
        return f;
    }

    // The statement from SearchSql is run with its values passed apart from the SQL text. The rows
    // are then read from the current position until end of file.
    std::vector<ListRow> search(const ListFilter &f)
    {
        const Statement st = SearchSql(f);
        sql().Run(st.sql, st.values);
        std::vector<ListRow> rows;
        for (; !sql().IsEof(); sql().MoveNext())
            rows.push_back(ReadListRow(sql()));
        return rows;
    }

    // The demo data should hold exactly one request of each status asked for here. On any other
    // count the test fails but goes on, with the first row or with an empty ListRow.
    ListRow rowOfStatus(QChar status)
    {
        ListFilter f = everything();
        f.statuses = {QString(status)};
        const auto rows = search(f);
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? ListRow{} : rows.front();
    }
};

TEST_F(KikakugaiServer, SearchListsOnlyTheCustomersRequestsOfTheCheckedStatuses)
{
    ListFilter f = everything();
    std::multiset<QString> seen;
    // Each row must belong to the logged-in customer, whatever the filter asks.
    for (const ListRow &r : search(f)) {
        seen.insert(r.STATUS);
        EXPECT_EQ(r.CST_CD, u"10001234"_s); // row-level security: no other customer's requests
    }
    // The multiset comparison requires each default status exactly once and nothing else, so
    // statuses 3, 5 and A stay out unless they are checked.
    EXPECT_EQ(seen, (std::multiset<QString>{u"1"_s, u"2"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}));

    f.statuses = {u"A"_s, u"3"_s, u"5"_s};
    const auto rows = search(f);
    ASSERT_EQ(rows.size(), 3u);
    // IRAI_DAY is text in the "yyyy/MM/dd HH:mm" form (see its comparison to Irai_day below), so
    // comparing the strings orders the rows by time.
    EXPECT_GE(rows[0].IRAI_DAY, rows[1].IRAI_DAY); // newest first

    // The key matches from its beginning; a quote in it is a value, not SQL.
    const ListRow answered = rowOfStatus(u'6');
    f = everything();
    f.statuses = {u"6"_s};
    // The first four characters of the key must still find the single status-6 request.
    f.kanriKey = answered.ERKANRI_KEY.left(4);
    EXPECT_EQ(search(f).size(), 1u);
    f.kanriKey = u"ER' OR '1'='1"_s;
    EXPECT_TRUE(search(f).empty());

    // The last day counts whole: a request made today is found with today as the end.
    f = everything();
    // From and to are both today, and all nine statuses are checked, so the date alone decides the
    // count. The update moves the status-6 request to 23:00 today, and it is found only if the end
    // date covers the whole day and not just its midnight.
    f.from = f.to;
    f.statuses = {u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"A"_s};
    sql().Run(u"UPDATE VELTO_ER_LIST SET IRAI_DAY = date_trunc('day', now()) + interval '23 hours' "
              "WHERE UKE_NO = ?"_s,
              {answered.UKE_NO});
    EXPECT_EQ(search(f).size(), 1u);
}

TEST_F(KikakugaiServer, CancelBatchChangesEverythingOrNothing)
{
    const ListRow row = rowOfStatus(u'2');
    const QDate today = QDate::currentDate();
    // CancelBatch builds the statements that cancel the status-2 request as the given login with
    // the cut comment, and RunBatch runs them on the session.
    RunBatch(sql(), CancelBatch(row, u"admin.demo"_s, CancelComment(QString(150, u'x')), today));

    sql().Run(u"SELECT L.STATUS, L.BATFLG, D.USER_MEMO FROM VELTO_ER_LIST L JOIN VELTO_ER_DETAIL D "
              "ON D.UKE_NO = L.UKE_NO WHERE L.UKE_NO = ?"_s,
              {row.UKE_NO});
    EXPECT_EQ(sql().GetValueAsString(u"STATUS"_s), u"9"_s);
    EXPECT_EQ(sql().GetValueAsString(u"BATFLG"_s), u"0"_s);
    EXPECT_EQ(sql().GetValueAsString(u"USER_MEMO"_s), QString(100, u'x'));
    // ORDER BY SEQ DESC puts the newest revision first, and the getters read that current row.
    sql().Run(
        u"SELECT LOGINID, VER, REVISION, KOUSINDAY FROM VELTO_ER_REV WHERE UKE_NO = ? ORDER BY SEQ DESC"_s,
        {row.UKE_NO});
    EXPECT_EQ(sql().GetValueAsString(u"REVISION"_s), u"依頼取消："_s + QString(100, u'x'));
    EXPECT_EQ(sql().GetValueAsString(u"KOUSINDAY"_s), today.toString(u"yyyyMMdd"_s));
    EXPECT_EQ(sql().GetValueAsString(u"LOGINID"_s), u"admin.demo"_s);

    // A batch whose last statement fails leaves the status as it was.
    const ListRow other = rowOfStatus(u'1');
    // The 600-character memo is expected to make the second statement throw SqlError. The
    // savepoint lets the test return to the state before the first statement, after which the
    // status-1 request must still be found as status 1.
    sql().Run(u"SAVEPOINT before_failure"_s);
    EXPECT_THROW(
        RunBatch(sql(), {StatusSql(u"9"_s, other.UKE_NO), UserMemoSql(QString(600, u'y'), other.SEQ)}),
        SqlError);
    sql().Run(u"ROLLBACK TO SAVEPOINT before_failure"_s);
    EXPECT_EQ(rowOfStatus(u'1').UKE_NO, other.UKE_NO);
}

TEST_F(KikakugaiServer, RequestRecordsDrawingAndPartFile)
{
    const ListRow row = rowOfStatus(u'6');
    TVeltoMitumori request;
    TUserInfo customer{};
    // ReadRequest fills the request and its customer from the request number and returns false for
    // an unknown number.
    ASSERT_TRUE(ReadRequest(sql(), row.UKE_NO, request, customer));
    EXPECT_EQ(text(request.UKE_NO), row.UKE_NO);
    EXPECT_EQ(request.Status, u'6');
    // SinaCD of the request is "T1-" followed by the management key of the list row.
    EXPECT_EQ(text(request.SinaCD), u"T1-"_s + row.ERKANRI_KEY);
    EXPECT_EQ(request.Min[1], 2);
    EXPECT_EQ(request.Max[2], 49);
    EXPECT_GT(request.Tanka[0], 0);
    EXPECT_EQ(text(request.Bikou[2]), u"大口割引"_s);
    EXPECT_EQ(request.DefRangeCnt, 3);
    EXPECT_EQ(request.Irai_day.toString(u"yyyy/MM/dd HH:mm"_s), row.IRAI_DAY);
    EXPECT_TRUE(request.Ans_day.isValid());
    EXPECT_EQ(fixedText(customer.CST_CD), u"10001234"_s);
    EXPECT_EQ(fixedText(customer.LOGINID), u"orvo.demo"_s);
    EXPECT_FALSE(ReadRequest(sql(), u"0000-0000"_s, request, customer));

    const QString folder = root.path() + u"/pdfs"_s;
    const QDateTime now(QDate(2024, 5, 10), QTime(8, 9, 10));
    DrawingFile drawing;
    // DownloadDrawing names the file TMP_ plus the time as yyMMddHHmmss (2024-05-10 08:09:10 gives
    // 240510080910) and keeps the bytes. An unknown SEQ makes it return false.
    ASSERT_TRUE(DownloadDrawing(sql(), row.SEQ, row.DRAW_KIND, folder, now, drawing));
    EXPECT_EQ(drawing.path, folder + u"/TMP_240510080910.pdf"_s);
    EXPECT_TRUE(drawing.bytes.startsWith("%PDF"));
    EXPECT_FALSE(DownloadDrawing(sql(), u"999999999"_s, u"2"_s, folder, now, drawing));

    // Kept as a part file through the save dialog, which proposes the order code.
    const QString target = root.path() + u"/parts/saved.nvf"_s;
    QDir().mkpath(root.path() + u"/parts"_s);
    // The next save dialog is answered with target, and the recorded prompt shows that the dialog
    // proposed the order code plus ".nvf".
    prompts.expect(Velto::PromptAnswer::saveFile(target));
    QStringList logged;
    // The job carries the request number, order code, customer part name, a number, the drawing
    // folder, the time and a callback that collects each logged line.
    SavePartJob job{
        row.UKE_NO, row.SINACD, u"お客様の名前"_s, 1520, folder, now, [&logged](const QString &line) {
            logged << line;
        }};
    TVeltoNVF nvf;
    QString saved;
    ASSERT_TRUE(SaveAsPartFile(sql(), nvf, job, &saved));
    EXPECT_EQ(saved, target);
    EXPECT_TRUE(prompts.records().back().directory.endsWith(row.SINACD + u".nvf"_s));
    EXPECT_EQ(logged.last(), u"発注型式："_s + row.SINACD + u" を部品保存しました"_s);

    TZadoFILE file;
    // Reading the file back must give one part. RiloCode and ERNO hold the management key, and
    // SaveDate holds the same yyMMddHHmmss stamp. DrawData holds the same bytes as the downloaded
    // drawing.
    ASSERT_EQ(TVeltoNVF().ReadFileNVF(target, file), 1);
    ASSERT_EQ(file.PartsRec.size(), 1u);
    const TZadoParts &part = file.PartsRec.front();
    EXPECT_EQ(text(part.SinaCD), row.SINACD);
    EXPECT_EQ(text(part.RiloCode), row.ERKANRI_KEY); // the second field of "T1-<key>"
    EXPECT_EQ(text(part.ERNO), row.ERKANRI_KEY);
    EXPECT_EQ(text(part.UserSinaNm), u"お客様の名前"_s);
    EXPECT_EQ(text(part.UserSinacd), row.SINACD);
    EXPECT_EQ(part.Kind, u'4');
    EXPECT_EQ(part.DrawKind, u'3');
    EXPECT_EQ(part.PriceRange[1].NUMMAX, 9);
    EXPECT_EQ(part.PriceRange[0].NounyuKbn, u'0');
    EXPECT_EQ(text(part.SaveDate), u"240510080910"_s);
    EXPECT_EQ(part.DrawData, drawing.bytes);

    // No order code: nothing is read or asked.
    logged.clear();
    // A code of blanks only counts as empty, so exactly one error line is logged and
    // SaveAsPartFile returns false.
    job.orderCode = u"  "_s;
    EXPECT_FALSE(SaveAsPartFile(sql(), nvf, job));
    EXPECT_EQ(logged, QStringList{u"エラー：発注型式が空です。"_s});
}

} // namespace
