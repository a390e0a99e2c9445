/*
 * Decides, with static functions over saved-parts rows and part records, what the short-code and
 * price window does; nothing is stored between calls. A row's code column and its caption ("内",
 * "外", "未", "？") drive both the allowed actions and the row filters. A batch action first takes
 * the rows from AutoCheck* when none is checked. It then passes the checked rows through a sieve
 * and shows SieveMessage for the codes it dropped. The record helpers fill TZadoParts and
 * TZadoFILE through FixedText setText/text and stamp update times with Stamp.
 */
#include "orders/rilo_calc_exp.h"

#include "app/fixed_text.h"
#include "parts/velto_nvf.h"

#include <algorithm>

namespace Velto {

using namespace Qt::StringLiterals;
using FixedText::setText;
using FixedText::text;

namespace {

const QString kShortHead = u"C1-"_s;
const QString kServiceHead = u"V1-"_s;

QString codeOf(const TRiloCalcExp::Row &row)
{
    return row.Column(SavedParts::ColCode);
}

bool within(const TRiloCalcExp::Row &row)
{
    return row.Caption == TRiloCalcExp::tr("内");
}

bool shortOrService(const QString &code)
{
    return code.startsWith(kShortHead) || code.startsWith(kServiceHead);
}

// Walks `checked` in its own order. An index outside `rows` is skipped and lands in neither list,
// and a repeated index is sorted twice. Example: with three rows, `checked` {0, 5, 2} and keep
// true only for row 0, the result is Kept {0} and Dropped {code of row 2}.
template <typename Keep>
TRiloCalcExp::TSieve sieve(const std::vector<TRiloCalcExp::Row> &rows, const QList<int> &checked, Keep keep)
{
    TRiloCalcExp::TSieve out;
    for (int i : checked) {
        if (i < 0 || i >= int(rows.size()))
            continue;
        if (keep(rows[i]))
            out.Kept << i;
        else
            out.Dropped << codeOf(rows[i]);
    }
    return out;
}

// Indices come out in ascending order, one per matching row.
template <typename Want> QList<int> rowsWhere(const std::vector<TRiloCalcExp::Row> &rows, Want want)
{
    QList<int> out;
    for (int i = 0; i < int(rows.size()); ++i)
        if (want(rows[i]))
            out << i;
    return out;
}

} // namespace

// Starts with every action allowed and then only switches actions off. Revert is the exception: it
// is set once from the "C1-" prefix, and no caption touches it. Example: caption "外" with a "T1-"
// code keeps Draw, Dxf and the PriceSheet button but turns off that menu item and Issue. Caption
// "未" leaves only Revert. Any other caption keeps the defaults.
TRiloCalcExp::TActions TRiloCalcExp::RowActions(const Row &row)
{
    const QString code = codeOf(row);
    TActions a;
    a.Draw = a.Dxf = a.Issue = a.PriceSheet = true;
    a.MenuDraw = a.MenuDxf = a.MenuIssue = a.MenuPriceSheet = true;
    a.Revert = a.MenuRevert = code.startsWith(kShortHead);
    if (shortOrService(code))
        a.Issue = a.MenuIssue = false;
    if (row.Caption == tr("外")) {
        a.Issue = false;
        a.PriceSheet = IsQuotedPart(code);
        a.MenuIssue = a.MenuPriceSheet = false;
    } else if (row.Caption == tr("未")) {
        a.Draw = a.Dxf = a.Issue = a.PriceSheet = false;
        a.MenuDraw = a.MenuDxf = a.MenuIssue = a.MenuPriceSheet = false;
    } else if (row.Caption == tr("？")) {
        a.Issue = a.PriceSheet = false;
        a.MenuIssue = a.MenuPriceSheet = false;
    }
    return a;
}

// With no row, only PriceText is set and the other fields stay empty. An empty price text becomes
// the "一括価格算出" hint. Stock text is built only from a non-empty data path. A row within the
// standards that still has no stock text gets the same hint; other rows keep it empty.
TRiloCalcExp::TPricePanel TRiloCalcExp::PricePanel(const Row *row, int index)
{
    TPricePanel p;
    if (!row) {
        p.PriceText = tr("(価格計算をすると表示されます)");
        return p;
    }
    const QString notPriced = tr("(「一括価格算出」をすると表示されます)");
    p.Index = QString::number(index);
    p.Code = codeOf(*row);
    p.Internal = row->Values.value(SavedParts::ValCatalogCD);
    p.PriceText = row->Values.value(SavedParts::ValPriceText);
    if (p.PriceText.isEmpty())
        p.PriceText = notPriced;
    const QString stockList = row->Values.value(SavedParts::ValDataPath);
    if (!stockList.isEmpty())
        p.StockText = BuildStockText(stockList, &p.Stock);
    if (p.StockText.isEmpty() && within(*row))
        p.StockText = notPriced;
    return p;
}

QList<int> TRiloCalcExp::AutoCheckForIssue(const std::vector<Row> &rows)
{
    return rowsWhere(rows, [](const Row &r) { return within(r) && !codeOf(r).startsWith(kShortHead); });
}

QList<int> TRiloCalcExp::AutoCheckForPricing(const std::vector<Row> &rows)
{
    // A row counts as priced only when its priced column is exactly "済".
    return rowsWhere(rows, [](const Row &r) { return within(r) && r.Column(ColPriced) != tr("済"); });
}

TRiloCalcExp::TSieve TRiloCalcExp::SieveForIssue(const std::vector<Row> &rows, const QList<int> &checked)
{
    return sieve(rows, checked, [](const Row &r) { return within(r) && !shortOrService(codeOf(r)); });
}

TRiloCalcExp::TSieve TRiloCalcExp::SieveForPricing(const std::vector<Row> &rows, const QList<int> &checked)
{
    return sieve(rows, checked, within);
}

// Every line ends in CR LF: the heading, one dropped code per line, a blank line, the reason, then
// either the question to go on or the end notice. An empty list still gives the heading and the
// reason.
QString TRiloCalcExp::SieveMessage(const QStringList &dropped, const QString &reason, bool goOn)
{
    QString text = tr("■チェックを解除した部品") + u"\r\n"_s;
    for (const QString &code : dropped)
        text += code + u"\r\n"_s;
    return text + u"\r\n"_s + reason + u"\r\n"_s +
           (goOn ? tr("処理を続行しますか？") : tr("処理を終了します"));
}

QString TRiloCalcExp::IssueSieveReason()
{
    return tr("上記の部品は「規格内」の部品ではないか、Rilo短コード発行済みなので、チェックを解除しました");
}

QString TRiloCalcExp::PricingSieveReason()
{
    return tr("上記の部品は「規格内」の部品ではないので、チェックを解除しました");
}

bool TRiloCalcExp::CanRevert(const TZadoParts &part)
{
    // Compares the length of the SinaCD text, so a code of 74 characters can still be reverted and
    // one of 75 cannot.
    return text(part.SinaCD).size() <= kMaxRevertLength;
}

void TRiloCalcExp::RevertShortCode(TZadoParts &part, const QDateTime &now)
{
    // Only these four fields change. PriceRange2 is reset to default bands, and PriceRange is left
    // as it is.
    part.NBK_Flg = u'0';
    std::fill(std::begin(part.PriceRange2), std::end(part.PriceRange2), TPriceRangeRec{});
    setText(part.RiloTanCode, QString());
    setText(part.Kousinday, Stamp(now));
}

QString TRiloCalcExp::Stamp(const QDateTime &now)
{
    return now.toString(u"yyMMddHHmmss"_s);
}

bool TRiloCalcExp::ReadIssueRecord(const QString &path, quint16 sysVer, const QDateTime &now, TZadoFILE &file)
{
    TVeltoNVF nvf;
    // `file` is complete only after a true result; a false result can leave a partial read in it.
    file = TZadoFILE{};
    try {
        if (nvf.ReadNVFOld(path, file) != "OK"_L1) {
            // The failed legacy read may have filled part of the record, so it is cleared before
            // the second reader runs.
            file = TZadoFILE{};
            if (nvf.ReadFileNVF(path, file) != 1)
                return false;
        }
    } catch (const std::exception &) {
        return false;
    }
    if (file.PartsRec.empty())
        return false;
    // Only the first part record is stamped, and the memo keeps the path the record came from.
    TZadoParts &part = file.PartsRec.front();
    setText(part.Kousinday, Stamp(now));
    part.Sysver = sysVer;
    setText(file.Prop.Memo, path);
    return true;
}

QString TRiloCalcExp::PriceSheetDate(const QString &shownDate)
{
    // Example: "12ab/cd ef:gh" first loses "12" and then its separators, giving "abcdefgh".
    return shownDate.mid(2).remove(u' ').remove(u':').remove(u'/');
}

TZadoFILE TRiloCalcExp::PriceSheetRequest(const Row &row, quint16 sysVer)
{
    TZadoFILE file{};
    TZadoParts part{};
    part.Sysver = sysVer;
    setText(part.SinaCD, codeOf(row));
    setText(part.CatalogCD, row.Values.value(SavedParts::ValCatalogCD));
    setText(part.SaveDate, PriceSheetDate(row.Column(ColUpdated)));
    setText(file.Prop.Memo, row.Path());
    file.PartsRec.push_back(part);
    return file;
}

QString TRiloCalcExp::KakakuText(const QString &remarks, const QString &estimateMessage, quint16 sysVer)
{
    // The three parts are joined by "[|]"; for sysVer 3 this gives remarks[|]message[|]3.
    return remarks + u"[|]"_s + estimateMessage + u"[|]"_s + QString::number(sysVer);
}

TVeltoMitumori TRiloCalcExp::MitumoriFromPart(const TZadoParts &part)
{
    TVeltoMitumori m;
    setText(m.SinaCD, text(part.SinaCD));
    setText(m.CatalogCode, text(part.CatalogCD));
    setText(m.SinaNM, text(part.SinaNm));
    setText(m.ERKanri_Key, text(part.ERNO));
    for (int k = 0; k < 5; ++k) {
        const TPriceRangeRec &band = part.PriceRange[k];
        m.Min[k] = band.NUMMIN;
        m.Max[k] = band.NUMMAX;
        m.Tanka[k] = band.Uri;
        m.SiTanka[k] = band.Sitanka;
        // Nouki is clamped into the 16-bit range: -1 becomes 0 and 70000 becomes 65535.
        m.Nouki_[k] = quint16(std::clamp(band.Nouki, 0, 0xFFFF));
        setText(m.Bikou[k], text(band.Bikou));
        if (text(m.SiireCD).isEmpty())
            setText(m.SiireCD, text(band.Siirecd)); // the factory of the first band that names one
    }
    return m;
}

QString TRiloCalcExp::PartsListCsv(const std::vector<Row> &rows, const QList<int> &checked)
{
    // An empty row list gives empty text with no header. Rows with nothing checked give the header
    // alone, and out-of-range indices are skipped.
    if (rows.empty())
        return {};
    QString csv =
        tr("\"Holven商品名\",\"Holven発注型式\",\"お客様図番\",\"お客様部品名称\",\"更新日時\"") + u"\r\n"_s;
    for (int i : checked) {
        if (i < 0 || i >= int(rows.size()))
            continue;
        QStringList quoted;
        // Columns follow the header's order. Each field is quoted with inner quotes doubled, so
        // a"b is written as "a""b".
        for (int column : {4, SavedParts::ColCode, 5, 6, ColUpdated})
            quoted << u'"' + rows[i].Column(column).replace(u'"', u"\"\""_s) + u'"';
        csv += quoted.join(u',') + u"\r\n"_s;
    }
    return csv;
}

} // namespace Velto
