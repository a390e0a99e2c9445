/*
 * Supports checking designed codes again: ResolveCode maps a registered code to the catalogue code
 * of its newest registration, and preCheck runs a fixed sequence of lookups in ZEZ_TYPE_CHECK.ini
 * after testing for the shape file under select-parts. TBatchChecker runs that pre-check, then the
 * drawing tools' in-process check and the type info lookup for each code of a batch. It keeps its
 * two tables and one TZezInterMan in a private Tables struct and reads a table again only when its
 * file's time or size changes. RowsFromLines and RowsFromPaste build numbered rows capped at
 * kMaxRows, and ResultCsv writes the checked rows out.
 */
#include "orders/designed_check.h"

#include "app/ini_file.h"
#include "app/root_path.h"
#include "app/sql_session.h"
#include "drawing/shape_definition.h"
#include "engine/comma_text.h"
#include "orders/c1v1_lookup.h"
#include "parts/zez_inter_man.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace Velto::DesignedCheck {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::DesignedCheck", text);
}

// Example: root "D:/velto" gives "D:/velto/", and an empty root falls back to rootPath().
QString folderOf(const QString &root)
{
    const QString folder = root.isEmpty() ? rootPath() : root;
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString quoted(QString value)
{
    // Each embedded quote is doubled, CSV style, so a"b becomes "a""b".
    return u'"' + value.replace(u'"', u"\"\""_s) + u'"';
}

} // namespace

QString ResolveCode(SqlSession &sql, const QString &code)
{
    const QString trimmed = code.trimmed();
    // Codes without one of these prefixes are returned trimmed without a query. This query filters
    // on delflg and mukou only, unlike the one in C1V1Lookup::Find.
    static const QString registered[] = {u"ZEZ-"_s, u"TREVO-"_s, u"C1-"_s, u"V1-"_s};
    if (std::none_of(std::begin(registered), std::end(registered),
                     [&](const QString &prefix) { return trimmed.startsWith(prefix); }))
        return trimmed;
    sql.Run(u"SELECT scatalog FROM trevodraw WHERE delflg = '0' AND mukou = '0' AND sinacd = ? "
            "ORDER BY kousintime DESC LIMIT 1"_s,
            {trimmed});
    // The result is empty when no row matches.
    return sql.IsEof() ? QString() : sql.GetValueAsString(u"scatalog"_s);
}

namespace {

// The pre-check against the table "ZEZ_TYPE_CHECK.ini" as read; `folder` ends in "/".
QString preCheck(const QString &code, const QString &folder, const IniFile &table)
{
    // Example: "ABC-10-KX5" gives type "ABC" and second "10", so the material key below is
    // "ABC-10".
    const QString type = code.section(u'-', 0, 0);
    const QString second = code.section(u'-', 1, 1);
    // The shape is found the way the drawing tools find it: by the letters of the type.
    const QString letters = Drawing::typeLettersOf(code);
    // The first failing test returns its message, and the order of the tests is the priority
    // listed in the header.
    if (letters.isEmpty() || !QFileInfo::exists(Drawing::ShapeDefinition::pathFor(folder + u"select-parts"_s, letters)))
        return tr("ご指定の形状 ") + type + tr(" は、ご利用できません。");
    // A flag is the string "1"; any other value or a missing key passes.
    if (table.readString(u"MITAIOU"_s, type) == u"1"_s)
        return tr("型式 ") + type + tr(" は、未サポートです。詳しくは加工部品事業チームまでお問い合わせ下さい。");
    const QString mate = type + u'-' + second;
    if (table.readString(u"HAISHI_MATE"_s, mate) == u"1"_s)
        return tr("ご指定の商品 ") + mate +
               tr(" の指定材質は廃止となっております。詳しくは加工部品事業チームまでお問い合わせ下さい。");
    if (const QString changed = table.readString(u"CHG_TYPE"_s, type); !changed.isEmpty())
        return tr("型式 ") + type + tr(" は、型式 ") + changed + tr(" に変更されました。");
    // A withdrawn option counts only when the code contains "-" followed by that option.
    if (const QString option = table.readString(u"HAISHI_OPT"_s, type);
        !option.isEmpty() && code.contains(u'-' + option))
        return tr("ご指定の ") + option +
               tr(" オプションは規格廃止となっております。詳しくは加工部品事業チームまでお問い合わせ下さい。");
    if (table.readString(u"HAISHI_TYPE"_s, type) == u"1"_s)
        return tr("ご指定の型式 ") + type + tr(" は廃止となっております。詳しくは加工部品事業チームまでお問い合わせ下さい。");
    return {};
}

} // namespace

QString PreCheck(const QString &code, const QString &root)
{
    const QString folder = folderOf(root);
    return preCheck(code, folder, IniFile(folder + u"veltodb/ZEZ_TYPE_CHECK.ini"_s));
}

