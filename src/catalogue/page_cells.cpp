/*
 * Produces the HTML fragments for the catalogue's grid cells: series detail cells, group, category
 * and page cells, and list labels. Most cells begin with a hidden <Z>…</Z> block whose text is
 * read back by HiddenText and ParseHiddenData, so the block's format and those readers must change
 * together. GatherCells groups the series of one matrix into cells, merges shared positions and
 * picks the highlighted series; DetailCellHtml then renders each cell. Layout helpers compute row
 * heights, column counts and grid positions.
 */
#include "catalogue/page_cells.h"

#include <QCoreApplication>
#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Velto::PageCells {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto", text);
}

const QString kRule = u"<P align=\"center\">―――――――――――――</P>"_s;

QString image(const QString &source)
{
    return u"<IMG src=\""_s + source + u"\">"_s;
}

QString anchor(const QString &href, const QString &content, const QString &title = {})
{
    // href and title are escaped, but content is inserted as it is because callers pass ready
    // HTML. A null title omits the attribute, while an empty non-null title still writes it.
    QString a = u"<A href=\""_s + HtmlText(href) + u'"';
    if (!title.isNull())
        a += u" title=\""_s + HtmlText(title) + u'"';
    return a + u'>' + content + u"</A>"_s;
}

QString sortKey(const TRiloCDInfo &r)
{
    // The display index is compared as text, so 10 sorts before 9.
    return QString::number(r.DispIndex) + u'\t' + r.RiloCD + u'\t' + r.Kind + u'\t' + r.Spec;
}

QString unescape(QString text)
{
    // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<". This undoes the escaping
    // HtmlText applies inside <Z>.
    text.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s);
    return text.replace(u"&amp;"_s, u"&"_s);
}

QString picturePara(const TRiloCDInfo &shown, const TCatalogueFiles &files, bool drawing)
{
    // A kind of "0" or an empty kind means no event icon. With an icon, a spacer image follows the
    // picture.
    const bool icon = shown.Kind != u"0" && !shown.Kind.isEmpty();
    QString p = u"<P align=\"center\">"_s;
    if (icon)
        p += image(files.EventIcon(shown.Kind));
    // The picture's link has the SwitchPictureHref text as href and the series code as title.
    p += anchor(SwitchPictureHref(),
                u"<IMG src=\""_s + files.SeriesPicture(shown.RiloCD, drawing) +
                    u"\" width=\"100\" height=\"100\">"_s,
                shown.RiloCD);
    if (icon)
        p += image(files.ImgFile(u"spacer.bmp"_s));
    return p + u"</P>"_s;
}

QString buttons(const QString &code, const TCatalogueFiles &files)
{
    const auto button = [&](const QString &kind, const QString &picture) {
        // Each button's href is a kind prefix followed by the series code, for example "CT:" +
        // code.
        return anchor(kind + code, image(files.ImgFile(picture)));
    };
    return u"<P align=\"center\">"_s + button(u"CT:"_s, u"btn_catalog.jpg"_s) +
           button(u"YN:"_s, u"btn_price.jpg"_s) + u"</P><P align=\"center\">"_s +
           button(u"DE:"_s, u"btn_sekkei.jpg"_s) + u"</P><P align=\"center\">"_s +
           button(u"FV:"_s, u"btn_favorite.jpg"_s) + u"</P>"_s;
}

QString specText(const QString &spec)
{
    return spec.isEmpty() ? QString() : tr(" （") + HtmlText(spec) + u"）"_s;
}

} // namespace

QString SwitchPictureHref()
{
    return tr("クリックして写真／図形の切り替え");
}

QString SelectSeriesHref()
{
    return tr("クリックして選択");
}

QString HtmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

const TRiloCDInfo *TDetailCell::SelectedSeries() const
{
    if (Series.isEmpty())
        return nullptr;
    // A Selected value outside 0..size-1 falls back to the first series; an empty cell gives
    // nullptr.
    return &Series.at(Selected >= 0 && Selected < Series.size() ? Selected : 0);
}

