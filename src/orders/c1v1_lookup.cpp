/*
 * Backs the code check window: it cleans a typed code, looks a registered C1-/V1- code up in the
 * server's trevodraw table to fill a part record, reads a type's name and page from
 * TB_TYPE_INFO.ini, and prices a code into a sheet through the server and the PDF maker. The type
 * table's path comes from typeTablePath, built from the given root or the program's root, and the
 * root-taking functions open the table again on each call. The catalogue code that Find returns is
 * the one that TypeInfo, the text helpers and MakePriceSheet take.
 */
#include "orders/c1v1_lookup.h"

#include "app/app_error.h"
#include "app/enc_ini_file.h"
#include "app/fixed_text.h"
#include "app/ini_file.h"
#include "app/root_path.h"
#include "app/sql_session.h"
#include "app/work_status.h"
#include "engine/comma_text.h"
#include "orders/pdf_maker.h"
#include "parts/part_helpers.h"
#include "server/orvo_db_man.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;
using Velto::FixedText::setText;

namespace Velto::C1V1Lookup {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::C1V1Lookup", text);
}

// Example: root "C:/app" gives "C:/app/veltodb/TB_TYPE_INFO.ini", and a root already ending in "/"
// does not get a second one.
QString typeTablePath(const QString &root)
{
    const QString folder = root.isEmpty() ? rootPath() : root;
    return (folder.endsWith(u'/') ? folder : folder + u'/') + u"veltodb/TB_TYPE_INFO.ini"_s;
}

} // namespace

QString CleanCode(const QString &input)
{
    qsizetype from = 0, to = input.size();
    // Only characters below 33 (controls and space) are cut at the ends, and CR and LF are then
    // removed anywhere, so "  C1-AB\r\n12 " becomes "C1-AB12".
    while (from < to && input.at(from).unicode() < 33)
        ++from;
    while (to > from && input.at(to - 1).unicode() < 33)
        --to;
    QString code = input.mid(from, to - from);
    code.remove(u'\r');
    code.remove(u'\n');
    return code;
}

bool HasCheckPrefix(const QString &code)
{
    return code.startsWith(u"C1-"_s) || code.startsWith(u"V1-"_s);
}

int EarliestOptionPos(const QString &code, const QString &root)
{
    // The option keys come from the table's scrambled block, as the catalogue delivers them for
    // this check (its plain copy serves the other readers).
    const TEncMemIniFile table(typeTablePath(root));
    // best keeps the lowest index over all keys and stays -1 while no key matched.
    qsizetype best = -1;
    for (const QString &key : table.ReadSection(u"V1_OPT"_s)) {
        if (key.isEmpty())
            continue;
        // Example: code "ABC-10-KX5" with key "KX" finds "-KX" at index 6, so the function returns
        // 7.
        const qsizetype at = code.indexOf(u'-' + key);
        if (at >= 0 && (best < 0 || at < best))
            best = at;
    }
    // Converting to a 1-based position leaves 0 free to mean "none", since a match at index 0
    // gives 1.
    return best < 0 ? 0 : int(best + 1);
}

bool Find(SqlSession &sql, const QString &code, const QString &root, TZadoParts &part, QString &catalogCode,
          const QDateTime &now)
{
    // Both outputs are reset first, so on a false return the caller sees an empty part and an
    // empty catalogue code.
    part = TZadoParts{};
    catalogCode.clear();
    // Only rows with kbn 942 and errkbn and mukou '0' count, and the newest kousintime wins; the
    // code is passed as a bound parameter.
    sql.Run(
        u"SELECT sinacd, sinanm, scatalog FROM trevodraw WHERE kbn = '942' AND errkbn = '0' AND mukou = '0' "
        "AND sinacd = ? ORDER BY kousintime DESC LIMIT 1"_s,
        {code});
    if (sql.IsEof())
        return false;
    catalogCode = sql.GetValueAsString(u"scatalog"_s);
    if (catalogCode.isEmpty())
        return false;
    // A C1- short code keeps the typed code in RiloTanCode and stores the catalogue code as
    // SinaCD; any other code is itself the SinaCD and is marked isTrevo.
    const bool shortCode = code.startsWith(u"C1-"_s);
    // RiloCode is the catalogue code up to its first "-".
    setText(part.RiloCode, catalogCode.section(u'-', 0, 0));
    setText(part.RiloTanCode, shortCode ? code : QString());
    setText(part.SinaCD, shortCode ? catalogCode : code);
    if (!shortCode) {
        // The basic shape: the catalogue code before its first machining option.
        if (const int at = EarliestOptionPos(catalogCode, root); at > 0)
            setText(part.VeltoCD, catalogCode.left(at - 1));
    }
    setText(part.CatalogCD, catalogCode);
    setText(part.SinaNm, sql.GetValueAsString(u"sinanm"_s));
    // One yyMMddHHmmss stamp goes to both date fields, so they always agree.
    const QString stamp = now.toString(u"yyMMddHHmmss"_s);
    setText(part.SaveDate, stamp);
    setText(part.Kousinday, stamp);
    part.isDelete = false;
    part.isTrevo = !shortCode;
    part.Mode = u'0';
    part.Kind = u'1';
    return true;
}

