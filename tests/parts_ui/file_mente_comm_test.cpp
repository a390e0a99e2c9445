// The saved-parts window on real part files in temporary folders, the favourites organiser and
// the folder dialog.
#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/ini_file.h"
#include "app/work_status.h"
#include "parts/ui/dir_dlg.h"
#include "parts/ui/disp_draw.h"
#include "parts/ui/file_mente_comm.h"
#include "parts/ui/parts_drag.h"
#include "parts/ui/set_save_folder.h"
#include "parts/velto_nvf.h"
#include "parts/zez_inter_man.h"

#include "../parts/saved_parts_fixture.h"
#include "../parts/scripted_prompts.h"
#include "parts_ui_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;
using namespace Velto;
using namespace Velto::SavedParts;

namespace {

// Each test gets the sample part files in folder A and an empty folder B, both under the base
// fixture's temporary directory.
class FileMenteTest : public VeltoTest::PartsUiTest
{
protected:
    void SetUp() override
    {
        PartsUiTest::SetUp();
        // Off line: the batch-pricing and service-DXF tests below depend on being refused with a
        // warning.
        m_comm->OFFLine = true;
        SavedPartsTest::writeSampleFolder(folderA);
        // The sample's broken file is removed so listings hold exactly three parts: a.nvf, b.nvf
        // and C.NVF.
        QFile::remove(folderA + u"/broken.nvf"_s);
        QDir().mkpath(folderB);
    }
    // File-name column of each row in display order, used to check sorting and what remains after
    // deletes, pastes and drops.
    QStringList fileNames(const TfrmFileMenteComm &w) const
    {
        QStringList names;
        for (const TSavedPartRow &row : w.Rows())
            names << row.Column(ColFileName);
        return names;
    }

    // m_dir belongs to the base class, so it already exists when these member paths are formed.
    const QString folderA = m_dir.path() + u"/A"_s;
    const QString folderB = m_dir.path() + u"/B"_s;
};

} // namespace

TEST_F(FileMenteTest, ListsSortsAndDeletesCheckedParts)
{
    TfrmFileMenteComm w(*m_comm, 1, 1);
    w.OpenFolder(folderA);
    EXPECT_EQ(w.lbCount->text(), u"3点"_s);
    // The opening order follows the code column, not the file name.
    EXPECT_EQ(fileNames(w), (QStringList{u"C.NVF"_s, u"b.nvf"_s, u"a.nvf"_s})); // by code
    EXPECT_EQ(w.CheckedPaths(), QStringList{folderA + u"/C.NVF"_s}) << "the first row is selected and checked";
    EXPECT_EQ(w.lvPartsList->topLevelItem(0)->checkState(0), Qt::Checked);

    // The first sort on a column is ascending and marks its header ▲. A second sort on the same
    // column reverses it and marks ▼, while other headers lose the mark.
    w.SortByColumn(ColFileName);
    EXPECT_EQ(fileNames(w), (QStringList{u"a.nvf"_s, u"b.nvf"_s, u"C.NVF"_s}));
    EXPECT_TRUE(w.lvPartsList->headerItem()->text(ColFileName).startsWith(u"▲"_s));
    EXPECT_FALSE(w.lvPartsList->headerItem()->text(ColCode).startsWith(u"▲"_s));
    w.SortByColumn(ColFileName);
    EXPECT_EQ(fileNames(w), (QStringList{u"C.NVF"_s, u"b.nvf"_s, u"a.nvf"_s}));
    EXPECT_TRUE(w.lvPartsList->headerItem()->text(ColFileName).startsWith(u"▼"_s));
    EXPECT_EQ(w.CheckedPaths(), QStringList{folderA + u"/C.NVF"_s}) << "checks stay with their files";

    // With nothing checked, delete only asks for a check and removes nothing.
    w.CheckAll(false);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"削除する部品をチェックしてください"_s));
    w.DoFileProcess(tmDelete);
    EXPECT_EQ(w.Rows().size(), 3u);

    // Checking through the item's own check state also selects the row, as SetChecked does.
    w.lvPartsList->topLevelItem(1)->setCheckState(0, Qt::Checked); // a click in the check box
    w.SetChecked(2, true);
    EXPECT_TRUE(w.lvPartsList->topLevelItem(1)->isSelected());
    EXPECT_EQ(w.lvPartsList->topLevelItem(2)->checkState(0), Qt::Checked);
    // The trash confirmation defaults to No (checked below), and answering No leaves the files in
    // place.
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::No, u"2個のファイルをゴミ箱に移しますか？"_s));
    w.DoFileProcess(tmDelete);
    EXPECT_EQ(m_prompts->shown(PromptRecord::MessageBox).back().defaultButton, MsgButton::No);
    EXPECT_TRUE(QFile::exists(folderA + u"/a.nvf"_s));
    // Yes moves both checked files to the trash; the rows and the count label refresh.
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Yes));
    w.DoFileProcess(tmDelete);
    EXPECT_FALSE(QFile::exists(folderA + u"/a.nvf"_s));
    EXPECT_FALSE(QFile::exists(folderA + u"/b.nvf"_s));
    EXPECT_EQ(fileNames(w), QStringList{u"C.NVF"_s});
    EXPECT_EQ(w.lbCount->text(), u"1点"_s);
}

