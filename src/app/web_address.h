#pragma once

#include <QString>

namespace Velto {

class TCommDataM;
struct TVeltowIni;

// Every web address the program takes from its settings passes through here. Plain http is
// kept only for a loopback host (127.0.0.0/8, ::1, "localhost"): a site on the user's own machine
// needs no certificate, but anything that leaves the machine goes over https.

// Whether the host names this machine's loopback interface.
bool IsLoopbackHost(const QString &host);
// The address with "http" turned into "https" unless its host is a loopback host. Other schemes,
// relative paths and empty texts come back unchanged.
QString SecureWebAddress(const QString &address);
// "scheme://host[:port]" of an http(s) address (after SecureWebAddress), empty for anything else.
QString WebOrigin(const QString &address);

// A web address of the installation's "Browser.ini" [URLS], through SecureWebAddress.
QString WebUrl(const TCommDataM &comm, const QString &key, const QString &def = {});
// "scheme://host[:port]" of the maker's web server: the server of the version information file
// (the production web host unless "Browser.ini" names another; the test host in debug mode).
QString WebSite(TCommDataM &comm);

// The Trevo web service and the shop cart live on the site of the Trevo top page ("URLDIDOZU_TOP",
// the test host in debug mode); without one, on the maker's production web host.
QString TrevoSite(const TVeltowIni &settings);

} // namespace Velto
