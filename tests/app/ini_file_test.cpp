/*
 * Tests IniFile and its line splitter. Covers typed reads with defaults, the first-match rules for
 * repeated keys and sections, saving that keeps the file's layout, and files that are empty or
 * live only in memory.
 */
#include "app/cp932.h"
#include "app/ini_file.h"
#include "app/ini_line.h"

#include <gtest/gtest.h>
#include <test_support.h>

using namespace Qt::StringLiterals;
using Velto::IniFile;

TEST(IniLine, SplitsEveryLineBreakKind)
{
    // CRLF, LF and a lone CR each end a line, and a final line break adds no empty line.
    EXPECT_EQ(Velto::IniLine::splitLines(u"a\r\nb\nc\rd\r\n"_s),
              (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    // An empty line in the middle is kept as an empty string.
    EXPECT_EQ(Velto::IniLine::splitLines(u"a\n\nb"_s), (QStringList{u"a"_s, QString(), u"b"_s}));
}

TEST(IniFile, TypedReadsAndDefaults)
{
    IniFile ini;
    ini.setText(u"[S]\nInt = 42 \nHex=0x1F\nNeg=-3\nBad=12a\nOn=1\nTwo=2\nOff=0\nF=1.25\nText= 株式会社 \n"_s);
    struct Case { const char16_t *key; int def; int expected; };
    // Values are trimmed, "0x" reads as hexadecimal and a minus sign is accepted. A trailing
    // letter makes the text unreadable, so the default wins.
    for (const Case &c : {Case{u"Int", 0, 42}, Case{u"Hex", 0, 31}, Case{u"Neg", 0, -3}, Case{u"Bad", 7, 7},
                          Case{u"Missing", 9, 9}})
        EXPECT_EQ(ini.readInteger(u"S"_s, QString::fromUtf16(c.key), c.def), c.expected)
            << QString::fromUtf16(c.key).toStdString();
    EXPECT_TRUE(ini.readBool(u"S"_s, u"On"_s, false));
    // Any non-zero number reads as true, not only 1.
    EXPECT_TRUE(ini.readBool(u"S"_s, u"Two"_s, false));
    EXPECT_FALSE(ini.readBool(u"S"_s, u"Off"_s, true));
    // Since the default is also true, this only shows that "12a" does not read as false.
    EXPECT_TRUE(ini.readBool(u"S"_s, u"Bad"_s, true));
    EXPECT_DOUBLE_EQ(ini.readFloat(u"S"_s, u"F"_s, 0), 1.25);
    EXPECT_DOUBLE_EQ(ini.readFloat(u"S"_s, u"Text"_s, 2.5), 2.5);
    // Section and key names ignore case, and the value loses its surrounding spaces.
    EXPECT_EQ(ini.readString(u"s"_s, u"TEXT"_s), u"株式会社"_s);
    EXPECT_EQ(ini.readString(u"Other"_s, u"Int"_s, u"d"_s), u"d"_s);
}

TEST(IniFile, FirstKeyWinsAcrossRepeatedSections)
{
    IniFile ini;
    // "[a]" repeats "[A]" in another case, so its keys join those of "A".
    ini.setText(u"Loose=1\n[A]\nK=first\nK=second\n[B]\nX=1\n[a]\nK=third\nL=late\n"_s);
    EXPECT_EQ(ini.readString(u"A"_s, u"k"_s), u"first"_s);
    EXPECT_EQ(ini.readString(u"A"_s, u"L"_s), u"late"_s);
    EXPECT_FALSE(ini.valueExists(QString(), u"Loose"_s)); // lines before a section are no entries
    // Each section is listed once, under its first spelling.
    EXPECT_EQ(ini.sections(), (QStringList{u"A"_s, u"B"_s}));
    // The write changes the first "K", which is the one that reads return.
    ini.writeString(u"A"_s, u"K"_s, u"new"_s);
    EXPECT_EQ(ini.readString(u"A"_s, u"K"_s), u"new"_s);
}

TEST(IniFile, SaveKeepsCommentsOrderAndWritesCp932)
{
    VeltoTest::TempRoot root;
    root.write(u"t.ini"_s, u"; head comment\r\n[SETTING]\r\n; keep me\r\nB=2\r\nA = 1\r\n\r\n[Other]\r\nZ=9\r\n"_s);
    IniFile ini(root.file(u"t.ini"_s));
    ini.writeBool(u"SETTING"_s, u"A"_s, false);
    ini.writeString(u"SETTING"_s, u"New"_s, u"部品"_s);
    ini.writeInteger(u"Added"_s, u"N"_s, 5);
    ini.deleteKey(u"Other"_s, u"Z"_s);
    ASSERT_TRUE(ini.save());
    bool ok = false;
    // Comments, blank lines and key order survive. Only the changed line is rewritten, without
    // spaces around "=". The new key goes after the section's last key, before the blank line. The
    // emptied section keeps its header, and the new section is added at the end.
    EXPECT_EQ(Velto::Cp932::readFile(root.file(u"t.ini"_s), &ok),
              u"; head comment\r\n[SETTING]\r\n; keep me\r\nB=2\r\nA=0\r\nNew=部品\r\n\r\n[Other]\r\n\r\n[Added]\r\nN=5\r\n"_s);
    IniFile again(root.file(u"t.ini"_s));
    EXPECT_EQ(again.readString(u"setting"_s, u"new"_s), u"部品"_s);
    EXPECT_EQ(again.keys(u"SETTING"_s), (QStringList{u"B"_s, u"A"_s, u"New"_s}));
}

TEST(IniFile, MissingFileIsEmptyAndEraseSectionRemovesEveryCopy)
{
    VeltoTest::TempRoot root;
    IniFile ini(root.file(u"none.ini"_s));
    EXPECT_TRUE(ini.sections().isEmpty());
    // load reports false for a file that does not exist.
    EXPECT_FALSE(ini.load());
    ini.setText(u"[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n"_s);
    // The name matches whatever its case, and every copy of the section is removed.
    ini.eraseSection(u"a"_s);
    EXPECT_EQ(ini.sections(), QStringList{u"B"_s});
    EXPECT_FALSE(ini.valueExists(u"A"_s, u"z"_s));

    // Written to without any file behind it: the first key makes its section.
    IniFile memory;
    memory.writeInteger(u"DATA"_s, u"CNT"_s, 2);
    EXPECT_EQ(memory.readInteger(u"DATA"_s, u"CNT"_s, 0), 2);
}
