// The open and save dialogs of part files and DXF copies, and the series-code fill.
#include "scripted_prompts.h"
#include "part_test_util.h"

#include "parts/nvf_binary.h"
#include "parts/velto_dxf.h"
#include "parts/velto_nvf.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// Temporary folder tree for the part and DXF classes. RWFileFolders gets the DXF folder, the part
// folder and a design folder in that order, and none of them exists yet.
struct Folders
{
    QTemporaryDir dir;
    // The first two paths end in a slash, while nvf() and dxf() return them without one; the
    // expected paths below are built from nvf() and dxf().
    RWFileFolders folders{dir.filePath(u"DXF/"_s), dir.filePath(u"部品/"_s), dir.filePath(u"ブラケット設計"_s)};
    QString nvf() const { return dir.filePath(u"部品"_s); }
    QString dxf() const { return dir.filePath(u"DXF"_s); }
};

} // namespace

// With no file read yet, the save-as dialog starts at the proposed name inside the part folder,
// creating that folder. The answer has no extension, so SaveFile adds ".nvf" to the path it
// reports.
TEST(NvfDialogs, SaveUnderNewNameStartsInThePartFolderAndWritesTheFile)
{
    Folders f;
    ScriptedPrompts prompts;
    // ScriptedPrompts supplies the dialog's answer and records each prompt shown, so its kind,
    // title, start path and filter can be checked afterwards.
    prompts.expect(PromptAnswer::saveFile(f.nvf() + u"/BRKA-1"_s)); // no extension typed

    TVeltoNVF nvf(f.folders);
    nvf.SetFileData(PartTest::sampleFile(1));
    QString saved;
    ASSERT_TRUE(nvf.SaveFile(u"BRKA-1.nvf"_s, saved, true));
    EXPECT_EQ(saved, f.nvf() + u"/BRKA-1.nvf"_s);
    EXPECT_TRUE(QDir(f.nvf()).exists()) << "the part folder is created";
    ASSERT_EQ(prompts.records().size(), 1u);
    const PromptRecord &dialog = prompts.records()[0];
    EXPECT_EQ(dialog.kind, PromptRecord::SaveFile);
    EXPECT_EQ(dialog.title, u"部品を名前を付けて保存"_s);
    // The dialog's directory field holds the whole proposed path: folder plus suggested file name.
    EXPECT_EQ(dialog.directory, f.nvf() + u"/BRKA-1.nvf"_s);
    EXPECT_EQ(dialog.filter, u"Veltoﾌｧｲﾙ (*.nvf *.bkt *.odr);;全てのﾌｧｲﾙ (*.*)"_s);

    // Reading the saved file with a fresh reader proves SaveFile wrote the record given to
    // SetFileData, whose title comes from sampleFile(1).
    TVeltoNVF reader;
    EXPECT_TRUE(reader.SetFilePath(saved));
    TZadoFILE read;
    reader.GetFileData(read);
    EXPECT_EQ(FixedText::text(read.Prop.Title), u"試作ブラケット"_s);
}

// Once SetFilePath has read a file, SetPath reports that file's folder and later save dialogs
// start there instead of the part folder.
TEST(NvfDialogs, SaveAfterReadingStartsInTheFilesFolderAndOverwriteProposesItsName)
{
    Folders f;
    const QString other = f.dir.filePath(u"other"_s);
    QDir().mkpath(other);
    // The file to read is written outside the configured folders so its folder can be told apart
    // from the part folder.
    TVeltoNVF().WriteFileNVF(other + u"/a.nvf"_s, *std::make_unique<TZadoFILE>(PartTest::sampleFile(1)));

    ScriptedPrompts prompts;
    // Both dialogs answer with an empty path, which SaveFile takes as a cancel: it returns false
    // and leaves saved empty.
    prompts.expect(PromptAnswer::saveFile({})).expect(PromptAnswer::saveFile({}));
    TVeltoNVF nvf(f.folders);
    ASSERT_TRUE(nvf.SetFilePath(other + u"/a.nvf"_s));
    EXPECT_EQ(nvf.SetPath(), other);
    QString saved;
    EXPECT_FALSE(nvf.SaveFile(u"b.nvf"_s, saved, true)); // cancelled
    // With the third argument false, the dialog is titled as an overwrite and proposes the given
    // path itself rather than a name in SetPath.
    EXPECT_FALSE(nvf.SaveFile(other + u"/a.nvf"_s, saved, false));
    ASSERT_EQ(prompts.records().size(), 2u);
    EXPECT_EQ(prompts.records()[0].directory, other + u"/b.nvf"_s);
    EXPECT_EQ(prompts.records()[1].title, u"部品を上書き保存"_s);
    EXPECT_EQ(prompts.records()[1].directory, other + u"/a.nvf"_s);
    EXPECT_TRUE(saved.isEmpty());
}

