#include "maker_server_fixture.h"

#include "app/ini_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace VeltoTest {

// Each test starts from an empty settings folder and a cleared user key. A missing server script
// skips the test (GTEST_SKIP returns), while any other start problem fails it.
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

// Marks the ini and user key as current before the data module is built, and hands the module the
// test root, the fixture's own secret store and no system proxy.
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
