#pragma once

#include "catalogue/page_tables.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What the classification list shows: the sub-categories of a classification node and the
// catalogue pages that belong to it, or the pages a name search found.
namespace Velto {

struct TCategoryInfo
{
    int Index = 0; // absolute index of the tree node
    QString BunruiID;
    QString Caption;
    QString ImagePath;
};

struct TPageInfo
{
    int Index = 0;
    QString Page;
    QString BunruiID;
    QString Caption;
    QString ImagePath;
    QString SPageTitle;
    bool isNewParts = false;
    bool isNoutan = false;
    bool DispOK = true;
    QString Kind;  // event icon number
    QString Nouki; // delivery text
};

// A node of the classification tree as the lists need it.
struct TBunruiNodeRef
{
    int Index = 0; // absolute index
    QString BunruiID;
    QString Caption;
};

// The prefix a node's pages' classification begins with: the first 3 characters when characters
// 4 and 5 of the ID are "00", else the whole ID.
QString BunruiPrefix(const QString &bunruiId);

// The shown pages whose classification begins with the node's prefix, in table order.
QList<TPageInfo> PagesOfNode(const QList<TPageRow> &rows, const QString &bunruiId,
                             const TCatalogueFiles &files);

TCategoryInfo CategoryOf(const TBunruiNodeRef &node, const TCatalogueFiles &files);

// The name search over page names and series names.
class TNameSearch
{
public:
    enum class Result
    {
        Found,
        NotFound,
        NoPageTable,
        NoRiloTable
    };

    // Called once with the number of steps, then once per table row read.
    struct Progress
    {
        std::function<void(int maximum)> start;
        std::function<void()> step;
    };

    explicit TNameSearch(const TPageTables &tables) : m_tables(tables) {}

    // Hiragana to katakana, then full-width to half-width: how names and the texts they are
    // compared with are matched.
    static QString Normalise(const QString &text);

    // Finds the pages whose name, or one of whose series' classification, product name or
    // spec text, contains `name` (each page once, sorted by page number); `bunruiIds` are the
    // classifications of the pages found, each once, in the order met. `extraSteps` is added to
    // the progress maximum (the tree's nodes).
    Result Find(const QString &name, QList<TPageInfo> &pages, QStringList &bunruiIds,
                const Progress &progress = {}, int extraSteps = 0) const;

private:
    const TPageTables &m_tables;
};

// The categories of the classification IDs that match a tree node, in the order of the IDs.
QList<TCategoryInfo> CategoriesOfIds(const QStringList &bunruiIds, const QList<TBunruiNodeRef> &nodes,
                                     const TCatalogueFiles &files);

} // namespace Velto
