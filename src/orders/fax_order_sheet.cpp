/*
 * Writes the FAX order sheet as a PDF in the PDF maker's folder. MakeFaxOrderPDF reserves a
 * uniquely named file, opens a PdfSheet on it and, for each page from PageCount, draws the header
 * and then the part lines beginning at page × LinesPerPage. drawHeader addresses the maker's order
 * desk, prints the version and page number and fills the customer block only when asked. drawLines
 * draws the column headings and a fixed number of boxed lines, and lines past the last part keep
 * only their number.
 */
#include "orders/fax_order_sheet.h"
#include "orders/maker_info.h"

#include "app/fixed_text.h"
#include "orders/pdf_maker.h"
#include "orders/pdf_sheet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>

namespace Velto::FaxOrderSheet {

using namespace Qt::StringLiterals;
using detail::PdfSheet;
using FixedText::text;

namespace {

QString tr(const char *s)
{
    // Every caption is looked up under the "Velto::TfrmOrderRep" context, so its translations must
    // be filed there.
    return QCoreApplication::translate("Velto::TfrmOrderRep", s);
}

constexpr int kCentre = Qt::AlignCenter | Qt::TextSingleLine;
constexpr int kRightAlign = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int kLeftAlign = Qt::AlignLeft | Qt::AlignVCenter;

QString customerCode(const TNowUserInfo &user)
{
    const char16_t *code = user.UserInfo.TokuCD;
    // TokuCD is a fixed char16_t array, so the code ends at the first zero or after seven
    // characters, whichever comes first.
    return QString::fromUtf16(code, std::find(code, code + 7, u'\0') - code);
}

void drawHeader(PdfSheet &sheet, const TOrderPrintInfo &info, bool printCustomer, quint16 sysVer, int pages)
{
    using S = PdfSheet;
    // The addressee: the maker's order desk and its FAX number, as the maker delivers them.
    const TMakerInfo maker = TMakerInfo::Load();
    // The order FAX is preferred and the general FAX is the fallback; when both are empty the
    // "FAX：" part is left out.
    const QString fax = maker.OrderFax.isEmpty() ? maker.Fax : maker.OrderFax;
    // trimmed() drops the joining blank when either the name or the desk is empty.
    const QString desk = QStringList{maker.Name, maker.OrderDesk}.join(u' ').trimmed();
    sheet.text(QRectF(S::kLeft, 12, S::kWidth - 62, 6),
               desk + tr(" 行") + (fax.isEmpty() ? QString() : tr("　　FAX：") + fax), 11);
    // The page number comes from sheet.page(), so the header must be drawn after newPage() on
    // every page but the first.
    sheet.text(QRectF(S::kRight - 60, 12, 60, 5),
               u"Ver "_s + VersionText(sysVer) + u"  "_s + QString::number(sheet.page()) + u" / "_s
                   + QString::number(pages),
               8, kRightAlign);
    sheet.text(QRectF(S::kLeft, 20, S::kWidth, 12), tr("FAX発注書"), 20, kCentre);
    sheet.text(QRectF(S::kLeft, 33, S::kWidth, 5),
               tr("※複数回送信されますとご注文が重複してしまう恐れがございます。ご注意下さい。"), 9, kCentre);

    // The customer block: the code in six boxes, then company, telephone, fax, department, person.
    const double top = 41;
    sheet.text(QRectF(S::kLeft, top, 25, 7), tr("得意先コード"), 9);
    const QString code = printCustomer ? customerCode(info.UserInfo) : QString();
    for (int i = 0; i < 6; ++i) {
        const QRectF box(S::kLeft + 25 + i * 7, top, 7, 7);
        sheet.box(box);
        // Characters are printed only for a code of six or more characters, one per box: a
        // five-character code leaves all six boxes empty, and characters past the sixth are not
        // printed.
        if (code.size() > 5)
            sheet.text(box, code.mid(i, 1), 11, kCentre);
    }
    if (!printCustomer)
        sheet.text(QRectF(S::kLeft + 72, top, 10, 7), u"MC"_s, 9);
    const TNowUserInfo &u = info.UserInfo;
    const QStringList captions{tr("会社名"), tr("TEL"), tr("FAX"), tr("ご注文部課"), tr("ご注文者")};
    // These values pair with the captions by position, so both lists must keep the same order.
    const QStringList values{u.TokuNM, u.Tel, u.Fax, u.BushoNM, u.TantouNM};
    for (int i = 0; i < captions.size(); ++i) {
        const QRectF row(S::kLeft, top + 9 + i * 7, S::kWidth, 7);
        sheet.box(row);
        sheet.text(QRectF(row.left() + 1, row.top(), 28, 7), captions[i], 9);
        if (printCustomer)
            sheet.text(QRectF(row.left() + 30, row.top(), S::kWidth - 31, 7), values[i], 10, kLeftAlign);
    }
}

struct Column
{
    double width;
    QString caption;
};

void drawLines(PdfSheet &sheet, const std::vector<TOderParts> &parts, std::size_t index)
{
    using S = PdfSheet;
    // drawLines picks alignment by column index (1 customer order number, 2 code, 3 quantity), so
    // this order must stay fixed.
    const std::vector<Column> columns{{8, u"No"_s},          {36, tr("お客様注文番号")}, {90, tr("Holven発注型式")},
                                      {16, tr("数量")},       {12, tr("ストーク")},        {18, tr("出荷日")}};
    double y = 90;
    double x = S::kLeft;
    for (const Column &c : columns) {
        sheet.box(QRectF(x, y, c.width, 8), QColor(0xE6, 0xEB, 0xF2));
        sheet.text(QRectF(x, y, c.width, 8), c.caption, 9, kCentre);
        x += c.width;
    }
    y += 8;
    // Lines are 17 high and start at y = 98 below the 8-high headings, so ten lines end at y =
    // 268.
    for (int line = 0; line < LinesPerPage; ++line, y += 17) {
        QStringList cells{QString::number(line + 1)};
        QString code;
        if (index + std::size_t(line) < parts.size()) {
            const TOderParts &p = parts[index + std::size_t(line)];
            code = text(p.SinaCD);
            cells << text(p.ChuNO) << code << QuantityText(p.Suryo) << FixedText::charText(p.Stoke);
        }
        x = S::kLeft;
        for (int c = 0; c < int(columns.size()); ++c) {
            const QRectF cell(x, y, columns[std::size_t(c)].width, 17);
            sheet.box(cell);
            // value() answers an empty string for a cell the list lacks, so lines past the last
            // part draw only their boxes.
            const QString value = cells.value(c);
            if (c == 2)
                sheet.text(cell.adjusted(1, 0, -1, 0), value, CodeFontSize(code), kLeftAlign | Qt::TextWrapAnywhere);
            else if (!value.isEmpty())
                sheet.text(cell, value, 10, c == 3 ? kRightAlign : c == 1 ? kLeftAlign : kCentre);
            x += columns[std::size_t(c)].width;
        }
    }
}

} // namespace

int PageCount(int parts)
{
    // Rounds up, with a floor of one page: 0 parts → 1 page, 10 → 1, 11 → 2.
    return std::max(1, parts / LinesPerPage + (parts % LinesPerPage ? 1 : 0));
}

int CodeFontSize(const QString &code)
{
    // A 60-character code, for example, falls in the second band and prints at 10 points.
    return code.size() <= 55 ? 12 : code.size() <= 65 ? 10 : 9;
}

QString QuantityText(int quantity)
{
    // Japanese grouping: 12345 → "12,345".
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(quantity);
}

QString VersionText(quint16 sysVer)
{
    // Only one trailing zero is cut: 1230 → "1.230" → "1.23", and 1200 → "1.200" → "1.20".
    QString t = QString::number(sysVer / 1000.0, 'f', 3);
    if (t.endsWith(u'0'))
        t.chop(1);
    return t;
}

QString MakeFaxOrderPDF(const TOrderPrintInfo &info, bool printCustomer, quint16 sysVer, QString &error)
{
    const QString folder = PdfMakerFolder();
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        error = tr("PDFの保存フォルダを作成できません：") + folder;
        return {};
    }
    QTemporaryFile file(QDir(folder).filePath(u"FaxOrder-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss-"_s)
                                              + u"XXXXXX.pdf"_s));
    // The file must outlive the QTemporaryFile object because its path is returned; the name's
    // XXXXXX is replaced with unique characters.
    file.setAutoRemove(false);
    if (!file.open()) {
        error = tr("PDFファイルを作成できません：") + folder;
        return {};
    }
    const QString path = file.fileName();
    // Closed so that PdfSheet can open the same path itself.
    file.close();
    PdfSheet sheet(path, tr("FAX発注書"));
    // begin() fills `error` on failure.
    if (!sheet.begin(error))
        return {};
    const int pages = PageCount(int(info.Parts.size()));
    for (int page = 0; page < pages; ++page) {
        // Page 0 draws on the sheet's first page; newPage() is called only from the second page
        // on.
        if (page > 0)
            sheet.newPage();
        drawHeader(sheet, info, printCustomer, sysVer, pages);
        drawLines(sheet, info.Parts, std::size_t(page) * LinesPerPage);
    }
    sheet.end();
    return path;
}

} // namespace Velto::FaxOrderSheet
