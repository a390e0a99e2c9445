#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace Velto {

// The maker that issues the documents (price sheet, estimate, FAX order sheet), as the maker
// delivers it in "Maker.ini" of the installation folder: section [MAKER] NAME, SECTION, POSTCODE,
// ADDRESS, TEL, FAX, ORDER_DESK, ORDER_FAX; section [ESTIMATE] TAX (how the prices stand to the
// consumption tax) and VALID_DAYS (how long an estimate holds). A missing file or key leaves
// the text empty, so nothing is printed for it.
struct TMakerInfo
{
    QString Name;
    QString Section;
    QString PostCode;
    QString Address;
    QString Tel;
    QString Fax;
    QString OrderDesk;
    QString OrderFax;
    QString TaxNote;
    int ValidDays = 0;

    // `root` is the installation folder (empty: the program's).
    static TMakerInfo Load(const QString &root = {});

    // The address block under the name: post code and address, then telephone and FAX.
    QStringList AddressLines() const;
    // The last day an estimate issued on `issued` holds; invalid when no term is delivered.
    QDate ValidUntil(const QDate &issued) const;
};

} // namespace Velto
