/*
 * Turns order-history rows into CSV text, which is written in code page 932. It also turns one
 * ordered code into a file record with a single part, whose name comes from the catalogue. Part
 * file names follow the naming PartCsv uses for imported lists.
 */
#include "orders/ordered_export.h"

#include "parts/part_csv.h"

#include "app/cp932.h"
#include "engine/catalogue_tables.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// Doubles each embedded quote and wraps every value in quotes. `v` is a by-value copy, so replace
// leaves the caller's list untouched.
QString csvLine(const QStringList &values)
{
    QStringList quoted;
    for (QString v : values)
        quoted << u'"' + v.replace(u'"', u"\"\""_s) + u'"';
    return quoted.join(u',') + u"\r\n"_s;
}

// A code from the server as part of a file name: characters that would leave the folder or
// that file systems refuse become "_".

} // namespace

QString TOrderedExport::CsvText(const QStringList &captions, const std::vector<QStringList> &rows)
{
    // No rows yields an empty text, so the header is left out too.
    if (rows.empty())
        return {};
    QString text = csvLine(captions);
    for (const QStringList &row : rows)
        text += csvLine(row);
    return text;
}

bool TOrderedExport::WriteCsv(const QString &path, const QString &text, QString *error)
{
    return Cp932::writeFile(path, text, error);
}

TZadoFILE TOrderedExport::PartFile(const QString &sinacd, const QString &scatalog, const QString &suryo,
                                   const QDateTime &now, const QString &root)
{
    TZadoFILE file{};
    file.Prop.PrtCount = 1;
    file.Ver = kNvfVersion;
    TZadoParts part{};
    using FixedText::setText;
    // Codes starting "C1-" or "ZEZ-" go into RiloCode with the catalogue code as SinaCD. Every
    // other code is its own SinaCD, and isTrevo is set only for "V1-" or "TREVO-".
    if (sinacd.startsWith(u"C1-"_s) || sinacd.startsWith(u"ZEZ-"_s)) {
        setText(part.RiloCode, sinacd);
        setText(part.SinaCD, scatalog);
    } else {
        part.isTrevo = sinacd.startsWith(u"V1-"_s) || sinacd.startsWith(u"TREVO-"_s);
        setText(part.SinaCD, sinacd);
    }
    setText(part.CatalogCD, scatalog);
    const QString name = Engine::GetTypeName(scatalog, root);
    setText(part.SinaNm, name.isEmpty() ? tr("該当データ無し") : name);
    bool numeric = false;
    // A quantity that is not a whole number becomes 0. Numbers are clamped to the 16-bit field,
    // e.g. "70000" → 65535 and "-3" → 0.
    const int quantity = suryo.trimmed().toInt(&numeric);
    part.Suryo = numeric ? quint16(qBound(0, quantity, 0xFFFF)) : 0;
    part.Kind = u'1';
    // The save date and the update date share one stamp taken from `now`.
    const QString stamp = now.toString(u"yyMMddhhmmss"_s);
    setText(part.SaveDate, stamp);
    setText(part.Kousinday, stamp);
    file.PartsRec.push_back(std::move(part));
    return file;
}

QString TOrderedExport::PartFileName(const QString &folder, const QString &sinacd, const QDateTime &now,
                                     bool *renamed)
{
    // The same naming as imported lists: rows of one code within the same second get a number.
    return PartCsv::ImportFileName(folder, sinacd, now, renamed);
}

} // namespace Velto
