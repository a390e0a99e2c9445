// One catalogue table look-up as a request makes it (load the file, decode, find one key),
// next to the floor: reading and decoding the same file.
#include "app/cp932.h"
#include "engine/ini_table.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The table has 20000 rows, and the key looked up below is the last one written, row 19999, so the
// search has to pass every row before it.
constexpr int kRows = 20000;

// The temporary folder is declared before the path and lives as long as this object, so the
// generated file stays on disk for every benchmark in the run.
struct TableFile
{
    QTemporaryDir dir;
    QString path;

    TableFile()
    {
        path = dir.path() + "/TB_NAME_MATERIAL_M.ini"_L1;
        // The text has a [CONFIG] section and then a [DATA] section, with CR LF line ends; each
        // row is about 80 characters.
        QString text = u"[CONFIG]\r\nVER=2.50\r\n[DATA]\r\n"_s;
        text.reserve(kRows * 80);
        for (int i = 0; i < kRows; ++i) {
            // Row 7 gives the key "PLT00007-SS7" and the value field 21: the number is zero-padded
            // to five digits, followed by i % 997 and i * 3.
            text += u"PLT%1-SS%2=\"鉄\",%3,黒染め,三価クロメート,(参考),7.85,無し,#,標準品\r\n"_s
                        .arg(i, 5, 10, QChar(u'0'))
                        .arg(i % 997)
                        .arg(i * 3);
        }
        Velto::Cp932::writeFile(path, text);
    }
};

TableFile &table()
{
    // Both benchmarks read the path before their timed loops, so the file is built once, on the
    // first call, and is never part of a timing.
    static TableFile file;
    return file;
}

void BM_ReadAndDecode(benchmark::State &state)
{
    const QString path = table().path;
    for (auto _ : state) {
        QString text = Velto::Cp932::readFile(path);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMillisecond);

void BM_LookUpLastKey(benchmark::State &state)
{
    const QString path = table().path;
    // For row 19999 the key is "plt19999-ss59" (19999 % 997 = 59), in lower case while the file
    // holds "PLT19999-SS59"; an empty value marks the run with "key not found".
    const QString key = u"plt%1-ss%2"_s.arg(kRows - 1, 5, 10, QChar(u'0')).arg((kRows - 1) % 997);
    for (auto _ : state) {
        // The file is loaded again in every iteration, so each timing covers reading, decoding and
        // parsing as well as the find.
        QString value = Velto::Engine::IniTable::load(path).value(u"data", key);
        if (value.isEmpty())
            state.SkipWithError("key not found");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_LookUpLastKey)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
