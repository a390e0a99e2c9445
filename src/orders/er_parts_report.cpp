/*
 * Builds and draws the estimate sheet of a registered special part: Make turns the customer, the
 * quotation and the validity into display texts, Paint lays them out on one A4 page through the
 * private ReportPage helper, and WritePdf runs Paint on a 600 dpi PDF writer. ReportPage works in
 * millimetres from the paper's corner, converting them with the device's horizontal logical dpi,
 * and it shrinks text until it fits its box. Ruled lines get their width in points. The range
 * cells start as the dash placeholder and are filled only for the ranges that Make keeps.
 */
#include "orders/er_parts_report.h"

#include "app/fixed_text.h"
#include "drawing/pdf_output.h"
#include "orders/pdf_documents.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Velto {

using namespace Qt::StringLiterals;
using FixedText::text;

namespace {

const QString kEmptyCell = u"－"_s;

// A page laid out in millimetres from the paper's top left corner on any paint device. Ruled
// lines carry a thickness tag in points, turned into device units by the device's vertical
// resolution.
class ReportPage
{
public:
    // m_k converts millimetres to device units; at 600 dpi it is 600 / 25.4, about 23.6 units per
    // mm.
    explicit ReportPage(QPainter &painter)
        : m_p(painter), m_k(painter.device()->logicalDpiX() / 25.4), m_dpiY(painter.device()->logicalDpiY())
    {
        const QString family = Drawing::drawingFontFamily();
        // An empty family from the drawing settings falls back to the generic sans-serif.
        m_family = family.isEmpty() ? u"sans-serif"_s : family;
        m_p.setPen(Qt::black);
        m_p.setBrush(Qt::NoBrush);
    }

    void text(const QRectF &mm, const QString &s, double pt, int flags = Qt::AlignLeft | Qt::AlignVCenter)
    {
        if (s.isEmpty())
            return;
        // Text keeps 1 mm clear on the left and the right of its cell.
        const QRectF box = device(mm.adjusted(1, 0, -1, 0));
        const int drawFlags = flags | Qt::TextWordWrap;
        double size = pt;
        // Example: a 10 pt text too large for its cell is measured at 9.5, 9 and so on down to
        // 5.5; if even 5.5 does not fit, the loop ends at 5 without measuring and the text is
        // drawn at 5 pt.
        for (; size > 5; size -= 0.5) { // a text that does not fit is drawn smaller
            const QRectF need = QFontMetricsF(font(size), m_p.device()).boundingRect(box, drawFlags, s);
            // Half a unit of slack absorbs rounding in the measurement.
            if (need.height() <= box.height() + 0.5 && need.width() <= box.width() + 0.5)
                break;
        }
        m_p.setFont(font(size));
        m_p.drawText(box, drawFlags, s);
    }
    void line(double x1, double y1, double x2, double y2, double tag)
    {
        // A width in points times dpiY / 72 gives device units, so 1.5 pt at 600 dpi is 12.5
        // units.
        m_p.setPen(QPen(Qt::black, tag * m_dpiY / 72.0));
        m_p.drawLine(QPointF(x1 * m_k, y1 * m_k), QPointF(x2 * m_k, y2 * m_k));
    }
    void frame(const QRectF &mm, double tag)
    {
        m_p.setPen(QPen(Qt::black, tag * m_dpiY / 72.0));
        m_p.drawRect(device(mm));
    }

private:
    QFont font(double pt) const
    {
        QFont f(m_family);
        f.setPointSizeF(pt);
        f.setStyleStrategy(QFont::PreferOutline);
        return f;
    }
    QRectF device(const QRectF &mm) const
    {
        // Both the position and the size scale by the same factor m_k, which comes from the
        // horizontal dpi.
        return QRectF(mm.x() * m_k, mm.y() * m_k, mm.width() * m_k, mm.height() * m_k);
    }

    QPainter &m_p;
    double m_k;
    double m_dpiY;
    QString m_family;
};

constexpr double kLeft = 20;
constexpr double kRight = 190;
constexpr double kThin = 0.5; // tags of the ruled lines, in points
constexpr double kThick = 1.5;

} // namespace

QString TERPartsReport::QuantityText(qint32 min, qint32 max)
{
    // A zero maximum marks the range as unused and gives an empty cell.
    if (max == 0)
        return {};
    // Example: 10 and 10 give one number, while 1 and 9 give both numbers, each formatted by
    // yenText, joined by a tilde.
    if (min == max)
        return detail::yenText(min);
    return detail::yenText(min) + u" ～ "_s + detail::yenText(max);
}

