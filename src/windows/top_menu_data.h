#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace Velto {

class TCommDataM;

// What the top page reads from the installation and the settings, without widgets: the pages of
// its two browsers, the price lists it opens and the addresses of its links.
class TTopMenuData
{
public:
    explicit TTopMenuData(TCommDataM &comm);

    // The category an overview-page address asks for: the three characters after "#VELTO:" in
    // the percent-decoded address, when they are a number.
    static std::optional<int> CategoryOf(const QUrl &address);
    // A settings value as an address: web and browser addresses as they are, anything else a file
    // of the installation folder ('\' separated as delivered, letter case as found).
    QUrl AddressOf(const QString &value) const;

    // The local catalogue overview page.
    QUrl OverviewPage() const;
    // The news page: the local one when off-line, else the maker's (its default only when
    // `withDefault`); empty when not configured.
    QUrl NewsPage(bool offline, bool withDefault) const;

    // The price list of a catalogue code (the sixteenth field of its row in the code table), or
    // empty when the code has no row or its row names no price list.
    QString PriceListFile(const QString &code) const;
    // The supplement price lists offered, and the file of one (empty when it has no number).
    QStringList SupplementEntries() const;
    QString SupplementFile(const QString &entry) const;

    // The maker's web catalogue, the quotation service for parts outside the standards and the
    // web version of the program.
    QString WebCatalogueUrl() const;
    QString SpecialOrderServiceUrl() const;
    QString WebVersionUrl() const;
    QString QuizUrl() const;

private:
    QString priceFile(const QString &name) const;
    QString urls(const QString &key, const QString &def = {}) const;

    TCommDataM &m_comm;
    QString m_root;
};

} // namespace Velto
