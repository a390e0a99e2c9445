/*
 * Reads the catalogue's INI tables through IniTable and builds from them the series, groups and
 * matrices of one page, the page rows and the series rows, and turns relative names into picture
 * and document paths under the document folder. Each TPageTables call loads its tables afresh from
 * the paths TCatalogueFiles gives, so no table data is kept between calls. Series rows are split
 * into comma columns: column 0 holds the quoted page, 3 the group, 5 the matrix and 12 the display
 * flag. Only rows whose flag is exactly "0" are listed by the pattern search, by page loading and
 * by the group lookup.
 */
#include "catalogue/page_tables.h"

#include "engine/comma_text.h"
#include "engine/ini_table.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Velto {

using Engine::IniTable;
using Engine::splitCommaText;

const QString TPageTables::RiloCodeFile = u"PARTS_RILOCODE_TBL.ini"_s;
const QString TPageTables::GroupFile = u"PARTS_GROUP_TBL.ini"_s;
const QString TPageTables::MatrixFile = u"PARTS_MATRIX_TBL.ini"_s;
const QString TPageTables::PageFile = u"PARTS_PAGE_TBL.ini"_s;

namespace {

// Looks texts up in the translation context "Velto".
QString tr(const char *text)
{
    return QCoreApplication::translate("Velto", text);
}

// QStringList::value gives an empty string for an index past the end, so a short row reads as
// empty columns instead of failing; this is why checks such as column 12 != "0" reject rows that
// lack the column.
QString column(const QStringList &cols, int i)
{
    return cols.value(i);
}

// Adds a trailing '/' so names can be appended directly; an empty path stays empty, so an empty
// root leaves the document path relative.
QString withSlash(QString path)
{
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace

QString UnquotePage(const QString &value)
{
    // Trims first and then drops every double quote wherever it stands: ` "012" ` becomes `012`,
    // and `a"b` becomes `ab`.
    QString page = value.trimmed();
    page.remove(u'"');
    return page;
}

// Linear search; the returned pointer points into GroupList and is valid only until that list
// changes.
const TGroupInfo *TPageContent::Group(const QString &groupId) const
{
    for (const TGroupInfo &g : GroupList)
        if (g.GroupID == groupId)
            return &g;
    return nullptr;
}

const TMatrixInfo *TPageContent::Matrix(const QString &matrixId) const
{
    for (const TMatrixInfo &m : MatrixList)
        if (m.MatrixID == matrixId)
            return &m;
    return nullptr;
}

// A group with DispIndex 1 wins even when it was loaded later than others.
const TGroupInfo *TPageContent::FirstGroup() const
{
    for (const TGroupInfo &g : GroupList)
        if (g.DispIndex == 1)
            return &g;
    return GroupList.isEmpty() ? nullptr : &GroupList.first();
}

// --- files -----------------------------------------------------------------------------------

TCatalogueFiles::TCatalogueFiles(const QString &root, const QString &docPath)
    : m_root(withSlash(root)), m_doc(withSlash(m_root + docPath))
{
}

QString TCatalogueFiles::Table(const QString &fileName) const
{
    return Engine::tablePath(m_root, fileName);
}

QString TCatalogueFiles::DocFile(const QString &relative) const
{
    return m_doc + relative;
}

QString TCatalogueFiles::Source(const QString &relative, const QString &missing) const
{
    const QString path = DocFile(relative);
    return u"file://"_s + (QFileInfo::exists(path) ? path : DocFile(missing));
}

QString TCatalogueFiles::SeriesPicture(const QString &code, bool drawing) const
{
    return Source((drawing ? u"draw/"_s : u"photo/"_s) + code + u".jpg"_s, u"no_data.jpg"_s);
}

QString TCatalogueFiles::GroupPicture(const QString &groupId) const
{
    return Source(u"group/"_s + groupId + u".jpg"_s, u"no_data.jpg"_s);
}

QString TCatalogueFiles::BunruiPicture(const QString &bunruiId) const
{
    return Source(u"bunrui/"_s + bunruiId + u".jpg"_s, u"no_data120.jpg"_s);
}

QString TCatalogueFiles::PagePicture(const QString &page) const
{
    return Source(u"page/"_s + page + u".jpg"_s, u"no_data120.jpg"_s);
}

// Unlike Source, there is no existence check and no fallback.
QString TCatalogueFiles::ImgFile(const QString &name) const
{
    return u"file://"_s + DocFile(u"img/"_s + name);
}

QString TCatalogueFiles::EventIcon(const QString &kind) const
{
    return ImgFile(u"evt_icon"_s + kind + u".jpg"_s);
}

QString TCatalogueFiles::CatalogPdf(const QString &fileName) const
{
    return DocFile(u"catalogpdf/"_s + fileName);
}

QString TCatalogueFiles::PricePdf(const QString &fileName) const
{
    return DocFile(u"Price/"_s + fileName);
}

// --- tables ----------------------------------------------------------------------------------

TPageTables::FindResult TPageTables::FindPage(const QString &code, QStringList *hits, QString &page,
                                              QString &firstCode) const
{
    // Both outputs are cleared first, so every result other than Found leaves them empty.
    page.clear();
    firstCode.clear();
    const IniTable table = IniTable::load(m_files.Table(RiloCodeFile));
    if (!table.exists())
        return FindResult::NoTable;

    // A '*' anywhere selects the pattern search: "*AB" matches keys containing "AB", while "AB*"
    // and "A*B" (which becomes "AB" once every '*' is removed) match keys beginning with "AB";
    // both compare without case.
    if (code.contains(u'*')) {
        if (!hits)
            return FindResult::NotFound;
        const bool contains = code.startsWith(u'*');
        const QString part = QString(code).remove(u'*');
        for (const IniTable::Entry &e : table.entries(u"RILOCODE")) {
            const bool match = contains ? e.first.contains(part, Qt::CaseInsensitive)
                                        : e.first.startsWith(part, Qt::CaseInsensitive);
            if (!match)
                continue;
            const QStringList cols = splitCommaText(e.second);
            // Unlike the exact lookup below, a row is listed here only with a flag of exactly "0";
            // an empty or other flag skips it.
            if (column(cols, 12) != u"0")
                continue;
            // page and firstCode are taken from the first match only while hits is still empty, so
            // a hits list passed in non-empty leaves both empty.
            if (hits->isEmpty()) {
                page = UnquotePage(column(cols, 0));
                firstCode = e.first;
            }
            hits->append(e.first);
        }
        return hits->isEmpty() ? FindResult::NotFound : FindResult::Found;
    }

    // The exact lookup needs the key itself, and the only flag it rejects is "1".
    if (!table.contains(u"RILOCODE", code))
        return FindResult::NotFound;
    const QStringList cols = splitCommaText(table.value(u"RILOCODE", code));
    if (column(cols, 12) == u"1")
        return FindResult::NotFound;
    page = UnquotePage(column(cols, 0));
    firstCode = code;
    // firstCode starts as the given code and is replaced by the first key equal to it without
    // case, so the caller gets the spelling the table uses.
    for (const IniTable::Entry &e : table.entries(u"RILOCODE"))
        if (e.first.compare(code, Qt::CaseInsensitive) == 0) {
            firstCode = e.first; // the key as the table writes it
            break;
        }
    return FindResult::Found;
}

bool TPageTables::LoadPage(const QString &page, bool transposed, TPageContent &content, QString &error) const
{
    // The content is reset before anything is read, so a failure never leaves data from an earlier
    // page.
    content = TPageContent();
    content.Page = page;
    error.clear();
    const IniTable rilo = IniTable::load(m_files.Table(RiloCodeFile));
    if (!rilo.exists()) {
        error = tr("PARTS_RILOCODE_TBL.ini ファイルが見つかりません。");
        return false;
    }
    const IniTable groups = IniTable::load(m_files.Table(GroupFile));
    const IniTable matrices = IniTable::load(m_files.Table(MatrixFile));
    // CNT is the number of numbered MATRIX rows, which are read as 1..CNT below.
    const int matrixRows = matrices.value(u"MATRIX", u"CNT").toInt();

    bool matched = false;
    // Rows are scanned in file order; the first listed row of the page sets matched, and the first
    // later row of another page ends the scan.
    for (const IniTable::Entry &e : rilo.entries(u"RILOCODE")) {
        const QStringList cols = splitCommaText(e.second);
        const QString rowPage = UnquotePage(column(cols, 0));
        if (rowPage != page) {
            if (matched)
                break; // the series of one page are consecutive
            continue;
        }
        // Rows of the page not flagged "0" are skipped without setting matched, so a page whose
        // rows are all flagged returns false with an empty error.
        if (column(cols, 12) != u"0")
            continue;
        matched = true;

        const QString groupId = column(cols, 3);
        const QString matrixId = column(cols, 5);
        // Each group and each matrix is loaded once, on the first series that names it, so their
        // list order is the order of first use; AbsIndex is the group's position in GroupList.
        if (!content.Group(groupId)) {
            // A group ID missing from the group table aborts the whole page: the content is
            // cleared again and the error names the ID.
            if (!groups.contains(u"GROUP", groupId)) {
                error = tr("グループID=") + groupId + tr(" がありません");
                content = TPageContent();
                return false;
            }
            const QStringList g = splitCommaText(groups.value(u"GROUP", groupId));
            TGroupInfo info;
            info.AbsIndex = int(content.GroupList.size());
            info.Index = column(g, 1).toInt();
            info.Caption = column(g, 2);
            info.MatrixID = column(g, 3);
            info.RowCount = column(g, 4).toInt();
            info.ColCount = column(g, 5).toInt();
            info.DispIndex = column(g, 6).toInt();
            info.GroupID = groupId;
            info.Page = page;
            info.ImagePath = m_files.GroupPicture(groupId);
            content.GroupList.append(info);
        }
        if (!content.Matrix(matrixId)) {
            TMatrixInfo m;
            m.MatrixID = matrixId;
            bool inMatrix = false;
            // Reading starts at the first row with this ID and stops at the next row with another
            // ID, so a matrix's rows must be consecutive; later rows with the same ID are not
            // read.
            for (int i = 1; i <= matrixRows; ++i) {
                const QStringList row = splitCommaText(matrices.value(u"MATRIX", QString::number(i)));
                if (column(row, 0) != matrixId) {
                    if (inMatrix)
                        break;
                    continue;
                }
                inMatrix = true;
                // The axis picks the list, swapped when transposed: a "1縦軸" row goes to RowName
                // normally and to ColName when transposed, and other rows the other way round.
                // Labels are cut to 255 characters.
                const bool rowAxis = column(row, 1) == u"1縦軸";
                ((rowAxis != transposed) ? m.RowName : m.ColName).append(column(row, 3).left(255));
            }
            content.MatrixList.append(m);
        }

        TRiloCDInfo r;
        r.Index = int(content.RiloCDList.size());
        r.Page = page;
        r.isFukusu = column(cols, 2) == u"1";
        r.DispOK = column(cols, 12) != u"1";
        // Columns 6 and 7 are swapped for a transposed display, matching the swapped axis names
        // above.
        r.Row = column(cols, transposed ? 7 : 6).toInt();
        r.Col = column(cols, transposed ? 6 : 7).toInt();
        r.GroupID = groupId;
        r.MatrixID = matrixId;
        r.RiloCD = e.first;
        r.PartsName = column(cols, 9);
        r.Spec = column(cols, 10);
        r.DispIndex = column(cols, 11).toInt();
        // An empty event icon column becomes "0", the value for no icon.
        r.Kind = column(cols, 13).isEmpty() ? u"0"_s : column(cols, 13);
        r.CatalogPDF = column(cols, 14);
        r.PricePDF = column(cols, 15);
        // The photo, never the drawing, is stored here.
        r.ImagePath = m_files.SeriesPicture(r.RiloCD, false);
        content.RiloCDList.append(r);
    }
    // True only when at least one listed row of the page was loaded; a page without such rows
    // returns false with the error left empty.
    return matched;
}

QString TPageTables::PageOfGroup(const QString &groupId) const
{
    const IniTable rilo = IniTable::load(m_files.Table(RiloCodeFile));
    for (const IniTable::Entry &e : rilo.entries(u"RILOCODE")) {
        const QStringList cols = splitCommaText(e.second);
        // The first listed row of the group in file order decides the page.
        if (column(cols, 3) == groupId && column(cols, 12) == u"0")
            return UnquotePage(column(cols, 0));
    }
    return {};
}

bool TPageTables::PageRows(QList<TPageRow> &rows) const
{
    rows.clear();
    const IniTable table = IniTable::load(m_files.Table(PageFile));
    if (!table.exists())
        return false;
    // Rows are numbered keys 1..CNT; a missing or empty numbered row is skipped, so the result may
    // hold fewer than CNT rows.
    const int count = table.value(u"PAGE_NAME", u"CNT").toInt();
    for (int i = 1; i <= count; ++i) {
        const QStringList cols = splitCommaText(table.value(u"PAGE_NAME", QString::number(i)));
        if (cols.isEmpty())
            continue;
        TPageRow row;
        row.Page = UnquotePage(column(cols, 0));
        row.BunruiID = column(cols, 1);
        // Quotes are removed from the name, but it is not trimmed the way the page is.
        row.Name = column(cols, 2).remove(u'"');
        row.Kind = column(cols, 5);
        row.Hidden = column(cols, 6) == u"1";
        row.Title = column(cols, 7);
        row.Nouki = column(cols, 8);
        rows.append(row);
    }
    return true;
}

bool TPageTables::FindPageRow(const QString &page, TPageRow &row, bool &found) const
{
    found = false;
    QList<TPageRow> rows;
    if (!PageRows(rows))
        return false;
    // The first row of the page wins; true is returned whenever the file exists, whether the page
    // was found or not.
    for (const TPageRow &r : rows)
        if (r.Page == page) {
            row = r;
            found = true;
            break;
        }
    return true;
}

bool TPageTables::RiloRows(QList<std::pair<QString, QStringList>> &rows) const
{
    rows.clear();
    const IniTable table = IniTable::load(m_files.Table(RiloCodeFile));
    if (!table.exists())
        return false;
    // Every row is returned, flagged or not, with its columns unfiltered.
    for (const IniTable::Entry &e : table.entries(u"RILOCODE"))
        rows.append({e.first, splitCommaText(e.second)});
    return true;
}

QStringList TPageTables::RiloRow(const QString &code) const
{
    const IniTable table = IniTable::load(m_files.Table(RiloCodeFile));
    // An empty code gives an empty list without a lookup.
    if (code.isEmpty() || !table.contains(u"RILOCODE", code))
        return {};
    return splitCommaText(table.value(u"RILOCODE", code));
}

} // namespace Velto
