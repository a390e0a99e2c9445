/*
 * Tests the part-list CSV in both directions. ExportFiles writes part files as a code page 932
 * list, and TPartCsvImport::Run turns such a list back into IMPORT_ part files in a target folder;
 * helpers cut values to their fields and build export names. The fixture creates a root holding
 * the two catalogue ini files the import consults, plus source and target folders. importer()
 * fixes SysVer, the clock and the log so that made files and clash names can be predicted.
 * writePart and readPart create and check files through TVeltoNVF and PartCsv::ReadPartFile.
 */
#include "parts/part_csv.h"

#include "app/cp932.h"
#include "part_test_util.h"
#include "parts/velto_nvf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Velto;
using namespace Qt::StringLiterals;
using FixedText::setText;
using FixedText::text;

namespace {

// Values of one exported part, in the order writePart takes them; Kind defaults to '1'.
struct PartValues
{
    QString shortCode, code, veltoCode, userCode, userName, buban;
    quint16 quantity;
    QString kenzu, sekkei, seizu, comment, company, saveDate;
    char16_t kind = u'1';
};

// Builds a one-part file with SinaCD and CatalogCD both set to the code and PrtCount 1, then
// writes it with TVeltoNVF.
void writePart(const QString &path, const PartValues &v)
{
    TZadoFILE file{};
    TZadoParts part{};
    setText(part.RiloTanCode, v.shortCode);
    setText(part.SinaCD, v.code);
    setText(part.CatalogCD, v.code);
    setText(part.VeltoCD, v.veltoCode);
    setText(part.UserSinacd, v.userCode);
    setText(part.UserSinaNm, v.userName);
    setText(part.Buban, v.buban);
    part.Suryo = v.quantity;
    setText(part.Kenzu, v.kenzu);
    setText(part.Sekkei, v.sekkei);
    setText(part.Seizu, v.seizu);
    setText(part.ZuBikou, v.comment);
    setText(part.Shamei, v.company);
    setText(part.SaveDate, v.saveDate);
    part.Kind = v.kind;
    file.PartsRec.push_back(part);
    file.Prop.PrtCount = 1;
    TVeltoNVF().WriteFileNVF(path, file);
}

// ReadPartFile returns an empty string on success; a failure is only a non-fatal expectation, and
// the record is still returned.
TZadoFILE readPart(const QString &path)
{
    TZadoFILE data;
    EXPECT_EQ(PartCsv::ReadPartFile(path, {}, data), QString()) << qPrintable(path);
    return data;
}

QStringList fileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class PartCsvTest : public ::testing::Test
{
protected:
    // The root's veltodb folder gets two code page 932 ini files: TB_TYPE_INFO gives KSPC10 a name
    // as its third value, and ZEZ_TYPE_CHECK lists TRV under TREVO.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + u"/root/"_s;
        parts = tmp.path() + u"/parts/"_s;
        target = tmp.path() + u"/import/"_s;
        for (const QString &dir : {QString(root + u"veltodb"_s), parts, target})
            QDir().mkpath(dir);
        Cp932::writeFile(root + u"veltodb/TB_TYPE_INFO.ini"_s,
                         u"[DATA]\r\nKSPC10=\"P1\",\"x\",\"カラー\"\r\n"_s);
        Cp932::writeFile(root + u"veltodb/ZEZ_TYPE_CHECK.ini"_s, u"[TREVO]\r\nTRV=1\r\n"_s);
    }

    // The fixed clock gives the time stamp seen in clash names and in Memo. Log appends to log
    // only when one is given.
    PartCsv::TPartCsvImport importer(QStringList *log = nullptr)
    {
        PartCsv::TPartCsvImport run;
        run.Root = root;
        run.SysVer = 321;
        run.Now = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); };
        run.Log = [log](const QString &line) {
            if (log)
                *log << line;
        };
        return run;
    }

    // Prepends the header line and joins with CR LF, ending with CR LF like an exported list.
    QString csv(const QStringList &lines) const { return (QStringList{PartCsv::HeaderLine()} + lines).join(u"\r\n"_s) + u"\r\n"_s; }

    QTemporaryDir tmp;
    QString root, parts, target;
};

