/*
 * Draws two PDF documents on PdfSheet: the price sheet of one priced part, and the estimate of
 * every part of a set of orders. Both load the maker from Maker.ini for the address block, the
 * footer and the tax note, and both use the shared header, footer and framed-row helpers. The
 * price sheet flows its sections down the page and starts a new page when a block would pass
 * S::kBottom. The estimate splits its lines into pages of a fixed row count. Either function
 * returns false with a translated error when nothing priced can be shown or when the sheet cannot
 * begin.
 */
#include "orders/pdf_documents.h"
#include "orders/maker_info.h"

#include "app/fixed_text.h"
#include "orders/pdf_sheet.h"
#include "parts/stock_text.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <span>

namespace Velto::detail {

using namespace Qt::StringLiterals;
using FixedText::text;

namespace {

// Both documents share this one translation context.
QString tr(const char *s)
{
    return QCoreApplication::translate("Velto::PdfMaker", s);
}

using S = PdfSheet;
const QColor kShade(0xE6, 0xEB, 0xF2);
// The y of the footer rule. kBodyTop is where content starts below the header on every page.
constexpr double kFooterY = 284;
constexpr double kBodyTop = 44;
// Numbers and short values stay on one line (and are drawn smaller when they do not fit).
constexpr int kRight = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int kCentre = Qt::AlignCenter | Qt::TextSingleLine;
constexpr int kLeftAlign = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kCode = kLeftAlign | Qt::TextWrapAnywhere;

// The issuing maker's name and address block at the top right; the y below it.
double drawMaker(S &sheet, const TMakerInfo &maker, double y)
{
    sheet.text(QRectF(S::kRight - 80, y, 80, 8), maker.Name, 13, kRight);
    y += 8;
    for (const QString &line : maker.AddressLines()) {
        sheet.text(QRectF(S::kRight - 80, y, 80, 4.5), line, 8.5, kRight);
        y += 4.5;
    }
    return y;
}

// The top of every page: issue date and number on the right, the title in the middle.
void drawHeader(S &sheet, const QString &title, const QString &number)
{
    // The issue date printed is always the current date, not a date passed in.
    sheet.text(QRectF(S::kRight - 80, 12, 80, 5),
               tr("発行日：") + QDate::currentDate().toString(u"yyyy/MM/dd"_s), 9, kRight);
    if (!number.isEmpty())
        sheet.text(QRectF(S::kRight - 80, 17, 80, 5), tr("見積番号：") + number, 9, kRight);
    sheet.text(QRectF(S::kLeft, 23, S::kWidth, 12), title, 20, kCentre);
    // Two rules of different weight form a double line under the title.
    sheet.line(70, 36.5, 140, 36.5, 0.4);
    sheet.line(70, 37.5, 140, 37.5, 0.2);
}

void drawFooter(S &sheet, const QString &left, const QString &right)
{
    sheet.line(S::kLeft, kFooterY, S::kRight, kFooterY);
    sheet.text(QRectF(S::kLeft, kFooterY + 1, 90, 5), left, 8);
    sheet.text(QRectF(S::kRight - 90, kFooterY + 1, 90, 5), right, 8, kRight);
}

struct Column
{
    double width;
    int align;
};

// One table row from the left margin: a framed cell per column.
void drawRow(S &sheet, double y, double h, std::span<const Column> columns, const QStringList &texts, double pt,
             const QColor &fill = {})
{
    // Cells are placed left to right by their widths, and every cell is framed. A column without a
    // text, or with an empty one, stays framed but blank.
    double x = S::kLeft;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const QRectF cell(x, y, columns[i].width, h);
        sheet.box(cell, fill);
        if (qsizetype(i) < texts.size())
            sheet.text(cell, texts[qsizetype(i)], pt, columns[i].align);
        x += columns[i].width;
    }
}

QString daysText(int days)
{
    // Zero or negative days show a dash, e.g. 3 → "実働3日目".
    return days > 0 ? tr("実働%1日目").arg(days) : u"―"_s;
}

// ---- price sheet ----

struct Band
{
    qint32 min;
    qint32 max;
    qint32 price;
    qint32 days;
    QString remark;
};

std::vector<Band> bandsOf(const TPriceRangeRec (&ranges)[7])
{
    std::vector<Band> out;
    // Ranges with NUMMIN 0 or below are skipped, so a part without used ranges gives no bands.
    for (const TPriceRangeRec &r : ranges)
        if (r.NUMMIN > 0)
            out.push_back({r.NUMMIN, r.NUMMAX, r.Uri, r.Nouki, text(r.Bikou)});
    return out;
}

QString quantityText(const Band &b)
{
    // An upper bound below the lower one means the band is open-ended, e.g. 100/0 → "100 ～" and
    // 1/9 → "1 ～ 9".
    return b.max >= b.min ? u"%1 ～ %2"_s.arg(b.min).arg(b.max) : u"%1 ～"_s.arg(b.min);
}

// The stock offer carried in the part's data path after pricing, when it is a stock list.
QStringList stockLines(const TZadoParts &part)
{
    // DataPath counts as a stock list only when it holds eight to ten comma-separated integers.
    // Any other text gives no lines. The first line of the built text later becomes the section
    // heading.
    static const QRegularExpression list(u"^-?\\d+(,-?\\d+){7,9}$"_s);
    const QString stock = text(part.DataPath);
    if (!list.match(stock).hasMatch())
        return {};
    return BuildStockText(stock).split(u"\r\n"_s, Qt::SkipEmptyParts);
}

} // namespace

