// The request form without windows: default ranges, the checks before sending, the shown texts,
// and the form's statements against the local maker server.
#include "maker_server_fixture.h"

#include "app/fixed_text.h"
#include "app/sql_session.h"
#include "orders/kikakugai_request.h"
#include "orders/kikakugai_store.h"

#include <test_support.h>

using namespace Qt::StringLiterals;
using namespace Velto;
using namespace Velto::Kikakugai;
using FixedText::text;

namespace {

TEST(KikakugaiRequest, DefaultRangesFromTheTable)
{
    struct Case
    {
        QString row;
        bool ok;
        std::array<int, 5> min, max;
        int minCount;
        QString siire;
    };
    // The first five values are range starts; a repeated start ends the list and the fifth value
    // bounds the last range. "1,2,10,10,50" gives starts 1, 2, 10, maxima 1, 9, 49 and three
    // ranges. The ninth value is the supplier code. Fewer than five values, or a non-number,
    // fails.
    for (const Case &c : std::vector<Case>{
             {u"1,2,10,10,50"_s, true, {1, 2, 10, 0, 0}, {1, 9, 49, 0, 0}, 3, {}},
             {u"1,2,10,20,50"_s, true, {1, 2, 10, 20, 0}, {1, 9, 19, 49, 0}, 4, {}},
             {u"1,2,10,20,50,0,0,0,1201"_s, true, {1, 2, 10, 20, 0}, {1, 9, 19, 49, 0}, 4, u"1201"_s},
             {u"1,2,10,20"_s, false, {}, {}, 1, {}},
             {u"1,2,x,20,50"_s, false, {}, {}, 1, {}}}) {
        TRanges r;
        EXPECT_EQ(ParseDefaultRanges(c.row, r), c.ok) << c.row.toStdString();
        if (!c.ok)
            continue;
        EXPECT_EQ(r.Min, c.min) << c.row.toStdString();
        EXPECT_EQ(r.Max, c.max) << c.row.toStdString();
        EXPECT_EQ(r.MinCount, c.minCount) << c.row.toStdString();
        EXPECT_EQ(r.SiireCD, c.siire) << c.row.toStdString();
    }

    // The key is the code's first two fields; a code without a row clears the ranges and says so.
    EXPECT_EQ(DefaultRangeKey(u"KPLT10-SS400-A300-B200"_s), u"KPLT10-SS400"_s);
    // The delivered catalogue directory, with a trailing separator.
    const QString root = VeltoTest::deliveryDir() + u'/';
    TRanges r;
    QString message;
    ASSERT_TRUE(DefaultRanges(root, u"KPLT10-SS400-A300-B200"_s, r, message));
    EXPECT_EQ(r.MinCount, 3);
    // A value is set first to show that a failed lookup resets the ranges: minimum 0 and a count
    // of 1.
    r.Min[0] = 7;
    EXPECT_FALSE(DefaultRanges(root, u"ZZZ9-NONE-A1"_s, r, message));
    EXPECT_EQ(message, u"デフォルトの見積数量レンジの取得に失敗しました"_s);
    EXPECT_EQ(r.Min[0], 0);
    EXPECT_EQ(r.MinCount, 1);
}

TEST(KikakugaiRequest, RangeChecksInOrder)
{
    struct Case
    {
        std::array<QString, 5> min, max;
        int minCount;
        QString error;
    };
    const QString e;
    // The checks run in order: range 1 must be given, a later range may not follow an empty one,
    // reversed bounds come before overlaps, and finally the count of ranges must reach minCount.
    for (const Case &c : std::vector<Case>{
             {{e, e, e, e, e}, {e, e, e, e, e}, 1, u"手順２：レンジ１は必ず指定してください"_s},
             {{u"1"_s, e, u"10"_s, e, e},
              {u"1"_s, e, u"20"_s, e, e},
              1,
              u"手順２：途中のレンジ２を空にすることはできません。上のレンジに詰めてください。"_s},
             {{u"1"_s, u"2"_s, u"10"_s, e, u"50"_s},
              {u"1"_s, u"9"_s, u"20"_s, e, e},
              1,
              u"手順２：途中のレンジ４を空にすることはできません。上のレンジに詰めてください。"_s},
             // reversed ranges are told before overlaps, whichever comes first
             {{u"1"_s, u"1"_s, u"30"_s, e, e},
              {u"5"_s, u"9"_s, u"20"_s, e, e},
              1,
              u"手順２：レンジ３の範囲値が逆になっています"_s},
             {{u"1"_s, u"5"_s, e, e, e},
              {u"5"_s, u"9"_s, e, e, e},
              1,
              u"手順２：レンジ２の範囲値がレンジ１と重なっています"_s},
             {{u"1"_s, u"2"_s, e, e, e},
              {u"1"_s, u"9"_s, e, e, e},
              3,
              u"手順２：必ず3レンジ以上指定してください"_s},
             // one bound stands for both
             {{u" 1"_s, e, u"10"_s, e, e}, {e, u"9"_s, u"49 "_s, e, e}, 3, e}}) {
        // Copies, because CheckRanges writes the completed bounds back into the fields.
        std::array<QString, 5> mins = c.min, maxs = c.max;
        TRanges r;
        EXPECT_EQ(CheckRanges(mins, maxs, c.minCount, r), c.error) << c.min[0].toStdString();
        if (!c.error.isEmpty())
            continue;
        // The last case: range 2's empty minimum takes its maximum 9, range 1's empty maximum
        // takes its minimum 1, and the blanks are trimmed.
        EXPECT_EQ(r.Min, (std::array<int, 5>{1, 9, 10, 0, 0}));
        EXPECT_EQ(r.Max, (std::array<int, 5>{1, 9, 49, 0, 0}));
        EXPECT_EQ(mins[1], u"9"_s); // the completed bound goes back to the field
        EXPECT_EQ(maxs[0], u"1"_s);
    }
}

TEST(KikakugaiRequest, AddressNotesAndShownTexts)
{
    for (const auto &[typed, cleaned, error] : std::vector<std::tuple<QString, QString, QString>>{
             {u" buy@example.com\r\n"_s, u"buy@example.com"_s, QString()},
             {u"ｂｕｙ@example.com"_s, u"ｂｕｙ@example.com"_s,
              u"手順４：メールアドレスに全角文字が含まれています"_s},
             {u"  "_s, QString(), u"手順４：メールアドレスが指定されていません"_s},
             {u"buy.example.com"_s, u"buy.example.com"_s, u"手順４：メールアドレスが不正です"_s}}) {
        QString address = typed;
        // CheckEMail2 trims blanks and line breaks from the address even when it then reports an
        // error. A blank address ends up empty.
        EXPECT_EQ(CheckEMail2(address), error) << typed.toStdString();
        EXPECT_EQ(address, cleaned);
    }

    const QString notes = u"材質証明書\n面取りC0.5"_s;
    EXPECT_EQ(NotesToStored(u"材質証明書\r\n面取りC0.5"_s), u"材質証明書"_s + QChar(1) + u"面取りC0.5"_s);
    EXPECT_EQ(StoredToNotes(NotesToStored(notes)), notes);

    // emAns adds the status in parentheses, emChg shows a fixed label, and emRoy shows the status
    // text alone.
    EXPECT_EQ(StatusLabel(TERMode::emAns, u"回答済"_s), u"見積回答(回答済)"_s);
    EXPECT_EQ(StatusLabel(TERMode::emChg, QString()), u"条件変更"_s);
    EXPECT_EQ(StatusLabel(TERMode::emRoy, u"依頼中"_s), u"依頼中"_s);
    // The date 20000101 counts as "no date given" and shows working days. Any other date is shown
    // as a fixed shipping date.
    EXPECT_EQ(ShippingText(u"20000101"_s, 12), u"実働12日目出荷"_s);
    EXPECT_EQ(ShippingText(u"20261224"_s, 12), u"20261224 出荷日指定"_s);
    EXPECT_EQ(RevisionLine(u"26/12/13 09:00"_s, u"orvo.demo"_s, u"1"_s, u"見積条件変更"_s),
              u"[26/12/13 09:00] Ver1 (orvo.demo) > 見積条件変更"_s);
    // The number is printed as eight upper-case hex digits, padded with zeros.
    EXPECT_EQ(InquiryNumber(0x1A2B3CULL), u"001A2B3C"_s);
    EXPECT_EQ(BoundText(0), QString());
}

// The demo customer 10001234 (orvo.demo) logged in, inside a transaction.
class KikakugaiRequestServer : public VeltoTest::LoggedInManager
{
protected:
    SqlSession &sql() { return *client; }