TEST_F(FileMenteTest, CopyCutPasteAndMoveBetweenFolders)
{
    TfrmFileMenteComm w(*m_comm, 2, 2);
    w.OpenFolder(folderA); // C.NVF checked
    // Copy only records the checked paths and enables paste. The source file stays where it is.
    w.DoFileProcess(tmCopy);
    EXPECT_TRUE(w.btnPaste->isEnabled());
    w.OpenFolder(folderB);
    w.DoFileProcess(tmPaste);
    EXPECT_EQ(fileNames(w), QStringList{u"C.NVF"_s});
    EXPECT_TRUE(QFile::exists(folderA + u"/C.NVF"_s));

    w.OpenFolder(folderA);
    w.SetChecked(1, true); // b.nvf besides C.NVF
    // C.NVF and b.nvf are cut, but B already has C.NVF. Answering No to the clash skips that file,
    // so only b.nvf moves, and the cut list and paste button clear anyway.
    w.DoFileProcess(tmCut);
    w.OpenFolder(folderB);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::No, u"同じ名前のファイルが既にあります"_s));
    w.DoFileProcess(tmPaste);
    EXPECT_EQ(fileNames(w), (QStringList{u"C.NVF"_s, u"b.nvf"_s}));
    EXPECT_FALSE(QFile::exists(folderA + u"/b.nvf"_s)) << "a cut file goes to the trash after the paste";
    EXPECT_TRUE(QFile::exists(folderA + u"/C.NVF"_s)) << "a file left where it was is not lost";
    EXPECT_TRUE(w.TakenFiles().isEmpty());
    EXPECT_FALSE(w.btnPaste->isEnabled());

    const QString folderC = m_dir.path() + u"/C"_s;
    QDir().mkpath(folderC);
    QString asked;
    // The folder chooser is replaced so the move runs without a dialog. It records the title asked
    // and answers folder C.
    w.SelectFolder = [&](const QString &title, const QString &) {
        asked = title;
        return folderC;
    };
    w.CheckAll(true);
    // Moving all checked rows empties A's list. A second move, with nothing left, only prompts.
    w.DoFileProcess(tmMove);
    EXPECT_EQ(asked, u"移動先のフォルダーを選択してください"_s);
    EXPECT_TRUE(w.Rows().empty());
    EXPECT_EQ(QDir(folderC).entryList(QDir::Files).size(), 2);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"移動するファイルを選択してください"_s));
    w.DoFileProcess(tmMove);

    w.OpenFolder(folderC);
    w.CheckAll(true);
    // Cutting in C and pasting back into C is refused, and both rows stay.
    w.DoFileProcess(tmCut);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"同じ場所にはコピーできません"_s));
    w.DoFileProcess(tmPaste);
    EXPECT_EQ(w.Rows().size(), 2u);
}

