// The guide window's classification tree, breadcrumb and back history.
#include "catalogue/ui/velto_guide.h"

#include "app/comm_data.h"
#include "app/message_functions.h"
#include "app/wait.h"
#include "app/work_status.h"
#include "catalogue/bunrui_tree.h"
#include "catalogue/ui/online_kensaku.h"
#include "catalogue/ui/parts_disp.h"
#include "catalogue/ui/parts_find.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace Velto {

// Rebuilds the tree from TBunruiTree::Load. Each loaded node names its parent by its position in
// the load order, so a parent must come before its children; a negative Parent hangs the node
// directly under the root.
void TfrmVeltoGuide::buildBunruiTree()
{
    // With the tree's signals blocked, neither the clear nor setCurrentItem below reaches
    // bunruiChanged, so the rebuild pushes no history and switches no page.
    const QSignalBlocker quiet(tvBunrui);
    tvBunrui->clear();
    m_bunrui.clear();
    QStyle *style = QApplication::style();
    // The root gets no record in m_bunrui, so Bunrui(root) is nullptr; showBunruiNode and
    // Breadcrumb rely on that to tell the root apart.
    auto *root = new QTreeWidgetItem(tvBunrui, QStringList{tr("取扱商品一覧")});
    root->setIcon(0, style->standardIcon(QStyle::SP_DirHomeIcon));
    QList<QTreeWidgetItem *> items;
    for (const TBunruiNode &node : TBunruiTree::Load(m_comm.ExePath)) {
        QTreeWidgetItem *parent = node.Parent < 0 ? root : items.at(node.Parent);
        auto *item = new QTreeWidgetItem(parent, QStringList{node.Rec.Caption()});
        item->setIcon(0, style->standardIcon(QStyle::SP_DirIcon));
        m_bunrui.insert(item, node.Rec);
        items.append(item);
    }
    // Leaves two levels open: the root and its direct children are expanded, everything deeper is
    // collapsed.
    tvBunrui->collapseAll();
    root->setExpanded(true);
    for (int i = 0; i < root->childCount(); ++i)
        root->child(i)->setExpanded(true);
    // The root is where the user starts: the first choice records it for the back button.
    tvBunrui->setCurrentItem(root);
    // The root has no record, so the breadcrumb is only the root's own link.
    SetGuideText(Breadcrumb(root));
}

// The pointer refers to the value stored in m_bunrui, so it is only good until the hash changes,
// as on the next buildBunruiTree.
const TVeltoBunrui *TfrmVeltoGuide::Bunrui(const QTreeWidgetItem *node) const
{
    const auto found = m_bunrui.constFind(node);
    return found == m_bunrui.constEnd() ? nullptr : &*found;
}

// Counts the node's pre-order position over every item, whether expanded or not: the root is 0,
// its first child 1, that child's first child 2. The walk is linear, and a node not in the tree
// also gives -1.
int TfrmVeltoGuide::AbsoluteIndex(const QTreeWidgetItem *node) const
{
    if (!node)
        return -1;
    int index = 0;
    for (QTreeWidgetItemIterator it(tvBunrui); *it; ++it, ++index)
        if (*it == node)
            return index;
    return -1;
}

// Inverse of AbsoluteIndex: steps the iterator forward; an index past the last item leaves the
// iterator at its end, which gives nullptr.
QTreeWidgetItem *TfrmVeltoGuide::BunruiNodeAt(int absoluteIndex) const
{
    if (absoluteIndex < 0)
        return nullptr;
    QTreeWidgetItemIterator it(tvBunrui);
    for (int i = 0; *it && i < absoluteIndex; ++i)
        ++it;
    return *it;
}

QTreeWidgetItem *TfrmVeltoGuide::CurrentBunruiNode() const
{
    return tvBunrui->currentItem();
}

// Both the root and no selection give an empty string, because neither has a record.
QString TfrmVeltoGuide::GetBunruiCode() const
{
    const TVeltoBunrui *rec = Bunrui(CurrentBunruiNode());
    return rec ? rec->BunruiID : QString();
}

