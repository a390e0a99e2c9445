/*
 * Tests the version fetcher, the single-instance channel and the separately built WebUpdate tool
 * against an HttpResponder running in this process. The responder answers each request by calling
 * a lambda with the raw request head, and it records the heads it received in requests. Fetch
 * returns either text or a non-empty error, and ProxyFor picks between a configured proxy and the
 * one the environment gives. The updater runs as a child process with a temporary HOME, so
 * whatever it downloads lands in a throwaway folder.
 */
#include "windows/single_instance.h"
#include "windows/version_check.h"
#include "windows/version_info.h"
#include "windows_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;
using namespace Velto;
using VeltoTest::HttpResponder;

namespace {

TEST(VersionFetcher, FollowsRedirectsAndReportsFailures)
{
    // Matching on the request line with its trailing space keeps "/old" from also matching a
    // longer path that starts the same way.
    HttpResponder server([](const QByteArray &head) -> QByteArray {
        if (head.startsWith("GET /old "))
            return "HTTP/1.1 302 Found\r\nLocation: /VELTOW/ver.dat\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        if (head.startsWith("GET /VELTOW/ver.dat "))
            return HttpResponder::ok("1600\r\n1600\r\n\xe3\x81\x8a\xe7\x9f\xa5\xe3\x82\x89\xe3\x81\x9b\r\n");
        // Every other path, including "/gone" below, gets an empty 404.
        return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    });
    // An explicit NoProxy is passed, so these fetches do not depend on any proxy settings in the
    // environment.
    const QNetworkProxy none(QNetworkProxy::NoProxy);

    // "/old" only yields text if the fetcher follows the 302 to /VELTOW/ver.dat.
    TVersionFetcher::Result r = TVersionFetcher::Fetch(server.url(u"/old"_s), none);
    ASSERT_TRUE(r.text.has_value()) << r.error.toStdString();
    // The body's CRLF line ends come back unchanged, and its non-ASCII bytes must arrive as the
    // text shown here.
    EXPECT_EQ(*r.text, u"1600\r\n1600\r\nお知らせ\r\n"_s);

    // A 404 gives no text but does give a message.
    r = TVersionFetcher::Fetch(server.url(u"/gone"_s), none);
    EXPECT_FALSE(r.text.has_value());
    EXPECT_FALSE(r.error.isEmpty());

    // An address that cannot be parsed fails the same way, without reaching any server.
    r = TVersionFetcher::Fetch(u"not a url"_s, none);
    EXPECT_FALSE(r.text.has_value());
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(VersionFetcher, ConfiguredProxyCarriesTheRequest)
{
    // The responder plays the proxy: a proxied request names the whole address.
    HttpResponder proxy([](const QByteArray &) { return HttpResponder::ok("1700\r\n"); });
    // With the first argument true, the given host and port become the proxy. The ".invalid" host
    // below can never resolve, so the fetch can only succeed through the responder.
    const QNetworkProxy p = TVersionFetcher::ProxyFor(true, u"127.0.0.1"_s, proxy.port(), {}, {});
    const TVersionFetcher::Result r = TVersionFetcher::Fetch(u"http://versions.invalid/VELTOW/ver.dat"_s, p);
    ASSERT_TRUE(r.text.has_value()) << r.error.toStdString();
    ASSERT_EQ(proxy.requests.size(), 1);
    // A request sent through a proxy uses the absolute form, with the full URL in the request
    // line.
    EXPECT_TRUE(proxy.requests.first().startsWith("GET http://versions.invalid/VELTOW/ver.dat "));

    // Without a configured proxy the system's is taken (http_proxy here), else none.
    qputenv("http_proxy", "http://127.0.0.1:3128");
    // With the first argument false, the host "x" and port 1 are ignored and the port comes from
    // http_proxy.
    EXPECT_EQ(TVersionFetcher::ProxyFor(false, u"x"_s, 1, {}, {}).port(), 3128);
    // All four spellings are cleared, so no system proxy is left whichever of them the lookup
    // reads.
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    qunsetenv("https_proxy");
    qunsetenv("HTTPS_PROXY");
    EXPECT_EQ(TVersionFetcher::ProxyFor(false, u"x"_s, 1, {}, {}).type(), QNetworkProxy::NoProxy);
}

TEST(SingleInstance, SecondStartHandsOverItsCommandLine)
{
    // Adding the process id to the channel name keeps test runs that happen at the same time
    // apart.
    const QString name = TSingleInstance::ChannelName(u"test "_s + QString::number(QCoreApplication::applicationPid()));
    TSingleInstance first(name);
    TSingleInstance second(name);
    // Before Listen there is nobody to receive, so the send gives up within its 200 ms timeout.
    EXPECT_FALSE(second.SendToRunning({u"velto"_s}, 200)); // nobody runs yet
    ASSERT_TRUE(first.Listen());
    QSignalSpy received(&first, &TSingleInstance::ArgumentsReceived);

    // The second start runs in a process of its own; a thread stands in for it here.
    bool sent = false;
    // The send blocks while this thread keeps processing events for the listener. sent is only
    // read after join.
    std::thread other([&] { sent = second.SendToRunning({u"velto"_s, u"/tmp/a b.nvf"_s}, 3000); });
    QElapsedTimer t;
    t.start();
    while (received.isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    other.join();
    EXPECT_TRUE(sent);
    ASSERT_EQ(received.size(), 1);
    // The spy stores each signal's arguments, and the first of them is the list. The path with a
    // blank must stay a single entry.
    EXPECT_EQ(received.first().first().toStringList(), (QStringList{u"velto"_s, u"/tmp/a b.nvf"_s}));

    // While the first runs, nobody else can take the channel.
    TSingleInstance another(name);
    // A second Listen on a name that is already taken fails.
    EXPECT_FALSE(another.Listen());
}

} // namespace

namespace {

// The updater as the program starts it, against a local server playing the maker's site and,
// in the second case, the proxy.
TEST(WebUpdate, DownloadsTheUpdateIntoTheUserFolder)
{
    // The tool is expected in the same folder as the test binary, and the test is skipped without
    // it.
    const QString tool = QCoreApplication::applicationDirPath() + u"/WebUpdate"_s;
    if (!QFileInfo::exists(tool))
        GTEST_SKIP() << "WebUpdate is not built beside the tests";
    HttpResponder server([](const QByteArray &head) -> QByteArray {
        // contains, rather than startsWith, matches both the direct request line and the absolute
        // form sent to a proxy.
        if (head.contains("/upd/152x.zip"))
            return HttpResponder::ok("PK-update");
        return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    });
    // extra is appended after the source URL and the class name. exitCode is the expected exit
    // status, and viaProxy sends the request through the responder as a proxy.
    const struct
    {
        QStringList extra;
        int exitCode;
        bool viaProxy;
    } cases[] = {
        {{}, 0, false},
        {{u"127.0.0.1"_s, QString::number(server.port()), u"taro"_s}, 0, true},
        {{u"127.0.0.1"_s, u"notaport"_s}, 2, false},
    };
    for (const auto &c : cases) {
        QTemporaryDir home;
        QProcess updater;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Replacing HOME and removing XDG_DATA_HOME makes the user data folder resolve inside the
        // temporary folder.
        env.insert(u"HOME"_s, home.path());
        env.remove(u"XDG_DATA_HOME"_s);
        env.insert(QString::fromLatin1(TUpdaterCall::UpdaterPasswordVariable), u"secret"_s);
        updater.setProcessEnvironment(env);
        // Through the proxy, the source names an unresolvable host, so only the proxy can deliver
        // the file.
        const QString source = c.viaProxy ? u"http://updates.invalid/upd/152x.zip"_s : server.url(u"/upd/152x.zip"_s);
        // Clearing the record lets the count check below see only this run's requests.
        server.requests.clear();
        updater.start(tool, QStringList{source, u"TfrmVeltowMain"_s} + c.extra);
        QElapsedTimer t;
        t.start();
        // Events keep being processed while waiting, for up to 20 s.
        while (updater.state() != QProcess::NotRunning && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(updater.exitCode(), c.exitCode) << updater.readAllStandardError().toStdString();
        // A failed run has no saved file to check.
        if (c.exitCode != 0)
            continue;
        // The file keeps the name from the URL and is stored in the Update folder under the data
        // folder inside the temporary HOME.
        QFile saved(home.path() + u"/.local/share/HOLVEN CORP/VeltoW/Update/152x.zip"_s);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), "PK-update");
        ASSERT_EQ(server.requests.size(), 1);
        if (c.viaProxy) {
            // A proxied run must have reached the responder as a proxy request for the
            // unresolvable host.
            EXPECT_TRUE(server.requests.first().startsWith("GET http://updates.invalid/upd/152x.zip "));
        }
    }
}

} // namespace