struct TBatchChecker::Tables
{
    // A table file as it is now: read again when its time or size changed.
    struct Table
    {
        QString path;
        IniFile ini;
        QDateTime modified;
        qint64 size = -1;
        // The file is read again when either its time or its size differs from the stored values.
        // A missing file reports size -1 and an invalid time, which is the initial state, so no
        // read happens and the default IniFile is returned.
        const IniFile &current()
        {
            const QFileInfo file(path);
            const QDateTime time = file.lastModified();
            const qint64 bytes = file.exists() ? file.size() : -1;
            if (bytes != size || time != modified) {
                ini = IniFile(path);
                modified = time;
                size = bytes;
            }
            return ini;
        }
    };
    QString folder;
    Table typeCheck, typeInfo;
    TZezInterMan tools;
};

// Only the paths are set here; each table is first read when Check asks for it.
TBatchChecker::TBatchChecker(const QString &root) : m(std::make_unique<Tables>())
{
    m->folder = folderOf(root);
    m->typeCheck.path = m->folder + u"veltodb/ZEZ_TYPE_CHECK.ini"_s;
    m->typeInfo.path = m->folder + u"veltodb/TB_TYPE_INFO.ini"_s;
}

TBatchChecker::~TBatchChecker() = default;

TCodeCheck TBatchChecker::Check(const QString &code)
{
    TCodeCheck check;
    // current() may read the table again first, so edits made to the table between checks take
    // effect.
    check.message = preCheck(code, m->folder, m->typeCheck.current());
    if (!check.message.isEmpty())
        return check;
    // From here on the code has passed the pre-check, and byTool marks the tool's result as the
    // one that counts.
    check.byTool = true;
    TUserPrintData data = EmptyPrintData();
    // The code goes into the print data given to the tool before its check runs.
    setShort(data.Sinacd, code);
    m->tools.SetPrintData(data);
    check.result = m->tools.ZezCheckCodeInProcess(code);
    check.message = m->tools.ResMessage();
    C1V1Lookup::TypeInfo(code, m->typeInfo.current(), check.name, check.page);
    return check;
}

QList<TCheckRow> RowsFromLines(const QStringList &lines, bool titleLine, int fieldNo, bool &limited)
{
    limited = false;
    QList<TCheckRow> rows;
    // When titleLine is set, index 0 is skipped.
    for (qsizetype i = titleLine ? 1 : 0; i < lines.size(); ++i) {
        const QStringList fields = Engine::splitCommaText(lines.at(i));
        // A fieldNo below 1 skips every line and gives no rows.
        if (fieldNo < 1 || fields.size() < fieldNo)
            continue;
        TCheckRow row;
        // The number follows the rows kept, not the lines read, so skipped lines leave no gaps.
        row.no = QString::number(rows.size() + 1);
        row.code = fields.at(fieldNo - 1);
        rows << row;
        // Example: with 1000 data lines the 999th row fills the list and limited is true because
        // lines remain; when the 999th row comes from the last line, limited stays false.
        if (rows.size() == kMaxRows) {
            limited = i + 1 < lines.size();
            break;
        }
    }
    return rows;
}

QList<TCheckRow> RowsFromPaste(const QString &text, bool &limited)
{
    QStringList items = Engine::splitCommaText(text);
    // As in PasteItems, a split that gives only empty items means that nothing was pasted.
    if (std::all_of(items.begin(), items.end(), [](const QString &item) { return item.isEmpty(); }))
        items.clear();
    limited = items.size() > kMaxRows;
    QList<TCheckRow> rows;
    for (qsizetype i = 0; i < items.size() && i < kMaxRows; ++i) {
        TCheckRow row;
        row.no = QString::number(i + 1);
        row.code = items.at(i);
        rows << row;
    }
    return rows;
}

QStringList ColumnCaptions()
{
    return {tr("No"), tr("結果"), tr("型式"), tr("商品名"), tr("ページ"), tr("ﾁｪｯｸ結果内容")};
}

QString ResultCsv(const QList<TCheckRow> &rows, int &written)
{
    written = 0;
    QStringList lines;
    const auto line = [](const QStringList &values) {
        QStringList out;
        for (const QString &v : values)
            out << quoted(v);
        return out.join(u',');
    };
    // The header is written whenever there are rows, even if none is checked, so written can be 0
    // while the text is not empty.
    if (!rows.isEmpty())
        lines << line(ColumnCaptions());
    for (const TCheckRow &r : rows) {
        if (!r.checked)
            continue;
        lines << line({r.no, r.result, r.code, r.name, r.page, r.message});
        ++written;
    }
    // Every line ends in CRLF, including the last one.
    return lines.isEmpty() ? QString() : lines.join(u"\r\n"_s) + u"\r\n"_s;
}

} // namespace Velto::DesignedCheck