int TfrmVeltoGuide::GetBunruiIndex() const
{
    QTreeWidgetItem *node = CurrentBunruiNode();
    if (!node)
        return -1;
    // The position is counted within the parent only, not across the whole tree; the root, being
    // top-level, gives 0.
    return node->parent() ? node->parent()->indexOfChild(node) : tvBunrui->indexOfTopLevelItem(node);
}

// Walks upward from the node while nodes have records, so it stops below the root, and prepends
// each link. For a node at index 5 under one at index 1, the result links 0, 1 and 5 in that
// order, separated by " ＞ ".
QString TfrmVeltoGuide::Breadcrumb(const QTreeWidgetItem *node) const
{
    auto link = [](int index, const QString &caption) -> QString {
        return u"<A href=\""_s + QString::number(index) + u"\">"_s + caption.toHtmlEscaped() + u"</A>"_s;
    };
    QString crumbs;
    for (const QTreeWidgetItem *n = node; n && Bunrui(n); n = n->parent())
        crumbs.prepend(u" ＞ "_s + link(AbsoluteIndex(n), n->text(0)));
    return link(0, tr("取扱商品一覧")) + crumbs;
}

void TfrmVeltoGuide::bunruiChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    // The node being left is recorded by its absolute index, so GoBack can select it again.
    if (previous)
        SetHistory(QString::number(AbsoluteIndex(previous)), THistoryKind::hkNode);
    if (current)
        showBunruiNode(current);
}

void TfrmVeltoGuide::showBunruiNode(QTreeWidgetItem *node)
{
    // Makes sure the pages exist before any of them is used.
    FormOpen();
    const TVeltoBunrui *rec = Bunrui(node);
    if (!rec) {
        // The root: the search top, on line or local.
        m_search->SetBrowserPage(searchTopMode(), QString());
        ShowPage(m_search);
    } else if (!rec->HtmlFile.isEmpty()) {
        // Nodes with a page file of their own: the local search pages.
        m_search->SetBrowserPage(TBrowserMode::bmLocal, rec->HtmlFile);
        ShowPage(m_search);
    } else {
        // Nodes with neither a missing record nor a page file go to the find page, which is given
        // the tree node itself.
        m_find->SetNode(node);
        ShowPage(m_find);
    }
    SetGuideText(Breadcrumb(node));
}

TBrowserMode TfrmVeltoGuide::searchTopMode()
{
    TWorkStatus &session = m_comm.WorkStatus();
    if (session.VeltowIni.doLoacalKensaku || m_comm.OFFLine || !session.isOnline())
        return TBrowserMode::bmLocal;
    return TBrowserMode::bmOnline;
}

// setCurrentItem on the item that is already current emits no change, so that case calls
// showBunruiNode directly.
void TfrmVeltoGuide::selectAndShow(QTreeWidgetItem *node)
{
    if (node == tvBunrui->currentItem())
        showBunruiNode(node);
    else
        tvBunrui->setCurrentItem(node);
    tvBunrui->scrollToItem(node);
}

// Negative indexes, such as AbsoluteIndex's -1, are ignored. Otherwise the index is only stored,
// and the timer is started; a second call before the timer fires overwrites FBunruiIndex.
void TfrmVeltoGuide::SetBunruiIndex(int absoluteIndex)
{
    if (absoluteIndex < 0)
        return;
    FBunruiIndex = absoluteIndex;
    m_selTimer->start();
}

bool TfrmVeltoGuide::SetBunruiCode(const QString &bunruiId)
{
    FormOpen();
    QTreeWidgetItemIterator it(tvBunrui);
    // Stepping once before the loop skips the root. The first match in pre-order wins, and
    // NamesParent decides whether the match's parent is shown instead.
    for (++it; *it; ++it) {
        const TVeltoBunrui *rec = Bunrui(*it);
        if (rec && rec->BunruiID == bunruiId) {
            selectAndShow(TBunruiTree::NamesParent(bunruiId) && (*it)->parent() ? (*it)->parent() : *it);
            return true;
        }
    }
    return false;
}

