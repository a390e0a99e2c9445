/*
 * Checks the engine's readers for catalogue tables against written-out cases: comma-separated
 * rows, INI tables read from decoded text or from CP932 bytes, and the helpers that build pattern,
 * material and type-name rows from files in a temporary "veltodb" folder. The parsing tests feed
 * strings straight in. The file tests write the table through VeltoTest::TempRoot and read it back
 * through a path, so each read sees what the file holds at that moment.
 */
#include "app/cp932.h"
#include "engine/catalogue_tables.h"
#include "engine/comma_text.h"
#include "engine/ini_table.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Velto::Engine;

namespace {

// One splitting case: the row text to split and the fields splitCommaText must return for it.
struct SplitCase
{
    const char16_t *text;
    QStringList fields;
};

// Runs SplitsByTheOneRule once for each SplitCase listed in INSTANTIATE_TEST_SUITE_P below.
class CommaText : public testing::TestWithParam<SplitCase>
{
};

TEST_P(CommaText, SplitsByTheOneRule)
{
    EXPECT_EQ(splitCommaText(QStringView(GetParam().text)), GetParam().fields);
}

// Outside quotes, blanks also end a field ("AB CD" gives two). Leading blanks and tabs are
// dropped, and a doubled quote inside quotes gives one quote. Text right after a closing quote
// starts a new field. An unclosed quote runs to the end of the row, and empty text gives no fields
// at all.
INSTANTIATE_TEST_SUITE_P(Rows, CommaText,
                         testing::Values(SplitCase{u"AB CD,EF", {u"AB"_s, u"CD"_s, u"EF"_s}},
                                         SplitCase{u"\"AB CD\",EF", {u"AB CD"_s, u"EF"_s}},
                                         SplitCase{u"a,b,", {u"a"_s, u"b"_s, QString()}},
                                         SplitCase{u"a,,b", {u"a"_s, QString(), u"b"_s}},
                                         SplitCase{u"a, ",
                                                   {u"a"_s}}, // only a comma at the very end adds a field
                                         SplitCase{u"  \t a ,  b", {u"a"_s, u"b"_s}},
                                         SplitCase{u"\"say \"\"hi\"\"\",x", {u"say \"hi\""_s, u"x"_s}},
                                         SplitCase{u"\"AB\"CD,E", {u"AB"_s, u"CD"_s, u"E"_s}},
                                         SplitCase{u"\"open,quote", {u"open,quote"_s}},
                                         SplitCase{u"無し,取付Ａ", {u"無し"_s, u"取付Ａ"_s}},
                                         SplitCase{u",", {QString(), QString()}}, SplitCase{u"", {}}));

// Every field comes out quoted, even an empty one, and inner quotes are doubled, so blanks, commas
// and quotes survive the round trip through splitCommaText.
TEST(CommaText, JoinQuotedSplitsBackToTheSameFields)
{
    const QStringList fields{u"a b"_s, QString(), u"q\"x"_s, u"c,d"_s};
    EXPECT_EQ(joinQuoted(fields), u"\"a b\",\"\",\"q\"\"x\",\"c,d\""_s);
    EXPECT_EQ(splitCommaText(joinQuoted(fields)), fields);
}

// PopToken returns the text before the first separator and leaves the rest, separator removed.
// Without a separator it returns the whole text and empties it. HashToEmpty clears only a field
// that is exactly "#".
TEST(TableHelpers, PopTokenAndHashToEmpty)
{
    QString text = u"A-B-C"_s;
    EXPECT_EQ(PopToken(text, u"-"), u"A"_s);
    EXPECT_EQ(text, u"B-C"_s);
    QString single = u"ABC"_s;
    EXPECT_EQ(PopToken(single, u"-"), u"ABC"_s);
    EXPECT_TRUE(single.isEmpty());
    EXPECT_EQ(HashToEmpty(u"#"_s), QString());
    EXPECT_EQ(HashToEmpty(u"##"_s), u"##"_s);
    EXPECT_EQ(HashToEmpty(u" #"_s), u" #"_s);
}

// Section and key names match without regard to case, and a later section of the same name merges
// into the first. Lines without '=' are not keys, and a value is split only at its first '='.
TEST(IniTable, FollowsTheIniRules)
{
    const IniTable t(u"; comment\r\n"
                     u"[Data]\r\n"
                     u"  abc-1 =  \"x\", y  \r\n"
                     u"ABC-1=second\r\n"
                     u"k=a=b\r\n"
                     u"empty=\r\n"
                     u"no equals sign\r\n"
                     u"取付Ａ=日本語\r\n"
                     u"[OTHER]\r\n"
                     u"abc-1=other\r\n"
                     u"[data]\r\n"
                     u"late=merged\r\n"_s);
    EXPECT_EQ(t.value(u"DATA", u"ABC-1"), u"\"x\", y"_s); // case, blanks, first wins, verbatim
    EXPECT_EQ(t.value(u"data", u"K"), u"a=b"_s);
    EXPECT_EQ(t.value(u"DATA", u"取付Ａ"), u"日本語"_s);
    EXPECT_EQ(t.value(u"DATA", u"late"), u"merged"_s);
    EXPECT_EQ(t.value(u"DATA", u"missing", u"dflt"_s), u"dflt"_s);
    EXPECT_EQ(t.value(u"NOPE", u"abc-1"), QString());
    EXPECT_EQ(t.value(u"OTHER", u"abc-1"), u"other"_s);
    // keys lists every key in file order, including a repeated key in its own spelling, but not
    // the line without '='.
    EXPECT_EQ(t.keys(u"DATA"),
              (QStringList{u"abc-1"_s, u"ABC-1"_s, u"k"_s, u"empty"_s, u"取付Ａ"_s, u"late"_s}));
}

// Parsing CP932 bytes must give the same answers as parsing the decoded text, so a trail byte
// equal to ']' or '\\' must not end a section name or change a line.
TEST(IniTable, ByteLookUpsAgreeWithTheDecodedText)
{
    // Second bytes of double-byte characters that look like ']' (ゾ) or '\\' (表, ソ).
    const QString text = u"[DATA]\r\n"
                         u"表=一\r\n"
                         u"key=ソ表\r\n"
                         u"[ABゾ\r\n"
                         u"after=still DATA\r\n"
                         u"[ゾ]\r\n"
                         u"key=other\r\n"
                         u"[data]\r\n"
                         u"KEY2 = 値 \r\n"
                         u"Ｋｅｙ=全角\r\n"
                         u"no equals\r\n"_s;
    // Velto::Cp932::encode turns the text into the bytes a table file on disk would hold.
    const IniTable bytes = IniTable::fromBytes(Velto::Cp932::encode(text));
    const IniTable decoded(text);
    // The default "-" makes a missing entry compare equal on both sides instead of hiding behind
    // an empty value.
    const std::pair<const char16_t *, const char16_t *> lookups[] = {
        {u"DATA", u"key"},   {u"data", u"KEY"}, {u"DATA", u"after"},  {u"DATA", u"key2"},
        {u"DATA", u"表"},    {u"ゾ", u"key"},   {u"DATA", u"ｋｅｙ"}, {u"DATA", u"no equals"},
        {u"ABゾ", u"after"}, {u"NONE", u"key"}};
    for (const auto &[section, key] : lookups) {
        EXPECT_EQ(bytes.value(section, key, u"-"_s), decoded.value(section, key, u"-"_s))
            << QString::fromUtf16(section).toStdString() << " / " << QString::fromUtf16(key).toStdString();
    }
    EXPECT_EQ(bytes.value(u"DATA", u"key"), u"ソ表"_s);
    // A header line with no closing ']' does not start a new section, so the key after it still
    // belongs to DATA.
    EXPECT_EQ(bytes.value(u"DATA", u"after"), u"still DATA"_s);
    EXPECT_EQ(bytes.value(u"DATA", u"KEY2"), u"値"_s);
    EXPECT_EQ(bytes.value(u"ゾ", u"KEY"), u"other"_s);
    EXPECT_EQ(bytes.keys(u"data"), decoded.keys(u"data"));
}

// A missing file reads as empty, not as an error. Each readTableValue call reads the file again,
// so the second write is seen at once.
TEST(IniTable, MissingFileReadsEmptyAndEditsAreSeenAtOnce)
{
    VeltoTest::TempRoot root;
    const QString path = tablePath(root.path(), u"T.ini"_s);
    const IniTable missing = IniTable::load(path);
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.value(u"DATA", u"A"), QString());

