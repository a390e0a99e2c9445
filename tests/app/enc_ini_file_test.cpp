/*
 * Tests TEncMemIniFile, which reads a scrambled file into memory and writes back a plain one.
 */
#include "app/cp932.h"
#include "app/enc_ini_file.h"

#include <gtest/gtest.h>
#include <test_support.h>

using namespace Qt::StringLiterals;
using Velto::TEncMemIniFile;

TEST(TEncMemIniFile, ReadsScrambledFile)
{
    VeltoTest::TempRoot root;
    const QString path = root.file(u"TB_TYPE_INFO.ini"_s);
    // The list holds a line before any section, a comment, padded brackets and a padded key, one
    // key in two cases, a key without "=", and a second section whose name differs only in case.
    ASSERT_TRUE(TEncMemIniFile::WriteScrambledFile(path, {u"ignored=before"_s, u"; comment"_s, u"  [ RILO ]  "_s, u" Key = 値 "_s,
                          u"key=second"_s, u"Hex=0x1F"_s, u"Flag"_s, u""_s, u"[Dates]"_s,
                          u"D=2024/02/29"_s, u"T=13:05:09"_s, u"Bin=00FF7a"_s, u"[rilo]"_s, u"Key=other"_s}));
    TEncMemIniFile ini(path);
    EXPECT_EQ(ini.ReadSections(), (QStringList{u"RILO"_s, u"Dates"_s, u"rilo"_s}));
    // By default, lookups ignore case, and the first section whose name matches, "RILO", answers.
    EXPECT_EQ(ini.ReadString(u"rilo"_s, u"KEY"_s, {}), u"値"_s);
    EXPECT_EQ(ini.ReadInteger(u"RILO"_s, u"Hex"_s, 0), 31);
    // Both spellings of the key are listed: a section keeps duplicates, and only lookups take the
    // first one.
    EXPECT_EQ(ini.ReadSection(u"RILO"_s), (QStringList{u"Key"_s, u"key"_s, u"Hex"_s, u"Flag"_s}));
    EXPECT_EQ(ini.ReadSectionValues(u"RILO"_s).first(), u"Key=値"_s);
    EXPECT_TRUE(ini.ValueExists(u"RILO"_s, u"flag"_s));
    // "Flag" exists with an empty value, and reading it gives the default.
    EXPECT_EQ(ini.ReadString(u"RILO"_s, u"Flag"_s, u"d"_s), u"d"_s);
    EXPECT_EQ(ini.ReadDate(u"Dates"_s, u"D"_s, {}), QDate(2024, 2, 29));
    EXPECT_EQ(ini.ReadTime(u"Dates"_s, u"T"_s, {}), QTime(13, 5, 9));
    EXPECT_EQ(ini.ReadBinaryStream(u"Dates"_s, u"Bin"_s), QByteArray("\x00\xFF\x7A", 3));
    // A value that is not a number gives the default.
    EXPECT_EQ(ini.ReadFloat(u"Dates"_s, u"D"_s, 1.5), 1.5);

    // From here on, "key" and "Key" are different keys, and "RILO" and "rilo" are different
    // sections.
    ini.SetCaseSensitive(true);
    EXPECT_EQ(ini.ReadString(u"RILO"_s, u"key"_s, {}), u"second"_s);
    EXPECT_EQ(ini.ReadString(u"rilo"_s, u"Key"_s, {}), u"other"_s);
}

TEST(TEncMemIniFile, PlainFileReadsEmptyAndSavedFileIsPlain)
{
    VeltoTest::TempRoot root;
    root.write(u"plain.ini"_s, u"[A]\r\nx=1\r\n"_s);
    TEncMemIniFile plain(root.file(u"plain.ini"_s));
    // A file that is not scrambled reads as empty.
    EXPECT_TRUE(plain.ReadSections().isEmpty());

    TEncMemIniFile ini(root.file(u"missing.ini"_s));
    ini.WriteBool(u"S"_s, u"On"_s, true);
    ini.WriteInteger(u"S"_s, u"N"_s, -4);
    ini.WriteString(u"S"_s, u"On"_s, u"0"_s);
    ini.WriteDateTime(u"T"_s, u"At"_s, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    ini.DeleteKey(u"S"_s, u"N"_s);
    EXPECT_FALSE(ini.ReadBool(u"S"_s, u"On"_s, true));
    EXPECT_EQ(ini.ReadDateTime(u"T"_s, u"At"_s, {}), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    ASSERT_TRUE(ini.UpdateFile());
    // The deleted key and the overwritten value are gone, each section ends with a blank line, and
    // every line ends in CRLF.
    EXPECT_EQ(Velto::Cp932::readFile(root.file(u"missing.ini"_s)),
              u"[S]\r\nOn=0\r\n\r\n[T]\r\nAt=2025/01/02 03:04:05\r\n\r\n"_s);
    ini.Rename(root.file(u"missing.ini"_s), true); // the plain file no longer reads
    EXPECT_TRUE(ini.ReadSections().isEmpty());
}
