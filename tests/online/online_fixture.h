#pragma once

#include "design_test_support.h"

#include "app/comm_data.h"
#include "app/ini_file.h"
#include "app/work_status.h"
#include "server/sql_client.h"
#include "windows/browser_profile.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace VeltoTest {

// The user's installation on-line against the local maker server and its web site, set up the
// way `scripts/run` does it: the script writes "Control.ini" (settings folder) and "Browser.ini"
// (installation folder), and the data module reads them as at a start.
class OnlineFixture : public DesignFixture
{
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        DesignFixture::SetUp();
        if (HasFatalFailure())
            return;
        const QString settings = Velto::TCommDataM::DefaultSettingsFolder();
        QProcess script;
        script.start(u"bash"_s, {sourceDir() + u"/scripts/maker-server"_s, u"start"_s, u"--root"_s, settings,
                                 u"--root"_s, root.path()});
        ASSERT_TRUE(script.waitForFinished(300000) && script.exitCode() == 0)
            << script.readAllStandardError().toStdString();
        for (const QString &line : QString::fromLocal8Bit(script.readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(u"VELTO_WEB_URL="_s))
                site = line.section(u'=', 1).trimmed();
        ASSERT_FALSE(site.isEmpty());

        Velto::TCommDataM &dm = comm();
        dm.Ctrliniini = Velto::IniFile(settings + u"Control.ini"_s);
        dm.BrowserIniCtrl = Velto::IniFile(root.file(u"Browser.ini"_s));
        dm.LoadSettings();
        client = std::make_unique<Velto::SqlClient>(Velto::SqlClient::SettingsFrom(dm));
        dm.WorkStatus().SetSqlSession(client.get());
    }
    void TearDown() override
    {
        if (client)
            comm().WorkStatus().SetSqlSession(nullptr);
        DesignFixture::TearDown();
    }

    // The build's folder for pictures to look at ("build/<preset>/screenshots").
    static QString screenshot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("VELTO_BUILD_BIN") + QStringLiteral("/../screenshots");
        QDir().mkpath(folder);
        return QDir::cleanPath(folder + u'/' + name);
    }

    QString site; // "http://127.0.0.1:<port>"
    std::unique_ptr<Velto::SqlClient> client;
};

// A page of the site in the program's own browser profile (its cookies are the program's).
class SitePage
{
public:
    explicit SitePage(Velto::TCommDataM &comm)
    {
        view.setPage(new QWebEnginePage(Velto::VeltoBrowserProfile(comm), &view));
        view.resize(1100, 800);
        view.show();
    }
    void load(const QString &address) { view.load(QUrl(address)); }
    QVariant js(const QString &script)
    {
        QVariant result;
        bool done = false;
        view.page()->runJavaScript(script, [&](const QVariant &v) {
            result = v;
            done = true;
        });
        return QTest::qWaitFor([&] { return done; }, 10000) ? result : QVariant();
    }
    // Waits until the script's value is true in the loaded page.
    bool waitFor(const QString &script, int ms = 20000)
    {
        return QTest::qWaitFor([&] { return js(script).toBool(); }, ms);
    }

    QWebEngineView view;
};

} // namespace VeltoTest
