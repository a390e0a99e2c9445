// The favourites tree of the guide window and its move dialog.
#include "app/cp932.h"
#include "catalogue/ui/favorite_tree.h"
#include "catalogue/ui/sel_node.h"
#include "scripted_prompts.h"
#include "test_support.h"
#include "tree_outline.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace Velto;
using VeltoTest::find;
using VeltoTest::outline;

namespace {

// The exact warning text the tree shows when a folder caption contains a colon; the test answers
// it with Ok.
const QString kColonWarning = u"フォルダー名に':'コロン記号を使用することはできません。\r\n"
                              u"':'コロン記号はRiloコードのツリー部分の識別記号として使用されています。"_s;

class FavoriteTreeTest : public testing::Test
{
protected:
    // Writes a code page 932 favourites file into the temporary folder and loads it. Each test
    // then starts with the root, the folder プレート holding an item and the folder 治具 (which holds
    // one more item), and an older-form item at the top level.
    void SetUp() override
    {
        // An older file: code page 932, captions of the older form.
        const QString text = u"お気に入り\r\n\tプレート\r\n\t\tKPLA: P0101 [プレート]\r\n\t\t治具\r\n"
                             u"\t\t\tKSFT: P0301 [シャフト]\r\n\tPLA:0101 － ［旧形］\r\n"_s;
        ASSERT_TRUE(Cp932::writeFile(QDir(dir.path()).filePath(u"VELTOW_Tree.dat"_s), text));
        tree.LoadFrom(dir.path());
    }

    // Members are destroyed in reverse order, so the tree goes before the prompt script and the
    // temporary folder.
    QTemporaryDir dir;
    VeltoTest::ScriptedPrompts prompts;
    TFavoriteTree tree;
};

TEST_F(FavoriteTreeTest, LoadsOlderFilesAndSavesTheTree)
{
    // outline indents each caption by one space per depth; the older caption "PLA:0101 － ［旧形］"
    // comes back in its upgraded form.
    EXPECT_EQ(outline(tree), (QStringList{u"お気に入り"_s, u" プレート"_s, u"  KPLA: P0101 [プレート]"_s,
                                          u"  治具"_s, u"   KSFT: P0301 [シャフト]"_s, u" PLA: 旧形］"_s}));
    EXPECT_EQ(tree.currentItem(), tree.Root());
    EXPECT_TRUE(find(tree, u"プレート"_s)->isExpanded());
    EXPECT_FALSE(find(tree, u"治具"_s)->isExpanded());
    EXPECT_TRUE(TFavoriteTree::IsFolder(find(tree, u"治具"_s)));
    EXPECT_TRUE(TFavoriteTree::IsItem(find(tree, u"PLA: 旧形］"_s)));

    // The series code decides, not the caption, so a new caption for KPLA still counts as known
    // and returns false.
    EXPECT_FALSE(tree.AddFavourite(u"KPLA"_s, u"KPLA: again"_s)); // known: selected instead
    EXPECT_EQ(tree.currentItem()->text(0), u"KPLA: P0101 [プレート]"_s);
    EXPECT_TRUE(tree.AddFavourite(u"KPLB"_s, u"KPLB: P0102"_s)); // beside the selected item
    // KPLA stayed current after the refused add, so the new item lands in プレート beside it.
    EXPECT_EQ(tree.currentItem()->parent(), find(tree, u"プレート"_s));

    ASSERT_TRUE(tree.SaveTo(dir.path()));
    TFavoriteTree again;
    again.LoadFrom(dir.path());
    EXPECT_EQ(outline(again), outline(tree));

    // A folder with no favourites file replaces what was loaded with a tree of the root alone.
    QTemporaryDir empty;
    again.LoadFrom(empty.path());
    EXPECT_EQ(outline(again), QStringList{u"お気に入り"_s});
}

TEST_F(FavoriteTreeTest, FoldersAreNamedFreeOfColonsAndDeletedAfterAsking)
{
    tree.setCurrentItem(find(tree, u"KPLA: P0101 [プレート]"_s));
    EXPECT_EQ(tree.AddFolder(), nullptr); // not on items
    tree.setCurrentItem(tree.Root());
    // Each new folder becomes current, so the second call nests inside the first; names only need
    // to be free among siblings, hence the root's next one is New Folder1.
    QTreeWidgetItem *first = tree.AddFolder();
    QTreeWidgetItem *second = tree.AddFolder();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(0), u"New Folder"_s);
    EXPECT_EQ(second->text(0), u"New Folder"_s); // under the first one, which is selected
    tree.setCurrentItem(tree.Root());
    EXPECT_EQ(tree.AddFolder()->text(0), u"New Folder1"_s);

    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, kColonWarning));
    // Ending an edit on a caption with a colon raises the scripted warning and strips the colon.
    first->setText(0, u"治具:A"_s); // as the caption editor ends
    EXPECT_EQ(first->text(0), u"治具A"_s);

    tree.setCurrentItem(find(tree, u"治具"_s));
    // Answering Cancel to the folder deletion question keeps the folder and its contents.
    prompts.expect(PromptAnswer::messageBox(
        MsgButton::Cancel, u"選択中のフォルダーとその中身を全て削除します。よろしいですか？"_s));
    tree.DeleteSelected();
    EXPECT_TRUE(find(tree, u"治具"_s));
    tree.setCurrentItem(find(tree, u"PLA: 旧形］"_s));
    tree.DeleteSelected(); // items go without asking
    EXPECT_FALSE(find(tree, u"PLA: 旧形］"_s));

    prompts.expect(PromptAnswer::messageBox(MsgButton::No,
                                            u"登録されている全てのデータが削除されます。よろしいですか？"_s));
    // DeleteAll returns false after No, and true after Yes, leaving only the root.
    EXPECT_FALSE(tree.DeleteAll());
    prompts.expect(PromptAnswer::messageBox(MsgButton::Yes,
                                            u"登録されている全てのデータが削除されます。よろしいですか？"_s));
    EXPECT_TRUE(tree.DeleteAll());
    EXPECT_EQ(outline(tree), QStringList{u"お気に入り"_s});
}

