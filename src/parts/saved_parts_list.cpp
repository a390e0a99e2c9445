/*
 * Builds and orders the rows of the saved-parts list and keeps its settings. ReadFolder finds the
 * .nvf files of a folder and reads each with readPartFile. It turns each file's first part record
 * into a row with MakeRow and sorts the rows with SortRows. A row is a caption followed by
 * ValueCount strings whose positions are fixed by the header's Val constants, so MakeRow's push
 * order and those constants must change together. The column layout is converted to and from a
 * settings string, and favourites live in section PARTSMAN under keys CNT, CHG and 1..CNT.
 */
#include "parts/saved_parts_list.h"

#include "parts/part_csv.h"

#include "app/ini_file.h"
#include "app/message_functions.h"
#include "app/session_types.h"
#include "parts/nvf_error.h"
#include "parts/velto_nvf.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace Velto::SavedParts {

using namespace Qt::StringLiterals;
using FixedText::charText;
using FixedText::text;

namespace {

const QString kPartsMan = u"PARTSMAN"_s;

QString grouped(int value)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    // Resetting the options turns group separators on in the C locale, so 1234567 becomes
    // "1,234,567".
    return c.toString(value); // "#,##0"
}

// Reads a part file, saying every failure (empty when read, else the reason); a part without its
// series code gets it from its codes.
QString readPartFile(const QString &path, const RWFileFolders &folders, TZadoFILE &data)
{
    if (QString why = PartCsv::ReadPartFile(path, folders, data); !why.isEmpty())
        return why;
    // Relies on a successful read leaving at least one part record, since front() is taken
    // unchecked.
    TZadoParts &first = data.PartsRec.front();
    if (text(first.RiloCode).isEmpty())
        FixedText::setText(first.RiloCode, TVeltoNVF::seriesCode(first));
    return {};
}

} // namespace

QString KindCaption(char16_t kind)
{
    // '1' and '3' share a caption, as do '2' and '4'; RowColour still tells 2 and 4 apart by the
    // raw kind value.
    switch (kind) {
    case u'0':
        return u"未"_s;
    case u'1':
    case u'3':
        return u"内"_s;
    case u'2':
    case u'4':
        return u"外"_s;
    default:
        return u"？"_s;
    }
}

QString PriceText(const TZadoPartsFixed &part)
{
    QStringList lines;
    for (int i = 0; i < 5; ++i) {
        const TPriceRangeRec &band = part.PriceRange[i];
        // A band with NUMMIN 0 is taken as unused and skipped, wherever it lies among the five.
        if (band.NUMMIN == 0)
            continue;
        // Fields are right-aligned to widths 5, 5, 7 and 2 so the lines line up: a price of 1200
        // shows as "  1,200".
        lines << u"[%1～%2個]  単価%3 　(実働%4日目出荷)"_s.arg(band.NUMMIN, 5)
                     .arg(band.NUMMAX, 5)
                     .arg(grouped(band.Uri), 7)
                     .arg(band.Nouki, 2);
    }
    if (lines.isEmpty())
        return {};
    lines.prepend(u"■単価及び実働出荷日：表示金額は消費税含まず"_s);
    return lines.join(u"\r\n"_s);
}

QString FormatSaveDate(const QString &stamp)
{
    if (stamp.size() != 12)
        return stamp;
    // Splits the text into six two-digit fields and prefixes the year with 20; the digits are not
    // checked, so any 12-character text is reformatted.
    return u"20%1/%2/%3 %4:%5:%6"_s.arg(stamp.mid(0, 2), stamp.mid(2, 2), stamp.mid(4, 2), stamp.mid(6, 2),
                                        stamp.mid(8, 2), stamp.mid(10, 2));
}