QString yenText(qint64 yen)
{
    // Groups digits the Japanese way, e.g. 1234567 → "1,234,567".
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(yen);
}

QString sysVerText(int sysVer)
{
    // sysVer is in thousandths, and one trailing zero is dropped, e.g. 1230 → "1.230" → "1.23",
    // 1200 → "1.20", 1005 → "1.005".
    QString s = QString::number(sysVer / 1000.0, 'f', 3);
    if (s.endsWith(u'0'))
        s.chop(1);
    return s;
}

bool WriteKakakuSheet(const QString &path, const TZadoParts &part, const QString &remarks,
                      const QString &estimateMessage, int sysVer, QString &error)
{
    const QString erno = text(part.ERNO).trimmed();
    // NBK_Flg '1' or '2' prefers the second range table. If that table has no used range, the
    // plain table is used instead and the heading does not mention a discount.
    const bool discounted = part.NBK_Flg == u'1' || part.NBK_Flg == u'2';
    std::vector<Band> bands = discounted ? bandsOf(part.PriceRange2) : std::vector<Band>{};
    const bool useDiscounted = !bands.empty();
    if (!useDiscounted)
        bands = bandsOf(part.PriceRange);
    // Without an estimate number or a band the part counts as unpriced, and no file is begun.
    if (erno.isEmpty() || bands.empty()) {
        error = tr("価格が計算されていない部品です。価格計算を行ってから価格計算書を作成してください。");
        return false;
    }

    const QString title = tr("価格計算書");
    S sheet(path, title);
    if (!sheet.begin(error))
        return false;
    // The footer shows the version only when sysVer is positive.
    const QString footer = sysVer > 0 ? u"Velto Ver."_s + sysVerText(sysVer) : QString();
    const TMakerInfo maker = TMakerInfo::Load();
    double y = kBodyTop;
    // Every page, including each new page after a break, repeats the header and footer and resets
    // y to kBodyTop.
    auto startPage = [&] {
        drawHeader(sheet, title, erno);
        drawFooter(sheet, footer, maker.Name);
        y = kBodyTop;
    };
    // Starts a new page when a block of height h would pass S::kBottom. It is called before a
    // block is drawn, so a block is never split across pages.
    auto room = [&](double h) {
        if (y + h > S::kBottom) {
            sheet.newPage();
            startPage();
        }
    };
    auto section = [&](const QString &heading) {
        // The 16 covers the heading's 7 plus some room for what follows, so a heading does not end
        // a page on its own.
        room(16);
        sheet.text(QRectF(S::kLeft, y, S::kWidth, 6), heading, 11);
        y += 7;
    };
    auto paragraph = [&](const QString &heading, const QString &body) {
        if (body.trimmed().isEmpty())
            return;
        section(heading);
        // A paragraph taller than a page body is capped at that height, so room() can always place
        // it on a fresh page.
        const double h = std::min(sheet.textHeight(S::kWidth, body, 10) + 2, S::kBottom - kBodyTop - 8);
        room(h);
        sheet.box(QRectF(S::kLeft, y, S::kWidth, h));
        sheet.text(QRectF(S::kLeft, y + 1, S::kWidth, h - 2), body, 10, Qt::AlignLeft | Qt::AlignTop);
        y += h + 5;
    };

    startPage();
    sheet.text(QRectF(S::kLeft, y, 105, 8), tr("下記部品の価格をお知らせいたします。"), 10);
    // The intro line and the maker block share the top of the page. The body continues below
    // whichever of them ends lower.
    y = std::max(y + 14, drawMaker(sheet, maker, y) + 4);

    section(tr("■部品"));
    const QString sinaCd = text(part.SinaCD);
    const QString catalogCd = text(part.CatalogCD);
    const QString veltoCd = text(part.VeltoCD);
    const QString shortCd = text(part.RiloTanCode);
    // An alternate code equal to the order code is blanked, and so is a Velto code equal to the
    // catalogue code. Blank items are skipped below, so each code is printed once.
    const std::pair<QString, QString> items[] = {
        {tr("発注型式"), sinaCd},
        {tr("短縮型式"), shortCd != sinaCd ? shortCd : QString()},
        {tr("カタログ型式"), catalogCd != sinaCd ? catalogCd : QString()},
        {tr("Velto型式"), veltoCd != sinaCd && veltoCd != catalogCd ? veltoCd : QString()},
        {tr("商品名"), text(part.SinaNm)},
        {tr("お客様品番"), text(part.UserSinacd)},
        {tr("お客様品名"), text(part.UserSinaNm)},
        {tr("材質"), text(part.Mate)},
        {tr("熱処理"), text(part.Netu)},
        {tr("表面処理"), text(part.Face)},
    };
    constexpr double labelWidth = 35;
    for (const auto &[label, value] : items) {
        if (value.isEmpty())
            continue;
        // A row grows with its wrapped value but is at least 7 high.
        const double h = std::max(7.0, sheet.textHeight(S::kWidth - labelWidth, value, 10, kCode) + 1);
        room(h);
        sheet.box(QRectF(S::kLeft, y, labelWidth, h), kShade);
        sheet.text(QRectF(S::kLeft, y, labelWidth, h), label, 10);
        const QRectF valueCell(S::kLeft + labelWidth, y, S::kWidth - labelWidth, h);
        sheet.box(valueCell);
        sheet.text(valueCell, value, 10, kCode);
        y += h;
    }
    y += 6;

    section(useDiscounted ? tr("■価格表（割引価格）") : tr("■価格表"));
    const Column bandColumns[] = {{45, kCentre}, {40, kRight}, {40, kCentre}, {55, kLeftAlign}};
    // Keeps the caption row and all band rows together: (bands + 1) × 7, e.g. 3 bands need 28.
    room(7 * double(bands.size() + 1));
    drawRow(sheet, y, 7, bandColumns, {tr("数量"), tr("単価（円）"), tr("出荷日"), tr("備考")}, 10, kShade);
    y += 7;
    for (const Band &b : bands) {
        drawRow(sheet, y, 7, bandColumns, {quantityText(b), yenText(b.price), daysText(b.days), b.remark}, 10);
        y += 7;
    }
    if (!maker.TaxNote.isEmpty()) {
        room(6);
        sheet.text(QRectF(S::kLeft, y, S::kWidth, 5), u"※"_s + maker.TaxNote, 9);
        y += 5;
    }
    y += 6;

    const QStringList stock = stockLines(part);
    if (!stock.isEmpty()) {
        section(stock.front());
        for (qsizetype i = 1; i < stock.size(); ++i) {
            room(5.5);
            sheet.text(QRectF(S::kLeft, y, S::kWidth, 5.5), stock[i], 9.5);
            y += 5.5;
        }
        y += 6;
    }

    // Typed remarks replace the part's stored price remark. Blank remarks fall back to the stored
    // one, and a blank result draws no section.
    paragraph(tr("■備考"), remarks.trimmed().isEmpty() ? text(part.PriceBikou) : remarks);
    paragraph(tr("■お見積メッセージ"), estimateMessage);
    sheet.end();
    return true;
}

