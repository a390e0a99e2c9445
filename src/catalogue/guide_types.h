#pragma once

#include <QString>

namespace Velto {

// Kinds of the guide window's back-history entries.
enum class THistoryKind
{
    hkNode,
    hkPage,
    hkGroup,
    hkNameFind
};

// One node of the product classification tree (PARTS_INDEX_TBL.ini, section BUNRUI_INDEX).
struct TVeltoBunrui
{
    int Level = 0; // 1 to 4
    int DispIndex = 0;
    QString BunruiID;
    QString IndexName;  // level-1 caption
    QString CHUBunrui;  // level-2 caption
    QString Category;   // level-3 caption
    QString ShouBunrui; // level-4 caption
    QString HtmlFile;
    bool DispOK = true;
    QString DelFlg;

    // The caption of this node's own level.
    QString Caption() const { return CaptionOf(Level); }
    QString CaptionOf(int level) const
    {
        switch (level) {
        case 1:
            return IndexName;
        case 2:
            return CHUBunrui;
        case 3:
            return Category;
        case 4:
            return ShouBunrui;
        default:
            return {};
        }
    }
};

} // namespace Velto
