// The saved-parts list without widgets: rows from real part files, their order and layout, the
// favourite folders, the file operations and the favourites organiser's list.
#include "app/ini_file.h"
#include "app/session_types.h"
#include "parts/save_folder_list.h"
#include "parts/saved_parts_files.h"
#include "parts/saved_parts_list.h"

#include "saved_parts_fixture.h"
#include "scripted_prompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace Velto;
using namespace Velto::SavedParts;

namespace {

// Collects the display text of column c from each row in order, so a whole column can be compared
// in one check.
QStringList column(const std::vector<TSavedPartRow> &rows, int c)
{
    QStringList out;
    for (const TSavedPartRow &row : rows)
        out << row.Column(c);
    return out;
}

} // namespace

TEST(SavedPartsList, ReadsTheFolderSortedAndCountsEveryPartFile)
{
    QTemporaryDir dir;
    SavedPartsTest::writeSampleFolder(dir.path());
    ScriptedPrompts prompts;
    // The reader reports the broken file in one message box, answered with OK. Its type is checked
    // further down.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok)); // the broken file, told by the reader

    // Found counts the broken file and the upper-case ".NVF" file, but not the ".bkt" file. Only
    // the three files that read become rows, sorted by code. A part with a short code shows it in
    // the code column instead of its full code.
    const TFolderListing listing = ReadFolder(dir.path(), {}, ColCode, true);
    EXPECT_EQ(listing.Found, 4); // the broken file counts, the .bkt file does not
    EXPECT_EQ(column(listing.Rows, ColCode),
              (QStringList{u"AAA-1"_s, u"C1-0002"_s, u"KSPC10-C3604-D20-L15"_s}));
    // The caption comes from Kind: '0' gives 未, '1' gives 内 and '2' gives 外. Column 7 shows 済 only
    // for the part written with an ERNO.
    EXPECT_EQ(column(listing.Rows, 0), (QStringList{u"未"_s, u"外"_s, u"内"_s}));
    EXPECT_EQ(column(listing.Rows, 4), (QStringList{u"未チェック品"_s, u"ブッシュ"_s, u"カラー"_s}));
    EXPECT_EQ(column(listing.Rows, 7), (QStringList{u"未"_s, u"未"_s, u"済"_s}));
    EXPECT_EQ(column(listing.Rows, ColFileName), (QStringList{u"C.NVF"_s, u"b.nvf"_s, u"a.nvf"_s}));
    EXPECT_EQ(prompts.shown(PromptRecord::MessageBox).at(0).messageType, cmtError);

    std::vector<TSavedPartRow> rows = listing.Rows;
    // Sorting by file name ignores case, so in descending order "C.NVF" comes before "b.nvf".
    SortRows(rows, ColFileName, false);
    EXPECT_EQ(column(rows, ColFileName), (QStringList{u"C.NVF"_s, u"b.nvf"_s, u"a.nvf"_s}))
        << "case-insensitive: C > b > a";
    SortRows(rows, ColFileName, true);
    EXPECT_EQ(column(rows, ColFileName), (QStringList{u"a.nvf"_s, u"b.nvf"_s, u"C.NVF"_s}));
}

