/*
 * Tests SqlClient and TWorkStatus against the shared maker server of the MakerServer fixture:
 * logins, member registration, plain statements with bound values, reading rows, errors, and
 * drawing uploads. Each test builds its own SqlClient, either from the data module's settings or
 * from the fixture's `settings`. The login and registration tests hand that client to the work
 * status with SetSqlSession before calling it. Tests that write open a transaction with BEGIN and
 * end it with ROLLBACK, so the shared server keeps its rows for the next test. Prompts are
 * scripted: the tests check that each expected answer was used and that nothing unexpected was
 * shown.
 */
#include "maker_server_fixture.h"

#include "app/fixed_text.h"
#include "app/work_status.h"

#include <QSettings>

using namespace Qt::StringLiterals;
using namespace Velto;

using VeltoTest::MakerServer;

TEST_F(MakerServer, LoginThroughAssyAuthAndCustomerLookUp)
{
    auto dm = startDataModule();
    SqlClient client(SqlClient::SettingsFrom(*dm)); // host, port, database and role from the settings
    TWorkStatus &ws = dm->WorkStatus();
    ws.SetSqlSession(&client);

    EXPECT_TRUE(ws.GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
    const TNowUserInfo &u = ws.NowUserInfo;
    // One accepted GetTokuInfo fills NowUserInfo with the customer's row, writes the member type
    // to the user key and puts the password in the secret store.
    EXPECT_EQ(u.MemberType, tORVOUser);
    EXPECT_EQ(u.TokuNM, u"株式会社ミナセ精機"_s);
    EXPECT_EQ(u.CUST_NO, u"10001234"_s);
    EXPECT_EQ(fixedText(u.UserInfo.TokuCD), u"201563"_s);
    EXPECT_EQ(fixedText(u.UserInfo.Chubuka), u"生産技術部"_s);
    EXPECT_EQ(TCommDataM::UserKey()->value(u"MemberType"_s).toString(), u"ORVO"_s);
    EXPECT_EQ(secrets.read(SecretStore::loginPasswordKey()), u"orvo-demo-1"_s);
    EXPECT_FALSE(ws.isAdmin());

    // A login without a customer row is a web-shop member with no customer name.
    EXPECT_TRUE(ws.GetTokuInfo(u"ec.demo"_s, u"ec-demo-1"_s));
    EXPECT_EQ(ws.NowUserInfo.MemberType, tECUser);
    EXPECT_TRUE(ws.NowUserInfo.TokuNM.isEmpty());
    EXPECT_TRUE(fixedText(ws.NowUserInfo.UserInfo.Company).isEmpty());

    // Refused logins change nothing and say nothing; quotes in outside values stay values.
    for (const auto &[id, pw] : {std::pair{u"orvo.demo"_s, u"wrong"_s}, std::pair{u"x' OR '1'='1"_s, u"' OR ''='"_s},
                                 std::pair{u"  "_s, u"pw"_s}})
        EXPECT_FALSE(ws.GetTokuInfo(id, pw)) << id.toStdString();
    // After the three refusals, LOGINID still holds ec.demo, the last accepted login. An empty
    // records() shows that none of the refusals showed a prompt.
    EXPECT_EQ(ws.NowUserInfo.LOGINID, u"ec.demo"_s);
    EXPECT_TRUE(prompts.records().empty());

    // The stored login is used again by isLogin.
    ws.NowUserInfo.PW.clear();
    // PW is cleared first, so a true result cannot come from the password held in memory.
    EXPECT_TRUE(ws.isLogin());

    // A server that cannot be reached: the login fails with the server's message shown.
    SqlClientSettings unreachable = settings;
    // Only the password differs from the working settings, so the server refuses the connection.
    // The scripted message box matching velto_app is how that failure reaches the user.
    unreachable.password = u"not-the-password"_s;
    SqlClient refused(unreachable);
    ws.SetSqlSession(&refused);
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"velto_app"_s));
    EXPECT_FALSE(ws.GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
    // No pending answers means the error box was shown. No failures means no prompt appeared that
    // the script did not expect.
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_TRUE(prompts.failures().isEmpty());
    // The working client is put back, so the administrator login below reaches the server.
    ws.SetSqlSession(&client);

    // The administrator mode comes from the login, not from the registry switch.
    EXPECT_TRUE(ws.GetTokuInfo(u"admin.demo"_s, u"admin-demo-1"_s));
    EXPECT_TRUE(ws.isAdmin());
}