    // The request of the demo customer in a status.
    TVeltoMitumori requestOfStatus(const QString &status)
    {
        // Expects the seeded data to hold a request of the demo customer in this status. The
        // reception number read here then loads the whole request.
        sql().Run(u"SELECT uke_no FROM velto_er_list WHERE status = ? AND cst_cd = '10001234'"_s, {status});
        TVeltoMitumori request;
        TUserInfo customer;
        EXPECT_TRUE(ReadRequest(sql(), sql().GetValueAsString(u"UKE_NO"_s), request, customer));
        return request;
    }

    QString value(const QString &query, const QString &ukeNo, const QString &column)
    {
        sql().Run(query, {ukeNo});
        return sql().GetValueAsString(column);
    }

    // Revision lines come newest first.
    QStringList revisions(const QString &ukeNo) { return TRequestStore(sql()).Revisions(ukeNo); }
};

TEST_F(KikakugaiRequestServer, NewRequestIsWrittenWholeAndChangedLater)
{
    TVeltoMitumori request;
    FixedText::setText(request.CatalogCode, u"KPLT55-SS400-A300-B200"_s);
    FixedText::setText(request.SinaNM, u"プレート（板厚指定）"_s);
    FixedText::setText(request.QueNo, u"00ABCDEF"_s);
    FixedText::setText(request.DRAWNM, u"ZEZ_KPLT55.pdf"_s);
    FixedText::setText(request.Tokki, NotesToStored(u"材質証明書\n面取り"_s));
    request.Min = {1, 2, 10, 0, 0};
    request.Max = {1, 9, 49, 0, 0};
    request.DefRangeCnt = 3;
    request.isNouki = true;
    request.Nouki = QDateTime(QDate(2027, 1, 15), QTime(0, 0));
    TUserInfo user{};
    setFixedText(user.CST_CD, u"10001234"_s);
    setFixedText(user.LOGINID, u"orvo.demo"_s);
    // The quote is stored and read back unchanged.
    setFixedText(user.ChuName, u"O'Brien"_s); // a quote is a value, never SQL
    setFixedText(user.EMail2, u"buy@example.com"_s);
    const QByteArray pdf = "%PDF-1.4 drawing";
    const QDateTime now(QDate(2026, 12, 13), QTime(10, 20, 30));

    TRequestStore store(sql());
    // SubmitNew returns the new reception number, "yymm-" from the given time plus four
    // characters, and writes it into the request. The drawing bytes and the attribute text go to
    // the detail row.
    const QString ukeNo = store.SubmitNew(request, user, 1520, pdf, u"名"_s + QChar(1) + u"DW-1"_s, now);
    EXPECT_TRUE(ukeNo.startsWith(u"2612-"_s) && ukeNo.size() == 9) << ukeNo.toStdString();
    EXPECT_EQ(text(request.UKE_NO), ukeNo);

    TVeltoMitumori read;
    TUserInfo customer;
    ASSERT_TRUE(ReadRequest(sql(), ukeNo, read, customer));
    // A new request is stored with status '1' and no answer date.
    EXPECT_EQ(read.Status, u'1');
    EXPECT_EQ(text(read.Seq), text(request.Seq));
    EXPECT_EQ(text(read.QueNo), u"00ABCDEF"_s);
    EXPECT_EQ(read.Max, request.Max);
    EXPECT_EQ(read.DefRangeCnt, 3);
    EXPECT_EQ(read.Nouki.date(), QDate(2027, 1, 15));
    EXPECT_FALSE(read.isAnsDay);
    EXPECT_EQ(text(read.Tokki), text(request.Tokki));
    EXPECT_EQ(fixedText(customer.ChuName), u"O'Brien"_s);
    EXPECT_EQ(fixedText(customer.EMail2), u"buy@example.com"_s);
    // The detail row is found by the sequence number that SubmitNew gave the request.
    sql().Run(u"SELECT drawdata, draw_kind, draw_attribute, baitai_kbn FROM velto_er_detail d "
              u"JOIN velto_er_list l USING (uke_no) WHERE d.seq = CAST(? AS bigint)"_s,
              {text(request.Seq)});
    EXPECT_EQ(sql().GetValueAsBinary(u"DRAWDATA"_s), pdf);
    EXPECT_EQ(sql().GetValueAsString(u"DRAW_KIND"_s), u"2"_s);
    EXPECT_EQ(sql().GetValueAsString(u"BAITAI_KBN"_s), u"1"_s);
    EXPECT_EQ(sql().GetValueAsString(u"DRAW_ATTRIBUTE"_s), u"名"_s + QChar(1) + u"DW-1"_s);

    // The change: version + 1, status '3', no answer date, the new ranges on the same detail row.
    read.Max[2] = 99;
    // SubmitChange raises the request's version to 1, stores status '3' and resets the answer date
    // to 2000-01-01. After the change with an empty third argument, the address read back is
    // empty.
    read.isNouki = false;
    store.SubmitChange(read, u"orvo.demo"_s, QString(), 1520, now.addSecs(60));
    EXPECT_EQ(read.Ver, 1);
    TVeltoMitumori changed;
    ASSERT_TRUE(ReadRequest(sql(), ukeNo, changed, customer));
    EXPECT_EQ(changed.Status, u'3');
    EXPECT_EQ(changed.Ver, 1);
    EXPECT_EQ(changed.Max[2], 99);
    EXPECT_FALSE(changed.isNouki);
    EXPECT_EQ(fixedText(customer.EMail2), QString());
    EXPECT_EQ(changed.Ans_day, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));

