// The drawing tools: one print job (PDF and DXF of a plate with holes), one check run, and the
// check itself in process. Goals: a print job within 150 ms median; 999 check runs within 5 s.
#include "app/cp932.h"
#include "drawing/code_checker.h"
#include "drawing/shape_definition.h"
#include "drawing/zez_jobs.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

QString toolsDir()
{
    return QCoreApplication::applicationDirPath() + u"/select-parts/"_s;
}

// A job folder with the Print.Dat of a code.
struct JobFolder
{
    explicit JobFolder(const QString &code, bool dxf)
    {
        Velto::Cp932::writeFile(dat(), u"[CONTROL]\r\nSIZE=A4\r\nCOPY=1\r\nTIMEOUT=60\r\nFORMAT=1\r\nTEMP_PATH="_s
                                           + dir.filePath(u"tmp"_s) + u"\r\nDXF="_s + (dxf ? u"ON"_s : u"OFF"_s)
                                           + u"\r\n[DATA]\r\nSINACD="_s + code + u"\r\nSINANAME=穴あきプレート\r\n"
                                             u"TOKUNAME=株式会社Holven\r\nVER=Velto Ver1.52\r\nCATALOGNO="_s
                                           + code + u"\r\nDIMFLG=ON\r\nKIKAKUFLG=ON\r\nWEIGHT=480\r\n"_s);
    }
    QString dat() const { return dir.filePath(u"Print.Dat"_s); }
    QTemporaryDir dir;
};

int runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(toolsDir() + tool, args);
    p.waitForFinished(60000);
    return p.exitCode();
}

void BM_ZezPrintPlateWithHoles(benchmark::State &state)
{
    JobFolder job(u"KPHL9-SS400-A120-B60-P80-M6"_s, true);
    for (auto _ : state) {
        if (runTool(u"ZezPrint"_s, {u"/S"_s, job.dat()}) != 0)
            state.SkipWithError("ZezPrint failed");
    }
}
BENCHMARK(BM_ZezPrintPlateWithHoles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One check run; 999 runs take 999 times the mean.
void BM_ZezCheckRun(benchmark::State &state)
{
    JobFolder job(u"KPHL9-SS400-A120-B60-P80-M6"_s, false);
    for (auto _ : state) {
        if (runTool(u"ZezCheck"_s, {u"/C"_s, job.dat()}) != 0)
            state.SkipWithError("ZezCheck failed");
    }
}
BENCHMARK(BM_ZezCheckRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// The check of 999 codes in process: loading the shape and binding and checking the code.
void BM_Check999InProcess(benchmark::State &state)
{
    const QStringList codes{u"KPHL9-SS400-A120-B60-P80-M6"_s, u"KPLA6-SS400-A100-B50"_s,
                            u"VADI-VSNM-SS400-A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]"_s, u"KSFT20-SUS304-L1500"_s};
    for (auto _ : state) {
        for (int i = 0; i < 999; ++i) {
            Velto::Drawing::ShapeDefinition shape;
            QString message;
            const QString &code = codes[i % codes.size()];
            Velto::Drawing::loadShapeOfCode(code, toolsDir(), shape, message);
            benchmark::DoNotOptimize(Velto::Drawing::checkCode(shape, code).code);
        }
    }
}
BENCHMARK(BM_Check999InProcess)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