TEST_F(FileMenteTest, SettingsAndFavouritesOutliveTheWindow)
{
    {
        // Favourites start with the data folder alone. The first favourite set later becomes the
        // data folder.
        TfrmFileMenteComm w(*m_comm, 3, 3);
        EXPECT_EQ(w.Favourites(), QStringList{m_comm->WorkStatus().VeltowIni.NvfPath});
        w.OpenFolder(folderB);
        w.AddCurrentToFavourites();
        EXPECT_EQ(w.Favourites().size(), 2);
        w.SetFavourites({folderA, folderB});
        EXPECT_EQ(m_comm->WorkStatus().VeltowIni.NvfPath, folderA);
        // Sort column and header order are saved per window kind, hence the keys ending in 3. They
        // are written when the window is destroyed at the end of this scope.
        w.SortByColumn(4);
        w.lvPartsList->header()->moveSection(4, 0);
    }
    IniFile &ini = m_comm->IniCtrl;
    EXPECT_EQ(ini.readInteger(u"PartsList"_s, u"FClickColumn3"_s, 0), 4);
    // Section 4, moved to the front, is listed first in the saved column info.
    EXPECT_TRUE(ini.readString(u"PartsList"_s, u"ListViewColInfo3A"_s).startsWith(u"4,"_s));
    EXPECT_EQ(ini.readString(u"SETTING"_s, u"NvfPath"_s), folderA);

    TfrmFileMenteComm again(*m_comm, 3, 3);
    EXPECT_EQ(again.FClickColumn, 4);
    EXPECT_EQ(again.lvPartsList->header()->logicalIndex(0), 4);
    EXPECT_EQ(again.Favourites(), (QStringList{folderA, folderB}));
    // The favourites follow three fixed menu entries and are shown in angle brackets. Triggering
    // B's entry opens that folder.
    const QList<QAction *> items = again.pmFavourite->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items.at(3)->text(), u"<"_s + folderA + u">"_s);
    items.at(4)->trigger();
    EXPECT_EQ(again.CurrentFolder(), folderB);
}

TEST_F(FileMenteTest, DrawingOfTheSelectedPartAndOffLineBatchPricing)
{
    TfrmFileMenteComm w(*m_comm, 2, 2);
    w.OpenFolder(folderA); // C.NVF, unchecked part
    // C.NVF, the first row by code, is a part that cannot be drawn, so the user is told to
    // redesign it.
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"再設計してください"_s));
    EXPECT_FALSE(w.OutputDrawing(false));

    w.SortByColumn(ColFileName);
    // a.nvf opens in the single viewer window, which takes the part's code.
    w.lvPartsList->setCurrentItem(w.lvPartsList->topLevelItem(0)); // a.nvf
    ASSERT_TRUE(w.OutputDrawing(false));
    ASSERT_NE(TfrmDispDraw::Current(), nullptr);
    EXPECT_EQ(TfrmDispDraw::Current()->Sinacd(), u"KSPC10-C3604-D20-L15"_s);

    w.CheckAll(false);
    // No prompt is scripted here, so nothing checked means a silent false.
    EXPECT_FALSE(w.CalcPriceAtWeb(10)) << "nothing checked";
    w.SetChecked(0, true);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok));
    // Off line, pricing warns and fails; the window must be enabled again afterwards.
    EXPECT_FALSE(w.CalcPriceAtWeb(10)) << "no server";
    EXPECT_EQ(m_prompts->shown(PromptRecord::MessageBox).back().messageType, cmtWarning);
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(FileMenteTest, OrganiserAppliesOnlyRegisteredFolders)
{
    QStringList applied;
    // The callback records what Apply hands over, so a refused Apply leaves it empty.
    TfrmSetSaveFolder organiser({folderA, folderB}, [&](const QStringList &f) { applied = f; });
    EXPECT_EQ(organiser.lbCount->text(), u"2件"_s);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"ルートドライブは登録できません"_s));
    EXPECT_FALSE(organiser.AddFolder(QDir::rootPath()));

    organiser.SelectRow(0);
    // Toggling marks the row × and turns the button into its restore form. With both folders
    // marked, Apply refuses.
    organiser.ToggleRemoval();
    EXPECT_EQ(organiser.btnDelete->text(), u"登録復活"_s);
    EXPECT_EQ(organiser.lvFolderList->topLevelItem(0)->text(0), u"×"_s);
    organiser.SelectRow(1);
    organiser.ToggleRemoval();
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"登録するフォルダーがありません"_s));
    EXPECT_FALSE(organiser.Apply());
    EXPECT_TRUE(applied.isEmpty());

    organiser.ToggleRemoval(); // B back
    // B is restored and moved to the top. Apply confirms with the count of kept folders, then
    // hands over only B; the removed folder is dropped from the list.
    organiser.MoveSelected(TSaveFolderList::mvTop);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Yes, u"1個の保存先フォルダーを登録します\r\nよろしいですか？"_s));
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"適用しました"_s));
    EXPECT_TRUE(organiser.Apply());
    EXPECT_EQ(applied, QStringList{folderB});
    EXPECT_EQ(organiser.List().Count(), 1);
}

