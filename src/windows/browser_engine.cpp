#include "windows/browser_engine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

const char kDisableSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
const char kChromiumFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::BrowserEngine", text);
}

bool runningAsRoot()
{
#ifdef Q_OS_LINUX
    return geteuid() == 0;
#else
    return false;
#endif
}

bool sandboxDisabled()
{
    return qEnvironmentVariableIsSet(kDisableSandbox) ||
           qEnvironmentVariable(kChromiumFlags).split(u' ', Qt::SkipEmptyParts).contains(u"--no-sandbox"_s) ||
           QCoreApplication::arguments().contains(u"--no-sandbox"_s);
}

// The engine's sandbox puts its helper processes into a user namespace of their own; a child
// process tries the same.
bool userNamespacesWork()
{
#ifdef Q_OS_LINUX
    const pid_t child = fork();
    if (child < 0)
        return true; // cannot tell: let the engine try
    if (child == 0)
        _exit(unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
    return true;
#endif
}

// Where Qt WebEngine looks for its helper program.
QString helperProgram()
{
    const QString named = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!named.isEmpty())
        return QFileInfo(named).isExecutable() ? named : QString();
    for (const QString &folder :
         {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath), QCoreApplication::applicationDirPath()}) {
        const QString path = folder + u"/QtWebEngineProcess"_s;
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

} // namespace

void PrepareBrowserEngine()
{
    if (runningAsRoot() && !qEnvironmentVariableIsSet(kDisableSandbox))
        qputenv(kDisableSandbox, "1");
    // The configurator's 3D view needs WebGL. The engine's list of graphics drivers it distrusts
    // also refuses the software OpenGL of machines without a graphics card (virtual machines,
    // remote desktops), where the view then says it cannot show anything; it draws well there.
    // Flags the user gave are left as they are.
    if (!qEnvironmentVariableIsSet(kChromiumFlags))
        qputenv(kChromiumFlags, "--ignore-gpu-blocklist");
}

QString BrowserEngineProblem()
{
    detail::BrowserEngineFacts facts;
    facts.root = runningAsRoot();
    facts.sandboxDisabled = sandboxDisabled();
    facts.userNamespaces = facts.root || facts.sandboxDisabled || userNamespacesWork();
    facts.helperProgram = helperProgram();
    return detail::BrowserEngineProblem(facts);
}

QString detail::BrowserEngineProblem(const BrowserEngineFacts &facts)
{
    const QString head =
        tr("内蔵ブラウザ（Qt WebEngine）を起動できないため、「Velto」を終了します。\r\n\r\n");
    if (facts.helperProgram.isEmpty())
        return head + tr("ブラウザの補助プログラム QtWebEngineProcess が見つかりません。\r\n"
                         "Qt WebEngine を入れ直してください（scripts/setup-deps）。");
    if (facts.root && !facts.sandboxDisabled)
        return head +
               tr("管理者（root）として起動されましたが、ブラウザのサンドボックスが有効のままです。\r\n"
                  "環境変数 QTWEBENGINE_DISABLE_SANDBOX=1 を設定するか、一般ユーザーで起動してください。");
    if (!facts.sandboxDisabled && !facts.userNamespaces)
        return head + tr("このシステムではブラウザのサンドボックスに必要なユーザー名前空間を作れません。\r\n"
                         "ユーザー名前空間を有効にするか（sysctl kernel.unprivileged_userns_clone=1）、"
                         "サンドボックスを外して（QTWEBENGINE_DISABLE_SANDBOX=1）起動してください。");
    return {};
}

} // namespace Velto
