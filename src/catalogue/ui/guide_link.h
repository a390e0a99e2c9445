#pragma once

#include "catalogue/guide_types.h"

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace Velto {

// What the pages in the guide window's page area (catalogue page, classification list, search
// browser page) ask of the guide window. The guide window implements it and hands itself to the
// pages it creates.
class TGuideLink
{
public:
    virtual ~TGuideLink() = default;

    // Page area: switches it to `page` (one of the guide's pages); the page shown now.
    virtual void ShowPage(QWidget *page) = 0;
    virtual QWidget *ActivePage() const = 0;
    // The breadcrumb cell above the page area (mini-HTML with numeric anchors).
    virtual void SetGuideText(const QString &html) = 0;
    // The page-name label above the page area and its hint.
    virtual void SetPageName(const QString &name) = 0;

    // Back history. SetHistory records nothing while the history is being replayed.
    virtual void SetHistory(const QString &cmd, THistoryKind kind) = 0;
    virtual bool CanGoBack() const = 0;
    virtual void GoBack() = 0;

    // Classification tree: the tree, the record of a node (nullptr for the root), the node's
    // absolute index (its position in tree order, root = 0) and the selected node.
    virtual QTreeWidget *BunruiTree() const = 0;
    virtual const TVeltoBunrui *Bunrui(const QTreeWidgetItem *node) const = 0;
    virtual int AbsoluteIndex(const QTreeWidgetItem *node) const = 0;
    virtual QTreeWidgetItem *CurrentBunruiNode() const = 0;
    // Selects the first node with this classification ID without recording history or switching
    // the page area, and returns its breadcrumb; empty when no node has that ID.
    virtual QString SelectBunruiById(const QString &bunruiId) = 0;
    // Selects the node with this absolute index and shows it (as a click in the tree would).
    virtual void SetBunruiIndex(int absoluteIndex) = 0;

    // Favourites: adds an item (caption "code: description") under the selected folder, selects
    // and shows it. When a favourite of the code exists already, selects that one and returns false.
    virtual bool AddFavourite(const QString &code, const QString &caption) = 0;

    // The guide window's progress bar (long name searches).
    virtual void ShowProgress(int maximum) = 0;
    virtual void StepProgress() = 0;
    virtual void HideProgress() = 0;
};

} // namespace Velto