TEST_F(FileMenteTest, FolderDialogRefusesSystemFolders)
{
    TfrmDirDlg dialog;
    dialog.SetCaptionTitle(u"移動先のフォルダーを選択してください"_s);
    // A folder under /usr counts as a system folder: OK is refused and the dialog stays rejected.
    // Folder B is accepted and stored in FSelectPath.
    dialog.SetFolder(u"/usr/lib"_s);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"安全のため、Windows以下のフォルダーは選択できません"_s));
    dialog.OkClick();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.SetFolder(folderB);
    dialog.OkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FSelectPath, folderB);
}

TEST_F(FileMenteTest, PartsDraggedOntoAFolderMoveThereOrAreCopiedWithCtrl)
{
    TfrmFileMenteComm w(*m_comm, 1, 1);
    w.resize(900, 500);
    w.show();
    w.OpenFolder(folderA); // C.NVF checked
    // A drag carries the checked rows. With nothing checked it falls back to the selected rows.
    EXPECT_EQ(w.DraggedPaths(), QStringList{folderA + u"/C.NVF"_s});
    w.CheckAll(false);
    w.lvPartsList->clearSelection();
    w.lvPartsList->topLevelItem(1)->setSelected(true); // b.nvf
    EXPECT_EQ(w.DraggedPaths(), QStringList{folderA + u"/b.nvf"_s}) << "nothing checked: the selected rows";

    // What a drop may carry: local part files from another folder only.
    const QUrl part = QUrl::fromLocalFile(folderA + u"/a.nvf"_s);
    // A drop is taken only if every URL is a local part file from another folder. One web URL, a
    // folder, the same folder or no target spoils the whole drop.
    struct Case { QList<QUrl> urls; QString folder; bool taken; };
    for (const Case &c : {Case{{part}, folderB, true}, Case{{part}, folderA, false}, Case{{part}, QString(), false},
                          Case{{part, QUrl(u"https://example.com/x.nvf"_s)}, folderB, false},
                          Case{{QUrl::fromLocalFile(folderA)}, folderB, false}})
        EXPECT_EQ(TFolderDropTarget::DroppedFiles(c.urls, c.folder).isEmpty(), !c.taken) << c.folder.toStdString();

    // Dropped on folder B of the tree: moved; with Ctrl: copied.
    const QModelIndex target = w.m_folderModel->index(folderB);
    w.tvFolders->scrollTo(target);
    // The file-system model loads in the background, so the wait lasts until B's row is laid out
    // and hit at its centre.
    QTRY_VERIFY(w.tvFolders->visualRect(target).isValid()
                && w.tvFolders->indexAt(w.tvFolders->visualRect(target).center()) == target); // folders load in the background
    // Enter, move and drop are sent in the order a real drag delivers them. The move must be
    // accepted for a real drag to allow the drop.
    const auto dropOn = [&](const QModelIndex &folder, const QString &file, Qt::KeyboardModifiers keys) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        const QPoint at = w.tvFolders->visualRect(folder).center();
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(w.tvFolders->viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(w.tvFolders->viewport(), &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(w.tvFolders->viewport(), &drop);
        return drop.dropAction();
    };
    const auto dropAt = [&](const QString &file, Qt::KeyboardModifiers keys) {
        return dropOn(target, file, keys);
    };
    // Without modifiers the file moves and A's list refreshes. With Ctrl it is copied, so the
    // original stays.
    EXPECT_EQ(dropAt(folderA + u"/b.nvf"_s, Qt::NoModifier), Qt::MoveAction);
    EXPECT_FALSE(QFile::exists(folderA + u"/b.nvf"_s));
    EXPECT_TRUE(QFile::exists(folderB + u"/b.nvf"_s));
    EXPECT_EQ(fileNames(w), (QStringList{u"C.NVF"_s, u"a.nvf"_s}));
    EXPECT_EQ(dropAt(folderA + u"/a.nvf"_s, Qt::ControlModifier), Qt::CopyAction);
    EXPECT_TRUE(QFile::exists(folderA + u"/a.nvf"_s) && QFile::exists(folderB + u"/a.nvf"_s));

    // Onto their own folder: nothing is done, and the user is told why.
    const QModelIndex own = w.m_folderModel->index(folderA);
    w.tvFolders->scrollTo(own);
    QTRY_VERIFY(w.tvFolders->visualRect(own).isValid() &&
                w.tvFolders->indexAt(w.tvFolders->visualRect(own).center()) == own);
    // Dropping on the files' own folder shows the same-place message and ignores the drop. No
    // pending answer proves the prompt appeared.
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"同じ場所にはコピーできません"_s));
    EXPECT_EQ(dropOn(own, folderA + u"/a.nvf"_s, Qt::NoModifier), Qt::IgnoreAction);
    EXPECT_EQ(m_prompts->pendingAnswers(), 0);
    EXPECT_TRUE(QFile::exists(folderA + u"/a.nvf"_s));
}