TERPartsReport TERPartsReport::Make(const TUserInfo &user, const TVeltoMitumori &quotation,
                                    const QString &validity, int sysVer, const QDateTime &now)
{
    TERPartsReport r;
    r.Date = tr("印刷日：") + now.toString(u"yyyy/MM/dd HH:mm"_s);
    r.Version = u"Ver"_s + detail::sysVerText(sysVer);
    // Every range cell starts as "－", so rows that the loop below does not reach still show the
    // dash.
    for (int k = 0; k < kRanges; ++k)
        r.Suryo[k] = r.Tanka[k] = r.Nouki[k] = r.Bikou[k] = kEmptyCell;

    // getWide reads each fixed wide field up to its own capacity, the std::size of its array.
    const auto wide = [](const auto &field) { return FixedText::detail::getWide(field, std::size(field)); };
    r.TokuCD = wide(user.TokuCD);
    r.TokuName = wide(user.Company);
    r.Busho = wide(user.Chubuka);
    r.TantouName = wide(user.ChuName) + tr(" 様");
    r.TelFax = u"TEL "_s + wide(user.Tel) + u"  FAX "_s + wide(user.Fax);

    // The memo stores its line breaks as U+0001, and they become newlines for the word-wrapped
    // memo box.
    r.AnsMemo = text(quotation.MSM_MEMO).replace(QChar(0x0001), u'\n');
    r.Yukokigen = validity;
    r.Sinacd = text(quotation.SinaCD);

    for (int k = 0; k < kRanges; ++k) {
        // Range 0 is always filled, even with a zero maximum (its quantity cell is then empty),
        // and a later zero maximum ends the loop. Example: maxima 50, 100, 0, 500 fill rows 1 and
        // 2 only.
        if (k > 0 && quotation.Max[k] == 0)
            break; // the first range without a maximum ends the table
        r.Suryo[k] = QuantityText(quotation.Min[k], quotation.Max[k]);
        r.Tanka[k] = detail::yenText(quotation.Tanka[k]);
        r.Nouki[k] = tr("実働") + QString::number(quotation.Nouki_[k]) + tr("日目出荷");
        // A blank remark keeps the dash.
        if (const QString remark = text(quotation.Bikou[k]); !remark.isEmpty())
            r.Bikou[k] = remark;
    }
    return r;
}

void TERPartsReport::Paint(QPainter &painter) const
{
    ReportPage page(painter);
    const double width = kRight - kLeft;

    page.text({kLeft, 15, width, 12}, tr("Velto特注登録部品 お見積書"), 18);
    page.text({kLeft, 28, width, 6}, Date, 9, Qt::AlignRight | Qt::AlignVCenter);
    page.line(kLeft, 35, kRight, 35, kThick);

    // The five customer lines sit 7 mm apart from 40 mm down and use 60% of the width, so y ends
    // at 75.
    double y = 40;
    for (const QString &line : {TokuCD, TokuName, Busho, TantouName, TelFax}) {
        page.text({kLeft, y, width * 0.6, 6}, line, 11);
        y += 7;
    }

    y += 5;
    page.text({kLeft, y, width, 6}, tr("■見積有効期限：") + Yukokigen, 10);
    page.text({kLeft, y + 7, width, 6}, tr("■表示価格に消費税は含まれておりません。"), 10);
    page.text({kLeft, y + 16, width, 10}, tr("Holven発注型式：") + Sinacd, 11);

    y += 32;
    page.text({kLeft, y, width, 6}, tr("■数量レンジ別単価 及び 実働出荷日"), 11);
    y += 8;
    // With a width of 170 the remark column is 45 mm, so the five columns add up to the full
    // width.
    const double columns[] = {15, 45, 30, 35, width - 125};
    const QString heads[] = {tr("ﾚﾝｼﾞ"), tr("数　量"), tr("単　価"), tr("実働納期"), tr("備　考")};
    const QString ranges[] = {u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s};
    constexpr double kRowHeight = 9;
    const double tableTop = y;
    // Row -1 is the heading row, and rows 0 to 4 are the ranges.
    for (int row = -1; row < kRanges; ++row) {
        const std::array<QString, 5> cells =
            row < 0 ? std::array{heads[0], heads[1], heads[2], heads[3], heads[4]}
                    : std::array{ranges[row], Suryo[row], Tanka[row], Nouki[row], Bikou[row]};
        double x = kLeft;
        for (int c = 0; c < 5; ++c) {
            const QString &cell = cells[c];
            // Quantities and prices are right-aligned, while headings and the other cells are
            // centred.
            const int align = row >= 0 && (c == 1 || c == 2) ? Qt::AlignRight : Qt::AlignHCenter;
            page.text({x, y, columns[c], kRowHeight}, cell, 10, align | Qt::AlignVCenter);
            // The vertical dividers at the left edges of columns 2 to 5 span the whole table, the
            // heading plus five rows, which is 54 mm.
            if (c > 0)
                page.line(x, tableTop, x, tableTop + kRowHeight * (kRanges + 1), kThin);
            x += columns[c];
        }
        y += kRowHeight;
        // The line under the heading is thick, and the lines under the ranges are thin.
        page.line(kLeft, y, kRight, y, row < 0 ? kThick : kThin);
    }
    page.frame({kLeft, tableTop, width, y - tableTop}, kThick);

    y += 8;
    page.text({kLeft, y, width, 6}, tr("■特記事項"), 11);
    y += 7;
    page.frame({kLeft, y, width, 60}, kThin);
    // The memo sits 1 mm inside its 60 mm frame and is aligned to the top.
    page.text({kLeft + 1, y + 1, width - 2, 58}, AnsMemo, 10, Qt::AlignLeft | Qt::AlignTop);

    // The footer is fixed at 272 and 278 mm from the top of the 297 mm A4 page.
    page.text({kLeft, 272, width, 6}, u"Velto"_s, 10, Qt::AlignRight | Qt::AlignVCenter);
    page.text({kLeft, 278, width, 6}, Version, 8, Qt::AlignRight | Qt::AlignVCenter);
}

bool TERPartsReport::WritePdf(const QString &path, QString &error) const
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Zero margins put the painter's origin at the paper's corner, which is where ReportPage
    // measures its millimetres from.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // This resolution sets the logical dpi that ReportPage reads for its conversions.
    writer.setResolution(600);
    writer.setTitle(tr("お見積書"));
    writer.setCreator(u"Velto"_s);
    QPainter painter;
    // When the painter cannot start on the writer, the error names the path.
    if (!painter.begin(&writer)) {
        error = tr("PDFファイルを作成できません：") + path;
        return false;
    }
    Paint(painter);
    painter.end();
    return true;
}

} // namespace Velto