// Selects the node with signals blocked, so no history is pushed and the page is not changed; only
// the breadcrumb is returned, or an empty string when no node matches.
QString TfrmVeltoGuide::SelectBunruiById(const QString &bunruiId)
{
    QTreeWidgetItemIterator it(tvBunrui);
    for (++it; *it; ++it) {
        const TVeltoBunrui *rec = Bunrui(*it);
        if (rec && rec->BunruiID == bunruiId) {
            const QSignalBlocker quiet(tvBunrui);
            tvBunrui->setCurrentItem(*it);
            tvBunrui->scrollToItem(*it);
            return Breadcrumb(*it);
        }
    }
    return {};
}

void TfrmVeltoGuide::ShowCategory(int category)
{
    FormOpen();
    QTreeWidgetItem *root = tvBunrui->topLevelItem(0);
    // Category 0 or a missing root gives the root. For category 2 the node is root->child(1); an
    // out-of-range child is nullptr, whose -1 index SetBunruiIndex ignores.
    QTreeWidgetItem *node = category > 0 && root ? root->child(category - 1) : root;
    SetBunruiIndex(AbsoluteIndex(node));
}

bool TfrmVeltoGuide::ShowSimilarCategory(const QString &bunruiId, const QString &pageRef)
{
    FormOpen();
    if (bunruiId.isEmpty())
        return !pageRef.isEmpty() && SearchPage(pageRef);
    if (!SetBunruiCode(bunruiId))
        return false;
    if (!pageRef.isEmpty()) {
        m_search->SetBrowserPage(TBrowserMode::bmLocal, QString(), false);
        // The page reference is taken relative to the session's root path plus "Doc/products/".
        m_search->NavigateTo(m_comm.WorkStatus().RootPath() + u"Doc/products/"_s + pageRef);
        ShowPage(m_search);
    }
    return true;
}

void TfrmVeltoGuide::guideLinkClicked(const QString &href)
{
    bool ok = false;
    // The hrefs come from Breadcrumb's absolute indexes; a link that is not a number is ignored.
    const int index = href.toInt(&ok);
    if (!ok)
        return;
    SetBunruiIndex(index);
    // The page switches at once, while the tree selection follows later through SetBunruiIndex's
    // timer.
    ShowPage(index == 0 ? static_cast<QWidget *>(m_search) : m_find);
}

// --- Back history --------------------------------------------------------------------------------

void TfrmVeltoGuide::SetHistory(const QString &cmd, THistoryKind kind)
{
    m_history.Push(cmd, kind);
    SetHistoryButton();
}

void TfrmVeltoGuide::ClearHistory()
{
    m_history.Clear();
    SetHistoryButton();
}

void TfrmVeltoGuide::SetHistoryButton()
{
    btnBack->setEnabled(!m_history.IsEmpty());
}

bool TfrmVeltoGuide::CanGoBack() const
{
    return !m_history.IsEmpty();
}

void TfrmVeltoGuide::GoBack()
{
    // The entry is taken off before it is replayed. The Replay guard is held over the history for
    // the whole switch, including the bunruiChanged that a node selection fires.
    const std::optional<THistoryInfo> entry = m_history.Pop();
    if (entry) {
        try {
            const TGuideHistory::Replay replay(m_history);
            switch (entry->Kind) {
            case THistoryKind::hkNode:
                if (QTreeWidgetItem *node = BunruiNodeAt(entry->Cmd.toInt()))
                    selectAndShow(node);
                break;
            case THistoryKind::hkGroup:
                ShowPage(m_disp);
                // Cmd is "group,name" split at the first comma: "12,a,b" gives group 12 and name
                // "a,b".
                m_disp->OpenGroup(entry->Cmd.section(u',', 0, 0).toInt(), entry->Cmd.section(u',', 1));
                break;
            // Page and name-search entries are removed without showing anything.
            case THistoryKind::hkPage:
            case THistoryKind::hkNameFind:
                break;
            }
        } catch (const std::exception &e) {
            ShowErrorMessage(QString::fromStdString(e.what()), this);
        }
    }
    // The button is refreshed even when nothing was popped or the replay threw, and the wait only
    // runs after an entry was replayed.
    SetHistoryButton();
    if (entry)
        WaitWithMessages(50);
}

} // namespace Velto
