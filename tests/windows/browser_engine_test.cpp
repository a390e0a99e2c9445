/*
 * Checks how PrepareBrowserEngine changes the environment, and what detail::BrowserEngineProblem
 * reports for sets of facts. The test main sets QTWEBENGINE_DISABLE_SANDBOX and
 * QTWEBENGINE_CHROMIUM_FLAGS for the whole process, so each variable changed here is saved first
 * and put back afterwards.
 */
#include "windows/browser_engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

TEST(BrowserEngine, RootSwitchesTheSandboxOffAndProblemsAreNamed)
{
    const QByteArray kept = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    PrepareBrowserEngine();
    // With the variable unset, PrepareBrowserEngine sets it only when the effective user is root.
    EXPECT_EQ(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), geteuid() == 0);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", kept);
    // WebGL on software OpenGL unless the user gave the engine flags of their own.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    PrepareBrowserEngine();
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), "--ignore-gpu-blocklist");
    // A flags value the user already gave is left unchanged.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    PrepareBrowserEngine();
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), "--disable-gpu");
    // qgetenv gives a null array for an unset variable, so the variable is unset again rather than
    // set to empty.
    if (flags.isNull())
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    else
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    // The test's own engine can start (the helper program is installed).
    EXPECT_TRUE(BrowserEngineProblem().isEmpty()) << BrowserEngineProblem().toStdString();

    using Facts = detail::BrowserEngineFacts;
    const QString helper = u"/usr/lib/qt6/libexec/QtWebEngineProcess"_s;
    struct Case
    {
        Facts facts;
        const char16_t *named;
    };
    // A null `named` expects no problem. Otherwise the problem text must contain `named`: for
    // example, an empty helper path must name QtWebEngineProcess.
    for (const Case &c :
         {Case{Facts{true, true, true, helper}, nullptr}, Case{Facts{false, false, true, helper}, nullptr},
          Case{Facts{true, false, true, helper}, u"QTWEBENGINE_DISABLE_SANDBOX=1"},
          Case{Facts{false, false, false, helper}, u"ユーザー名前空間"},
          Case{Facts{false, true, false, helper}, nullptr},
          Case{Facts{false, false, true, QString()}, u"QtWebEngineProcess"}}) {
        const QString problem = detail::BrowserEngineProblem(c.facts);
        if (!c.named)
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(QString::fromUtf16(c.named))) << problem.toStdString();
    }
}

} // namespace
