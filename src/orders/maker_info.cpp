/*
 * Reads the issuing maker's details from Maker.ini and shapes them for the printed documents. Load
 * fills every text trimmed and clamps the term. AddressLines builds the block under the name, and
 * ValidUntil turns the term into a date.
 */
#include "orders/maker_info.h"

#include "app/ini_file.h"
#include "app/root_path.h"

using namespace Qt::StringLiterals;

namespace Velto {

TMakerInfo TMakerInfo::Load(const QString &root)
{
    // An empty root falls back to the program's folder, and a slash is added so "Maker.ini" joins
    // as a file inside it.
    QString folder = root.isEmpty() ? rootPath() : root;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const IniFile ini(folder + u"Maker.ini"_s);
    const auto read = [&ini](const QString &section, const QString &key) {
        return ini.readString(section, key).trimmed();
    };
    TMakerInfo m;
    m.Name = read(u"MAKER"_s, u"NAME"_s);
    m.Section = read(u"MAKER"_s, u"SECTION"_s);
    m.PostCode = read(u"MAKER"_s, u"POSTCODE"_s);
    m.Address = read(u"MAKER"_s, u"ADDRESS"_s);
    m.Tel = read(u"MAKER"_s, u"TEL"_s);
    m.Fax = read(u"MAKER"_s, u"FAX"_s);
    m.OrderDesk = read(u"MAKER"_s, u"ORDER_DESK"_s);
    m.OrderFax = read(u"MAKER"_s, u"ORDER_FAX"_s);
    m.TaxNote = read(u"ESTIMATE"_s, u"TAX"_s);
    // A missing or negative VALID_DAYS becomes 0, which ValidUntil reads as no term.
    m.ValidDays = qMax(0, ini.readInteger(u"ESTIMATE"_s, u"VALID_DAYS"_s, 0));
    return m;
}

QStringList TMakerInfo::AddressLines() const
{
    QStringList lines;
    if (!Section.isEmpty())
        lines << Section;
    // A missing post code leaves an empty part that the trim removes, e.g. {"", "X"} joins to " X"
    // and ends as "X".
    const QString place =
        QStringList{PostCode.isEmpty() ? QString() : u"〒"_s + PostCode, Address}.join(u' ').trimmed();
    if (!place.isEmpty())
        lines << place;
    const QString phones = QStringList{Tel.isEmpty() ? QString() : u"TEL："_s + Tel,
                                       Fax.isEmpty() ? QString() : u"FAX："_s + Fax}
                               .join(u"　"_s)
                               .trimmed();
    if (!phones.isEmpty())
        lines << phones;
    return lines;
}

QDate TMakerInfo::ValidUntil(const QDate &issued) const
{
    return ValidDays > 0 ? issued.addDays(ValidDays) : QDate();
}

} // namespace Velto
