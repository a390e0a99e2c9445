#pragma once

#include "catalogue/guide_types.h"

#include <QList>
#include <QString>

#include <utility>

namespace Velto {

// One node of the classification tree as built from the table: its record and the index of its
// parent in the same list (-1: under the root "取扱商品一覧").
struct TBunruiNode
{
    TVeltoBunrui Rec;
    int Parent = -1;
};

// Builds the product classification tree from PARTS_INDEX_TBL.ini, section BUNRUI_INDEX. Each row
// (key = classification ID; captions of levels 1 to 4, display index, page file, "1" = not shown,
// deletion flag) adds the levels it names that do not exist yet; an existing node is one of the
// same level whose ID shares the level's prefix (2, 3, 5 or 7 characters) and whose caption is the
// same. Rows not shown add no node, nor do the levels below a missing parent.
class TBunruiTree
{
public:
    static constexpr auto Section = u"BUNRUI_INDEX";

    // Nodes in the order they were created; a parent always comes before its children.
    static QList<TBunruiNode> Build(const QList<std::pair<QString, QString>> &rows);
    // The table in `root` + "veltodb/"; a missing table gives no nodes.
    static QList<TBunruiNode> Load(const QString &root);

    // The length of the ID prefix that identifies a node of a level (1 to 4).
    static int PrefixLength(int level);
    // An ID with "00" in characters 4 and 5 stands for its node's parent.
    static bool NamesParent(const QString &bunruiId);
};

} // namespace Velto