// A 255-character name still reaches the dialog. A 256-character one is refused before any dialog,
// with a message naming the limit and the refused name after CR LF.
TEST(NvfDialogs, NamesOf256CharactersAreRefused)
{
    Folders f;
    ScriptedPrompts prompts;
    prompts.expect(PromptAnswer::saveFile({}));
    TVeltoNVF nvf(f.folders);
    QString saved;
    // 251 characters plus ".nvf" make 255.
    const QString longest = QString(251, u'x') + u".nvf"_s;
    EXPECT_FALSE(nvf.SaveFile(longest, saved, true)); // 255 characters: the dialog is shown (and cancelled)
    EXPECT_EQ(prompts.records().size(), 1u);
    const QString tooLong = u'y' + longest;
    EXPECT_FALSE(nvf.SaveFile(tooLong, saved, true));
    EXPECT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(nvf.MyMessage(), u"ファイルパスが長すぎます（MAX255文字以内）\r\n"_s + tooLong);

    TVeltoDXF dxf(f.folders);
    // SaveDxfFile applies the same limit to its proposed name: with 256 characters no dialog
    // appears and it returns false.
    EXPECT_FALSE(dxf.SaveDxfFile(u"/tmp/x.dxf"_s, QString(256, u'z')));
    EXPECT_EQ(prompts.records().size(), 1u);
}

// OpenFile shows the open dialog in the part folder with the part-file filter. An empty answer
// gives false; a chosen file is read and kept as FileName, with its folder as CurDir.
TEST(NvfDialogs, OpenFileStartsInTheLastFolderAndReadsTheChoice)
{
    Folders f;
    QDir().mkpath(f.nvf());
    const QString path = f.nvf() + u"/p.nvf"_s;
    TZadoFILE file = PartTest::sampleFile(1);
    TVeltoNVF().WriteFileNVF(path, file);

    ScriptedPrompts prompts;
    prompts.expect(PromptAnswer::openFile({})).expect(PromptAnswer::openFile(path));
    TVeltoNVF nvf(f.folders);
    EXPECT_FALSE(nvf.OpenFile());
    EXPECT_TRUE(nvf.OpenFile());
    EXPECT_EQ(nvf.FileName(), path);
    EXPECT_EQ(nvf.CurDir(), f.nvf());
    ASSERT_EQ(prompts.records().size(), 2u);
    EXPECT_EQ(prompts.records()[0].directory, f.nvf());
    EXPECT_EQ(prompts.records()[0].filter, u"Velto部品ﾌｧｲﾙ (*.nvf);;全てのﾌｧｲﾙ (*.*)"_s);
}