    root.write(u"veltodb/T.ini"_s, u"[DATA]\nA=一\n"_s);
    EXPECT_EQ(readTableValue(path, u"DATA", u"a"), u"一"_s);
    root.write(u"veltodb/T.ini"_s, u"[DATA]\nA=二\n"_s);
    EXPECT_EQ(readTableValue(path, u"DATA", u"a"), u"二"_s);
}

// The row is the requested key, quoted, followed by the fields. The column count includes the key,
// so "a,b" fits 3.
TEST(TableHelpers, ReadPatternRowChecksTheColumnCount)
{
    VeltoTest::TempRoot root;
    root.write(u"veltodb/P.ini"_s, u"[DATA]\nm1=a,b\nM2=a,b,c\n"_s);
    const QString path = tablePath(root.path(), u"P.ini"_s);
    // rows starts with a stale entry to show that each call replaces the list rather than
    // appending to it.
    QStringList rows{u"stale"_s};
    EXPECT_TRUE(ReadPatternRow(path, u"M1"_s, rows, 3));
    EXPECT_EQ(rows, QStringList{u"\"M1\",a,b"_s}); // the built row text, key as asked
    EXPECT_FALSE(ReadPatternRow(path, u"m2"_s, rows, 3));
    EXPECT_TRUE(rows.isEmpty());
    // With the last argument true, a wrong column count still returns true but leaves rows empty.
    // A missing key returns false either way.
    EXPECT_TRUE(ReadPatternRow(path, u"m2"_s, rows, 3, true));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_FALSE(ReadPatternRow(path, u"none"_s, rows, 3, true));
}

