#include "windows/single_instance.h"
#include "windows/version_check.h"
#include "windows_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;
using namespace Velto;
using VeltoTest::HttpResponder;

namespace {

TEST(VersionFetcher, FollowsRedirectsAndReportsFailures)
{
    HttpResponder server([](const QByteArray &head) -> QByteArray {
        if (head.startsWith("GET /old "))
            return "HTTP/1.1 302 Found\r\nLocation: /VELTOW/ver.dat\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        if (head.startsWith("GET /VELTOW/ver.dat "))
            return HttpResponder::ok("1600\r\n1600\r\n\xe3\x81\x8a\xe7\x9f\xa5\xe3\x82\x89\xe3\x81\x9b\r\n");
        return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    });
    const QNetworkProxy none(QNetworkProxy::NoProxy);

    TVersionFetcher::Result r = TVersionFetcher::Fetch(server.url(u"/old"_s), none);
    ASSERT_TRUE(r.text.has_value()) << r.error.toStdString();
    EXPECT_EQ(*r.text, u"1600\r\n1600\r\nお知らせ\r\n"_s);

    r = TVersionFetcher::Fetch(server.url(u"/gone"_s), none);
    EXPECT_FALSE(r.text.has_value());
    EXPECT_FALSE(r.error.isEmpty());

    r = TVersionFetcher::Fetch(u"not a url"_s, none);
    EXPECT_FALSE(r.text.has_value());
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(VersionFetcher, ConfiguredProxyCarriesTheRequest)
{
    // The responder plays the proxy: a proxied request names the whole address.
    HttpResponder proxy([](const QByteArray &) { return HttpResponder::ok("1700\r\n"); });
    const QNetworkProxy p = TVersionFetcher::ProxyFor(true, u"127.0.0.1"_s, proxy.port(), {}, {});
    const TVersionFetcher::Result r = TVersionFetcher::Fetch(u"http://versions.invalid/VELTOW/ver.dat"_s, p);
    ASSERT_TRUE(r.text.has_value()) << r.error.toStdString();
    ASSERT_EQ(proxy.requests.size(), 1);
    EXPECT_TRUE(proxy.requests.first().startsWith("GET http://versions.invalid/VELTOW/ver.dat "));

    // Without a configured proxy the system's is taken (http_proxy here), else none.
    qputenv("http_proxy", "http://127.0.0.1:3128");
    EXPECT_EQ(TVersionFetcher::ProxyFor(false, u"x"_s, 1, {}, {}).port(), 3128);
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    qunsetenv("https_proxy");
    qunsetenv("HTTPS_PROXY");
    EXPECT_EQ(TVersionFetcher::ProxyFor(false, u"x"_s, 1, {}, {}).type(), QNetworkProxy::NoProxy);
}

TEST(SingleInstance, SecondStartHandsOverItsCommandLine)
{
    const QString name = TSingleInstance::ChannelName(u"test "_s + QString::number(QCoreApplication::applicationPid()));
    TSingleInstance first(name);
    TSingleInstance second(name);
    EXPECT_FALSE(second.SendToRunning({u"velto"_s}, 200)); // nobody runs yet
    ASSERT_TRUE(first.Listen());
    QSignalSpy received(&first, &TSingleInstance::ArgumentsReceived);

    // The second start runs in a process of its own; a thread stands in for it here.
    bool sent = false;
    std::thread other([&] { sent = second.SendToRunning({u"velto"_s, u"/tmp/a b.nvf"_s}, 3000); });
    QElapsedTimer t;
    t.start();
    while (received.isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    other.join();
    EXPECT_TRUE(sent);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().first().toStringList(), (QStringList{u"velto"_s, u"/tmp/a b.nvf"_s}));

    // While the first runs, nobody else can take the channel.
    TSingleInstance another(name);
    EXPECT_FALSE(another.Listen());
}

} // namespace
