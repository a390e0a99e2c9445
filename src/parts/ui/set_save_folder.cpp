/*
 * Dialog for editing the favourite save folders: a folder tree to pick from, and a list of
 * TSaveFolderList rows each registered or marked removed. Every edit goes through m_list, and fill
 * then rebuilds the whole list widget from it, so widget rows and model rows share indices.
 * Reordering and toggling work on the selected row, and the model returns where the selection goes
 * next. Apply hands only the registered folders to the callback, and only after that succeeds
 * drops the removed rows from the model.
 */
#include "parts/ui/set_save_folder.h"

#include "app/message_functions.h"
#include "app/prompt_service.h"
#include "parts/ui/dir_dlg.h"

#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Velto {

using namespace Qt::StringLiterals;

TfrmSetSaveFolder::TfrmSetSaveFolder(const QStringList &folders, ApplyFolders apply, QWidget *parent)
    : QDialog(parent), m_apply(std::move(apply))
{
    setWindowTitle(tr("お気に入りの整理"));
    auto *layout = new QVBoxLayout(this);
    tvFolders = NewFolderTree(this);
    // A double-click and the add button share one action that adds the path of the tree's current
    // index.
    const auto addSelected = [this] { AddFolder(FolderModel(tvFolders)->filePath(tvFolders->currentIndex())); };
    connect(tvFolders, &QTreeView::doubleClicked, this, addSelected);
    layout->addWidget(tvFolders, 1);
    auto *add = new QPushButton(tr("↓選択中のフォルダーを追加する↓"), this);
    connect(add, &QPushButton::clicked, this, addSelected);
    layout->addWidget(add);
    layout->addWidget(new QLabel(tr("＊先頭行が、デフォルトの保存先になります"), this));

    auto *row = new QHBoxLayout;
    lvFolderList = new QTreeWidget(this);
    lvFolderList->setRootIsDecorated(false);
    lvFolderList->setHeaderLabels({tr("登録"), tr("保存先フォルダーパス")});
    connect(lvFolderList, &QTreeWidget::currentItemChanged, this, &TfrmSetSaveFolder::updateButtons);
    row->addWidget(lvFolderList, 1);
    auto *moves = new QVBoxLayout;
    // Each move button is also kept in m_rowButtons so it can be disabled while the list is empty.
    const QList<QPair<QString, TSaveFolderList::Move>> moveButtons = {
        {u"T"_s, TSaveFolderList::mvTop}, {u"↑"_s, TSaveFolderList::mvUp},
        {u"↓"_s, TSaveFolderList::mvDown}, {u"B"_s, TSaveFolderList::mvBottom}};
    for (const auto &[caption, how] : moveButtons) {
        auto *button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this, [this, how] { MoveSelected(how); });
        moves->addWidget(button);
        m_rowButtons << button;
    }
    row->addLayout(moves);
    layout->addLayout(row);

    auto *bottom = new QHBoxLayout;
    lbCount = new QLabel(this);
    bottom->addWidget(new QLabel(tr("登録件数："), this));
    bottom->addWidget(lbCount);
    btnDelete = new QPushButton(tr("登録削除"), this);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmSetSaveFolder::ToggleRemoval);
    m_rowButtons << btnDelete;
    bottom->addWidget(btnDelete);
    bottom->addWidget(new QLabel(tr("←ファイルは削除されません"), this));
    bottom->addStretch();
    auto *applyButton = new QPushButton(tr("適用"), this);
    connect(applyButton, &QPushButton::clicked, this, &TfrmSetSaveFolder::Apply);
    auto *applyClose = new QPushButton(tr("適用して閉じる"), this);
    // The dialog closes only when Apply succeeded, so a refused or failed apply keeps the window
    // with its edits.
    connect(applyClose, &QPushButton::clicked, this, [this] {
        if (Apply())
            accept();
    });
    auto *cancel = new QPushButton(tr("キャンセル"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(applyButton);
    bottom->addWidget(applyClose);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    m_list.Load(folders);
    // The first row, the default save folder, starts selected.
    fill(0);
    resize(640, 560);
}

void TfrmSetSaveFolder::fill(int select)
{
    // The widget is rebuilt from scratch, so `select` is an index into the rebuilt rows.
    lvFolderList->clear();
    for (const TSaveFolderList::Row &r : m_list.Rows()) {
        auto *item = new QTreeWidgetItem(lvFolderList, {TSaveFolderList::StateText(r.Registered), r.Path});
        item->setCheckState(0, r.Registered ? Qt::Checked : Qt::Unchecked);
        // Removed rows stay visible but greyed in both columns until Apply drops them.
        if (!r.Registered)
            for (int c = 0; c < 2; ++c)
                item->setForeground(c, Qt::gray);
    }
    lbCount->setText(tr("%1件").arg(m_list.Count()));
    // An index outside the list, such as -1, gives a null item and so leaves no current row.
    SelectRow(select);
    updateButtons();
}

void TfrmSetSaveFolder::updateButtons()
{
    for (QPushButton *button : std::as_const(m_rowButtons))
        button->setEnabled(m_list.Count() > 0);
    const int row = SelectedRow();
    const bool removed = row >= 0 && !m_list.Rows().at(row).Registered;
    // For a row marked removed the button offers to restore it; with no row selected it shows
    // delete.
    btnDelete->setText(removed ? tr("登録復活") : tr("登録削除"));
}

void TfrmSetSaveFolder::SelectRow(int row)
{
    lvFolderList->setCurrentItem(lvFolderList->topLevelItem(row));
}

int TfrmSetSaveFolder::SelectedRow() const
{
    return lvFolderList->indexOfTopLevelItem(lvFolderList->currentItem());
}

bool TfrmSetSaveFolder::AddFolder(const QString &folder)
{
    // Add returns a refusal text, empty on success, and that text is shown to the user as it is.
    if (const QString refusal = m_list.Add(folder); !refusal.isEmpty()) {
        ShowWarningMessage(refusal, this);
        return false;
    }
    // The last row is selected, index 3 when the list now holds four.
    fill(m_list.Count() - 1);
    return true;
}

void TfrmSetSaveFolder::ToggleRemoval()
{
    const int row = SelectedRow();
    m_list.ToggleRemoval(row);
    fill(row);
}

void TfrmSetSaveFolder::MoveSelected(TSaveFolderList::Move how)
{
    // MoveRow returns the row's new index, so the selection follows the moved folder.
    fill(m_list.MoveRow(SelectedRow(), how));
}

bool TfrmSetSaveFolder::Apply()
{
    const QStringList folders = m_list.RegisteredFolders();
    // At least one folder must stay registered, since the first one becomes the default save
    // folder.
    if (folders.isEmpty()) {
        ShowWarningMessage(tr("登録するフォルダーがありません"), this);
        return false;
    }
    const QString question = QString::number(folders.size()) + tr("個の保存先フォルダーを登録します") + u"\r\n"_s
        + tr("よろしいですか？");
    if (PromptService::instance().messageBox(this, cmtConfirmation, captionOf(cmtConfirmation), question,
                                             MsgButton::Yes | MsgButton::Cancel, MsgButton::Yes) != MsgButton::Yes)
        return false;
    // The window is disabled and the wait cursor set while the callback runs, and both are undone
    // on the success path and on the error path.
    setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (m_apply)
            m_apply(folders);
        // Removed rows are dropped only after the callback returned, so a throw keeps them in the
        // model for another try.
        m_list.DropRemoved();
    } catch (const std::exception &e) {
        QGuiApplication::restoreOverrideCursor();
        setEnabled(true);
        ShowErrorMessage(QString::fromStdString(e.what()), this);
        return false;
    }
    QGuiApplication::restoreOverrideCursor();
    setEnabled(true);
    // After success the list is refilled with the first, default folder selected.
    fill(0);
    PromptService::instance().messageBox(this, cmtInformation, captionOf(cmtInformation), tr("適用しました"),
                                         unsigned(MsgButton::Ok), MsgButton::Ok);
    return true;
}

} // namespace Velto