void TypeInfo(const QString &catalogCode, const QString &root, QString &name, QString &page)
{
    // This overload reads the table file on every call; the batch checker passes an IniFile it has
    // already read to the other overload instead.
    TypeInfo(catalogCode, IniFile(typeTablePath(root)), name, page);
}

void TypeInfo(const QString &catalogCode, const IniFile &typeTable, QString &name, QString &page)
{
    const QString type = catalogCode.section(u'-', 0, 0);
    // The DATA row of the type is comma text, with the page in field 0 and the name in field 2.
    const QString row = typeTable.readString(u"DATA"_s, type);
    const QStringList fields = row.isEmpty() ? QStringList() : Engine::splitCommaText(row);
    page = fields.value(0);
    // The page "999" becomes the translated text, and ProductNameText compares against that same
    // translation.
    if (page == u"999"_s)
        page = tr("HP掲載品");
    // With fewer than three fields the name is the "no data" text, and the page is whatever field
    // 0 held (empty for an unknown type).
    name = fields.size() > 2 ? fields.at(2) : tr("該当データ無し");
}

QString ProductNameText(const QString &catalogCode, const QString &root)
{
    QString name, page;
    TypeInfo(catalogCode, root, name, page);
    // Example: name "X" and page "12" give "X  (12" followed by the page suffix, while the
    // web-listed text gets only ")" because it carries no page number.
    if (page == tr("HP掲載品"))
        return name + u"  ("_s + page + u')';
    return name + u"  ("_s + page + tr("ページ)");
}

QString LongCodeText(const QString &code, const QString &catalogCode)
{
    if (!code.startsWith(u"C1-"_s))
        return {};
    // Example: catalogue code "ABC-10-KX5" has 10 characters, so the text is "ABC-10-KX5   (10"
    // followed by the digits suffix.
    return catalogCode + u"   ("_s + QString::number(catalogCode.size()) + tr("桁)");
}

QStringList PasteItems(const QString &text)
{
    const QStringList items = Engine::splitCommaText(text);
    // A text of only separators splits into empty items, and returning an empty list tells the
    // caller that nothing was pasted.
    const bool none =
        std::all_of(items.begin(), items.end(), [](const QString &item) { return item.isEmpty(); });
    return none ? QStringList() : items;
}

QString MakePriceSheet(TWorkStatus &session, const QString &code, const QString &catalogCode,
                       QString &message)
{
    // A scratch list of one part: the rows' own records are not touched by the pricing.
    std::vector<TZadoFILE> files(1);
    // The pricing call works on a list of part files, so one file with one part is built around
    // the code.
    files.front().PartsRec.resize(1);
    TZadoParts &scratch = files.front().PartsRec.front();
    setText(scratch.SinaCD, code);
    setText(scratch.CatalogCD, catalogCode);
    TOrvoDBMan man(session);
    // Any non-zero result is a refusal, and message then carries the server's text.
    if (man.CalcPriceAtWeb(1, files, message) != 0)
        return {};
    // The sheet is made from the priced scratch part and the price remarks and estimate message
    // that the manager kept from the call.
    return MakeKakakuPDF(files.front().PartsRec.front(), man.PriceBikou(), man.Mitumori_Mes(),
                         session.REG_SysVer(), message);
}

} // namespace Velto::C1V1Lookup
