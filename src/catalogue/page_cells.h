#pragma once

#include "catalogue/page_tables.h"

#include <QList>
#include <QString>

// The mini-HTML of the catalogue grids' cells. A detail cell starts with hidden data
// "<Z>selected;count;code;icon,code;icon…</Z>" that the handlers read the series from.
namespace Velto::PageCells {

// The texts of the anchors that do not carry a code.
QString SwitchPictureHref(); // "クリックして写真／図形の切り替え"
QString SelectSeriesHref();  // "クリックして選択" (followed by the series' index)

// The series of one detail cell (one, or several sharing the cell, in display order).
struct TDetailCell
{
    int Row = 0; // matrix position, from 1
    int Col = 0;
    bool Shared = false;
    QList<TRiloCDInfo> Series;
    int Selected = 0;

    const TRiloCDInfo *SelectedSeries() const;
};

// Gathers the shown series of one matrix into cells: a series of its own makes a cell; series
// sharing a cell are put together by position and ordered by the text of display order, code,
// icon number and spec text. The selected series of a cell is `highlight` when the cell
// holds it, else the first.
QList<TDetailCell> GatherCells(const QList<TRiloCDInfo> &series, const QString &matrixId,
                               const QString &highlight);

// The cell's markup with photos or drawings.
QString DetailCellHtml(const TDetailCell &cell, const TCatalogueFiles &files, bool drawing);
// Row height of a cell: 255, or 249 + 12 per series for a shared cell.
int DetailRowHeight(const TDetailCell &cell);

// Hidden data of a detail cell.
struct THiddenData
{
    int Selected = 0;
    QStringList Codes;
    QStringList Kinds;

    // The selected code: the single entry when there is one, else the entry at Selected.
    QString SelectedCode() const;
};
QString HiddenData(const TDetailCell &cell);
THiddenData ParseHiddenData(const QString &html);
// The text between "<Z>" and "</Z>" (unescaped), empty without hidden data.
QString HiddenText(const QString &html);

// A cell of the group strip: `marked` gives the " ● " marker, else " ○ ".
QString GroupCellHtml(const TGroupInfo &group, bool marked);
bool GroupCellMarked(const QString &html);

// A label cell of the list display.
QString ListLabelHtml(const QString &colLabel, const QString &rowLabel);

// List display: the number of columns for `cells` cells on a grid `width` pixels wide with a
// scroll bar `scrollBar` pixels high (at least one), and the grid position of cell n (from 1).
int ListColumns(int cells, int width, int scrollBar);
struct TListPos
{
    int LabelRow = 0;
    int Col = 0;
};
TListPos ListPosition(int n, int columns);

// The favourite's caption of a series: code + ": " + page name + " [" + classification + " " +
// product name + "(" + spec text + ")" + "]" (parts left out when empty); `cols` is the
// series' table row.
QString FavouriteCaption(const QString &code, const QString &pageName, const QStringList &cols);

// Classification list cells.
QString CategoryCellHtml(const QString &bunruiId, int absIndex, const QString &caption, const QString &image);
QString PageCellHtml(const QString &page, const QString &caption, const QString &image, const QString &kind,
                     const QString &nouki, const TCatalogueFiles &files);
// Breaks a caption longer than 26 characters with "<BR>" (never inside a surrogate pair), at
// most into three lines.
QString WrapCaption(const QString &caption);

// Text placed into markup with the markup characters escaped.
QString HtmlText(const QString &text);

} // namespace Velto::PageCells