    // Two lines, newest first: the change as Ver1 and the new request as Ver0.
    const QStringList lines = revisions(ukeNo);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(u"] Ver1 (orvo.demo) > 見積条件変更"_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(u"] Ver0 (orvo.demo) > 新規見積依頼"_s)) << lines[1].toStdString();
}

TEST_F(KikakugaiRequestServer, RepliesToAnAnswer)
{
    TRequestStore store(sql());
    const TVeltoMitumori answered = requestOfStatus(u"4"_s);
    const QString ukeNo = text(answered.UKE_NO);
    // Discarding an answered request sets status '8', stores the reason as the customer's memo and
    // adds a revision line carrying the reason.
    store.Discard(answered, u"orvo.demo"_s, u"値段が高い"_s);
    // Reads the list row joined with its detail row whose delflg is '0'.
    const QString query =
        u"SELECT l.status, l.batflg, d.user_memo FROM velto_er_list l JOIN velto_er_detail d "
        u"USING (uke_no) WHERE l.uke_no = ? AND d.delflg = '0'"_s;
    EXPECT_EQ(value(query, ukeNo, u"STATUS"_s), u"8"_s);
    EXPECT_EQ(value(query, ukeNo, u"USER_MEMO"_s), u"値段が高い"_s);
    EXPECT_TRUE(revisions(ukeNo).first().endsWith(u"> 破棄（見送り）：値段が高い"_s));

    const TVeltoMitumori registered = requestOfStatus(u"6"_s);
    // MarkSaved moves a registered request from status '6' to 'A'.
    store.MarkSaved(text(registered.UKE_NO));
    EXPECT_EQ(value(query, text(registered.UKE_NO), u"STATUS"_s), u"A"_s);

    const TVeltoMitumori refused = requestOfStatus(u"7"_s);
    // Acknowledging an unmakeable request from status '7' sets the list row's delflg to '1' and
    // stores a fixed memo.
    store.AcknowledgeUnmakeable(refused, u"orvo.demo"_s);
    const QString refusedNo = text(refused.UKE_NO);
    EXPECT_EQ(value(u"SELECT delflg FROM velto_er_list WHERE uke_no = ?"_s, refusedNo, u"DELFLG"_s), u"1"_s);
    EXPECT_EQ(value(query, refusedNo, u"USER_MEMO"_s), u"製作不可確認後破棄"_s);
    EXPECT_TRUE(revisions(refusedNo).first().endsWith(u"(orvo.demo) > 製作不可確認後破棄"_s));
}

TEST_F(KikakugaiRequestServer, AFailedReplyChangesNothing)
{
    // The customer message fits but the revision text does not: the status stays as it was.
    const TVeltoMitumori answered = requestOfStatus(u"4"_s);
    const QString ukeNo = text(answered.UKE_NO);
    // The savepoint lets the rollback undo whatever the failed Discard wrote, while the fixture's
    // outer transaction goes on for the query below.
    client->Run(u"SAVEPOINT reply"_s);
    // Discard reports the failure by throwing SqlError rather than by a return value.
    EXPECT_THROW(TRequestStore(sql()).Discard(answered, u"orvo.demo"_s, QString(450, u'x')), SqlError);
    client->Run(u"ROLLBACK TO SAVEPOINT reply"_s);
    // The status is still '4', so nothing of the failed reply stayed.
    EXPECT_EQ(value(u"SELECT status FROM velto_er_list WHERE uke_no = ?"_s, ukeNo, u"STATUS"_s), u"4"_s);
}

} // namespace
