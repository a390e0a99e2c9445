#include "app/comm_data.h"
#include "app/session_types.h"
#include "app/web_address.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

TEST(WebAddress, PlainHttpOnlyForLoopbackHosts)
{
    struct Case
    {
        QString in, out;
    };
    for (const Case &c : std::vector<Case>{
             // The machine itself keeps http, with its port, path and query as written.
             {u"http://127.0.0.1:55329/orvo/user/user_login01.jsp?OK_URL=/VELTOW/VetloControl.htm"_s,
              u"http://127.0.0.1:55329/orvo/user/user_login01.jsp?OK_URL=/VELTOW/VetloControl.htm"_s},
             {u"http://127.8.9.10/x"_s, u"http://127.8.9.10/x"_s},
             {u"http://localhost:8000/"_s, u"http://localhost:8000/"_s},
             {u"HTTP://LocalHost/a"_s, u"HTTP://LocalHost/a"_s},
             {u"http://[::1]:8080/a"_s, u"http://[::1]:8080/a"_s},
             // Anything else goes over https.
             {u"http://www.holven.example/VELTOW/VetloControl.htm"_s,
              u"https://www.holven.example/VELTOW/VetloControl.htm"_s},
             {u"Http://shop.example:8080/a?b=http://127.0.0.1/"_s,
              u"https://shop.example:8080/a?b=http://127.0.0.1/"_s},
             {u"http://www.holven.example:80/news/"_s, u"https://www.holven.example/news/"_s},
             {u"http://10.0.0.5/"_s, u"https://10.0.0.5/"_s},
             {u"http://128.0.0.1/"_s, u"https://128.0.0.1/"_s},
             {u"http://[::2]/"_s, u"https://[::2]/"_s},
             // Loopback-looking texts that name another host.
             {u"http://127.0.0.1.evil.example/"_s, u"https://127.0.0.1.evil.example/"_s},
             {u"http://127.0.0.1@evil.example/"_s, u"https://127.0.0.1@evil.example/"_s},
             {u"http://localhost.evil.example/"_s, u"https://localhost.evil.example/"_s},
             // Not a web address of a host: left alone.
             {u"https://www.holven.example/"_s, u"https://www.holven.example/"_s},
             {u"file:///opt/velto/Doc/index.html"_s, u"file:///opt/velto/Doc/index.html"_s},
             {u"Doc\\products\\index.html"_s, u"Doc\\products\\index.html"_s},
             {QString(), QString()}})
        EXPECT_EQ(SecureWebAddress(c.in), c.out) << c.in.toStdString();
}

TEST(WebAddress, OriginAndTrevoSite)
{
    EXPECT_EQ(WebOrigin(u"http://127.0.0.1:55329/trevo/HP.htm?x=1#y"_s), u"http://127.0.0.1:55329"_s);
    EXPECT_EQ(WebOrigin(u"http://trevo.example:8443/trevo/HP.htm"_s), u"https://trevo.example:8443"_s);
    EXPECT_EQ(WebOrigin(u"https://user:pw@www.holven.example/a"_s), u"https://www.holven.example"_s);
    EXPECT_EQ(WebOrigin(u"file:///tmp/a.html"_s), QString());
    EXPECT_EQ(WebOrigin(QString()), QString());

    TVeltowIni settings;
    EXPECT_EQ(TrevoSite(settings), u"https://"_s + TCommDataM::ProductionWebHost);
    settings.URLZezWeb_Top = u"http://localhost:55345/trevo/HP.htm"_s;
    EXPECT_EQ(TrevoSite(settings), u"http://localhost:55345"_s);
}

} // namespace
