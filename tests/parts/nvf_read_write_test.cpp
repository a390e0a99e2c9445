// Writing and reading the binary part-file form.
#include "scripted_prompts.h"
#include "part_test_util.h"

#include "parts/nvf_binary.h"
#include "parts/nvf_error.h"
#include "parts/nvf_json.h"
#include "parts/velto_nvf.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <random>

#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// Byte-wise comparison, used on the fixed-layout bases of the records.
bool sameFixed(const void *a, const void *b, std::size_t size)
{
    return std::memcmp(a, b, size) == 0;
}

// Builds a binary part file by hand: "FNVF" in UTF-16LE, the version as two little-endian bytes,
// then the zlib-compressed body. Cases can thereby set any version or body.
QByteArray packFile(const QByteArray &body, quint16 version = 200)
{
    // compressBound gives the largest possible compressed size; the buffer is then truncated to
    // the size compress2 reports.
    uLongf size = compressBound(uLong(body.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(body.constData()),
              uLong(body.size()), Z_DEFAULT_COMPRESSION);
    packed.truncate(qsizetype(size));
    return QByteArray("F\0N\0V\0F\0", 8) + char(version & 0xFF) + char(version >> 8) + packed;
}

// Overwrites sizeof(T) bytes at offset with the value's bytes in host order.
template <typename T>
void put(QByteArray &bytes, qsizetype offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

} // namespace

// Writes three parts and reads them back; the fixed fields and each drawing must match byte for
// byte.
TEST(NvfReadWrite, WrittenFileReadsBackFieldForField)
{
    QTemporaryDir dir;
    TZadoFILE file = PartTest::sampleFile(3, true, true);
    file.PartsRec[1].DataSize = 0; // the third part follows the second at once
    file.PartsRec[1].DrawData.clear();
    // The check string is blanked and the version set to 3, so the test shows that WriteFileNVF
    // writes version 200 and kNvfCheckStr into the caller's record.
    std::memset(file.CheckStr, 0, sizeof file.CheckStr);
    file.Ver = 3;

    TVeltoNVF writer;
    const QString path = dir.filePath(u"部品.nvf"_s);
    // WriteFileNVF and ReadFileNVF both report success as 1.
    EXPECT_EQ(writer.WriteFileNVF(path, file), 1);
    EXPECT_EQ(+file.Ver, 200);
    EXPECT_TRUE(sameFixed(file.CheckStr, kNvfCheckStr, sizeof kNvfCheckStr));

    TZadoFILE read;
    TVeltoNVF reader;
    ASSERT_EQ(reader.ReadFileNVF(path, read), 1);
    // Only the TZadoFILEFixed base is compared here; the PartsRec vector is checked part by part
    // below.
    EXPECT_TRUE(sameFixed(&read, &file, sizeof(TZadoFILEFixed)));
    ASSERT_EQ(read.PartsRec.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Each part is compared through its TZadoPartsFixed base, and DrawData separately as a
        // QByteArray.
        EXPECT_TRUE(sameFixed(static_cast<const TZadoPartsFixed *>(&read.PartsRec[i]),
                              static_cast<const TZadoPartsFixed *>(&file.PartsRec[i]), sizeof(TZadoPartsFixed)))
            << "part " << i;
        EXPECT_EQ(read.PartsRec[i].DrawData, file.PartsRec[i].DrawData) << "part " << i;
    }
}

// Reading the golden file must give its recorded JSON. Writing the record built from that JSON
// must give the same uncompressed body; the compressed bytes are not compared.
TEST(NvfReadWrite, GoldenFileReadsAsRecordedAndIsWrittenTheSameWay)
{
    const QString dir = PartTest::dataDir(u"order_two_parts"_s);
    const QJsonObject expected = PartTest::readJson(dir + u"expected.json"_s);
    ASSERT_FALSE(expected.isEmpty());

    TZadoFILE read;
    TVeltoNVF nvf;
    ASSERT_EQ(nvf.ReadFileNVF(dir + u"part.nvf"_s, read), 1);
    EXPECT_EQ(PartTest::subsetMismatch(expected, NvfJson::toJson(read)), QString());

    TZadoFILE fromJson;
    QString error;
    ASSERT_TRUE(NvfJson::fromJson(expected, fromJson, &error)) << qPrintable(error);
    EXPECT_EQ(PartTest::inflateBody(NvfBinary::write(fromJson)),
              PartTest::inflateBody(PartTest::readBytes(dir + u"part.nvf"_s)));
}

// Each case damages a valid one-part file. ReadFileNVF must return the listed result: 0 for a
// wrong check string, -99 for broken data or version 201, 1 when the read still succeeds. After
// any failure the record must be empty.
TEST(NvfReadWrite, DamagedOrLyingFilesGiveTheFailureResult)
{
    const TZadoFILE one = PartTest::sampleFile(1);
    const QByteArray good = NvfBinary::write(one);
    const QByteArray body = PartTest::inflateBody(good);
    // The offsets used below hold only for a body of this size.
    ASSERT_EQ(body.size(), 14995);
    // Offset at which the DataSize cases overwrite a qint32 in the body.
    const qsizetype dataSize = 1212 + 6363;

    struct Case
    {
        const char *name;
        std::function<QByteArray()> bytes;
        int result;
        bool ioErrorBox;
    };
    // Version 199 still reads. So do a negative DataSize, bytes after the compressed stream and
    // body bytes beyond the records.
    const Case cases[] = {
        {"shorter than the check string", [&]() -> QByteArray { return good.left(5); }, 0, true},
        {"another check string", [&]() -> QByteArray { return QByteArray("FNVG") + good.mid(4); }, 0, false},
        {"check string in single bytes", [&]() -> QByteArray { return QByteArray("FNVF\xC8\0", 6) + good.mid(10); }, 0, false},
        {"version 201", [&]() -> QByteArray { return packFile(body, 201); }, -99, false},
        {"version 199", [&]() -> QByteArray { return packFile(body, 199); }, 1, false},
        {"check string only", [&]() -> QByteArray { return good.left(9); }, -99, false},
        {"header without body", [&]() -> QByteArray { return good.left(10); }, -99, false},
        {"stream cut short", [&]() -> QByteArray { return good.left(good.size() - 6); }, -99, false},
        {"stream byte changed", [&]() -> QByteArray { QByteArray b = good; b[b.size() / 2] = char(b[b.size() / 2] ^ 0x5A); return b; }, -99, false},
        {"body cut inside the part", [&]() -> QByteArray { return packFile(body.left(1212 + 6000)); }, -99, false},
        {"PrtCount beyond the records", [&]() -> QByteArray { QByteArray b = body; b[184] = 2; return packFile(b); }, -99, false},
        {"DataSize beyond the data", [&]() -> QByteArray { QByteArray b = body; put<qint32>(b, dataSize, 5000); return packFile(b + QByteArray(4999, 'x')); }, -99, false},
        {"DataSize near 2 GiB", [&]() -> QByteArray { QByteArray b = body; put<qint32>(b, dataSize, 0x7FFFFFFF); return packFile(b); }, -99, false},
        {"negative DataSize", [&]() -> QByteArray { QByteArray b = body; put<qint32>(b, dataSize, -5); return packFile(b); }, 1, false},
        {"bytes after the stream", [&]() -> QByteArray { return good + QByteArray("trailing"); }, 1, false},
        {"body longer than its records", [&]() -> QByteArray { return packFile(body + QByteArray(300, 'z')); }, 1, false},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + u".nvf"_s);
        ScriptedPrompts prompts;
        // Only the file too short for the check string makes the reader show an "I/O Error" box
        // naming the path.
        if (c.ioErrorBox)
            prompts.expect(PromptAnswer::messageBox(MsgButton::Ok, u"I/O Error : "_s + path));
        PartTest::writeBytes(path, c.bytes());
        // The record starts with two parts, so a failed read must clear it actively.
        TZadoFILE data = PartTest::sampleFile(2);
        TVeltoNVF nvf;
        EXPECT_EQ(nvf.ReadFileNVF(path, data), c.result) << c.name;
        if (c.result != 1) {
            EXPECT_TRUE(data.PartsRec.empty() && data.Prop.PrtCount == 0) << c.name << ": data not cleared";
        }
    }
}