TEST_F(MakerServer, MemberRegistration)
{
    auto dm = startDataModule();
    SqlClient client(SqlClient::SettingsFrom(*dm));
    TWorkStatus &ws = dm->WorkStatus();
    ws.SetSqlSession(&client);
    ASSERT_TRUE(ws.GetTokuInfo(u"orvo.demo2"_s, u"orvo-demo-2"_s));
    // The customer number is set by hand before registering. GetVeltoTouroku must then find
    // exactly that number and must not find an unknown one.
    ws.NowUserInfo.CUST_NO = u"10005678"_s;
    client.Run(u"BEGIN"_s); // the shared server is left as it was
    EXPECT_TRUE(ws.VeltoTouroku());
    EXPECT_TRUE(ws.GetVeltoTouroku(u"10005678"_s));
    EXPECT_FALSE(ws.GetVeltoTouroku(u"99999999"_s));
    // ROLLBACK removes the registration row, so running the test again starts from the same table.
    client.Run(u"ROLLBACK"_s);
    EXPECT_TRUE(prompts.records().empty());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"Veltoクラブ会員登録エラー"_s));
    EXPECT_FALSE(ws.GetVeltoTouroku(u"1 OR 1=1"_s)); // not a number: the server refuses it
    // Exactly one prompt is recorded: the registration error box for the refused value.
    EXPECT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_TRUE(prompts.failures().isEmpty());
}

TEST_F(MakerServer, StatementsRowsAndErrors)
{
    SqlClient client(settings);
    // The ? is bound to 1, so all of generate_series 1..3 pass the filter and three rows come back
    // in order.
    client.Run(u"SELECT g AS num, 'r' || g AS txt, NULL::text AS nothing, decode('00ff10', 'hex') AS bin, "
               u"1.50::numeric AS price FROM generate_series(1, 3) g WHERE g >= ? ORDER BY g"_s,
               {1});
    EXPECT_EQ(client.GetRecordCount(), 3);
    QStringList seen;
    while (!client.IsEof()) {
        // The column is asked for as TXT although the alias is txt, so the lookup does not depend
        // on case.
        seen << client.GetValueAsString(u"TXT"_s);
        client.MoveNext();
    }
    EXPECT_EQ(seen, (QStringList{u"r1"_s, u"r2"_s, u"r3"_s}));

    client.Run(u"SELECT decode('00ff10', 'hex') AS bin, NULL::text AS nothing, 1.50::numeric AS price"_s);
    // decode gives three bytes and the first is zero, so the read must keep the full length and
    // not stop at the 0x00.
    EXPECT_EQ(client.GetValueAsBinary(u"bin"_s), QByteArray("\x00\xff\x10", 3));
    // A SQL NULL reads as a null QString.
    EXPECT_EQ(client.GetValueAsString(u"nothing"_s), QString());
    // A numeric value keeps its scale: "1.50", not "1.5".
    EXPECT_EQ(client.GetValueAsString(u"price"_s), u"1.50"_s);
    // Asking for a column the result lacks throws, rather than returning an empty value.
    EXPECT_THROW(client.GetValueAsString(u"missing"_s), SqlError);

    try {
        client.Run(u"SELECT * FROM no_such_table"_s);
        FAIL() << "no error raised";
    } catch (const SqlError &e) {
        // The server's error text names the missing table, and that text reaches
        // SqlError::message.
        EXPECT_TRUE(e.message().contains(u"no_such_table"_s)) << e.message().toStdString();
    }
    // Rows of other customers stay hidden before a login; the connection still works after errors.
    client.Run(u"SELECT count(*) AS n FROM velto_order_tbl"_s);
    EXPECT_EQ(client.GetValueAsString(u"n"_s), u"0"_s);

    SqlClientSettings bad = settings;
    bad.password = u"not-the-password"_s;
    SqlClient refused(bad);
    // Initialize is where the connection is made, so a refused password surfaces there as
    // SqlError.
    EXPECT_THROW(refused.Initialize(), SqlError);
}