TEST(SavedPartsList, RowValuesAndColours)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"p.nvf"_s);
    SavedPartsTest::writePart(path, {{}, u"KSPC10-C3604-D20-L15"_s, u"カラー"_s, u'4', u"E1"_s, 1});
    ScriptedPrompts prompts;
    const TFolderListing listing = ReadFolder(dir.path(), {}, ColCode, true);
    ASSERT_EQ(listing.Rows.size(), 1u);
    const TSavedPartRow &row = listing.Rows.front();
    ASSERT_EQ(row.Values.size(), ValueCount);
    // The code "KSPC10-C3604-D20-L15" has 20 characters.
    EXPECT_EQ(row.Column(2), u"20"_s); // characters of the code
    // A 12-digit stamp yymmddhhmmss gets the century added and is split into date and time:
    // "240102030405" becomes "2024/01/02 03:04:05".
    EXPECT_EQ(row.Column(8), u"2024/01/02 03:04:05"_s);
    EXPECT_EQ(row.Column(9), u"2024/02/03 04:05:06"_s);
    EXPECT_EQ(row.Values.at(ValPath), path);
    EXPECT_EQ(row.Values.at(ValKind), u"4"_s);
    EXPECT_EQ(row.Values.at(ValCatalogCD), u"KSPC10-C3604-D20-L15"_s);
    // The four values are the first band's minimum quantity, maximum quantity, unit price and
    // shipping day, as written by writePart.
    EXPECT_EQ(row.Values.mid(ValBands, 4), (QStringList{u"1"_s, u"9"_s, u"12345"_s, u"5"_s}));
    // The price text has a heading line, then one line per band, with the price grouped by
    // thousands.
    EXPECT_EQ(row.Values.at(ValPriceText), u"■単価及び実働出荷日：表示金額は消費税含まず\r\n"
                                           u"[    1～    9個]  単価 12,345 　(実働 5日目出荷)"_s);
    EXPECT_EQ(RowColour(row), TRowColour::Aqua);

    const struct
    {
        char16_t kind;
        const char16_t *caption;
        TRowColour colour;
    } cases[] = {{u'0', u"未", TRowColour::Red},    {u'1', u"内", TRowColour::Default},
                 {u'2', u"外", TRowColour::Yellow}, {u'3', u"内", TRowColour::Default},
                 {u'9', u"？", TRowColour::Grey}};
    // Kind '1' and kind '3' both show 内 with the default colour. An unlisted kind such as '9'
    // shows ？ in grey. A bare record has no band, so its price text is empty.
    for (const auto &c : cases) {
        TZadoPartsFixed part{};
        part.Kind = c.kind;
        const TSavedPartRow r = MakeRow(part, path);
        EXPECT_EQ(r.Caption, QString::fromUtf16(c.caption)) << char(c.kind);
        EXPECT_EQ(RowColour(r), c.colour) << char(c.kind);
        EXPECT_EQ(r.Values.at(ValPriceText), QString()) << "no band, no price remark";
    }
    // A stamp that is not 12 digits long is returned unchanged.
    EXPECT_EQ(FormatSaveDate(u"2401020304"_s), u"2401020304"_s);
}

TEST(SavedPartsList, ColumnLayout)
{
    const QList<int> widths{40, 100, 60};
    // Entries are "column,width" separated by ';'. Here column 2 gets width 70 and column 0 has no
    // width, so it gets 50. Column 1 is not listed, so it is appended with its default width of
    // 100. Formatting writes out every column.
    TColumnLayout layout = ParseColumnLayout(u"2,70;0"_s, widths);
    EXPECT_EQ(layout.Order, (QList<int>{2, 0, 1})) << "short string: the rest in default order";
    EXPECT_EQ(layout.Widths, (QList<int>{50, 100, 70})) << "a missing width reads as 50";
    EXPECT_EQ(FormatColumnLayout(layout), u"2,70;0,50;1,100"_s);
    // "x" does not parse and 9 is not a column index, and the second entry for column 1 is a
    // repeat, so all three are skipped. Columns 0 and 2 are then appended with their defaults of
    // 40 and 60.
    layout = ParseColumnLayout(u"x;9,10;1,20;1,30"_s, widths);
    EXPECT_EQ(layout.Order, (QList<int>{1, 0, 2})) << "bad, unknown and repeated entries are skipped";
    EXPECT_EQ(layout.Widths, (QList<int>{40, 20, 60}));
}

