// Listing a folder of 1,000 one-part files the way the saved-parts window does (every file read
// through the part-file reader), next to the floor: reading each file and inflating its body with
// zlib alone.
#include "parts/nvf_binary.h"
#include "parts/velto_nvf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

using namespace Qt::StringLiterals;

namespace {

// Both listing benchmarks require all of these files to read or inflate, so one failure in a pass
// marks the run with an error.
constexpr int kFiles = 1000;

// The files are written once into a temporary directory, which is removed with the object, and
// each file carries a single part.
struct PartFolder
{
    QTemporaryDir dir;

    PartFolder()
    {
        for (int i = 0; i < kFiles; ++i) {
            Velto::TZadoFILE file{};
            Velto::FixedText::setText(file.Prop.Title, u"ブラケット %1"_s.arg(i));
            file.Prop.PrtCount = 1;
            Velto::TZadoParts &p = file.PartsRec.emplace_back();
            // For i = 45 this gives W35 (20 + 45 % 30) and L145, so the code is
            // "BRKA-SS400-W35-H40-L145"; the length keeps every code different.
            const QString code = u"BRKA-SS400-W%1-H40-L%2"_s.arg(20 + i % 30).arg(100 + i);
            Velto::FixedText::setText(p.SinaCD, code);
            Velto::FixedText::setText(p.CatalogCD, code);
            Velto::FixedText::setText(p.SinaNm, u"アングルブラケット"_s);
            Velto::FixedText::setText(p.Position, u"{\"x\":%1,\"y\":%2}"_s.arg(i).arg(i * 7));
            Velto::FixedText::setText(p.SaveDate, u"250101120000"_s);
            p.Kind = u'1';
            // Five price ranges per part; for i = 0 and b = 2 the range starts at 21 with a price
            // of 980.
            for (int b = 0; b < 5; ++b) {
                p.PriceRange[b].NUMMIN = b * 10 + 1;
                p.PriceRange[b].Uri = 1000 + i - b * 10;
            }
            // The index is zero-padded to four digits, e.g. part0007.nvf, so a sort by name
            // follows the order the files were written in.
            QFile out(dir.filePath(u"part%1.nvf"_s.arg(i, 4, 10, QChar(u'0'))));
            out.open(QIODevice::WriteOnly);
            out.write(Velto::NvfBinary::write(file));
        }
    }

    // Returns full paths in name order.
    QStringList files() const
    {
        const QDir d(dir.path());
        QStringList out;
        for (const QString &name : d.entryList({u"*.nvf"_s}, QDir::Files, QDir::Name))
            out << d.filePath(name);
        return out;
    }
};

// The folder is a function-local static, built on the first call, which comes before the first
// timed loop, and shared by all three benchmarks.
PartFolder &folder()
{
    static PartFolder f;
    return f;
}

void BM_ListPartFolder(benchmark::State &state)
{
    const QString path = folder().dir.path();
    for (auto _ : state) {
        int read = 0;
        // The directory is listed inside each pass, so the listing is part of the time, as it is
        // in the window.
        const QDir d(path);
        for (const QString &name : d.entryList({u"*.nvf"_s}, QDir::Files, QDir::Name)) {
            Velto::TVeltoNVF nvf;
            read += nvf.SetFilePath(d.filePath(name)) ? 1 : 0;
        }
        if (read != kFiles)
            state.SkipWithError("a part file did not read");
    }
}
BENCHMARK(BM_ListPartFolder)->Unit(benchmark::kMillisecond);

void BM_ReadAndInflateBodies(benchmark::State &state)
{
    const QString path = folder().dir.path();
    // One buffer is reused for every file; zlib reports a failure when a body inflates to more
    // than this size, and that file is then not counted.
    QByteArray body(1212 + 13783, Qt::Uninitialized);
    for (auto _ : state) {
        int read = 0;
        const QDir d(path);
        for (const QString &name : d.entryList({u"*.nvf"_s}, QDir::Files, QDir::Name)) {
            QFile f(d.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = f.readAll();
            // Reset before each call because uncompress replaces it with the inflated length.
            uLongf size = uLongf(body.size());
            // The first 10 bytes of each file are passed over and the rest is inflated as one zlib
            // stream.
            if (uncompress(reinterpret_cast<Bytef *>(body.data()), &size,
                           reinterpret_cast<const Bytef *>(bytes.constData() + 10), uLong(bytes.size() - 10)) == Z_OK)
                ++read;
        }
        benchmark::DoNotOptimize(body.data());
        if (read != kFiles)
            state.SkipWithError("a body did not inflate");
    }
}
BENCHMARK(BM_ReadAndInflateBodies)->Unit(benchmark::kMillisecond);

// The floor without file access: inflating bodies already in memory.
void BM_InflateBodiesInMemory(benchmark::State &state)
{
    // The files are read before the timed loop, so only inflating is measured.
    std::vector<QByteArray> files;
    for (const QString &p : folder().files()) {
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        files.push_back(f.readAll());
    }
    QByteArray body(1212 + 13783, Qt::Uninitialized);
    for (auto _ : state) {
        for (const QByteArray &bytes : files) {
            uLongf size = uLongf(body.size());
            uncompress(reinterpret_cast<Bytef *>(body.data()), &size,
                       reinterpret_cast<const Bytef *>(bytes.constData() + 10), uLong(bytes.size() - 10));
        }
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(BM_InflateBodiesInMemory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