// The guide panel tells the steps of each kind of window; the button hides and shows it.
TEST_F(FileMenteTest, GuidePanelShowsTheStepsOfItsWindow)
{
    QStringList texts;
    // Each window kind must show its own steps, and the three texts must all differ. The guide
    // button hides or shows the panel and flips its label; a second click restores it for the next
    // check.
    for (int kind = 1; kind <= 3; ++kind) {
        TfrmFileMenteComm w(*m_comm, kind, kind);
        const auto *label = w.plGuide->findChild<QLabel *>(u"lbGuide"_s);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().contains(u"①"_s)) << label->text().toStdString();
        texts << label->text();
        const bool shown = !w.plGuide->isHidden();
        w.btnGuide->click();
        EXPECT_EQ(w.plGuide->isHidden(), shown);
        EXPECT_EQ(w.btnGuide->text(), u"操作ﾌﾛｰ\n"_s + (shown ? u"表示"_s : u"非表示"_s));
        w.btnGuide->click();
    }
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), 3);
}

// A part fetched from the Trevo service shows the service's drawing kept in its file; its DXF
// comes from the server, so off line it is refused with the reason rather than drawn without the
// added machining.
TEST_F(FileMenteTest, TrevoServicePartShowsItsOwnDrawingAndTakesItsDxfFromTheServer)
{
    // a.nvf is turned into a service part carrying a PDF in DrawData. DataSize must match those
    // bytes before the file is written to B.
    TVeltoNVF reader;
    TZadoFILE file;
    ASSERT_TRUE(reader.SetFilePath(folderA + u"/a.nvf"_s));
    reader.GetFileData(file);
    TZadoParts &part = file.PartsRec.front();
    FixedText::setText(part.SinaCD, u"V1-26001234"_s);
    part.isTrevo = 1;
    part.Kind = u'1';
    part.DrawKind = u'3';
    {
        // The painter, then the writer, then the buffer go out of scope here, so the PDF is
        // finished before its size is read.
        QBuffer buffer(&part.DrawData);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        QPainter painter(&pdf);
        painter.drawText(200, 200, u"V1-26001234"_s);
    }
    part.DataSize = qint32(part.DrawData.size());
    TVeltoNVF writer;
    ASSERT_TRUE(writer.WriteFileNVF(folderB + u"/V1-26001234.nvf"_s, file));

    TfrmFileMenteComm w(*m_comm, 2, 2);
    w.OpenFolder(folderB);
    ASSERT_EQ(w.lvPartsList->topLevelItemCount(), 1);
    w.lvPartsList->setCurrentItem(w.lvPartsList->topLevelItem(0));
    ASSERT_TRUE(w.OutputDrawing(false));
    ASSERT_NE(TfrmDispDraw::Current(), nullptr);
    EXPECT_EQ(TfrmDispDraw::Current()->Sinacd(), u"V1-26001234"_s);
    // The viewer shows a file with exactly the bytes embedded in the part, not a drawing made by
    // the print tool.
    QFile shown(TfrmDispDraw::Current()->Url());
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_EQ(shown.readAll(), part.DrawData);

    // Off line, asking for the DXF is refused with a warning, and no save dialog offers a DXF of
    // the base part.
    ASSERT_FALSE(m_comm->WorkStatus().isOnline());
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"サーバーから取得します。"_s));
    EXPECT_FALSE(w.OutputDrawing(true));
    EXPECT_EQ(m_prompts->shown(PromptRecord::MessageBox).back().messageType, cmtWarning);
    EXPECT_TRUE(m_prompts->shown(PromptRecord::SaveFile).empty()) << "no DXF of the base part is offered";
}

