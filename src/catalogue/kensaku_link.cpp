/*
 * Recognises search-page links that lead into the catalogue and builds the address the search page
 * opens. Of decodes a URL and looks for the classification marker, then the page marker.
 * ClassificationId assembles an ID from the marker's pairs. KensakuAddress picks the online
 * search, a local page file or the local search top, using Browser.ini.
 */
#include "catalogue/kensaku_link.h"

#include "app/comm_data.h"
#include "app/ini_file.h"
#include "app/web_address.h"

#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace Velto {

TKensakuLink TKensakuLink::Of(const QUrl &url)
{
    // The URL is percent-decoded before matching, so encoded markers are found too.
    return Of(QUrl::fromPercentEncoding(url.toEncoded()));
}

TKensakuLink TKensakuLink::Of(const QString &decodedUrl)
{
    static const QString classMarker = u"#VELTO:"_s;
    static const QString pageMarker = u".html?itemId="_s;
    // The classification marker is checked first, so a link containing both markers is read as a
    // classification.
    if (const qsizetype at = decodedUrl.indexOf(classMarker, 0, Qt::CaseInsensitive); at >= 0)
        return {Classification, ClassificationId(decodedUrl.mid(at + classMarker.size()))};
    if (const qsizetype at = decodedUrl.indexOf(pageMarker, 0, Qt::CaseInsensitive); at >= 0)
        return {Page, decodedUrl.mid(at + pageMarker.size(), 8)};
    return {};
}

QString TKensakuLink::ClassificationId(const QString &pairs)
{
    const QStringList lines = pairs.split(u'&');
    // Only the first four pairs are used, and their names are not checked. A pair without "="
    // makes the whole ID empty.
    if (lines.size() < 4)
        return {};
    QStringList values;
    for (int i = 0; i < 4; ++i) {
        const qsizetype eq = lines.at(i).indexOf(u'=');
        if (eq < 0)
            return {};
        values.append(lines.at(i).mid(eq + 1));
    }
    return values.at(0) + values.at(1) + values.at(2) + u'-' + values.at(3);
}

QString KensakuAddress(TBrowserMode mode, const QString &htmlFile, const QString &exePath,
                       const IniFile &browserIni, const QString &site)
{
    if (mode == TBrowserMode::bmOnline)
        return SecureWebAddress(
            browserIni.readString(u"URLS"_s, u"URL_VELTO_KENSAKU"_s, site + u"/velto/search/"_s));
    if (!htmlFile.isEmpty())
        return exePath + u"/Doc/products/matrix/"_s + htmlFile;
    // The configured path goes through settingsPath and is then joined to exePath with "/".
    return exePath + u'/' +
           settingsPath(
               browserIni.readString(u"URLS"_s, u"URL_VELTO_KENSAKU_TOP"_s, u"Doc\\products\\index.html"_s));
}

} // namespace Velto
