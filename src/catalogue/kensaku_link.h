#pragma once

#include <QString>

class QUrl;

namespace Velto {

class IniFile;

enum class TBrowserMode
{
    bmLocal,
    bmOnline
};

// What a navigation of the search browser page asks for: links of the local and online product
// search pages that lead into the catalogue instead of another web page.
struct TKensakuLink
{
    enum Kind
    {
        None,
        Classification,
        Page
    };
    Kind kind = None;
    // The classification ID (empty for a malformed link) or the page number.
    QString value;

    // "…#VELTO:a=01&b=2&c=03&d=1" names the classification "01203-1" (values 1 + 2 + 3, "-",
    // value 4); "….html?itemId=" is followed by a page number of 8 characters. Both markers are
    // found without regard to letter case in the percent-decoded address.
    static TKensakuLink Of(const QUrl &url);
    static TKensakuLink Of(const QString &decodedUrl);
    // The ID from the text after "#VELTO:": four Name=Value pairs joined by "&"; empty when fewer.
    static QString ClassificationId(const QString &pairs);
};

// The address the search browser page shows: online the maker's product search ("Browser.ini"
// [URLS] "URL_VELTO_KENSAKU"); local the page file of a classification node under
// "Doc/products/matrix/", or without one the local search top ("URL_VELTO_KENSAKU_TOP").
// `exePath` is the installation folder without a trailing separator; `site` the maker's web
// server, whose search page is the default.
QString KensakuAddress(TBrowserMode mode, const QString &htmlFile, const QString &exePath,
                       const IniFile &browserIni, const QString &site);

} // namespace Velto