// A missing file gives -1, and MyMessage names the path.
TEST(NvfReadWrite, MissingFileSaysSoInMyMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"無い.nvf"_s);
    TZadoFILE data;
    TVeltoNVF nvf;
    EXPECT_EQ(nvf.ReadFileNVF(path, data), -1);
    EXPECT_EQ(nvf.MyMessage(), u"ファイルが見つかりません："_s + path);
}

// WriteFileNVF throws NvfError, leaving the existing file's bytes unchanged, when PrtCount exceeds
// the parts held or DataSize exceeds the drawing; a path in a missing folder also throws.
TEST(NvfReadWrite, RecordsThatCannotBeWrittenAreRefusedAndTheOldFileStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"good.nvf"_s);
    TZadoFILE good = PartTest::sampleFile(1);
    TVeltoNVF().WriteFileNVF(path, good);
    const QByteArray before = PartTest::readBytes(path);

    TZadoFILE tooFewParts = PartTest::sampleFile(1);
    tooFewParts.Prop.PrtCount = 2;
    TZadoFILE shortDrawing = PartTest::sampleFile(1, false, true);
    shortDrawing.PartsRec[0].DataSize = 5000;
    for (TZadoFILE *bad : {&tooFewParts, &shortDrawing}) {
        EXPECT_THROW(TVeltoNVF().WriteFileNVF(path, *bad), NvfError);
        EXPECT_EQ(PartTest::readBytes(path), before);
    }
    EXPECT_THROW(TVeltoNVF().WriteFileNVF(dir.filePath(u"no/such/folder/x.nvf"_s), good), NvfError);

    // Through the save dialog the failure is shown and reported, and the file is untouched.
    ScriptedPrompts prompts;
    // The save dialog picks the existing file; the failure is then shown in a box whose text
    // includes 5000.
    prompts.expect(PromptAnswer::saveFile(path)).expect(PromptAnswer::messageBox(MsgButton::Ok, u"5000"_s));
    TVeltoNVF nvf;
    nvf.SetFileData(shortDrawing);
    QString saved;
    // SaveFile catches the failure: it returns false, leaves saved empty and keeps the message in
    // MyMessage.
    EXPECT_FALSE(nvf.SaveFile(path, saved, false));
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_FALSE(nvf.MyMessage().isEmpty());
    EXPECT_EQ(PartTest::readBytes(path), before);
}