// Part files written as a list and read back give the same 13 values; the list is code page 932
// with CR LF line ends, and the files made carry what the catalogue says about the code.
TEST_F(PartCsvTest, ExportedListImportsBackIntoTheSameValues)
{
    writePart(parts + u"a.nvf"_s, {{}, u"KSPC10-C3604-D20"_s, u"V-KSPC10"_s, u"図-001"_s, u"ブッシュ, 左"_s,
                                   u"A1"_s, 12, u"検図者"_s, u"設計者"_s, u"製図者"_s,
                                   u"コメント \"引用\" あり"_s, u"株式会社テスト"_s, u"240102030405"_s});
    // b has a short code, so its import file is named after that rather than its code.
    writePart(parts + u"b.nvf"_s, {u"C1-0002"_s, u"TRV-20-L15"_s, {}, {}, {}, {}, 1, {}, {}, {}, {}, {},
                                   u"251231235959"_s});

    QStringList log;
    QString error;
    const QString csvPath = tmp.path() + u"/list.csv"_s;
    ASSERT_EQ(PartCsv::ExportFiles({parts + u"a.nvf"_s, parts + u"b.nvf"_s}, csvPath, {},
                                   [&](const QString &l) { log << l; }, &error), 2) << qPrintable(error);
    EXPECT_TRUE(log.value(1).startsWith(u"2行目を出力完了：\"C1-0002\",\"TRV-20-L15\""_s)) << qPrintable(log.value(1));

    QFile f(csvPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains(Cp932::encode(u"ブッシュ, 左"_s)));
    const QString csvText = Cp932::decode(bytes);
    EXPECT_TRUE(csvText.startsWith(PartCsv::HeaderLine() + u"\r\n"_s));
    // The header and two rows each end in CR LF, three in all; the comma in "ブッシュ, 左" and the
    // quotes in the comment must not add lines.
    EXPECT_EQ(csvText.count(u"\r\n"_s), 3);
    // The 12-digit SaveDate is exported as a formatted, quoted time.
    EXPECT_TRUE(csvText.contains(u"\"2024/01/02 03:04:05\""_s));

    auto run = importer();
    int progress = -1;
    run.Progress = [&](int n) { progress = n; };
    EXPECT_EQ(run.Run(csvText, target, &error), 2);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(progress, 2);
    // Names are IMPORT_ plus the short code when present, else the code, listed in name order.
    ASSERT_EQ(fileNames(target), (QStringList{u"IMPORT_C1-0002.nvf"_s, u"IMPORT_KSPC10-C3604-D20.nvf"_s}));

    for (const auto &[source, made] : {std::pair{u"a.nvf"_s, u"IMPORT_KSPC10-C3604-D20.nvf"_s},
                                       std::pair{u"b.nvf"_s, u"IMPORT_C1-0002.nvf"_s}}) {
        const TZadoFILE before = readPart(parts + source);
        const TZadoFILE after = readPart(target + made);
        // ExportValues of each made part equals that of its source, so the 13 values survive the
        // round trip; Sysver, Kind and Memo come from the importer.
        EXPECT_EQ(PartCsv::ExportValues(after.PartsRec.front()), PartCsv::ExportValues(before.PartsRec.front()));
        EXPECT_EQ(after.PartsRec.front().Sysver, 321);
        EXPECT_EQ(after.PartsRec.front().Kind, u'1');
        EXPECT_EQ(text(after.Prop.Memo), u"2026/03/04 05:06:07 インポートより生成"_s);
    }
    const TZadoParts normal = readPart(target + u"IMPORT_KSPC10-C3604-D20.nvf"_s).PartsRec.front();
    // SinaNm comes from the KSPC10 entry of TB_TYPE_INFO.
    EXPECT_EQ(text(normal.SinaNm), u"カラー"_s);
    // Kousinday takes the saved time stamp.
    EXPECT_EQ(text(normal.Kousinday), u"240102030405"_s);
    EXPECT_FALSE(normal.isTrevo);
    const TZadoParts shortCoded = readPart(target + u"IMPORT_C1-0002.nvf"_s).PartsRec.front();
    EXPECT_EQ(text(shortCoded.RiloTanCode), u"C1-0002"_s);
    EXPECT_EQ(text(shortCoded.SinaCD), u"TRV-20-L15"_s);
    // The TRV code is marked Trevo through the TRV entry of ZEZ_TYPE_CHECK; the KSPC10 one is not.
    EXPECT_TRUE(shortCoded.isTrevo);
}

// Field capacities, an unreadable quantity and the Trevo prefixes.
TEST_F(PartCsvTest, ValuesAreCutToTheirFields)
{
    // The V1- value ends as a 74-character SinaCD and is marked Trevo. Buban keeps 5 of 7 digits,
    // the quantity "abc" becomes 1, and the comment is cut to 80 characters.
    QStringList values(13);
    values[0] = u"V1-"_s + QString(100, u'あ');
    values[1] = u"X-1"_s;
    values[5] = u"1234567"_s;
    values[6] = u"abc"_s;
    values[10] = QString(120, u'x');
    const TZadoParts part = PartCsv::PartFromValues(values, 1, root, QDateTime::currentDateTime()).PartsRec.front();
    EXPECT_EQ(text(part.SinaCD).size(), 74);
    EXPECT_EQ(text(part.Buban), u"12345"_s);
    EXPECT_EQ(part.Suryo, 1);
    EXPECT_EQ(text(part.ZuBikou).size(), 80);
    EXPECT_TRUE(part.isTrevo);
    // No catalogue entry matches, so SinaNm stays empty.
    EXPECT_EQ(text(part.SinaNm), QString());
}