QList<TDetailCell> GatherCells(const QList<TRiloCDInfo> &series, const QString &matrixId,
                               const QString &highlight)
{
    QList<TDetailCell> cells;
    // Keyed by (Col, Row). The cell's index in cells is stored so that later series at the same
    // position are appended to that cell.
    QMap<QPair<int, int>, qsizetype> shared; // position -> index in cells
    for (const TRiloCDInfo &r : series) {
        if (r.MatrixID != matrixId || !r.DispOK)
            continue;
        // A series not marked isFukusu always gets its own cell, even if another series has the
        // same Row and Col.
        if (!r.isFukusu) {
            TDetailCell cell;
            cell.Row = r.Row;
            cell.Col = r.Col;
            cell.Series = {r};
            cells.append(cell);
            continue;
        }
        const QPair<int, int> pos(r.Col, r.Row);
        auto it = shared.find(pos);
        if (it == shared.end()) {
            TDetailCell cell;
            cell.Row = r.Row;
            cell.Col = r.Col;
            cell.Shared = true;
            it = shared.insert(pos, cells.size());
            cells.append(cell);
        }
        cells[*it].Series.append(r);
    }
    // Sorting comes before Selected is set, so Selected indexes the sorted list. If the
    // highlighted code occurs more than once, the last match wins.
    for (TDetailCell &cell : cells) {
        if (cell.Shared)
            std::stable_sort(cell.Series.begin(), cell.Series.end(),
                             [](const TRiloCDInfo &a, const TRiloCDInfo &b) {
                                 return QString::compare(sortKey(a), sortKey(b), Qt::CaseInsensitive) < 0;
                             });
        for (qsizetype i = 0; i < cell.Series.size(); ++i)
            if (!highlight.isEmpty() && cell.Series.at(i).RiloCD == highlight)
                cell.Selected = int(i);
    }
    return cells;
}

QString HiddenData(const TDetailCell &cell)
{
    QStringList entries;
    for (const TRiloCDInfo &r : cell.Series)
        entries << r.RiloCD + u';' + r.Kind;
    // The format is selected;count;code;kind,code;kind,…, for example "1;2;A1;0,B2;3". Only the
    // entry list is escaped, since the numbers need no escaping.
    return u"<Z>"_s + QString::number(cell.Selected) + u';' + QString::number(cell.Series.size()) + u';' +
           HtmlText(entries.join(u',')) + u"</Z>"_s;
}

