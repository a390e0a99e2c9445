// The main of every test executable: isolates HOME and the XDG folders in a temporary folder,
// creates the Qt application object (a QApplication on the offscreen platform for GUI tests)
// and runs GoogleTest.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#ifdef VELTO_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/velto-test-home-XXXXXX"));
    const QByteArray h = home.path().toLocal8Bit();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_CONFIG_DIRS", h + "/etc-xdg");
    qputenv("XDG_DATA_DIRS", h + "/usr-share");
    QDir().mkpath(home.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", h + "/runtime");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt WebEngine in tests: no GPU, and no sandbox (tests may run as root).
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (!qEnvironmentVariableIsSet("VELTO_SOURCE_DIR"))
        qputenv("VELTO_SOURCE_DIR", VELTO_SOURCE_DIR_DEFAULT);
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
    qunsetenv("HTTP_PROXY");
    qunsetenv("HTTPS_PROXY");

    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    // The programs under test are built beside the test executables.
    if (!qEnvironmentVariableIsSet("VELTO_BUILD_BIN"))
        qputenv("VELTO_BUILD_BIN", QCoreApplication::applicationDirPath().toLocal8Bit());
    return RUN_ALL_TESTS();
}
