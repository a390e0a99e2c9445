/*
 * Builds the classification tree from the BUNRUI_INDEX rows of PARTS_INDEX_TBL.ini. Build walks
 * the four level captions of each row and finds or creates a node for each level. Each node is
 * linked to its parent by the parent's index in the same list. recordOf turns a row into a node
 * record, and findNode locates an existing node by level, ID prefix and caption. Load only reads
 * the table and passes its entries to Build.
 */
#include "catalogue/bunrui_tree.h"

#include "engine/comma_text.h"
#include "engine/ini_table.h"

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// Columns are taken by value so they can be padded to 8. A short row then reads empty text and
// display index 0 instead of going out of range. Only "1" in column 6 hides a node.
TVeltoBunrui recordOf(const QString &key, QStringList columns)
{
    while (columns.size() < 8)
        columns.append(QString());
    TVeltoBunrui rec;
    rec.BunruiID = key;
    rec.IndexName = columns.at(0);
    rec.CHUBunrui = columns.at(1);
    rec.Category = columns.at(2);
    rec.ShouBunrui = columns.at(3);
    rec.DispIndex = columns.at(4).trimmed().toInt();
    rec.HtmlFile = columns.at(5);
    rec.DispOK = columns.at(6) != "1"_L1;
    rec.DelFlg = columns.at(7);
    return rec;
}

// The node of `level` whose ID begins like `key` (the level's prefix) and whose caption is `caption`.
int findNode(const QList<TBunruiNode> &nodes, int level, const QString &key, const QString &caption)
{
    // For level 2 the first 3 characters are compared: keys "12300" and "12345" with the same
    // level-2 caption are one node.
    const int length = TBunruiTree::PrefixLength(level);
    const QString prefix = key.left(length);
    for (int i = 0; i < nodes.size(); ++i) {
        const TVeltoBunrui &rec = nodes.at(i).Rec;
        if (rec.Level == level && rec.BunruiID.left(length) == prefix && rec.Caption() == caption)
            return i;
    }
    return -1;
}

} // namespace

int TBunruiTree::PrefixLength(int level)
{
    static constexpr int lengths[] = {2, 3, 5, 7};
    return level >= 1 && level <= 4 ? lengths[level - 1] : 0;
}

bool TBunruiTree::NamesParent(const QString &bunruiId)
{
    return QStringView(bunruiId).mid(3, 2) == u"00";
}

QList<TBunruiNode> TBunruiTree::Build(const QList<std::pair<QString, QString>> &rows)
{
    QList<TBunruiNode> nodes;
    for (const auto &[key, value] : rows) {
        const QStringList columns = Engine::splitCommaText(value);
        int parent = -1;
        // A gap in the captions stops the row. If level 2 is empty but level 3 is not, level 3
        // looks for a level-2 node with an empty caption, finds none and breaks.
        for (int level = 1; level <= 4; ++level) {
            const QString caption = columns.value(level - 1);
            if (caption.isEmpty())
                continue;
            if (level > 1) {
                // The parent: the node one level up named by this row.
                parent = findNode(nodes, level - 1, key, columns.value(level - 2));
                if (parent < 0)
                    break;
            }
            // An existing node is reused unchanged, so the first row that names a node fixes its
            // record.
            if (findNode(nodes, level, key, caption) >= 0)
                continue;
            // A level-1 node keeps only the first 2 characters of the key as its ID; deeper levels
            // keep the whole key.
            TBunruiNode node{recordOf(level == 1 ? key.left(2) : key, columns), parent};
            node.Rec.Level = level;
            // A hidden row appends nothing at its first new level. Its deeper levels then break at
            // the missing parent.
            if (node.Rec.DispOK)
                nodes.append(node);
        }
    }
    return nodes;
}

QList<TBunruiNode> TBunruiTree::Load(const QString &root)
{
    const Engine::IniTable table = Engine::IniTable::load(Engine::tablePath(root, u"PARTS_INDEX_TBL.ini"_s));
    return Build(table.entries(Section));
}

} // namespace Velto
