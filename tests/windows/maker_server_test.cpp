#include "app/work_status.h"
#include "server/sql_client.h"
#include "windows/velto_main.h"
#include "windows_fixture.h"

#include <QCoreApplication>
#include <QProcess>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// The post-show steps against the local maker server: the update report and the control row.
class PostShowOnServer : public VeltoTest::WindowsFixture
{
protected:
    // Runs the maker server's script; `args` after the script name. Standard output, or nothing
    // with the failure in `problem`.
    static std::optional<QString> makerServer(const QStringList &args, QString *problem)
    {
        QProcess p;
        p.start(u"bash"_s, QStringList{VeltoTest::sourceDir() + u"/scripts/maker-server"_s} + args);
        if (!p.waitForFinished(300000) || p.exitCode() != 0) {
            *problem = QString::fromLocal8Bit(p.readAllStandardError());
            return std::nullopt;
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
};

TEST_F(PostShowOnServer, ReportsTheUpdateOnceAndReadsTheControlRow)
{
    QString problem;
    // Writes the connection settings into the Control.ini of the settings folder.
    ASSERT_TRUE(makerServer({u"start"_s, u"--root"_s, TCommDataM::DefaultSettingsFolder()}, &problem))
        << problem.toStdString();
    SqlClient client(SqlClient::SettingsFrom(comm()));
    comm().WorkStatus().SetSqlSession(&client);

    const QString tantou = u"T"_s + QString::number(QCoreApplication::applicationPid() % 100000000);
    TNowUserInfo &user = comm().WorkStatus().NowUserInfo;
    user.MemberType = tECUser;
    user.CUST_NO = u"x12"_s; // not a number: reported as 0
    user.TANTOUID = tantou;
    user.LOGINID = u"o'brien"_s;
    TCommDataM::UserKey()->setValue(u"CHECK_DONE"_s, u"0"_s);

    TfrmVeltowMain w(comm(), TVeltoStartUp::ParseCommandLine({u"velto"_s}));
    w.RunPostShowSteps();
    w.RunPostShowSteps(); // reported once only
    EXPECT_EQ(TCommDataM::UserKey()->value(u"CHECK_DONE"_s).toString(), u"1"_s);
    comm().WorkStatus().SetSqlSession(nullptr);

    const auto rows = makerServer({u"psql"_s, u"-At"_s, u"-c"_s,
                                   u"SELECT cst_cd, loginid, membertype, sysver FROM velto_user_update "
                                   u"WHERE tantouid = '"_s + tantou + u"'"_s},
                                  &problem);
    ASSERT_TRUE(rows) << problem.toStdString();
    EXPECT_EQ(rows->trimmed(), u"0|o'brien|0|1520"_s);

    const auto ec70 = makerServer({u"psql"_s, u"-At"_s, u"-c"_s, u"SELECT ec70_start FROM apcontrol"_s}, &problem);
    ASSERT_TRUE(ec70) << problem.toStdString();
    EXPECT_EQ(TfrmVeltowMain::EC70Start, ec70->trimmed() == u"1"_s);
    makerServer({u"psql"_s, u"-c"_s, u"DELETE FROM velto_user_update WHERE tantouid = '"_s + tantou + u"'"_s},
                &problem);
}

} // namespace
