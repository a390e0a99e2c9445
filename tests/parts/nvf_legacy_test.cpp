// Reading the legacy text form and the two-step read.
#include "scripted_prompts.h"
#include "part_test_util.h"

#include "app/cp932.h"
#include "parts/nvf_binary.h"
#include "parts/nvf_error.h"
#include "parts/nvf_json.h"
#include "parts/velto_nvf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// Legacy text fixture holding every key; the expected JSON lies in the same data folder.
const QString kFixture = PartTest::dataDir(u"legacy_all_keys"_s) + u"part.nvf"_s;

// Parses a JSON literal into the partial record a case checks; text that is not a JSON object
// gives an empty object.
QJsonObject subset(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

// The code page 932 fixture is re-encoded as UTF-8 with and without a BOM, as UTF-16LE with a BOM,
// and with LF or CR line ends. Each variant must read into the same record.
TEST(NvfLegacy, FileWithAllKeysReadsIntoTheRecordInEveryEncoding)
{
    const QByteArray cp932 = PartTest::readBytes(kFixture);
    const QString text = Cp932::decode(cp932);
    // The decoded text must start with the CheckStr line that marks the legacy form.
    ASSERT_TRUE(text.startsWith(u"CheckStr=FNVF\r\n"_s));
    const QJsonObject expected = PartTest::readJson(PartTest::dataDir(u"legacy_all_keys"_s) + u"expected.json"_s);

    // The encoder is built without the WriteBom flag, so the UTF-16LE BOM is prepended by hand,
    // like the UTF-8 one.
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const struct { const char *name; QByteArray bytes; } variants[] = {
        {"code page 932", cp932},
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16LE with BOM", "\xFF\xFE" + QByteArray(utf16.encode(text))},
        {"LF line ends", Cp932::encode(QString(text).replace(u"\r\n"_s, u"\n"_s))},
        {"CR line ends", Cp932::encode(QString(text).replace(u"\r\n"_s, u"\r"_s))},
    };
    QTemporaryDir dir;
    for (const auto &v : variants) {
        const QString path = dir.filePath(QString::fromLatin1(v.name) + u".nvf"_s);
        PartTest::writeBytes(path, v.bytes);
        TZadoFILE data;
        TVeltoNVF nvf;
        ASSERT_EQ(nvf.ReadNVFOld(path, data), u"OK"_s) << v.name;
        const QJsonObject json = NvfJson::toJson(data);
        EXPECT_EQ(PartTest::subsetMismatch(expected, json), QString()) << v.name;
        EXPECT_EQ(json["PartsRec"_L1].toArray().size(), 1) << v.name;
        // The second price-range table stays zero. Unary plus promotes the field to int for the
        // comparison and its failure output.
        EXPECT_EQ(+data.PartsRec[0].PriceRange2[0].Uri, 0) << v.name;
    }
}

// Each case places extra lines ahead of a base holding CheckStr and the three required flags. It
// then compares part of the record's JSON or expects NvfError.
TEST(NvfLegacy, KeyValuesConvertWithTheirDefaultsAndLimits)
{
    const QString base = u"CheckStr=FNVF\r\nisOrder=0\r\nisDelete=0\r\nisTrevo=0\r\n"_s;
    struct Case
    {
        QString lines; // put before the base, so they win over its keys
        const char *expected; // a part of the record's JSON; nullptr: the read raises
    };
    // The cases cover several rules. Keys match in any letter case, and the first occurrence wins.
    // An unreadable PrtCount becomes 1, while out-of-range numbers and flags that are neither 0,
    // -1, true nor false throw. Mode and Seizu are cut to their fields, and only the first "="
    // splits a line. DataSize cuts the drawing to its size or shrinks to the drawing's length, and
    // a negative or unmatched size gives no drawing. The price index 7 fills the seventh entry and
    // index 8 is ignored.
    const Case cases[] = {
        {u""_s, R"({"Prop":{"PrtCount":1,"isOrder":false},"PartsRec":[{"Sysver":0,"IDX":0,"Mode":"","DataSize":0,"DrawData":""}]})"},
        {u"checkstr=FNVF\r\nTITLE=大文字のキー\r\nTitle=二つ目は無視"_s, R"({"Prop":{"Title":"大文字のキー"}})"},
        {u"PrtCount=abc"_s, R"({"Prop":{"PrtCount":1}})"},
        {u"PrtCount=0"_s, R"({"Prop":{"PrtCount":0}})"},
        {u"PrtCount=256"_s, nullptr},
        {u"IDX=-1"_s, nullptr},
        {u"Weight=65536"_s, nullptr},
        {u"isOrder=yes"_s, nullptr},
        {u"isOrder="_s, nullptr},
        {u"isTrevo=TRUE\r\nisDelete=-1\r\nisOrder=false"_s, R"({"Prop":{"isOrder":false},"PartsRec":[{"isTrevo":true,"isDelete":true}]})"},
        {u"Mode=12\r\nKind=\r\nNBK_Flg=2"_s, R"({"PartsRec":[{"Mode":"1","Kind":"","NBK_Flg":"2"}]})"},
        {u"Suryo=7\r\nSEIZU=0123456789ABC"_s, R"({"PartsRec":[{"Suryo":7,"Seizu":"0123456789"}]})"},
        {u"Memo=a=b=c"_s, R"({"Prop":{"Memo":"a=b=c"}})"},
        {u"DataSize=3\r\nDrawData=YWJjZGVm"_s, R"({"PartsRec":[{"DataSize":3,"DrawData":"YWJj"}]})"},
        {u"DataSize=1000000000\r\nDrawData=YWJj"_s, R"({"PartsRec":[{"DataSize":3,"DrawData":"YWJj"}]})"},
        {u"DataSize=5"_s, R"({"PartsRec":[{"DataSize":0,"DrawData":""}]})"},
        {u"DataSize=-2\r\nDrawData=YWJj"_s, R"({"PartsRec":[{"DataSize":0,"DrawData":""}]})"},
        {u"NUMMIN7=5\r\nBikou7=七\r\nNUMMIN8=9"_s, R"({"PartsRec":[{"PriceRange":[{},{},{},{},{},{},{"NUMMIN":5,"Bikou":"七"}]}]})"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"legacy.nvf"_s);
    for (const Case &c : cases) {
        // Cp932::writeFile stores the text in code page 932; for the first case only a blank line
        // comes before the base, which shows the defaults.
        Cp932::writeFile(path, c.lines + u"\r\n"_s + base);
        TZadoFILE data;
        TVeltoNVF nvf;
        if (!c.expected) {
            EXPECT_THROW(nvf.ReadNVFOld(path, data), NvfError) << qPrintable(c.lines);
            continue;
        }
        ASSERT_EQ(nvf.ReadNVFOld(path, data), u"OK"_s) << qPrintable(c.lines);
        EXPECT_EQ(PartTest::subsetMismatch(subset(c.expected), NvfJson::toJson(data)), QString())
            << qPrintable(c.lines);
    }
}

// ReadNVFOld answers "対象外のファイルです" for files without a CheckStr line whose value is exactly FNVF,
// including the binary form, and empties the record it was given. A missing file gives "NG".
TEST(NvfLegacy, OtherFilesAreNotLegacyAndTheBinaryFormIsReadNext)
{
    QTemporaryDir dir;
    const struct { const char *name; QByteArray bytes; } files[] = {
        {"no CheckStr", "Title=x\r\nisOrder=0\r\n"},
        {"lower-case value", "CheckStr=fnvf\r\n"},
        {"value with a blank", "CheckStr= FNVF\r\n"},
        {"empty", ""},
        {"binary", NvfBinary::write(PartTest::sampleFile(1))},
    };
    for (const auto &f : files) {
        const QString path = dir.filePath(QString::fromLatin1(f.name) + u".nvf"_s);
        PartTest::writeBytes(path, f.bytes);
        // The record starts filled so the test shows that a refused read empties PartsRec.
        TZadoFILE data = PartTest::sampleFile(1);
        TVeltoNVF nvf;
        EXPECT_EQ(nvf.ReadNVFOld(path, data), u"対象外のファイルです"_s) << f.name;
        EXPECT_TRUE(data.PartsRec.empty()) << f.name;
    }
    TVeltoNVF nvf;
    TZadoFILE data;
    EXPECT_EQ(nvf.ReadNVFOld(dir.filePath(u"missing.nvf"_s), data), u"NG"_s);

    // The two-step read takes the binary file; a path without a code page 932 form skips the
    // legacy reader but still reads the binary form.
    for (const QString &name : {u"binary.nvf"_s, u"部品\U0001F600.nvf"_s}) {
        const QString path = dir.filePath(name);
        QFile::copy(dir.filePath(u"binary.nvf"_s), path);
        TVeltoNVF reader;
        TZadoFILE unused;
        // The emoji has no code page 932 form, so the legacy reader stops with a conversion
        // message before looking at the content.
        if (name != u"binary.nvf"_s) {
            EXPECT_EQ(reader.ReadNVFOld(path, unused), u"ConvertUnicodeToMultiByte() Conversion failed"_s);
        }
        // SetFilePath still reads the file through the binary reader.
        EXPECT_TRUE(reader.SetFilePath(path)) << qPrintable(name);
        TZadoFILE read;
        reader.GetFileData(read);
        ASSERT_EQ(read.PartsRec.size(), 1u);
        EXPECT_EQ(FixedText::text(read.PartsRec[0].SinaCD), u"BRKA-SS400-W30-L100"_s);
    }
}

// A flag value that does not convert makes SetFilePath and OpenFile return false after showing an
// error box. SetPath then stays empty, and OpenFile keeps the message, which names the key, in
// MyMessage.
TEST(NvfLegacy, ConversionErrorsAreShownAndGiveFalse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bad.nvf"_s);
    Cp932::writeFile(path, u"CheckStr=FNVF\r\nisOrder=0\r\nisDelete=0\r\nisTrevo=maybe\r\n"_s);
    ScriptedPrompts prompts;
    // The answers are used in the order the prompts appear: the box raised by SetFilePath, the
    // open dialog's choice, then the box raised by OpenFile.
    prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"'maybe'"_s))
        .expect(PromptAnswer::openFile(path))
        .expect(PromptAnswer::messageBox(MsgButton::Ok, u"isTrevo"_s));

    TVeltoNVF bySetPath;
    EXPECT_FALSE(bySetPath.SetFilePath(path));
    EXPECT_TRUE(bySetPath.SetPath().isEmpty());

    TVeltoNVF byDialog;
    EXPECT_FALSE(byDialog.OpenFile());
    EXPECT_TRUE(byDialog.MyMessage().contains(u"isTrevo"_s));
    // The first message box shown must be of the error type.
    EXPECT_EQ(prompts.shown(PromptRecord::MessageBox)[0].messageType, cmtError);
}
