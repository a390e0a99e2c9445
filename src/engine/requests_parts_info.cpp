// Catalogue information of a type (60) and the material rows of a part (64).
#include "engine/catalogue_tables.h"
#include "engine/comma_text.h"
#include "engine/flash_data.h"
#include "engine/ini_table.h"
#include "engine/path_case.h"
#include "engine/request_table.h"
#include "engine/zado_xml.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <map>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

// Sort keys of the further documents: text order without regard to letter case.
struct CaseInsensitiveLess
{
    // Serves as the comparator of the document map below, so two sort keys that differ only in
    // letter case count as one entry, and the later flagged document replaces the earlier one.
    bool operator()(const QString &a, const QString &b) const
    {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

// Answers request 60 with the three comma columns of the type's TB_TYPE_INFO.ini row (page code,
// path, name), while FDataList collects quoted caption and path rows of the documents found. It
// returns false without an answer when the type is empty, the table file is missing, the page code
// does not parse or the row does not have exactly three columns.
bool getTypeInfo(TZadoXML &engine)
{
    const QString code = engine.param(u"rilocd").trimmed().toUpper();
    QString rest = code;
    const QString type = PopToken(rest, u"-");
    // FSinacd is set before any check, so a failing request still leaves it at the type.
    engine.FSinacd = type;
    const QString root = engine.exePath();
    const QString typeInfoPath = tablePath(root, u"TB_TYPE_INFO.ini"_s);
    if (type.isEmpty() || !QFileInfo(typeInfoPath).isFile())
        return false;

    const IniTable typeInfo = IniTable::load(typeInfoPath);
    const IniTable pdfInfo = IniTable::load(tablePath(root, u"TB_TYPE_INFO_PDF.ini"_s));
    const IniTable riloCodes = IniTable::load(tablePath(root, u"PARTS_RILOCODE_TBL.ini"_s));
    const IniTable typeCheck = IniTable::load(tablePath(root, u"ZEZ_TYPE_CHECK.ini"_s));
    engine.FDataList.clear();

    engine.FType_Info = typeInfo.value(u"DATA", type);
    QStringList columns = splitCommaText(engine.FType_Info);
    // FisTrevo is true only when the TREVO entry is exactly the single character '1'.
    engine.FisTrevo = typeCheck.value(u"TREVO", type) == u'1';

    const QString dir = pdfInfo.value(u"PATH", u"DIR");
    const QString pdfDir = pdfInfo.value(u"PATH", u"PDF_DIR");
    const QString priceDir = pdfInfo.value(u"PATH", u"PRICE_DIR");

    QString page;
    QString extra;
    const QString pageCode = columns.value(0);
    // The first letter picks the page. "M" pads the four characters after it to four digits, so
    // "M12" gives "0012", which also replaces column 0. "N" gives page "9999" and rtpage "N9999".
    // A leading digit is padded to three, so "7" gives "007" while column 0 stays "7". Any other
    // letter gives "9999" unchecked.
    if (!pageCode.isEmpty()) {
        const QChar first = pageCode.front();
        bool numeric = true;
        if (first == u'M') {
            extra = u"VUROD:2011"_s;
            page = u"%1"_s.arg(pageCode.mid(1, 4).toInt(&numeric), 4, 10, QChar(u'0'));
            columns[0] = page;
        } else if (first == u'N') {
            extra = u"VUROD:2011"_s;
            page = u"9999"_s;
            columns[0] = u"N9999"_s;
        } else if (first.isDigit()) {
            page = u"%1"_s.arg(pageCode.toInt(&numeric), 3, 10, QChar(u'0'));
        } else {
            page = u"9999"_s;
        }
        // numeric is cleared only by the "M" and digit branches; for example "M1A" fails here.
        if (!numeric) {
            engine.FResMes =
                QCoreApplication::translate("TZadoXML", "ページ番号が数値ではありません：") + pageCode;
            return false;
        }

        // Product page, price list and the option sheet of the whole code.
        const QString riloRow = riloCodes.value(u"RILOCODE", code);
        const QStringList rilo = splitCommaText(riloRow);
        // Of the code's PARTS_RILOCODE_TBL row, column 14 names the product page, column 15 the
        // price list, and column 0 the base name of the option sheet.
        const QString productPage = rilo.value(14);
        // With a row, the product page comes only from column 14. Without a row it is built as
        // pdfDir + "P" + rtpage + ".pdf", unless rtpage is "0000000".
        if (!riloRow.isEmpty() && !productPage.isEmpty())
            engine.FDataList.append(joinQuoted({u"商品ページ"_s, pdfDir + productPage}));
        else if (riloRow.isEmpty() && columns[0] != "0000000"_L1)
            engine.FDataList.append(joinQuoted({u"商品ページ"_s, pdfDir % u'P' % columns[0] % ".pdf"_L1}));
        if (!riloRow.isEmpty() && !rilo.value(15).isEmpty())
            engine.FDataList.append(joinQuoted({u"価格表"_s, priceDir + rilo.value(15)}));
        // The option sheet is listed only when doc/kikaku/<column 0>-O.pdf exists under the root,
        // found ignoring case, but the answer gives it under the DIR prefix.
        if (!riloRow.isEmpty() &&
            QFileInfo(findPathAnyCase(root, "doc/kikaku/"_L1 % rilo.value(0) % "-O.pdf"_L1)).isFile())
            engine.FDataList.append(
                joinQuoted({u"Velto専用オプション"_s, dir % rilo.value(0) % "-O.pdf"_L1}));
    }

    // Further documents flagged for the type, ordered by their sort keys as text.
    const int count = pdfInfo.value(u"PDF", u"CNT").toInt();
    // Flag i (counting from 1) of the type's DATA row selects entry "PDF/i", whose columns are
    // sort key, caption and file under DIR. The loop stops at whichever is smaller, CNT or the
    // flag count.
    const QStringList flags = splitCommaText(pdfInfo.value(u"DATA", type));
    std::map<QString, QString, CaseInsensitiveLess> documents;
    for (int i = 1; i <= count && i <= flags.size(); ++i) {
        if (flags[i - 1] != u'1')
            continue;
        const QStringList doc = splitCommaText(pdfInfo.value(u"PDF", QString::number(i)));
        documents[doc.value(0)] = joinQuoted({doc.value(1), dir + doc.value(2)});
    }
    // The map yields the documents in ascending case-insensitive key order, after the product,
    // price and option rows.
    for (const auto &[key, row] : documents)
        engine.FDataList.append(row);

    // This is checked only after FDataList is filled, so a rejected row still leaves the document
    // rows there.
    if (columns.size() != 3)
        return false;
    return engine.makeTypeInfoAnswer({{u"rilocd"_s, code},
                                      {u"page"_s, page},
                                      {u"rtpage"_s, columns[0]},
                                      {u"path"_s, columns[1]},
                                      {u"sinaname"_s, columns[2]},
                                      {u"extra"_s, extra},
                                      {u"site"_s, u"LOCAL"_s}});
}

// Answers request 64 with status "0" and whatever rows ReadMaterialRows put into FDataList; no
// parameter is checked here.
bool getMaterial(TZadoXML &engine)
{
    engine.FDataList.clear();
    ReadMaterialRows(engine.param(u"partsid"), engine.param(u"codename"), engine.FDataList, engine.exePath());
    return engine.makeListAnswer(u"0"_s);
}

} // namespace

// Binds each request number of this file to its handler.
void registerPartsInfoRequests(TRequestTable &table)
{
    table.add(60, getTypeInfo);
    table.add(64, getMaterial);
}

} // namespace Velto::Engine
