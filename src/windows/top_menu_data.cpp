/*
 * Turns settings values and installation tables into what the top page shows: local pages resolved
 * under m_root (the program folder with '/'), price-list files found through the code table and
 * ZEZ_TYPE_CHECK.ini, and link addresses read through WebUrl with defaults built on WebSite. Every
 * lookup reads its file again when called; nothing is cached beyond the root.
 */
#include "windows/top_menu_data.h"

#include "app/comm_data.h"
#include "app/web_address.h"
#include "app/work_status.h"
#include "engine/comma_text.h"
#include "engine/ini_table.h"
#include "engine/path_case.h"

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// The field of a code-table row that names the code's price list.
constexpr int kPriceListField = 15;

} // namespace

// The root is fixed at construction from ExePath. comm is held by reference and must outlive this
// object.
TTopMenuData::TTopMenuData(TCommDataM &comm) : m_comm(comm), m_root(comm.ExePath + u'/') {}

std::optional<int> TTopMenuData::CategoryOf(const QUrl &address)
{
    static const QString marker = u"#VELTO:"_s;
    // The address is decoded first, so the marker is found even when '#' arrives as "%23". For
    // example, "...index.html#VELTO:012" gives 12, "#VELTO:7" gives 7, and "#VELTO:ab" gives
    // nothing.
    const QString decoded = QUrl::fromPercentEncoding(address.toEncoded());
    const qsizetype at = decoded.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const int category = decoded.mid(at + marker.size(), 3).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return category;
}

QUrl TTopMenuData::AddressOf(const QString &value) const
{
    if (value.isEmpty())
        return {};
    const QUrl url(value);
    if (url.scheme().size() > 1) // a drive letter is no scheme
        return url;
    const QString relative = QString(value).replace(u'\\', u'/');
    const QString found = Engine::findPathAnyCase(m_root, relative);
    // When no matching path is found, the path as written under the root is used anyway.
    return QUrl::fromLocalFile(found.isEmpty() ? m_root + relative : found);
}

QString TTopMenuData::urls(const QString &key, const QString &def) const
{
    return WebUrl(m_comm, key, def);
}

QUrl TTopMenuData::OverviewPage() const
{
    return AddressOf(urls(u"URL_VELTO_PARTS_LIST"_s, u"doc\\partslist\\index.html"_s));
}

QUrl TTopMenuData::NewsPage(bool offline, bool withDefault) const
{
    // There is no default here, so an unset local page gives an empty QUrl.
    if (offline)
        return AddressOf(urls(u"URL_VELTO_LOCAL"_s));
    return AddressOf(
        urls(u"URL_VELTO_NEWS"_s, withDefault ? WebSite(m_comm) + u"/velto/news/"_s : QString()));
}

QString TTopMenuData::priceFile(const QString &name) const
{
    // Price lists live in the "price/" folder of the configured document path, relative to the
    // root.
    const QString relative = m_comm.WorkStatus().VeltowIni.DocPath + u"price/"_s + name;
    const QString found = Engine::findPathAnyCase(m_root, relative);
    return found.isEmpty() ? m_root + relative : found;
}

QString TTopMenuData::PriceListFile(const QString &code) const
{
    if (code.isEmpty())
        return {};
    const QString row =
        Engine::readTableValue(Engine::tablePath(m_root, u"PARTS_RILOCODE_TBL.ini"_s), u"RILOCODE", code);
    const QStringList fields = Engine::splitCommaText(row);
    // A row with fewer than 16 fields, or a blank sixteenth field, names no price list; a code
    // without a row falls here too.
    if (fields.size() <= kPriceListField || fields.at(kPriceListField).trimmed().isEmpty())
        return {};
    return priceFile(fields.at(kPriceListField).trimmed());
}

QStringList TTopMenuData::SupplementEntries() const
{
    return Engine::IniTable::load(Engine::tablePath(m_root, u"ZEZ_TYPE_CHECK.ini"_s)).keys(u"TUIKA_PRICE_PDF");
}

QString TTopMenuData::SupplementFile(const QString &entry) const
{
    const QString value =
        Engine::readTableValue(Engine::tablePath(m_root, u"ZEZ_TYPE_CHECK.ini"_s), u"TUIKA_PRICE_PDF", entry)
            .trimmed();
    // For example, the value "12" gives "P12-P.pdf" in the price folder.
    return value.isEmpty() ? QString() : priceFile(u"P"_s + value + u"-P.pdf"_s);
}

QString TTopMenuData::WebCatalogueUrl() const
{
    // Each link reads its key and falls back to a path on WebSite when the key is unset.
    return urls(u"URL_VELTO_KENSAKU"_s, WebSite(m_comm) + u"/velto/search/"_s);
}

QString TTopMenuData::SpecialOrderServiceUrl() const
{
    return urls(u"URL_TOKUCHU_FORM"_s, WebSite(m_comm) + u"/trevo/tokuchu/form.php"_s);
}

QString TTopMenuData::WebVersionUrl() const
{
    return urls(u"URL_VELTO_WEB"_s, WebSite(m_comm) + u"/velto/web/"_s);
}

QString TTopMenuData::QuizUrl() const
{
    return urls(u"URL_VELTO_QUIZ"_s, WebSite(m_comm) + u"/velto/quiz/"_s);
}

} // namespace Velto