// An empty RiloCode is filled on reading with the text before the first "-" (the whole text if
// there is none), and a filled RiloCode is kept. For the SinaCD prefixes in the second to fourth
// cases the text comes from CatalogCD instead; an empty CatalogCD leaves RiloCode empty.
TEST(NvfDialogs, SetFilePathFillsAnEmptySeriesCode)
{
    struct Case { QString riloCode, sinaCD, catalogCD, expected; };
    const Case cases[] = {
        {u""_s, u"BRKA-SS400-W30"_s, u"XXX-1"_s, u"BRKA"_s},
        {u""_s, u"TREVO-BRKA-1"_s, u"PLTB-SS400-10"_s, u"PLTB"_s},
        {u""_s, u"C1-X"_s, u"CAT"_s, u"CAT"_s},          // no "-": the whole text
        {u""_s, u"ZEZ-A"_s, u""_s, u""_s},
        {u""_s, u"V10-A"_s, u"B-1"_s, u"V10"_s},          // "V10-" is not "V1-"
        {u"KEEP"_s, u"BRKA-1"_s, u""_s, u"KEEP"_s},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"p.nvf"_s);
    // One path is rewritten for every case and read by a fresh TVeltoNVF, so no state carries from
    // one case to the next.
    for (const Case &c : cases) {
        TZadoFILE file = PartTest::sampleFile(1);
        FixedText::setText(file.PartsRec[0].RiloCode, c.riloCode);
        FixedText::setText(file.PartsRec[0].SinaCD, c.sinaCD);
        FixedText::setText(file.PartsRec[0].CatalogCD, c.catalogCD);
        TVeltoNVF().WriteFileNVF(path, file);
        TVeltoNVF nvf;
        ASSERT_TRUE(nvf.SetFilePath(path));
        TZadoFILE read;
        nvf.GetFileData(read);
        EXPECT_EQ(FixedText::text(read.PartsRec[0].RiloCode), c.expected) << qPrintable(c.sinaCD);
    }
}

// SaveDxfFile copies the made drawing over the file chosen in the save dialog. The dialog starts
// in the DXF folder, which it creates, under the file-name part of the proposed path.
TEST(DxfDialog, CopiesTheDrawingOverTheChosenFile)
{
    Folders f;
    const QString org = f.dir.filePath(u"made.dxf"_s);
    PartTest::writeBytes(org, "0\nSECTION\n");
    const QString target = f.dir.filePath(u"kept.dxf"_s);
    PartTest::writeBytes(target, "old");

    ScriptedPrompts prompts;
    // Three answers in order: a cancel, a name without extension next to the existing kept.dxf,
    // and the full kept.dxf path.
    prompts.expect(PromptAnswer::saveFile({}))
        .expect(PromptAnswer::saveFile(f.dir.filePath(u"kept"_s)))
        .expect(PromptAnswer::saveFile(target));
    TVeltoDXF dxf(f.folders);
    EXPECT_FALSE(dxf.SaveDxfFile(org, u"/somewhere/BRKA-1.dxf"_s)); // cancelled
    EXPECT_TRUE(QDir(f.dxf()).exists()) << "the DXF folder is created";
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].title, u"DXFを名前を付けて保存"_s);
    // Only the file name of the proposed "/somewhere/BRKA-1.dxf" is kept; the folder part is
    // replaced by the DXF folder.
    EXPECT_EQ(prompts.records()[0].directory, f.dxf() + u"/BRKA-1.dxf"_s);
    EXPECT_EQ(prompts.records()[0].filter, u"DXFﾌｧｲﾙ (*.dxf);;全てのﾌｧｲﾙ (*.*)"_s);

    // The answer "kept" gets ".dxf", so the existing kept.dxf is replaced with the drawing's
    // bytes.
    EXPECT_TRUE(dxf.SaveDxfFile(org, u"BRKA-1.dxf"_s));
    EXPECT_EQ(PartTest::readBytes(target), QByteArray("0\nSECTION\n"));

    // A missing source gives false with a message in MyMessage, and the file chosen in the dialog
    // keeps the content copied before.
    EXPECT_FALSE(dxf.SaveDxfFile(f.dir.filePath(u"missing.dxf"_s), u"BRKA-1.dxf"_s));
    EXPECT_FALSE(dxf.MyMessage().isEmpty());
    EXPECT_EQ(PartTest::readBytes(target), QByteArray("0\nSECTION\n"));
}
