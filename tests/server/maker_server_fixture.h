#pragma once

#include "app/comm_data.h"
#include "app/work_status.h"
#include "app/scripted_prompt_service.h"
#include "server/orvo_db_man.h"
#include "server/sql_client.h"

#include <gtest/gtest.h>
#include <test_support.h>

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTcpServer>

#include <algorithm>
#include <memory>

namespace VeltoTest {

// Starts the local maker server through its script (writing Control.ini into `controlFolder`)
// and returns its connection settings; an empty host when the script is missing.
inline Velto::SqlClientSettings startMakerServer(const QString &controlFolder, QString *problem)
{
    const QString script = sourceDir() + QStringLiteral("/scripts/maker-server");
    if (!QFile::exists(script)) {
        *problem = QStringLiteral("scripts/maker-server does not exist yet");
        return {};
    }
    QProcess p;
    p.start(QStringLiteral("bash"), {script, QStringLiteral("start"), QStringLiteral("--root"), controlFolder});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        *problem = QStringLiteral("maker-server start failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    Velto::SqlClientSettings s;
    for (const QString &line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n')) {
        const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
        if (key == QStringLiteral("VELTO_PG_HOST"))
            s.host = value;
        else if (key == QStringLiteral("VELTO_PG_PORT"))
            s.port = value.toInt();
        else if (key == QStringLiteral("VELTO_PG_DATABASE"))
            s.database = value;
        else if (key == QStringLiteral("VELTO_PG_USER"))
            s.user = value;
        else if (key == QStringLiteral("VELTO_PG_PASSWORD"))
            s.password = value;
    }
    s.useSsl = false; // the local server listens on loopback without TLS
    if (s.host.isEmpty())
        *problem = QStringLiteral("maker-server printed no connection settings");
    return s;
}

// A maker server of the test's own (own folder and port), for tests that stop it or change its
// settings.
class OwnServer
{
public:
    OwnServer()
        : m_folder(QDir::tempPath() +
                   QStringLiteral("/velto-own-server-%1").arg(QRandomGenerator::global()->generate()))
    {
        QTcpServer probe; // a free port
        probe.listen(QHostAddress::LocalHost);
        m_port = probe.serverPort();
    }
    ~OwnServer()
    {
        run({QStringLiteral("stop")});
        QDir(m_folder).removeRecursively();
        QFile::remove(m_folder + QStringLiteral(".lock"));
    }

    // Runs the script with `args`; its standard output, or a null text when it failed.
    QString run(const QStringList &args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELTO_SERVER_DIR"), m_folder);
        env.insert(QStringLiteral("VELTO_PG_PORT"), QString::number(m_port));
        env.remove(QStringLiteral("VELTO_ROOT"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("bash"),
                QStringList{sourceDir() + QStringLiteral("/scripts/maker-server")} + args);
        if (!p.waitForFinished(300000) || p.exitCode() != 0)
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // One value of an administrator's query.
    QString admin(const QString &sql) const
    {
        return run({QStringLiteral("psql"), QStringLiteral("-At"), QStringLiteral("-c"), sql}).trimmed();
    }

    Velto::SqlClientSettings settings() const
    {
        Velto::SqlClientSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = m_port;
        s.password = QStringLiteral("velto-demo-app");
        s.useSsl = false;
        return s;
    }

private:
    QString m_folder;
    quint16 m_port = 0;
};

// The server data manager's log kept in a list (lines start with their time stamp).
class RecordingLog : public Velto::IOrvoLogMemo
{
public:
    int LineCount() const override { return int(lines.size()); }
    void Clear() override { lines.clear(); }
    void AddLine(const QString &line) override { lines << line; }
    // True when some line holds `part`.
    bool has(const QString &part) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(part); });
    }
    // True when some line ends with `tail`.
    bool hasEnding(const QString &tail) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.endsWith(tail); });
    }
    QStringList lines;
};

// A test against the local maker server: fresh settings folder and user key, the server started,
// a scripted prompt service installed.
class MakerServer : public ::testing::Test
{
protected:
    void SetUp() override;

    // A data module over the test root whose Control.ini points at the local server.
    std::unique_ptr<Velto::TCommDataM> startDataModule();

    Velto::SqlClientSettings settings;
    TempRoot root;
    Velto::MemorySecretStore secrets;
    Velto::ScriptedPromptService prompts;
    Velto::ScopedPromptService scoped{&prompts};
};

// A server data manager of the demo customer 201563 (customer number 10001234) logged in on its
// own connection, inside a transaction rolled back afterwards so the shared server stays as it was.
class LoggedInManager : public MakerServer
{
protected:
    void SetUp() override
    {
        MakerServer::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dm = startDataModule();
        client = std::make_unique<Velto::SqlClient>(Velto::SqlClient::SettingsFrom(*dm));
        ws().SetSqlSession(client.get());
        ASSERT_TRUE(ws().GetTokuInfo(QStringLiteral("orvo.demo"), QStringLiteral("orvo-demo-1")));
        client->Run(QStringLiteral("BEGIN"));
        man = std::make_unique<Velto::TOrvoDBMan>(ws());
        man->Memo = &log;
    }

    void TearDown() override
    {
        man.reset();
        if (client)
            client->Run(QStringLiteral("ROLLBACK"));
    }

    Velto::TWorkStatus &ws() { return dm->WorkStatus(); }

    std::unique_ptr<Velto::TCommDataM> dm;
    std::unique_ptr<Velto::SqlClient> client;
    std::unique_ptr<Velto::TOrvoDBMan> man;
    RecordingLog log;
};

} // namespace VeltoTest