// A saved part is drawn with the version it was designed with, and with its material.
TEST_F(FileMenteTest, DrawingOfASavedPartNamesItsOwnVersionAndMaterial)
{
    TVeltoNVF reader;
    TZadoFILE file;
    ASSERT_TRUE(reader.SetFilePath(folderA + u"/a.nvf"_s));
    reader.GetFileData(file);
    ASSERT_EQ(file.PartsRec.size(), 1u);
    // Sysver 1520 must appear as Ver1.52 in the job file, and the material as ZAISITU.
    file.PartsRec.front().Sysver = 1520;
    FixedText::setText(file.PartsRec.front().Mate, u"C3604"_s);
    TVeltoNVF writer;
    ASSERT_TRUE(writer.WriteFileNVF(folderB + u"/v.nvf"_s, file));

    TfrmFileMenteComm w(*m_comm, 2, 2);
    w.OpenFolder(folderB);
    ASSERT_EQ(w.lvPartsList->topLevelItemCount(), 1);
    w.lvPartsList->setCurrentItem(w.lvPartsList->topLevelItem(0));
    ASSERT_TRUE(w.OutputDrawing(false));
    // A fresh TZezInterMan gives the same print-data folder the viewer's job wrote Print.Dat to.
    const IniFile job(TZezInterMan().PrintDataPath() + u"Print.Dat"_s);
    EXPECT_EQ(job.readString(u"DATA"_s, u"VER"_s), u"Velto Ver1.52"_s);
    EXPECT_EQ(job.readString(u"DATA"_s, u"ZAISITU"_s), u"C3604"_s);
}

// The folder tree opens on the data folder, starting at the user's home rather than at the
// system's root with its own folders; a folder elsewhere on the disk is shown from the root.
TEST_F(FileMenteTest, FolderTreeOpensOnTheDataFolder)
{
    const QString data = VeltoTest::homeDir() + u"/Veltoデータ/部品"_s;
    ASSERT_TRUE(QDir().mkpath(data));
    SavedPartsTest::writeSampleFolder(data);
    QFile::remove(data + u"/broken.nvf"_s);
    m_comm->WorkStatus().VeltowIni.NvfPath = data;
    TfrmFileMenteComm w(*m_comm, 1, 1);
    w.resize(1366, 768);
    w.show();
    auto *model = static_cast<QFileSystemModel *>(w.tvFolders->model());
    QDeadlineTimer shown(5000);
    // The tree selects the data folder only after the model has loaded it, so this waits up to
    // five seconds.
    while (model->filePath(w.tvFolders->currentIndex()) != data && !shown.hasExpired())
        QTest::qWait(20);
    EXPECT_EQ(model->filePath(w.tvFolders->currentIndex()), data);
    // Inside the home folder the tree's root is home, with the current folder's parent expanded.
    EXPECT_EQ(model->filePath(w.tvFolders->rootIndex()), QDir::cleanPath(VeltoTest::homeDir()));
    EXPECT_TRUE(w.tvFolders->isExpanded(w.tvFolders->currentIndex().parent()));
    EXPECT_FALSE(w.Rows().empty());
    const QString shots = qEnvironmentVariable("VELTO_BUILD_BIN") + u"/screenshots/"_s;
    QDir().mkpath(shots);
    // A short pause lets the tree finish painting before the screenshot under VELTO_BUILD_BIN is
    // taken.
    QTest::qWait(300);
    EXPECT_TRUE(w.grab().save(shots + u"saved_parts_folder_tree.png"_s));

    // A folder outside home moves the tree's root to the file-system root.
    w.OpenFolder(folderA); // outside the home folder
    EXPECT_EQ(model->filePath(w.tvFolders->rootIndex()), QDir::rootPath());
    EXPECT_EQ(model->filePath(w.tvFolders->currentIndex()), folderA);
}
