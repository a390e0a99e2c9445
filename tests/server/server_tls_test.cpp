// The program's SQL client on a maker server with TLS on: the settings the server's script writes
// connect with the server's certificate and name checked; a wrong name or an unknown certificate
// authority is refused.
#include "maker_server_fixture.h"

#include "app/work_status.h"

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

class ServerTls : public VeltoTest::MakerServer
{
protected:
    void SetUp() override
    {
        MakerServer::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_FALSE(
            server.run({u"start"_s, u"--tls"_s, u"--root"_s, TCommDataM::DefaultSettingsFolder()}).isNull());
        dm = startDataModule();
    }

    VeltoTest::OwnServer server;
    std::unique_ptr<TCommDataM> dm;
};

TEST_F(ServerTls, UseSslChecksTheServerCertificateAndName)
{
    const SqlClientSettings s = SqlClient::SettingsFrom(*dm);
    ASSERT_TRUE(s.useSsl);
    EXPECT_EQ(s.host, u"localhost"_s);
    SqlClient client(s);
    client.Run(u"SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"_s);
    EXPECT_EQ(client.GetValueAsString(u"ssl"_s), u"1"_s);
    dm->WorkStatus().SetSqlSession(&client);
    EXPECT_TRUE(dm->WorkStatus().GetTokuInfo(u"orvo.demo"_s, u"orvo-demo-1"_s));
    dm->WorkStatus().SetSqlSession(nullptr);

    struct Case
    {
        const char *what;
        SqlClientSettings settings;
        const char *message;
    } cases[] = {
        {"a name the certificate does not hold", s, "does not match host name"},
        {"a certificate authority that did not sign it", s, "certificate verify failed"},
    };
    cases[0].settings.host = u"127.0.0.1"_s;
    cases[1].settings.sslRootCert.clear(); // the system's authorities
    for (const Case &c : cases) {
        SqlClient refused(c.settings);
        try {
            refused.Initialize();
            ADD_FAILURE() << "connected to " << c.what;
        } catch (const SqlError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1StringView(c.message)))
                << c.what << ": " << e.message().toStdString();
        }
    }
}

} // namespace
