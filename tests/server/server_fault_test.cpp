// The maker server stopped at once while the program stores an order or a price request, and
// lost connections in general: rows are there wholly or not at all, the program says what
// happened, and the next operation after the server is back works in the same session.
#include "maker_server_fixture.h"

#include "app/fixed_text.h"
#include "app/work_status.h"
#include "server/orvo_db_man.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>

#include <thread>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::setText;

namespace {

const QString kLost = u"サーバーとの接続が切れました。"_s;

class ServerFault : public VeltoTest::MakerServer
{
protected:
    void SetUp() override
    {
        MakerServer::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_FALSE(server.run({u"start"_s}).isNull());
        dm = startDataModule();
        client = std::make_unique<SqlClient>(server.settings());
        ws().SetSqlSession(client.get());
        ASSERT_TRUE(ws().GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
        man = std::make_unique<TOrvoDBMan>(ws());
        man->Memo = &log;
        man->Starter = [](const QString &) { return true; };
    }

    TWorkStatus &ws() { return dm->WorkStatus(); }

    // Runs `operation` while `table` is locked by the administrator, and stops the server at once
    // while the program's statement waits for the lock; starts the server again afterwards.
    template <typename Operation> auto stoppedDuring(const QString &table, Operation operation)
    {
        std::thread stopper([this] {
            const QDeadlineTimer deadline(60000);
            while (!deadline.hasExpired()) {
                if (server.admin(u"SELECT count(*) FROM pg_stat_activity WHERE usename = 'velto_app' "
                                 u"AND wait_event_type = 'Lock'"_s) == u"1"_s)
                    break;
                QThread::msleep(100);
            }
            server.run({u"stop"_s, u"--immediate"_s});
        });
        std::thread locker([this, table] { // holds the lock until the server goes
            server.run(
                {u"psql"_s, u"-c"_s,
                 u"BEGIN; LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(120);"_s.arg(table)});
        });
        // the lock is held before the program's statement starts
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() &&
               server.admin(u"SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                            u"WHERE c.relname = '%1' AND l.mode = 'AccessExclusiveLock' AND l.granted"_s.arg(
                                table)) != u"1"_s)
            QThread::msleep(100);
        auto result = operation();
        stopper.join();
        locker.join();
        EXPECT_FALSE(server.run({u"start"_s}).isNull());
        return result;
    }

    VeltoTest::OwnServer server;
    std::unique_ptr<TCommDataM> dm;
    std::unique_ptr<SqlClient> client;
    std::unique_ptr<TOrvoDBMan> man;
    VeltoTest::RecordingLog log;
};

std::vector<TOrderFILE> orderOf(const QString &chuno, int parts)
{
    std::vector<TOrderFILE> orders(parts);
    for (int i = 0; i < parts; ++i) {
        TOrderFILE &o = orders[i];
        o.UserInfo.CST_CD = 10001234;
        setText(o.UserInfo.TokuCD, u"201563"_s);
        setText(o.UserInfo.Company, u"株式会社ミナセ精機"_s);
        TOderParts &p = o.PartsRec.emplace_back();
        setText(p.SinaCD, u"KPLA6-SS400-A100-B5%1"_s.arg(i));
        setText(p.ChuNO, chuno);
        p.Suryo = quint16(i + 1);
    }
    return orders;
}

std::vector<TZadoFILE> partsOf(const QString &width, int parts)
{
    std::vector<TZadoFILE> files(parts);
    for (int i = 0; i < parts; ++i) {
        TZadoParts &p = files[i].PartsRec.emplace_back();
        setText(p.SinaCD, u"KPLA9-SS400-A%1-B%2"_s.arg(width).arg(20 + i));
    }
    return files;
}

