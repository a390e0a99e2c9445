// The import and export window on real part files in temporary folders.
#include "app/comm_data.h"
#include "app/cp932.h"
#include "parts/part_csv.h"
#include "parts/ui/imp_exp.h"

#include "../parts/saved_parts_fixture.h"
#include "../parts/scripted_prompts.h"
#include "parts_ui_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// Fixture for the import and export window: each test starts with three part files in a "parts"
// folder under the temporary directory, and "out/deep" is left uncreated.
class ImpExpTest : public VeltoTest::PartsUiTest
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because it creates m_comm and m_prompts, which the next
        // lines and the window constructors use.
        PartsUiTest::SetUp();
        m_comm->OFFLine = true;
        QDir().mkpath(parts);
        // The three parts differ in the first field: a.nvf and c.nvf leave it empty, and b.nvf
        // carries "C1-0002". The tests later find them by the codes "KSPC10-1", "KSPC20-1" and
        // "AAA-1".
        SavedPartsTest::writePart(parts + u"/a.nvf"_s, {{}, u"KSPC10-1"_s, u"カラー"_s, u'1', {}, 0});
        SavedPartsTest::writePart(parts + u"/b.nvf"_s, {u"C1-0002"_s, u"KSPC20-1"_s, u"ブッシュ"_s, u'2', {}, 0});
        SavedPartsTest::writePart(parts + u"/c.nvf"_s, {{}, u"AAA-1"_s, u"未"_s, u'0', {}, 0});
    }

    // Scans the top-level rows for the first one whose code column matches, and returns its index
    // or -1. Callers pass the result straight to topLevelItem, so the code must be listed.
    int rowOf(const TfrmImpExp &w, const QString &code) const
    {
        for (int i = 0; i < w.PartsListView->topLevelItemCount(); ++i)
            if (w.PartsListView->topLevelItem(i)->text(TfrmImpExp::ColCode) == code)
                return i;
        return -1;
    }

    // m_dir belongs to the base class and is built before these members, so its path is valid
    // here.
    const QString parts = m_dir.path() + u"/parts"_s;
    // Two levels that do not exist yet, so that a later export has to offer to create the folder.
    const QString out = m_dir.path() + u"/out/deep"_s;
};

} // namespace

// Parts outside the standard are taken out of the selection; without a selection every checked
// part within the standard is written; a missing folder is made on request; an existing list is
// replaced only when the user agrees.
TEST_F(ImpExpTest, ExportWritesOnlyPartsWithinTheStandard)
{
    TfrmImpExp w(*m_comm);
    // The folder answer is queued before the click, because AddFolderClick asks for the folder
    // itself.
    m_prompts->expect(PromptAnswer::folder(parts));
    w.AddFolderClick();
    ASSERT_EQ(w.lbCount->text(), u"3"_s);
    const int outside = rowOf(w, u"KSPC20-1"_s);
    EXPECT_EQ(w.PartsListView->topLevelItem(outside)->text(TfrmImpExp::ColShortCode), u"C1-0002"_s);
    EXPECT_EQ(w.PartsListView->topLevelItem(rowOf(w, u"AAA-1"_s))->text(TfrmImpExp::ColShortCode), u"未発行"_s);

    // Checking the part outside the standard leads to two messages in this order: one naming
    // KSPC20-1, then one saying nothing is left to export. The click returns false and the row
    // ends up unchecked.
    w.SetChecked(outside, true);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"規格外の部品\r\nKSPC20-1\r\n上記の部品は"_s));
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"エクスポートできるファイルが選択されていません"_s));
    EXPECT_FALSE(w.ExportClick());
    EXPECT_EQ(w.PartsListView->topLevelItem(outside)->checkState(0), Qt::Unchecked);

    w.edExpFolder->setText(out);
    w.edExpFile->setText(u"list"_s);
    // Answering Yes lets the export create out/deep. The report then counts one part, and the CSV
    // holds the header and only the KSPC10-1 row.
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Yes, u"保存先が存在しません"_s));
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"1件を出力しました。"_s));
    EXPECT_TRUE(w.ExportClick());
    const QString csv = Cp932::readFile(out + u"/list.csv"_s);
    EXPECT_EQ(csv, PartCsv::HeaderLine() + u"\r\n\"KSPC10-1\",\"KSPC10-1\",\"\",\"\",\"\",\"\",\"0\",\"\",\"\",\"\",\"\",\"\","
                                            "\"2024/01/02 03:04:05\"\r\n"_s);

    // The list is replaced with "keep" so the check can see whether the No answer left the file
    // untouched.
    Cp932::writeFile(out + u"/list.csv"_s, u"keep"_s);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::No, u"上書きして良いですか？"_s));
    EXPECT_FALSE(w.ExportClick());
    EXPECT_EQ(Cp932::readFile(out + u"/list.csv"_s), u"keep"_s);
}

