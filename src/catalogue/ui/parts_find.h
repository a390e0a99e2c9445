#pragma once

#include "catalogue/bunrui_pages.h"
#include "catalogue/page_tables.h"

#include <QWidget>

class QTreeWidgetItem;

namespace Velto {

class TCommDataM;
class TGuideLink;
class THtmlGrid;

// The classification list ("分類表示") of the guide window's page area: the sub-categories of a
// classification node (`sgdTop`) and its catalogue pages (`sgdDetail`), or the pages a name
// search found.
class TfrmPartsFind : public QWidget
{
    Q_OBJECT

public:
    TfrmPartsFind(TCommDataM &comm, TGuideLink &guide, QWidget *parent = nullptr);

    // Shows the node's categories and pages.
    void SetNode(QTreeWidgetItem *node);
    // Name search over page names and series names; true when pages were found (then this
    // page is shown).
    bool FindAtName(const QString &name);

    const QList<TCategoryInfo> &Categories() const { return FCategoryList; }
    const QList<TPageInfo> &Pages() const { return FPageList; }

    THtmlGrid *sgdTop = nullptr;
    THtmlGrid *sgdDetail = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Fill();
    void FillPages();
    int PageColumns() const;
    QList<TBunruiNodeRef> TreeNodes(bool stepProgress) const;
    void sgdTopAnchorClick(const QString &href);
    void sgdDetailAnchorClick(int row, int column, const QString &href);
    void GoBack();

    TCommDataM &m_comm;
    TGuideLink &m_guide;
    TPageTables m_tables;

    QList<TCategoryInfo> FCategoryList;
    QList<TPageInfo> FPageList;
    QTreeWidgetItem *FNode = nullptr;
};

} // namespace Velto
