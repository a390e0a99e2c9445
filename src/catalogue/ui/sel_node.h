#pragma once

#include <QDialog>
#include <QHash>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Velto {

// "移動先を選択": the folder a favourite item or folder is moved into, chosen from a copy of the
// favourites with the folders only.
class TfrmSelNode : public QDialog
{
    Q_OBJECT
public:
    // `moving`: the node to move (its own folder and the folders below it are refused).
    TfrmSelNode(const QTreeWidget &favorites, const QTreeWidgetItem *moving, QWidget *parent = nullptr);

    // The chosen folder of the favourites tree once "選択" was accepted.
    QTreeWidgetItem *Target() const { return m_target; }
    // "選択": checks the chosen folder; accepts the dialog when the node may move there.
    void btnSelectClick();
    // "ツリーを展開" / "ツリーを畳む".
    void btnExpandClick();

    QTreeWidget *Tree() const { return tvSelNode; }
    QPushButton *ExpandButton() const { return m_expand; }
    // The copy of a favourites folder in the dialog's tree.
    QTreeWidgetItem *CopyOf(const QTreeWidgetItem *folder) const { return m_copies.value(folder); }

private:
    const QTreeWidgetItem *m_moving;
    QTreeWidgetItem *m_target = nullptr;
    QTreeWidget *tvSelNode = nullptr;
    QPushButton *m_expand = nullptr;
    bool m_expanded = true;
    QHash<const QTreeWidgetItem *, QTreeWidgetItem *> m_copies;
    QHash<const QTreeWidgetItem *, QTreeWidgetItem *> m_originals;
};

} // namespace Velto