TSavedPartRow MakeRow(const TZadoPartsFixed &part, const QString &path)
{
    TSavedPartRow row;
    row.Caption = KindCaption(part.Kind);
    const QString shortCode = text(part.RiloTanCode);
    // The short code wins, and SinaCD is shown only when RiloTanCode is empty; the next value is
    // the length of whichever code is shown.
    const QString code = shortCode.isEmpty() ? text(part.SinaCD) : shortCode;
    QStringList &v = row.Values;
    v << code << QString::number(code.size()) << text(part.RiloCode) << text(part.SinaNm) << text(part.UserSinacd)
      << text(part.UserSinaNm) << (text(part.ERNO).isEmpty() ? u"未"_s : u"済"_s)
      << FormatSaveDate(text(part.SaveDate)) << FormatSaveDate(text(part.Kousinday)) << text(part.CatalogCD)
      << text(part.ZuBikou) << QFileInfo(path).fileName();
    // Two empty values fill positions 12 and 13 so that the bands start at ValBands (14).
    v << QString() << QString();
    // Five values per band: band i starts at ValBands + 5 * i, so the last band ends at 38, just
    // before ValPriceBikou.
    for (int i = 0; i < 5; ++i) {
        const TPriceRangeRec &b = part.PriceRange[i];
        v << QString::number(b.NUMMIN) << QString::number(b.NUMMAX) << QString::number(b.Uri)
          << QString::number(b.Nouki) << text(b.Bikou);
    }
    v << text(part.PriceBikou);
    // Three purchase values per band from ValBandsBuy (40), ending at 54, just before ValPath.
    for (int i = 0; i < 5; ++i) {
        const TPriceRangeRec &b = part.PriceRange[i];
        v << QString::number(b.Sitanka) << charText(b.NounyuKbn) << text(b.Siirecd);
    }
    v << path << PriceText(part) << charText(part.Kind) << shortCode << text(part.ZuBikou)
      << text(part.CatalogCD) << text(part.DataPath) << charText(part.NBK_Flg);
    // A push order that no longer matches ValueCount is caught in debug builds only.
    Q_ASSERT(v.size() == ValueCount);
    return row;
}

TRowColour RowColour(const TSavedPartRow &row)
{
    // The raw kind is tested before the caption, so kinds 2 and 4 get their own colours although
    // they share a caption.
    const QString kind = row.Values.value(ValKind);
    if (kind == u"2"_s)
        return TRowColour::Yellow;
    if (kind == u"4"_s)
        return TRowColour::Aqua;
    if (row.Caption == u"未"_s)
        return TRowColour::Red;
    if (row.Caption == u"？"_s)
        return TRowColour::Grey;
    return TRowColour::Default;
}

void SortRows(std::vector<TSavedPartRow> &rows, int column, bool ascending)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const TSavedPartRow &a, const TSavedPartRow &b) {
        // Column 0 sorts by caption, and numbers compare as text, so "10" sorts before "9".
        const int c = QString::compare(a.Column(column), b.Column(column), Qt::CaseInsensitive);
        return ascending ? c < 0 : c > 0;
    });
}

QStringList FindPartFiles(const QString &folder)
{
    QStringList found;
    // Hidden files are included, and the suffix test below ignores case, so "A.NVF" is found too.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : entries)
        if (info.suffix().compare(u"nvf"_s, Qt::CaseInsensitive) == 0)
            found << info.absoluteFilePath();
    return found;
}

TFolderListing ReadFolder(const QString &folder, const RWFileFolders &folders, int sortColumn, bool ascending)
{
    TFolderListing listing;
    const QStringList files = FindPartFiles(folder);
    listing.Found = int(files.size());
    for (const QString &path : files) {
        TZadoFILE data;
        // A file that fails to read is reported at once and left out, so Found can exceed the
        // number of rows.
        if (const QString why = readPartFile(path, folders, data); !why.isEmpty()) {
            ShowErrorMessage(why);
            continue;
        }
        listing.Rows.push_back(MakeRow(data.PartsRec.front(), path));
    }
    SortRows(listing.Rows, sortColumn, ascending);
    return listing;
}

