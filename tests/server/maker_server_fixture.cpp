#include "maker_server_fixture.h"

#include "app/ini_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace VeltoTest {

SqlClientSettings startMakerServer(const QString &controlFolder, QString *problem)
{
    const QString script = sourceDir() + u"/scripts/maker-server"_s;
    if (!QFile::exists(script)) {
        *problem = u"scripts/maker-server does not exist yet"_s;
        return {};
    }
    QProcess p;
    p.start(u"bash"_s, {script, u"start"_s, u"--root"_s, controlFolder});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        *problem = u"maker-server start failed: "_s + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    SqlClientSettings s;
    for (const QString &line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n')) {
        const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
        if (key == u"VELTO_PG_HOST"_s)
            s.host = value;
        else if (key == u"VELTO_PG_PORT"_s)
            s.port = value.toInt();
        else if (key == u"VELTO_PG_DATABASE"_s)
            s.database = value;
        else if (key == u"VELTO_PG_USER"_s)
            s.user = value;
        else if (key == u"VELTO_PG_PASSWORD"_s)
            s.password = value;
    }
    s.useSsl = false; // the local server listens on loopback without TLS
    if (s.host.isEmpty())
        *problem = u"maker-server printed no connection settings"_s;
    return s;
}

void MakerServer::SetUp()
{
    QDir(TCommDataM::DefaultSettingsFolder()).removeRecursively();
    QDir().mkpath(TCommDataM::DefaultSettingsFolder());
    TCommDataM::UserKey()->clear();
    QString problem;
    settings = startMakerServer(TCommDataM::DefaultSettingsFolder(), &problem);
    if (settings.host.isEmpty()) {
        if (problem.contains(u"does not exist"_s))
            GTEST_SKIP() << problem.toStdString();
        FAIL() << problem.toStdString();
    }
}

std::unique_ptr<TCommDataM> MakerServer::startDataModule()
{
    IniFile ini(TCommDataM::DefaultSettingsFolder() + u"VeltoW.ini"_s);
    ini.writeString(u"USER_V2"_s, u"UPDATE"_s, u"1"_s);
    ini.save();
    auto user = TCommDataM::UserKey();
    user->setValue(u"SYS_Version"_s, u"1.52"_s);
    user->setValue(u"InstallPath"_s, root.path());
    user->sync();
    TCommDataMOptions o;
    o.rootPath = root.path();
    o.documentsFolder = root.file(u"docs"_s);
    o.systemProxy = [] { return false; };
    o.secrets = &secrets;
    return std::make_unique<TCommDataM>(o);
}

} // namespace VeltoTest