// A code that is already imported gets a time-stamped name; nothing is replaced.
TEST_F(PartCsvTest, NameClashesNeverReplaceAFile)
{
    const QString line = uR"("KSPC10-1","KSPC10-1","","","","","3","","","","","","")"_s;
    QString error;
    auto run = importer();
    EXPECT_EQ(run.Run(csv({line}), target, &error), 1);
    const QByteArray first = PartTest::readBytes(target + u"IMPORT_KSPC10-1.nvf"_s);
    QStringList log;
    auto again = importer(&log);
    // The second run imports the same line twice. Each row gets IMPORT_<time stamp>_<code>, the
    // second with "_2", and the first run's file keeps its bytes.
    EXPECT_EQ(again.Run(csv({line, line}), target, &error), 2) << qPrintable(error);
    EXPECT_EQ(fileNames(target), (QStringList{u"IMPORT_260304050607_KSPC10-1.nvf"_s,
                                              u"IMPORT_260304050607_KSPC10-1_2.nvf"_s, u"IMPORT_KSPC10-1.nvf"_s}));
    EXPECT_EQ(PartTest::readBytes(target + u"IMPORT_KSPC10-1.nvf"_s), first);
    // Each rename is logged with the new full path.
    EXPECT_TRUE(log.contains(u"同名ありファイル名変更："_s + target + u"IMPORT_260304050607_KSPC10-1.nvf"_s));
}

// Order codes that look like paths stay inside the target folder.
TEST_F(PartCsvTest, CodesCannotLeaveTheFolder)
{
    // Slashes, backslashes and colons become "_" in file names, while dots are kept; ".." thus
    // gives "IMPORT_...nvf" inside the target folder.
    QStringList lines;
    for (const QString &code : {u"../../evil"_s, u"a/b\\c"_s, u"C:x"_s, u".."_s})
        lines << uR"("%1","K-1","","","","","1","","","","","","")"_s.arg(code);
    QString error;
    auto run = importer();
    EXPECT_EQ(run.Run(csv(lines), target, &error), 4) << qPrintable(error);
    EXPECT_EQ(fileNames(target),
              (QStringList{u"IMPORT_...nvf"_s, u"IMPORT_.._.._evil.nvf"_s, u"IMPORT_C_x.nvf"_s, u"IMPORT_a_b_c.nvf"_s}));
    // No file may land in the temporary root, the parent of the target folder.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList());
}

// A bad list stops at its first bad line with the reason; lines before it stay imported.
TEST_F(PartCsvTest, BadLinesStopTheImport)
{
    const QString good = uR"("G-1","G-1","","","","","1","","","","","","")"_s;
    // The cases are a misspelt header, a row with 3 values after a good row, and a row whose two
    // quoted values are separated by a blank (counted as 14 values). The last has an empty code,
    // so its file cannot be made.
    struct Case
    {
        QString csvText;
        int made;
        QString error;
    } cases[] = {
        {QString(PartCsv::HeaderLine()).replace(u"社名"_s, u"社命"_s) + u"\r\n"_s + good, 0,
         u"ヘッダー情報が不正です："_s + QString(PartCsv::HeaderLine()).replace(u"社名"_s, u"社命"_s)},
        {csv({good, uR"("A","B","C")"_s, good}), 1, u"3行目のデータ数が不正＝3"_s},
        {csv({good, uR"("A" "B","C","","","","","1","","","","","","")"_s}), 1, u"3行目のデータ数が不正＝14"_s},
        {csv({uR"("NOCODE","","","","","","1","","","","","","")"_s}), 0,
         u"2行目のファイル作成でエラー\r\n内部コードがありません"_s},
    };
    // Each case starts from an empty target folder, so the file count equals the rows made before
    // the stop.
    for (const Case &c : cases) {
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        QString error;
        auto run = importer();
        EXPECT_EQ(run.Run(c.csvText, target, &error), c.made) << qPrintable(c.error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(fileNames(target).size(), c.made);
    }
}

// ExportFileName keeps only the file-name part of the entry, with either slash kind, and appends
// ".csv" unless it already ends in .csv in any letter case. DefaultExportName stamps the time as
// two-digit year, month, day, hour, minute and second.
TEST(PartCsvNames, ExportFileNameGetsOneExtension)
{
    const std::pair<QString, QString> cases[] = {
        {u"list"_s, u"list.csv"_s},
        {u"LIST.CSV"_s, u"LIST.CSV"_s},
        {u"../up/list.txt"_s, u"list.txt.csv"_s},
        {u"C:\\work\\a.csv"_s, u"a.csv"_s},
    };
    for (const auto &[entered, expected] : cases)
        EXPECT_EQ(PartCsv::ExportFileName(entered), expected) << qPrintable(entered);
    EXPECT_EQ(PartCsv::DefaultExportName(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
              u"EXPORT_VELTO_PARTS_260102030405.csv"_s);
}

} // namespace