TEST_F(MakerServer, DrawingUploadsCompressedOrAsTheyAre)
{
    SqlClient client(settings);
    // The drawing table is written as the administrator. A status of 0 from assy_auth is what the
    // test accepts as a login.
    client.Run(u"SELECT status FROM assy_auth(?, ?)"_s, {u"admin.demo"_s, u"admin-demo-1"_s});
    ASSERT_EQ(client.GetValueAsString(u"status"_s), u"0"_s);
    // The smallest seqh picks a drawing row that already exists; a table without rows would fail
    // the ASSERT below.
    client.Run(u"SELECT min(seqh) AS seqh FROM velto_drawh"_s);
    const qint64 seqh = client.GetValueAsString(u"seqh"_s).toLongLong();
    ASSERT_GT(seqh, 0);

    client.Run(u"BEGIN"_s); // the shared server is left as it was
    // The 17-byte text repeated 50 times gives 850 bytes, which compress well.
    const QByteArray drawing = QByteArray("%PDF-1.4 drawing ").repeated(50);
    // With cp932 false the file is written as UTF-8. The text is plain ASCII, so the file holds
    // exactly the bytes of `drawing`.
    root.write(u"draw.pdf"_s, QString::fromLatin1(drawing), false);
    // UpdDrawDataNonCmpress stores the file's bytes unchanged and also sets DRAW_KIND to 2. It
    // returns the number of rows updated, here the single row with this seqh.
    EXPECT_EQ(client.UpdDrawDataNonCmpress(u"velto_drawh"_s, u"SEQH"_s, seqh, {u"DRAW_KIND"_s}, {u"2"_s},
                                           u"DRAWDATA"_s, root.file(u"draw.pdf"_s)),
              1);
    client.Run(u"SELECT drawdata, draw_kind FROM velto_drawh WHERE seqh = ?"_s, {seqh});
    EXPECT_EQ(client.GetValueAsBinary(u"drawdata"_s), drawing);

    // UpdateDrawData stores the file compressed, so the stored column is shorter than the 850-byte
    // input.
    EXPECT_EQ(client.UpdateDrawData(u"velto_drawh"_s, u"SEQH"_s, seqh, {}, {}, u"CHANGEDATA"_s,
                                    root.file(u"draw.pdf"_s)),
              1);
    client.Run(u"SELECT changedata FROM velto_drawh WHERE seqh = ?"_s, {seqh});
    const QByteArray stored = client.GetValueAsBinary(u"changedata"_s);
    EXPECT_LT(stored.size(), drawing.size());
    // qUncompress expects a four-byte big-endian length in front of the data, and the stored bytes
    // lack it. The length is rebuilt here: 850 is 0x352, giving the bytes 00 00 03 52.
    QByteArray withLength(4, '\0');
    withLength[0] = char(drawing.size() >> 24);
    withLength[1] = char(drawing.size() >> 16);
    withLength[2] = char(drawing.size() >> 8);
    withLength[3] = char(drawing.size());
    EXPECT_EQ(qUncompress(withLength + stored), drawing);
    client.Run(u"ROLLBACK"_s);

    // These two calls run after the ROLLBACK. A table name carrying extra SQL and a file that does
    // not exist are both refused with SqlError.
    EXPECT_THROW(client.UpdateDrawData(u"velto_drawh; DROP TABLE x"_s, u"SEQH"_s, seqh, {}, {}, u"DRAWDATA"_s,
                                       root.file(u"draw.pdf"_s)),
                 SqlError);
    EXPECT_THROW(client.UpdateDrawData(u"velto_drawh"_s, u"SEQH"_s, seqh, {}, {}, u"DRAWDATA"_s,
                                       root.file(u"missing.pdf"_s)),
                 SqlError);
}