// The import page: a missing list, a bad header, and a list made into files of a new folder.
TEST_F(ImpExpTest, ImportMakesPartFilesAndStopsAtBadLists)
{
    TfrmImpExp w(*m_comm);
    const QString csvPath = m_dir.path() + u"/in.csv"_s;
    // The CSV does not exist yet, so the first click stops at the missing-file message.
    w.edImpFile->setText(csvPath);
    w.edImpFolder->setText(out);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"ファイルが見つかりません："_s + csvPath));
    EXPECT_FALSE(w.ImportClick());

    // A one-column header that differs from PartCsv::HeaderLine(). The folder question comes
    // before the header check, so Cancel ends the click before the header is read.
    Cp932::writeFile(csvPath, u"\"Holven発注型式\"\r\n"_s);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Cancel, u"フォルダーを作成しますか？"_s));
    EXPECT_FALSE(w.ImportClick());
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Yes, u"フォルダーを作成しますか？"_s));
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"ヘッダー情報が不正です："_s));
    EXPECT_FALSE(w.ImportClick());

    // A valid header and one row. The import makes one file named with the "IMPORT_" prefix and
    // the code, and lbOK shows 1.
    Cp932::writeFile(csvPath, PartCsv::HeaderLine() + u"\r\n\"KSPC10-1\",\"KSPC10-1\",\"\",\"図番\",\"部品\",\"\",\"4\","
                                                       "\"\",\"\",\"\",\"\",\"\",\"2024/01/02 03:04:05\"\r\n"_s);
    m_prompts->expect(PromptAnswer::messageBox(MsgButton::Ok, u"インポート完了"_s));
    EXPECT_TRUE(w.ImportClick());
    EXPECT_EQ(w.lbOK->text(), u"1"_s);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{u"IMPORT_KSPC10-1.nvf"_s});
    EXPECT_TRUE(w.memoImp->toPlainText().contains(u"]ファイル作成完了："_s));
}

// The CSV dialog starts in the folder of the last CSV chosen.
TEST_F(ImpExpTest, TheCsvDialogStartsWhereTheLastChoiceWasMade)
{
    TfrmImpExp w(*m_comm);
    const QString first = m_dir.path() + u"/lists/in.csv"_s;
    // The first dialog picks a file in "lists". The two cancelled dialogs that follow return empty
    // paths, which change neither the field nor the starting folder.
    m_prompts->expect(PromptAnswer::openFile(first));
    w.ChooseCsvClick();
    EXPECT_EQ(w.edImpFile->text(), first);
    m_prompts->expect(PromptAnswer::openFile(QString())); // cancelled: the folder stays
    w.ChooseCsvClick();
    m_prompts->expect(PromptAnswer::openFile(QString()));
    w.ChooseCsvClick();
    const auto records = m_prompts->shown(PromptRecord::OpenFile);
    ASSERT_EQ(records.size(), 3u);
    // cleanPath normalises the recorded directory so it can be compared with the plain folder
    // path.
    EXPECT_EQ(QDir::cleanPath(records[1].directory), m_dir.path() + u"/lists"_s);
    EXPECT_EQ(QDir::cleanPath(records[2].directory), m_dir.path() + u"/lists"_s);
    EXPECT_EQ(w.edImpFile->text(), first);
}