TEST_F(ServerFault, OrderAndPriceRequestStoppedMidwayAreWhollyAbsentAndTheNextOneWorks)
{
    const QString chuno = u"PO-FAULT-"_s + QString::number(QRandomGenerator::global()->generate());
    std::vector<TOrderFILE> lost = orderOf(chuno, 3);
    QString sMes;
    EXPECT_EQ(stoppedDuring(u"velto_order_tbl"_s, [&] { return man->ORVOOrder(0, lost, sMes); }), -1);
    EXPECT_TRUE(sMes.startsWith(kLost)) << sMes.toStdString();
    EXPECT_EQ(server.admin(u"SELECT count(*) FROM velto_order_tbl WHERE chuno = '%1'"_s.arg(chuno)), u"0"_s);

    // the same session orders again once the server is back, logged in as before
    std::vector<TOrderFILE> again = orderOf(chuno, 3);
    ASSERT_EQ(man->ORVOOrder(0, again, sMes), 0) << sMes.toStdString();
    EXPECT_EQ(
        server.admin(
            u"SELECT count(*) || '|' || count(DISTINCT seq) FROM velto_order_tbl WHERE chuno = '%1'"_s.arg(
                chuno)),
        u"3|1"_s);

    // a price request of three parts
    const QString width = QString::number(QRandomGenerator::global()->bounded(100, 999));
    std::vector<TZadoFILE> files = partsOf(width, 3);
    EXPECT_EQ(stoppedDuring(u"velto_calc_price_tbl"_s, [&] { return man->CalcPriceAtWeb(0, files, sMes); }),
              -1);
    EXPECT_TRUE(sMes.startsWith(kLost)) << sMes.toStdString();
    const QString priced =
        u"SELECT count(*) FROM velto_calc_price_tbl WHERE sinacd LIKE 'KPLA9-SS400-A%1-B%%'"_s.arg(width);
    EXPECT_EQ(server.admin(priced), u"0"_s);
    std::vector<TZadoFILE> retry = partsOf(width, 3);
    ASSERT_EQ(man->CalcPriceAtWeb(0, retry, sMes), 0) << sMes.toStdString();
    EXPECT_EQ(server.admin(priced), u"3"_s);
    EXPECT_GT(retry[2].PartsRec[0].PriceRange[0].Uri, 0);
}

TEST_F(ServerFault, ALostConnectionIsLoggedInAgainBeforeTheNextStatement)
{
    auto pid = [&] {
        client->Run(u"SELECT pg_backend_pid() AS pid, velto_cst() AS cst"_s);
        return QString(client->GetValueAsString(u"pid"_s) + u'|' + client->GetValueAsString(u"cst"_s));
    };
    const QString before = pid();
    EXPECT_TRUE(before.endsWith(u"|10001234"_s));
    server.admin(u"SELECT pg_terminate_backend(%1)"_s.arg(before.section(u'|', 0, 0)));
    try {
        client->Run(u"SELECT 1"_s);
        ADD_FAILURE() << "a statement ran on a lost connection";
    } catch (const SqlError &e) {
        EXPECT_TRUE(e.message().startsWith(kLost)) << e.message().toStdString();
    }
    const QString after = pid();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.endsWith(u"|10001234"_s)) << after.toStdString();

    // a login that no longer holds (its password was changed meanwhile) is told, and the statement
    // does not run unbound
    server.admin(
        u"SELECT velto_auth.set_user('orvo.demo', 'changed meanwhile', '10001234', '', '', '', '', '', "
        u"'111', '201563', false)"_s);
    server.admin(u"SELECT pg_terminate_backend(%1)"_s.arg(after.section(u'|', 0, 0)));
    EXPECT_THROW(client->Run(u"SELECT 1"_s), SqlError);
    try {
        client->Run(u"SELECT 1"_s);
        ADD_FAILURE() << "ran without logging in again";
    } catch (const SqlError &e) {
        EXPECT_TRUE(e.message().contains(u"もう一度ログインしてください"_s)) << e.message().toStdString();
    }
    // once told, the session is logged out; a new login works on the same connection
    ASSERT_TRUE(ws().GetTokuInfo(u"orvo.demo"_s, u"changed meanwhile"_s));
    EXPECT_TRUE(pid().endsWith(u"|10001234"_s));
}

// On a server of the test's own, so the lock touches no other test.
TEST_F(ServerFault, RepeatedWrongPasswordsLockTheLoginWithAClearMessage)
{
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(ws().GetTokuInfo(u"orvo.demo2"_s, u"wrong %1"_s.arg(i)));
    prompts.expect(PromptAnswer::messageBox(
        MsgButton::Ok, u"ログインに続けて失敗したため、このログインIDはしばらくご利用になれません。"_s));
    EXPECT_FALSE(ws().GetTokuInfo(u"orvo.demo2"_s, u"orvo-demo-2"_s));
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    // other logins are not touched
    EXPECT_TRUE(ws().GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
}

} // namespace