TEST_F(FavoriteTreeTest, MovesAndReordersNodes)
{
    QTreeWidgetItem *plate = find(tree, u"プレート"_s);
    QTreeWidgetItem *jig = find(tree, u"治具"_s);
    QTreeWidgetItem *old = find(tree, u"PLA: 旧形］"_s);
    const struct
    {
        QTreeWidgetItem *dragged, *target;
        bool allowed;
    } drops[] = {
        {plate, jig, false},         // into its own sub-folder
        {jig, plate, false},         // onto its parent
        {jig, jig, false},           // onto itself
        {tree.Root(), plate, false}, // the root stays
        {old, jig, true},
        {jig, tree.Root(), true},
    };
    for (const auto &d : drops)
        EXPECT_EQ(tree.CanDrop(d.dragged, d.target), d.allowed) << d.dragged->text(0).toStdString();

    // Onto an item: into that item's folder, with everything below the moved folder.
    EXPECT_EQ(tree.MoveFolder(jig, old), jig);
    EXPECT_EQ(outline(tree), (QStringList{u"お気に入り"_s, u" プレート"_s, u"  KPLA: P0101 [プレート]"_s,
                                          u" PLA: 旧形］"_s, u" 治具"_s, u"  KSFT: P0301 [シャフト]"_s}));
    // The KSFT item now lives in 治具, so プレート moves into 治具.
    EXPECT_EQ(tree.MoveFolder(plate, find(tree, u"KSFT: P0301 [シャフト]"_s)), plate);
    EXPECT_EQ(plate->parent(), jig);
    // With プレート now inside 治具, the move is refused and nullptr comes back.
    EXPECT_EQ(tree.MoveFolder(jig, plate), nullptr); // below itself

    tree.setCurrentItem(jig);
    // The root now holds two children, the PLA item and 治具, so MoveDown and MoveLast both put 治具
    // at index 1.
    tree.ReorderSelected(TFavoriteTree::MoveFirst);
    EXPECT_EQ(tree.Root()->child(0), jig);
    tree.ReorderSelected(TFavoriteTree::MoveUp); // already first: nothing
    tree.ReorderSelected(TFavoriteTree::MoveDown);
    EXPECT_EQ(tree.Root()->child(1), jig);
    tree.ReorderSelected(TFavoriteTree::MoveLast);
    EXPECT_EQ(tree.Root()->child(tree.Root()->childCount() - 1), jig);

    // The move dialog, answered by choosing the root.
    tree.setCurrentItem(plate);
    // RunSelNode replaces showing the modal dialog: this one selects the dialog's copy of the
    // root, confirms, and hands back the target that MoveSelected then uses.
    tree.RunSelNode = [this](TfrmSelNode &dialog) {
        dialog.Tree()->setCurrentItem(dialog.CopyOf(tree.Root()));
        dialog.btnSelectClick();
        return dialog.Target();
    };
    tree.MoveSelected();
    EXPECT_EQ(plate->parent(), tree.Root());
}

TEST_F(FavoriteTreeTest, MoveDialogRefusesTheSameAndLowerFolders)
{
    QTreeWidgetItem *plate = find(tree, u"プレート"_s);
    // The dialog lists copies of the tree's folders; CopyOf maps a tree item to its copy there.
    TfrmSelNode dialog(tree, plate);
    // Folders only, all expanded.
    EXPECT_EQ(outline(*dialog.Tree()), (QStringList{u"お気に入り"_s, u" プレート"_s, u"  治具"_s}));
    EXPECT_TRUE(dialog.CopyOf(find(tree, u"治具"_s))->parent()->isExpanded());
    // The dialog tree opens expanded, so one click collapses it and the button then offers to
    // expand again.
    dialog.btnExpandClick();
    EXPECT_EQ(dialog.ExpandButton()->text(), u"ツリーを展開"_s);

    const struct
    {
        QTreeWidgetItem *chosen;
        QString refusal;
    } refusals[] = {
        {nullptr, u"移動先を選択してください"_s},
        {tree.Root(), u"移動先が同じです。他を選択してください"_s},
        {plate, u"移動先が同じです。他を選択してください"_s},
        {find(tree, u"治具"_s), u"下位へは移動できません。他を選択してください"_s},
    };
    // Each refused choice raises its message box and leaves Target null: no choice, the root that
    // already holds プレート, プレート itself, and 治具 below it.
    for (const auto &r : refusals) {
        dialog.Tree()->setCurrentItem(r.chosen ? dialog.CopyOf(r.chosen) : nullptr);
        prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, r.refusal));
        dialog.btnSelectClick();
        EXPECT_EQ(dialog.Target(), nullptr);
    }
}

} // namespace
