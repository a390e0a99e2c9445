#pragma once

#include "parts/part_records.h"
#include "parts/velto_rw_file.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace Velto {

class IniFile;
struct TVeltowIni;

// The saved-parts list without widgets: the rows built from part files, their order, the column
// layout and the favourite folders kept in the user's settings.
namespace SavedParts {

// Visible columns: 0 the check status (the row's caption), 1..12 the part's fields.
inline constexpr int ColumnCount = 13;
inline constexpr int ColCode = 1;
inline constexpr int ColFileName = 12;

// Positions of the values after the caption (0..11 are the visible columns 1..12).
inline constexpr int ValBands = 14;        // five bands: NUMMIN, NUMMAX, Uri, Nouki, Bikou
inline constexpr int ValPriceBikou = 39;
inline constexpr int ValBandsBuy = 40;     // five bands: Sitanka, NounyuKbn, Siirecd
inline constexpr int ValPath = 55;
inline constexpr int ValPriceText = 56;
inline constexpr int ValKind = 57;
inline constexpr int ValRiloTanCode = 58;
inline constexpr int ValZuBikou = 59;
inline constexpr int ValCatalogCD = 60;
inline constexpr int ValDataPath = 61;
inline constexpr int ValNBK_Flg = 62;
inline constexpr int ValueCount = 63;

// One row of the list: its caption and the values after it.
struct TSavedPartRow
{
    QString Caption;
    QStringList Values; // ValueCount entries

    // The text of a visible column.
    QString Column(int column) const { return column == 0 ? Caption : Values.value(column - 1); }
    QString Path() const { return Values.value(ValPath); }
};

enum class TRowColour { Default, Yellow, Aqua, Red, Grey };

// The row of a part read from `path`.
TSavedPartRow MakeRow(const TZadoPartsFixed &part, const QString &path);
// "未", "内", "外" or "？" for the check status of a part.
QString KindCaption(char16_t kind);
// The quantity bands as the list's price remark (empty without a first band).
QString PriceText(const TZadoPartsFixed &part);
// "YYMMDDHHMMSS" as "20YY/MM/DD HH:MM:SS"; any other length as it is.
QString FormatSaveDate(const QString &stamp);
TRowColour RowColour(const TSavedPartRow &row);

// Orders rows by a column, case-insensitively; rows that compare equal keep their order.
void SortRows(std::vector<TSavedPartRow> &rows, int column, bool ascending);

// The part files of a folder: every "*.nvf" name in any case, sorted by name.
QStringList FindPartFiles(const QString &folder);

// A folder read for the list: the rows of the files that could be read and how many were found.
struct TFolderListing
{
    std::vector<TSavedPartRow> Rows;
    int Found = 0;
};
// Reads every part file of `folder` (a file that does not read is told in the error box and left
// out) and sorts the rows.
TFolderListing ReadFolder(const QString &folder, const RWFileFolders &folders, int sortColumn, bool ascending);

// The column layout: for each display position the column shown there and its width, written as
// "column,width" entries joined by ";". Entries that do not parse, repeat a column or are missing
// leave the remaining columns in their default order and width.
struct TColumnLayout
{
    QList<int> Order;  // column at each display position
    QList<int> Widths; // width of each column (by column index)
};
TColumnLayout ParseColumnLayout(const QString &text, const QList<int> &defaultWidths);
QString FormatColumnLayout(const TColumnLayout &layout);

// The favourite folders of section "PARTSMAN": with "CHG" 1 only the configured part-file
// folder; with none stored the part-file folder becomes the one favourite and is stored.
QStringList ReadFavourites(IniFile &ini, const QString &nvfPath);
// Stores the favourites and makes the first one the configured part-file folder (in `veltowIni`
// and in section "SETTING", key "NvfPath").
void WriteFavourites(IniFile &ini, const QStringList &folders, TVeltowIni &veltowIni);

// A favourite menu item's caption and the folder it names.
QString FavouriteCaption(const QString &folder);
QString FavouriteFolder(const QString &caption);

} // namespace SavedParts
} // namespace Velto
