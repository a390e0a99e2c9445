/*
 * Turns catalogue table rows into the entries the classification view lists: the pages under a
 * node, the categories for a set of IDs, and the result of a name search. The free helpers fill
 * TPageInfo or TCategoryInfo from a row, with picture paths from TCatalogueFiles.
 * TNameSearch::Find reads the page and series tables through its TPageTables, scans both once
 * while reporting progress, and returns pages that are deduplicated by page number, sorted and
 * reindexed.
 */
#include "catalogue/bunrui_pages.h"

#include "app/text_functions.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Velto {

// An ID such as "12300" yields "123", so a page classified "12345" belongs to that node; "12345"
// yields itself. An ID shorter than 5 characters never has "00" there and is kept whole.
QString BunruiPrefix(const QString &bunruiId)
{
    return bunruiId.mid(3, 2) == u"00" ? bunruiId.left(3) : bunruiId;
}

namespace {

// Copies the fields the lists need from a row. The caller supplies the caption because each list
// builds it differently, and the caller also sets Index.
TPageInfo pageInfo(const TPageRow &row, const QString &caption, const TCatalogueFiles &files)
{
    TPageInfo info;
    info.Page = row.Page;
    info.BunruiID = row.BunruiID;
    info.Caption = caption;
    info.ImagePath = files.PagePicture(row.Page);
    info.SPageTitle = row.Title;
    info.DispOK = !row.Hidden;
    info.Kind = row.Kind;
    info.Nouki = row.Nouki;
    return info;
}

} // namespace

QList<TPageInfo> PagesOfNode(const QList<TPageRow> &rows, const QString &bunruiId,
                             const TCatalogueFiles &files)
{
    QList<TPageInfo> pages;
    const QString prefix = BunruiPrefix(bunruiId);
    for (const TPageRow &row : rows) {
        // Hidden rows are left out even when their classification matches.
        if (row.Hidden || !row.BunruiID.startsWith(prefix))
            continue;
        // With a title the caption is "Title - Name"; without one it is just the name.
        const QString caption = row.Title.isEmpty() ? row.Name : QString(row.Title + u" - "_s + row.Name);
        pages.append(pageInfo(row, caption, files));
        // Index is the position in this result, so it stays dense after skipped rows.
        pages.last().Index = int(pages.size() - 1);
    }
    return pages;
}

TCategoryInfo CategoryOf(const TBunruiNodeRef &node, const TCatalogueFiles &files)
{
    return {node.Index, node.BunruiID, node.Caption, files.BunruiPicture(node.BunruiID)};
}

QList<TCategoryInfo> CategoriesOfIds(const QStringList &bunruiIds, const QList<TBunruiNodeRef> &nodes,
                                     const TCatalogueFiles &files)
{
    QList<TCategoryInfo> categories;
    // The output follows the order of bunruiIds. An ID that no node has is dropped, and a repeated
    // ID gives a repeated category. Each lookup is a linear scan of nodes.
    for (const QString &id : bunruiIds) {
        const auto node = std::find_if(nodes.begin(), nodes.end(),
                                       [&](const TBunruiNodeRef &n) { return n.BunruiID == id; });
        if (node != nodes.end())
            categories.append(CategoryOf(*node, files));
    }
    return categories;
}

QString TNameSearch::Normalise(const QString &text)
{
    return ToHalfWidth(ToKatakana(text));
}

TNameSearch::Result TNameSearch::Find(const QString &name, QList<TPageInfo> &pages, QStringList &bunruiIds,
                                      const Progress &progress, int extraSteps) const
{
    pages.clear();
    bunruiIds.clear();
    QList<TPageRow> pageRows;
    // Both tables must load before progress starts. On failure, pages and bunruiIds stay cleared.
    if (!m_tables.PageRows(pageRows))
        return Result::NoPageTable;
    QList<std::pair<QString, QStringList>> riloRows;
    if (!m_tables.RiloRows(riloRows))
        return Result::NoRiloTable;
    if (progress.start)
        progress.start(int(pageRows.size() + riloRows.size()) + extraSteps);
    const auto step = [&] {
        if (progress.step)
            progress.step();
    };

    // The search text gets the same normalisation as every compared text. Hiragana or full-width
    // input therefore matches katakana or half-width table text.
    const QString wanted = Normalise(name);
    const TCatalogueFiles &files = m_tables.Files();
    // Page numbers already added; a page hit by its name and by several series is listed once.
    QSet<QString> taken;
    const auto remember = [&](const QString &id) {
        if (!bunruiIds.contains(id))
            bunruiIds.append(id);
    };

    for (const TPageRow &row : pageRows) {
        step();
        if (row.Hidden || !Normalise(row.Name).contains(wanted))
            continue;
        // The classification is remembered before the duplicate check, so a matching row whose
        // page was already taken still adds its ID.
        remember(row.BunruiID);
        if (taken.contains(row.Page))
            continue;
        taken.insert(row.Page);
        const QString caption = row.Title.isEmpty()
                                    ? QString(u"P"_s + row.Page + u" - "_s + row.Name)
                                    : QString(row.Title + u"-("_s + row.Page + u")"_s + u" - "_s + row.Name);
        pages.append(pageInfo(row, caption, files));
    }

    for (const auto &[code, cols] : riloRows) {
        step();
        // Columns 8, 9 and 10 are joined with U+0001 so that a match cannot span two columns;
        // missing columns read as empty.
        const QString text = cols.value(8) + QChar(1) + cols.value(9) + QChar(1) + cols.value(10);
        if (!Normalise(text).contains(wanted))
            continue;
        const QString page = UnquotePage(cols.value(0));
        const auto row = std::find_if(pageRows.cbegin(), pageRows.cend(),
                                      [&](const TPageRow &r) { return r.Page == page; });
        TPageRow found;
        found.Page = page;
        // A series whose page is not in the page table still gives an entry with only the page
        // number and an empty name, and it adds no classification.
        if (row != pageRows.cend()) {
            found = *row;
            remember(found.BunruiID);
        }
        if (taken.contains(page))
            continue;
        taken.insert(page);
        pages.append(pageInfo(found, u"P"_s + page + u" - "_s + found.Name, files));
    }

    // Sorted case-insensitively by page text; Index is then renumbered to follow the sorted order.
    std::stable_sort(pages.begin(), pages.end(), [](const TPageInfo &a, const TPageInfo &b) {
        return QString::compare(a.Page, b.Page, Qt::CaseInsensitive) < 0;
    });
    for (qsizetype i = 0; i < pages.size(); ++i)
        pages[i].Index = int(i);
    return pages.isEmpty() ? Result::NotFound : Result::Found;
}

} // namespace Velto