// When field 8 holds parentheses, field 9 gets "(×)" and every field is quoted. Otherwise, or when
// there is no field 9, the row is returned as it was.
TEST(TableHelpers, MarkMaterialRow)
{
    const QString marked = MarkMaterialRow(u"\"P\",\"SS\",a,b,c,d,e,f,\"x (y)\",z,w"_s);
    EXPECT_EQ(marked, u"\"P\",\"SS\",\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"x (y)\",\"z(×)\",\"w\""_s);
    const QString plain = u"\"P\",\"SS\",a,b,c,d,e,f,g,z"_s;
    EXPECT_EQ(MarkMaterialRow(plain), plain);
    const QString shortRow = u"a,b,c,d,e,f,g,h,(i)"_s; // no column 9 to mark
    EXPECT_EQ(MarkMaterialRow(shortRow), shortRow);
}

// The stem is trimmed, and a lookup with a given id finds a lower-case key. The row uses the stem
// and id as passed.
TEST(TableHelpers, ReadMaterialRows)
{
    VeltoTest::TempRoot root;
    root.write(u"veltodb/TB_NAME_MATERIAL_M.ini"_s, u"[DATA]\n"
                                                    u"PLT-SS400=1,2,3,4,5,6,(黒),t\n"
                                                    u"plt-a5052=1,2,3,4,5,6,7,8\n"
                                                    u"PLT-EMPTY=\n"
                                                    u"PLT-SS400=dup\n"
                                                    u"BRK-SS400=9,9,9,9,9,9,9,9\n"
                                                    u"PLT-C1100=1,2,3,4,5,6,7,8\n"_s);
    QStringList rows;
    EXPECT_TRUE(ReadMaterialRows(u" plt "_s, u"a5052"_s, rows, root.path()));
    EXPECT_EQ(rows, QStringList{u"\"plt\",\"a5052\",1,2,3,4,5,6,7,8"_s});

    rows.clear();
    // With no id, only upper-case keys of the stem are listed, an empty value is skipped, and a
    // different stem is left out.
    EXPECT_TRUE(ReadMaterialRows(u"plt"_s, QString(), rows, root.path()));
    EXPECT_EQ(rows, (QStringList{u"\"PLT\",\"SS400\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"(黒)\",\"t(×)\""_s,
                                 u"\"PLT\",\"SS400\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"(黒)\",\"t(×)\""_s,
                                 u"\"PLT\",\"C1100\",1,2,3,4,5,6,7,8"_s}))
        << "lower-case keys do not match the stem; a repeated key reads its first value";

    rows.clear();
    // Finding nothing still returns true, with rows left empty.
    EXPECT_TRUE(ReadMaterialRows(u"plt"_s, u"nothing"_s, rows, root.path()));
    EXPECT_TRUE(rows.isEmpty());
}

// OTHER between X- keys is skipped without ending the list, but X-CC after Z-1 is not expected in
// the result.
TEST(TableHelpers, ReadMaterialRowsStopsAfterTheGroupWithAOneLetterId)
{
    VeltoTest::TempRoot root;
    root.write(u"veltodb/TB_NAME_MATERIAL_M.ini"_s,
               u"[DATA]\nX-AA1=1\nOTHER=1\nX-AB1=2\nX-BB1=3\nZ-1=9\nX-CC=4\n"_s);
    QStringList rows;
    ReadMaterialRows(u"X"_s, QString(), rows, root.path());
    EXPECT_EQ(rows, (QStringList{u"\"X\",\"AA1\",1"_s, u"\"X\",\"AB1\",2"_s, u"\"X\",\"BB1\",3"_s}));
}

// The type is the code's text before the first '-', matched without regard to case. The name is
// the third field with its quotes removed and doubled quotes undone.
TEST(TableHelpers, GetTypeName)
{
    VeltoTest::TempRoot root;
    EXPECT_EQ(GetTypeName(u"PLT-SS400"_s), QString()); // no table
    root.write(u"veltodb/TB_TYPE_INFO.ini"_s,
               u"[DATA]\nplt=M123,plt.html,\"プレート\"\nBRK=1,b.html,\"ブラ\"\"ケット\",x\n"_s);
    EXPECT_EQ(GetTypeName(u"PLT-SS400-T5"_s), u"プレート"_s);
    EXPECT_EQ(GetTypeName(u"BRK"_s), u"ブラケット"_s);
    EXPECT_EQ(GetTypeName(u"NONE-1"_s), QString());
    EXPECT_EQ(GetTypeName(QString()), QString());
}

} // namespace