// A file-size limit cuts the write off. WriteFileNVF must throw with the path in its message, keep
// the old file and leave no other file in the folder.
TEST(NvfReadWrite, AWriteCutOffByTheSystemLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"good.nvf"_s);
    TZadoFILE good = PartTest::sampleFile(1);
    TVeltoNVF().WriteFileNVF(path, good);
    const QByteArray before = PartTest::readBytes(path);

    // A drawing that does not compress, so the new file is far beyond the size limit set below.
    TZadoFILE big = PartTest::sampleFile(1, false, true);
    // A fixed seed gives the same incompressible bytes on every run.
    std::mt19937 random(8);
    big.PartsRec[0].DrawData = QByteArray(64 * 1024, Qt::Uninitialized);
    for (char &c : big.PartsRec[0].DrawData)
        c = char(random());
    big.PartsRec[0].DataSize = qint32(big.PartsRec[0].DrawData.size());

    // Files of this process may not grow beyond 4 KiB: the write fails half-way (EFBIG).
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // On passing the limit SIGXFSZ would end the process; ignored, it lets the write fail with
    // EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    bool thrown = false;
    try {
        TVeltoNVF().WriteFileNVF(path, big);
    } catch (const NvfError &e) {
        thrown = true;
        EXPECT_TRUE(e.message().contains(path));
    }
    // The old limit and handler are restored before the checks, so later writes in this process
    // are not limited.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(thrown);
    EXPECT_EQ(PartTest::readBytes(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"good.nvf"_s}) << "no temporary file left";
}