TEST(SavedPartsList, Favourites)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(u"VeltoW.ini"_s));
    TVeltowIni veltowIni;
    // With nothing stored, the given folder becomes the only favourite and is written to PARTSMAN
    // as CNT=1 under key "1".
    EXPECT_EQ(ReadFavourites(ini, u"/d/parts"_s), QStringList{u"/d/parts"_s});
    EXPECT_EQ(ini.readInteger(u"PARTSMAN"_s, u"CNT"_s, 0), 1) << "the part-file folder is stored";
    EXPECT_EQ(ini.readString(u"PARTSMAN"_s, u"1"_s), u"/d/parts"_s);

    // The first folder of the list becomes NvfPath, both in the passed TVeltowIni and in the
    // SETTING section.
    WriteFavourites(ini, {u"/d/new"_s, u"/d/parts"_s}, veltowIni);
    EXPECT_EQ(veltowIni.NvfPath, u"/d/new"_s);
    EXPECT_EQ(ini.readString(u"SETTING"_s, u"NvfPath"_s), u"/d/new"_s);
    EXPECT_EQ(ReadFavourites(ini, u"/other"_s), (QStringList{u"/d/new"_s, u"/d/parts"_s}));
    WriteFavourites(ini, {u"/d/one"_s}, veltowIni);
    // Writing a shorter list removes the numbered keys beyond its end.
    EXPECT_FALSE(ini.valueExists(u"PARTSMAN"_s, u"2"_s)) << "old entries go";
    // With CHG set to 1, the stored list is ignored and only the fallback folder is returned.
    ini.writeString(u"PARTSMAN"_s, u"CHG"_s, u"1"_s);
    EXPECT_EQ(ReadFavourites(ini, u"/other"_s), QStringList{u"/other"_s});
    // '<', '>' and '&' are stripped from a caption, and turning a folder into a caption and back
    // returns the folder.
    EXPECT_EQ(FavouriteFolder(u"<&/d/a&b>"_s), u"/d/ab"_s);
    EXPECT_EQ(FavouriteFolder(FavouriteCaption(u"/d/x"_s)), u"/d/x"_s);
}

TEST(SavedPartsFiles, CopyMoveAndTrash)
{
    QTemporaryDir dir;
    const QString from = dir.filePath(u"from"_s), to = dir.filePath(u"to"_s);
    QDir().mkpath(from);
    QDir().mkpath(to);
    SavedPartsTest::writePart(from + u"/a.nvf"_s, {{}, u"A-1"_s, u"a"_s, u'1', {}, 0});
    SavedPartsTest::writePart(from + u"/b.nvf"_s, {{}, u"B-1"_s, u"b"_s, u'1', {}, 0});
    SavedPartsTest::writePart(to + u"/b.nvf"_s, {{}, u"OLD"_s, u"old"_s, u'1', {}, 0});
    const QStringList both{from + u"/a.nvf"_s, from + u"/b.nvf"_s};

    QStringList asked;
    // The callback is asked only for targets that already exist. Returning false skips that file,
    // so Done lists the targets written and Sources the files copied.
    TFileOpResult r = CopyFilesInto(both, to, [&](const QString &target) {
        asked << target;
        return false;
    });
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Done, QStringList{to + u"/a.nvf"_s});
    EXPECT_EQ(r.Sources, QStringList{from + u"/a.nvf"_s}) << "the declined file is not among them";
    EXPECT_EQ(asked, QStringList{to + u"/b.nvf"_s});
    // The existing target that was declined stays in place.
    EXPECT_NE(QFile(to + u"/b.nvf"_s).size(), 0);

    // When the target folder is the source folder, each copy is named with " (2)" before the
    // extension.
    r = CopyFilesInto(both, from, {});
    EXPECT_EQ(r.Done, (QStringList{from + u"/a (2).nvf"_s, from + u"/b (2).nvf"_s})) << "copies beside the originals";

    QFile source(from + u"/b.nvf"_s);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray moved = source.readAll();
    source.close();
    // Moving files into their own folder is refused with this message.
    r = MoveFilesInto(both, from, {});
    EXPECT_EQ(r.Error, u"同じ場所にはコピーできません"_s);
    // Answering true to every question lets the move replace the existing b.nvf, and both sources
    // leave their folder.
    r = MoveFilesInto(both, to, [](const QString &) { return true; });
    ASSERT_TRUE(r.Ok()) << qPrintable(r.Error);
    EXPECT_FALSE(QFile::exists(from + u"/a.nvf"_s));
    EXPECT_FALSE(QFile::exists(from + u"/b.nvf"_s));
    QFile replaced(to + u"/b.nvf"_s);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), moved) << "the answer replaced the old file";

    // The first file does not exist, so the error names it and the second file is not copied.
    r = CopyFilesInto({from + u"/gone.nvf"_s, from + u"/a (2).nvf"_s}, to, {});
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Error.contains(u"gone.nvf"_s));
    EXPECT_TRUE(r.Done.isEmpty()) << "stops at the first failure";
    // A target folder that does not exist makes the copy fail.
    EXPECT_FALSE(CopyFilesInto(both, dir.filePath(u"nowhere"_s), {}).Ok());

    r = TrashFiles({from + u"/a (2).nvf"_s});
    ASSERT_TRUE(r.Ok()) << qPrintable(r.Error);
    EXPECT_FALSE(QFile::exists(from + u"/a (2).nvf"_s));
    // Trashing a file that does not exist is reported as a failure.
    EXPECT_FALSE(TrashFiles({from + u"/gone.nvf"_s}).Ok());
}