// ---- estimate ----

namespace {

// Unit prices above this are taken as corrupt (they could not be multiplied safely).
constexpr qint64 kMaxUnitCurrency = qint64(1'000'000'000) * 10000;

struct Line
{
    QString code;
    QString name;
    QString chuNo;
    QString remark;
    qint64 quantity = 0;
    qint64 unit = 0;
    qint64 amount = 0;
    int days = 0;
    bool priced = false;
};

qint64 currencyToYen(qint64 value)
{
    // Converts from units of 1/10000 yen, rounding half away from zero, e.g. 12345 → 1, 15000 → 2,
    // -15000 → -2.
    return value >= 0 ? (value + 5000) / 10000 : -((-value + 5000) / 10000);
}

std::vector<Line> linesOf(const std::vector<TOrderFILE> &orders, QString &erno)
{
    std::vector<Line> lines;
    // Adds one line per part of every order, in order. The first priced part's estimate number
    // becomes the sheet's number.
    for (const TOrderFILE &order : orders) {
        for (const TOderParts &p : order.PartsRec) {
            Line l;
            l.code = text(p.SinaCD);
            // Without an order code, the catalogue code is shown.
            if (l.code.isEmpty())
                l.code = text(p.CatalogCD);
            l.name = text(p.SinaNm);
            l.chuNo = text(p.ChuNO);
            l.quantity = p.Suryo;
            l.days = p.Nouki;
            const QString partErno = text(p.ERNO).trimmed();
            // A part is priced only with an estimate number and a unit price above 0 and up to
            // kMaxUnitCurrency. The amount is rounded from the exact product, e.g. 12345 × 3 =
            // 37035 → 4 yen, while the unit shows 1.
            l.priced = !partErno.isEmpty() && p.Urine > 0 && p.Urine <= kMaxUnitCurrency;
            if (l.priced) {
                l.unit = currencyToYen(p.Urine);
                l.amount = currencyToYen(p.Urine * p.Suryo);
                if (erno.isEmpty())
                    erno = partErno;
            }
            QStringList remark;
            // A nonzero Stoke character is listed first and the price remark after it, joined by a
            // full-width space.
            if (p.Stoke)
                remark << tr("ストーク：") + QChar(p.Stoke);
            if (const QString bikou = text(p.PriceBikou); !bikou.isEmpty())
                remark << bikou;
            l.remark = remark.join(u"　"_s);
            lines.push_back(l);
        }
    }
    return lines;
}

} // namespace

bool WriteMitumoriSheet(const QString &path, const std::vector<TOrderFILE> &orders, int partsPerPage,
                        QString &error)
{
    QString erno;
    const std::vector<Line> lines = linesOf(orders, erno);
    if (lines.empty()) {
        error = tr("見積する部品がありません。");
        return false;
    }
    // There are parts, but none of them is priced.
    if (erno.isEmpty()) {
        error = tr("価格が計算された部品がありません。見積書は作成できません。");
        return false;
    }
    qint64 total = 0;
    bool anyUnpriced = false;
    for (const Line &l : lines) {
        total += l.priced ? l.amount : 0;
        anyUnpriced = anyUnpriced || !l.priced;
    }

    const QString title = tr("御見積書");
    S sheet(path, title);
    if (!sheet.begin(error))
        return false;
    // A partsPerPage below 1 counts as 1. The page count rounds up, e.g. 23 lines at 10 per page
    // gives 3 pages.
    const int perPage = std::max(1, partsPerPage);
    const int pages = int((lines.size() + std::size_t(perPage) - 1) / std::size_t(perPage));
    constexpr double firstTableTop = 104;
    // The row height shares the space below the first page's table top among perPage rows, capped
    // at 20. Later pages use the same height.
    const double rowHeight = std::min(20.0, (S::kBottom - firstTableTop - 24) / perPage);
    const Column columns[] = {{9, kCentre}, {64, kCode}, {27, kCode}, {14, kRight},
                              {21, kRight}, {24, kRight}, {21, kCentre}};
    const QStringList captions = {tr("No"),   tr("発注型式／商品名"), tr("お客様注文番号"), tr("数量"),
                                  tr("単価（円）"), tr("金額（円）"),       tr("出荷日")};
    // The customer block is taken from the first order only. `orders` is not empty here, because
    // there are lines.
    const TVeltoUserInfo &customer = orders.front().UserInfo;
    const TMakerInfo maker = TMakerInfo::Load();
    const QDate issued = QDate::currentDate();

    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            sheet.newPage();
        drawHeader(sheet, title, erno);
        drawFooter(sheet, maker.Name, u"%1 / %2"_s.arg(page + 1).arg(pages));
        double y = kBodyTop;
        if (page == 0) {
            const QString company = text(customer.Company);
            if (!company.isEmpty()) {
                sheet.text(QRectF(S::kLeft, y, 100, 8), company + tr("　御中"), 13);
                sheet.line(S::kLeft, y + 8.5, S::kLeft + 100, y + 8.5, 0.3);
            }
            double cy = y + 10;
            const QString person = text(customer.ChuName);
            const QString contact = QStringList{text(customer.Tel1).isEmpty() ? QString() : u"TEL："_s + text(customer.Tel1),
                                                text(customer.Fax1).isEmpty() ? QString() : u"FAX："_s + text(customer.Fax1)}
                                        .join(u"　"_s)
                                        .trimmed();
            const QString details[] = {
                text(customer.Chubuka),
                person.isEmpty() ? QString() : person + tr("　様"),
                text(customer.TokuCD).isEmpty() ? QString() : tr("お客様コード：") + text(customer.TokuCD),
                contact,
            };
            for (const QString &d : details) {
                if (d.isEmpty())
                    continue;
                sheet.text(QRectF(S::kLeft, cy, 100, 5.5), d, 9.5);
                cy += 5.5;
            }
            // The maker block starts at the customer block's y, on the right. After it the page
            // moves to fixed positions.
            drawMaker(sheet, maker, y);
            y = 80;
            sheet.text(QRectF(S::kLeft, y, S::kWidth, 6), tr("下記の通りお見積申し上げます。"), 10);
            y += 8;
            sheet.box(QRectF(S::kLeft, y, 45, 10), kShade);
            sheet.text(QRectF(S::kLeft, y, 45, 10), tr("御見積金額合計"), 11, kCentre);
            sheet.box(QRectF(S::kLeft + 45, y, 65, 10));
            sheet.text(QRectF(S::kLeft + 45, y, 65, 10), u"￥"_s + yenText(total) + u"-"_s, 14, kRight);
            // How the prices stand to the tax, and how long the estimate holds.
            const QDate until = maker.ValidUntil(issued);
            // Empty notes are skipped, so the area stays blank when there is neither a tax note
            // nor a validity term.
            const QString terms[] = {
                maker.TaxNote,
                until.isValid() ? tr("見積有効期限：") + until.toString(u"yyyy/MM/dd"_s) +
                                      tr("（発行日から%1日間）").arg(maker.ValidDays)
                                : QString(),
            };
            double ty = y;
            for (const QString &t : terms) {
                if (t.isEmpty())
                    continue;
                sheet.text(QRectF(S::kLeft + 115, ty, S::kWidth - 115, 5), u"※"_s + t, 8.5);
                ty += 5;
            }
            y = firstTableTop;
        }
        // Every page repeats the caption row above its lines.
        drawRow(sheet, y, 8, columns, captions, 9, kShade);
        y += 8;
        const std::size_t first = std::size_t(page) * std::size_t(perPage);
        const std::size_t last = std::min(lines.size(), first + std::size_t(perPage));
        for (std::size_t i = first; i < last; ++i) {
            const Line &l = lines[i];
            // The code cell gets an empty text here and is filled in three parts below.
            drawRow(sheet, y, rowHeight, columns,
                    {QString::number(i + 1), QString(), l.chuNo, yenText(l.quantity),
                     l.priced ? yenText(l.unit) : u"―"_s, l.priced ? yenText(l.amount) : u"―"_s, daysText(l.days)},
                    9);
            // The code cell holds the code, the product name and the line's remark.
            const double x = S::kLeft + columns[0].width;
            const double w = columns[1].width;
            // The code takes 45% of the row. The name takes 50% when there is no remark, else 30%,
            // which leaves the remark about 25% less the margins.
            const double codeH = rowHeight * 0.45;
            const double nameH = rowHeight * (l.remark.isEmpty() ? 0.5 : 0.3);
            sheet.text(QRectF(x, y + 1, w, codeH), l.code, 9, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere);
            sheet.text(QRectF(x, y + 1 + codeH, w, nameH), l.name, 8, Qt::AlignLeft | Qt::AlignTop);
            sheet.text(QRectF(x, y + 1 + codeH + nameH, w, rowHeight - 2 - codeH - nameH), l.remark, 7,
                       Qt::AlignLeft | Qt::AlignTop);
            y += rowHeight;
        }
        // The total row and the note on unpriced parts appear only on the last page, under its
        // last line. The total sums priced lines only.
        if (page == pages - 1) {
            // The label spans the first five columns, so the total sits under the amount column.
            const double labelWidth = columns[0].width + columns[1].width + columns[2].width + columns[3].width +
                                      columns[4].width;
            sheet.box(QRectF(S::kLeft, y, labelWidth, 8), kShade);
            sheet.text(QRectF(S::kLeft, y, labelWidth, 8), tr("合計"), 10, kRight);
            sheet.box(QRectF(S::kLeft + labelWidth, y, columns[5].width, 8));
            sheet.text(QRectF(S::kLeft + labelWidth, y, columns[5].width, 8), yenText(total), 10, kRight);
            sheet.box(QRectF(S::kLeft + labelWidth + columns[5].width, y, columns[6].width, 8));
            y += 10;
            if (anyUnpriced)
                sheet.text(QRectF(S::kLeft, y, S::kWidth, 5), tr("※価格を計算できなかった部品は合計金額に含まれていません。"), 8.5);
        }
    }
    sheet.end();
    return true;
}

} // namespace Velto::detail