TColumnLayout ParseColumnLayout(const QString &text, const QList<int> &defaultWidths)
{
    TColumnLayout layout;
    layout.Widths = defaultWidths;
    const int count = int(defaultWidths.size());
    for (const QString &entry : text.split(u';', Qt::SkipEmptyParts)) {
        // Stops once every column has a position.
        if (layout.Order.size() == count)
            break;
        bool ok = false;
        const int column = entry.section(u',', 0, 0).trimmed().toInt(&ok);
        // An entry whose column does not parse, is out of range or repeats an earlier one is
        // skipped whole.
        if (!ok || column < 0 || column >= count || layout.Order.contains(column))
            continue;
        bool widthOk = false;
        const int width = entry.section(u',', 1, 1).trimmed().toInt(&widthOk);
        layout.Order << column;
        // An entry with a good column but an unparseable width gets width 50.
        layout.Widths[column] = widthOk ? width : 50;
    }
    // Columns not named are appended in column order with their default widths: with three columns
    // and the text "2,80", Order becomes 2, 0, 1.
    for (int column = 0; column < count; ++column)
        if (!layout.Order.contains(column))
            layout.Order << column;
    return layout;
}

QString FormatColumnLayout(const TColumnLayout &layout)
{
    QStringList entries;
    for (int column : layout.Order)
        entries << u"%1,%2"_s.arg(column).arg(layout.Widths.value(column, 50));
    return entries.join(u';');
}

QStringList ReadFavourites(IniFile &ini, const QString &nvfPath)
{
    const int count = ini.readInteger(kPartsMan, u"CNT"_s, 0);
    // With no count stored, the settings are initialised: nvfPath becomes the only favourite and
    // CHG is reset to 0.
    if (count <= 0) {
        ini.writeInteger(kPartsMan, u"CHG"_s, 0);
        ini.writeInteger(kPartsMan, u"CNT"_s, 1);
        ini.writeString(kPartsMan, u"1"_s, nvfPath);
        return {nvfPath};
    }
    // CHG 1 makes the list just the configured folder and ignores the stored entries.
    if (ini.readInteger(kPartsMan, u"CHG"_s, 0) == 1)
        return {nvfPath};
    QStringList folders;
    for (int i = 1; i <= count; ++i) {
        // Blank entries are dropped, so fewer folders than CNT can be returned.
        const QString folder = ini.readString(kPartsMan, QString::number(i)).trimmed();
        if (!folder.isEmpty())
            folders << folder;
    }
    return folders;
}

void WriteFavourites(IniFile &ini, const QStringList &folders, TVeltowIni &veltowIni)
{
    const int old = ini.readInteger(kPartsMan, u"CNT"_s, 0);
    // Every key of the old count is deleted first, so a shorter list leaves no stale entries.
    for (int i = 1; i <= old; ++i)
        ini.deleteKey(kPartsMan, QString::number(i));
    ini.writeInteger(kPartsMan, u"CNT"_s, int(folders.size()));
    ini.writeInteger(kPartsMan, u"CHG"_s, 0);
    for (int i = 0; i < folders.size(); ++i)
        ini.writeString(kPartsMan, QString::number(i + 1), folders.at(i));
    // An empty list is stored with CNT 0, which the next ReadFavourites treats as unset and
    // replaces with the part-file folder.
    if (folders.isEmpty())
        return;
    veltowIni.NvfPath = folders.front();
    ini.writeString(u"SETTING"_s, u"NvfPath"_s, folders.front());
}

QString FavouriteCaption(const QString &folder)
{
    return u"<"_s + folder + u">"_s;
}

QString FavouriteFolder(const QString &caption)
{
    const qsizetype open = caption.indexOf(u'<');
    const qsizetype close = caption.lastIndexOf(u'>');
    // Takes the text between the first '<' and the last '>'; a caption without both brackets in
    // that order is used whole.
    QString folder = open >= 0 && close > open ? caption.mid(open + 1, close - open - 1) : caption;
    // Every '&' is removed, including one that belongs to the folder name itself.
    return folder.remove(u'&');
}

} // namespace Velto::SavedParts