TEST(SaveFolderList, AddRefusesWhatCannotBeAFavourite)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(u"a"_s), b = dir.filePath(u"B"_s);
    QDir().mkpath(a);
    QDir().mkpath(b);
    TSaveFolderList list;
    list.Load({a});
    const struct
    {
        QString path;
        QString refusal;
    } cases[] = {
        {dir.filePath(u"missing"_s), u"有効なパスではありません"_s},
        {QDir::rootPath(), u"ルートドライブは登録できません"_s},
        {u"/usr/lib"_s, u"Windowsﾌｫﾙﾀﾞｰ以下は登録できません"_s},
        {a + u"/"_s, u"既に登録済です"_s},
        {b, QString()},
        {b + u"/"_s, u"既に登録済です"_s},
    };
    // The refusals come in this order: a path that does not exist, the root, a system folder, and
    // a loaded folder written with a trailing slash. A new folder is accepted with an empty
    // refusal, and adding it again with a slash is refused.
    for (const auto &c : cases)
        EXPECT_EQ(list.Add(c.path), c.refusal) << qPrintable(c.path);
    EXPECT_EQ(list.RegisteredFolders(), (QStringList{a, b}));
    // Sort keys are four-digit multiples of 10 by row, so the second row gets "0020".
    EXPECT_EQ(list.Rows().back().SortKey, u"0020"_s);
}

TEST(SaveFolderList, ReorderToggleAndDrop)
{
    TSaveFolderList list;
    // The first loaded folder is the default.
    list.Load({u"/p/1"_s, u"/p/2"_s, u"/p/3"_s, u"/p/4"_s});
    EXPECT_EQ(list.DefFolder(), u"/p/1"_s);
    EXPECT_EQ(list.Rows().at(1).SortKey, u"0020"_s);
    const auto order = [&] { return list.RegisteredFolders(); };
    const struct
    {
        int row;
        TSaveFolderList::Move how;
        int at;
        QStringList expected;
    } steps[] = {
        {0, TSaveFolderList::mvUp, 0, {u"/p/1"_s, u"/p/2"_s, u"/p/3"_s, u"/p/4"_s}},
        {3, TSaveFolderList::mvDown, 3, {u"/p/1"_s, u"/p/2"_s, u"/p/3"_s, u"/p/4"_s}},
        {2, TSaveFolderList::mvUp, 1, {u"/p/1"_s, u"/p/3"_s, u"/p/2"_s, u"/p/4"_s}},
        {1, TSaveFolderList::mvDown, 2, {u"/p/1"_s, u"/p/2"_s, u"/p/3"_s, u"/p/4"_s}},
        {3, TSaveFolderList::mvTop, 0, {u"/p/4"_s, u"/p/1"_s, u"/p/2"_s, u"/p/3"_s}},
        {0, TSaveFolderList::mvBottom, 3, {u"/p/1"_s, u"/p/2"_s, u"/p/3"_s, u"/p/4"_s}},
    };
    // MoveRow returns the row's new index. Moving the first row up or the last row down leaves the
    // order unchanged and returns the same row.
    for (const auto &s : steps) {
        EXPECT_EQ(list.MoveRow(s.row, s.how), s.at) << s.row << " " << s.how;
        EXPECT_EQ(order(), s.expected) << s.row << " " << s.how;
    }
    // Toggling row 0 marks /p/1 for removal. Toggling row 2 twice leaves it kept.
    // RegisteredFolders already leaves out marked rows.
    list.ToggleRemoval(0);
    list.ToggleRemoval(2);
    list.ToggleRemoval(2);
    EXPECT_EQ(order(), (QStringList{u"/p/2"_s, u"/p/3"_s, u"/p/4"_s}));
    // Dropping the marked rows removes them for good, and the default moves to the new first row,
    // /p/2.
    list.DropRemoved();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.DefFolder(), u"/p/2"_s);
    EXPECT_TRUE(list.Rows().front().IsDefault);
}
