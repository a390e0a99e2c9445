/*
 * A dialog for choosing the folder that a favourite should move into. It builds a copy of the
 * favourites tree that holds only the non-item nodes. Two hashes link each original to its copy
 * and back, so the row selected in the copy leads to the real folder. btnSelectClick checks that
 * folder against the moving node, stores it as Target and accepts.
 */
#include "catalogue/ui/sel_node.h"

#include "app/message_functions.h"
#include "catalogue/ui/favorite_tree.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace Velto {

// `moving` is kept for the checks in btnSelectClick, which dereferences it.
TfrmSelNode::TfrmSelNode(const QTreeWidget &favorites, const QTreeWidgetItem *moving, QWidget *parent)
    : QDialog(parent), m_moving(moving)
{
    setObjectName(u"frmSelNode"_s);
    setWindowTitle(tr("移動先を選択"));
    auto *layout = new QVBoxLayout(this);
    tvSelNode = new QTreeWidget(this);
    tvSelNode->setObjectName(u"tvSelNode"_s);
    tvSelNode->setHeaderHidden(true);
    layout->addWidget(tvSelNode, 1);

    // The folders of the favourites (the root among them), each copy knowing its original.
    std::function<void(const QTreeWidgetItem *, QTreeWidgetItem *)> copy = [&](const QTreeWidgetItem *node,
                                                                               QTreeWidgetItem *into) {
        auto *c = new QTreeWidgetItem(QStringList{node->text(0)});
        c->setIcon(0, node->icon(0));
        if (into)
            into->addChild(c);
        else
            tvSelNode->addTopLevelItem(c);
        // Both directions are recorded. CopyOf serves tests and callers, and m_originals turns a
        // selection into the real folder.
        m_copies.insert(node, c);
        // The const is cast away because Target hands back the favourites folder for changes.
        m_originals.insert(c, const_cast<QTreeWidgetItem *>(node));
        // Items are skipped together with anything under them, so only folders and the root are
        // copied.
        for (int i = 0; i < node->childCount(); ++i)
            if (!TFavoriteTree::IsItem(node->child(i)))
                copy(node->child(i), c);
    };
    for (int i = 0; i < favorites.topLevelItemCount(); ++i)
        copy(favorites.topLevelItem(i), nullptr);
    // Starts expanded, which matches m_expanded being true and the button reading "collapse".
    tvSelNode->expandAll();

    auto *buttons = new QHBoxLayout;
    m_expand = new QPushButton(tr("ツリーを畳む"), this);
    m_expand->setObjectName(u"btnExpand"_s);
    auto *select = new QPushButton(tr("選択"), this);
    select->setObjectName(u"btnSelect"_s);
    auto *cancel = new QPushButton(tr("キャンセル"), this);
    cancel->setObjectName(u"btnCancel"_s);
    buttons->addWidget(m_expand);
    buttons->addStretch();
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_expand, &QPushButton::clicked, this, &TfrmSelNode::btnExpandClick);
    connect(select, &QPushButton::clicked, this, &TfrmSelNode::btnSelectClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 400);
}

void TfrmSelNode::btnExpandClick()
{
    m_expanded = !m_expanded;
    if (m_expanded)
        tvSelNode->expandAll();
    else
        tvSelNode->collapseAll();
    // The caption always names the action the next click will take.
    m_expand->setText(m_expanded ? tr("ツリーを畳む") : tr("ツリーを展開"));
}

void TfrmSelNode::btnSelectClick()
{
    // No current row, or a row missing from the map, gives nullptr.
    QTreeWidgetItem *chosen = m_originals.value(tvSelNode->currentItem());
    if (!chosen) {
        ShowWarningMessage(tr("移動先を選択してください"), this);
        return;
    }
    // Moving into itself or into its present parent would change nothing.
    if (chosen == m_moving || chosen == m_moving->parent()) {
        ShowWarningMessage(tr("移動先が同じです。他を選択してください"), this);
        return;
    }
    // A folder cannot move into its own subtree.
    if (TFavoriteTree::IsBelow(chosen, m_moving)) {
        ShowWarningMessage(tr("下位へは移動できません。他を選択してください"), this);
        return;
    }
    // Target is set only on acceptance and stays null when the dialog is cancelled.
    m_target = chosen;
    accept();
}

} // namespace Velto
