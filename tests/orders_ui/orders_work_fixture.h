#pragma once

#include "maker_server_fixture.h"
#include "windows_fixture.h"

#include "app/work_status.h"
#include "server/sql_client.h"

#include <QFile>

namespace VeltoTest {

// A work window with a session on the local maker server inside a transaction that is rolled
// back, so the shared server is left as it was.
class ServerWorkFixture : public WorkFixture
{
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        WorkFixture::SetUp();
        QString problem;
        const Velto::SqlClientSettings server = startMakerServer(Velto::TCommDataM::DefaultSettingsFolder(), &problem);
        ASSERT_FALSE(server.host.isEmpty()) << problem.toStdString();
        client = std::make_unique<Velto::SqlClient>(server);
        comm().WorkStatus().SetSqlSession(client.get());
        client->Run(u"BEGIN"_s);
    }
    void TearDown() override
    {
        using namespace Qt::StringLiterals;
        if (client) {
            client->Run(u"ROLLBACK"_s);
            comm().WorkStatus().SetSqlSession(nullptr);
        }
        WorkFixture::TearDown();
    }

    std::unique_ptr<Velto::SqlClient> client;
};

// The same over a copy of the delivered catalogue and the build's drawing tools. Documents go to
// the system's viewer, where the prompts record them.
class OrdersWorkFixture : public ServerWorkFixture
{
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        ServerWorkFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(copyTree(deliveryDir(), root.path()));
        const QString tools = qEnvironmentVariable("VELTO_BUILD_BIN") + u"/select-parts/"_s;
        for (const QString &tool : {u"ZezCheck"_s, u"ZezPrint"_s}) {
            QFile::remove(root.file(u"select-parts/"_s + tool));
            ASSERT_TRUE(QFile::copy(tools + tool, root.file(u"select-parts/"_s + tool))) << qPrintable(tools + tool);
        }
        comm().OpenPDFViewer = true;
    }

    // The files and addresses handed to the system so far.
    QStringList opened() const
    {
        QStringList out;
        for (const Velto::PromptRecord &r : prompts.records())
            if (r.kind == Velto::PromptRecord::OpenWithSystem)
                out << r.text;
        return out;
    }
};

} // namespace VeltoTest