QString HiddenText(const QString &html)
{
    // Tags are matched case-insensitively. The first <Z> and the first </Z> after it delimit the
    // text; a missing tag gives empty text.
    const qsizetype start = html.indexOf(u"<Z>"_s, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    const qsizetype end = html.indexOf(u"</Z>"_s, start + 3, Qt::CaseInsensitive);
    if (end < 0)
        return {};
    return unescape(html.mid(start + 3, end - start - 3));
}

THiddenData ParseHiddenData(const QString &html)
{
    THiddenData data;
    QString text = HiddenText(html);
    const QString selected = text.section(u';', 0, 0);
    const QString count = text.section(u';', 1, 1);
    const QString entries = text.section(u';', 2);
    // Without entries, the returned data keeps its defaults.
    if (entries.isEmpty())
        return data;
    data.Selected = selected.toInt();
    // Each entry splits at its first ";" into code and kind, so Codes and Kinds stay the same
    // length.
    for (const QString &entry : entries.split(u',')) {
        data.Codes << entry.section(u';', 0, 0);
        data.Kinds << entry.section(u';', 1, 1);
    }
    Q_UNUSED(count);
    return data;
}

QString THiddenData::SelectedCode() const
{
    // A single code is returned whatever Selected holds; otherwise an out-of-range Selected gives
    // an empty string.
    if (Codes.size() == 1)
        return Codes.first();
    return Codes.value(Selected);
}

QString DetailCellHtml(const TDetailCell &cell, const TCatalogueFiles &files, bool drawing)
{
    const TRiloCDInfo *shown = cell.SelectedSeries();
    if (!shown)
        return {};
    QString html = HiddenData(cell) + u"<P align=\"center\">"_s + HtmlText(shown->PartsName) + u"</P>"_s +
                   picturePara(*shown, files, drawing);
    // A single series shows its code and spec under one heading. A shared cell lists every series
    // with a marker on the selected one; each link's href is the SelectSeriesHref text followed by
    // the series index.
    if (!cell.Shared) {
        html +=
            u"<P align=\"center\">RiloCode</P><P align=\"center\">―――――――――――――</P><P align=\"center\"><B>"_s +
            HtmlText(shown->RiloCD) + u"</B>"_s + specText(shown->Spec) + u"</P>"_s + kRule;
    } else {
        html += u"<P align=\"center\">RiloCode （スペック）</P><P align=\"center\">―――――――――――――</P>"_s;
        for (qsizetype i = 0; i < cell.Series.size(); ++i) {
            const TRiloCDInfo &r = cell.Series.at(i);
            const QString marker = i == cell.Selected ? u"<FOMT size=\"8\" color=\"clRed\"> ● </FOMT>"_s
                                                      : u"<FOMT size=\"8\" color=\"clBlack\"> 　 </FOMT>"_s;
            html += u"<P align=\"left\"> "_s + marker +
                    anchor(SelectSeriesHref() + QString::number(i), u"<B>"_s + HtmlText(r.RiloCD) + u"</B>"_s,
                           r.RiloCD) +
                    specText(r.Spec) + u"</P>"_s;
        }
        html += kRule;
    }
    return html + buttons(shown->RiloCD, files);
}

int DetailRowHeight(const TDetailCell &cell)
{
    // Each listed series adds 12: a shared cell of 3 series is 249 + 36 = 285, and even one series
    // gives 261, above the single cell's 255.
    return cell.Shared ? 249 + 12 * int(cell.Series.size()) : 255;
}

QString GroupCellHtml(const TGroupInfo &group, bool marked)
{
    // GroupCellMarked looks for the filled circle, so this marker also holds the cell's marked
    // state.
    const QString marker = marked ? u" ● "_s : u" ○ "_s;
    const QString open =
        u"<A href=\""_s + HtmlText(group.GroupID) + u"\" title=\""_s + HtmlText(group.Caption) + u"\">"_s;
    return u"<Z>"_s + HtmlText(group.GroupID) + u"</Z>"_s + open + marker + HtmlText(group.Caption) +
           u"</A>　"_s + open + u"<IMG src=\""_s + group.ImagePath +
           u"\" width=\"100\" height=\"100\" align=\"middle\"></A>"_s;
}

bool GroupCellMarked(const QString &html)
{
    return html.contains(u" ● "_s);
}

QString ListLabelHtml(const QString &colLabel, const QString &rowLabel)
{
    return u"<P align=\"center\"><B>"_s + HtmlText(colLabel) + u"</B></P>"_s + u"<P align=\"center\"><B>"_s +
           HtmlText(rowLabel) + u"</B></P>"_s;
}

int ListColumns(int cells, int width, int scrollBar)
{
    // Each column needs 188 pixels after the scroll bar. Width 800 with a 20-pixel bar gives 780 /
    // 188 = 4, capped at the number of cells and never below 1.
    return std::max(1, std::min(cells, (width - scrollBar) / 188));
}

TListPos ListPosition(int n, int columns)
{
    // n is 1-based and each entry takes two grid rows. With 4 columns, n = 6 gives {2 * (5 / 4), 5
    // % 4} = {2, 1}.
    return {2 * ((n - 1) / columns), (n - 1) % columns};
}

QString FavouriteCaption(const QString &code, const QString &pageName, const QStringList &cols)
{
    QString inner;
    // Columns 8 to 10 form the bracketed part. "A", "B" and "C" give "code: page [A B(C)]", and an
    // empty 8 or 10 leaves no stray space or parentheses.
    if (!cols.value(8).isEmpty())
        inner += cols.value(8) + u' ';
    inner += cols.value(9);
    if (!cols.value(10).isEmpty())
        inner += u'(' + cols.value(10) + u')';
    return code + u": "_s + pageName + u" ["_s + inner + u']';
}

QString CategoryCellHtml(const QString &bunruiId, int absIndex, const QString &caption, const QString &image)
{
    const QString index = QString::number(absIndex);
    // The picture and the caption both link to the absolute node index as text; the hidden block
    // holds the classification ID.
    return u"<Z>"_s + HtmlText(bunruiId) + u"</Z>"_s + u"<P align=\"center\">"_s +
           anchor(index, u"<IMG src=\""_s + image + u"\" width=\"120\" height=\"120\">"_s, caption) +
           u"</P><BR>"_s + u"<P align=\"center\">"_s + anchor(index, HtmlText(caption), caption) + u"</P>"_s;
}

QString PageCellHtml(const QString &page, const QString &caption, const QString &image, const QString &kind,
                     const QString &nouki, const TCatalogueFiles &files)
{
    const QString spacer = u"<IMG src=\""_s + files.ImgFile(u"spacer.bmp"_s) + u"\">"_s;
    // Without an event icon a spacer takes its place, so the picture always has an image on each
    // side.
    const QString icon =
        (!kind.isEmpty() && kind != u"0") ? u"<IMG src=\""_s + files.EventIcon(kind) + u"\">"_s : spacer;
    return u"<Z>"_s + HtmlText(caption) + u"</Z>"_s + u"<P align=\"center\">"_s + icon +
           anchor(page, u"<IMG src=\""_s + image + u"\" width=\"120\" height=\"120\">"_s, caption) + spacer +
           u"</P>"_s + u"<P align=\"center\">"_s + HtmlText(nouki) + u"</P><BR>"_s + u"<P align=\"left\">"_s +
           anchor(page, WrapCaption(caption), caption) + u"</P>"_s;
}

QString WrapCaption(const QString &caption)
{
    QStringList lines;
    QString rest = caption;
    // At most two lines of 26 characters are cut off, and the rest goes on a third line however
    // long it is: 60 characters give 26 + 26 + 8. If index 25 is a high surrogate, the cut moves
    // to 25 so the pair is not split. Each piece is escaped after cutting, so no entity is split
    // either.
    while (lines.size() < 2 && rest.size() > 26) {
        const int cut = rest.at(25).isHighSurrogate() ? 25 : 26;
        lines << HtmlText(rest.left(cut));
        rest = rest.mid(cut);
    }
    lines << HtmlText(rest);
    return lines.join(u"<BR>"_s);
}

} // namespace Velto::PageCells
