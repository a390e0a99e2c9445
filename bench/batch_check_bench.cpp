// The batch code check of 999 codes on the delivered catalogue, against its floor: the
// standards check alone in process (loading the shape and checking the code through the
// drawing library). The batch run adds, per code, the catalogue's pre-check, the job the check
// tool would be given, the tool's message, the product's name and page, and the window's event
// handling. Goals: the batch run within 1.5 × the floor and within 1 s.
#include "drawing/code_checker.h"
#include "drawing/shape_definition.h"
#include "drawing/zez_jobs.h"
#include "orders/designed_check.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

QString deliveryRoot()
{
    return QStringLiteral(VELTO_DELIVERY_DIR) + u'/';
}

// 999 codes of a designed-parts list: mostly within the standards, some outside, some unknown.
QStringList codes999()
{
    static const QStringList kinds{
        u"KPHL9-SS400-A120-B60-P80-M6"_s,
        u"KPLA6-SS400-A100-B50"_s,
        u"KSFT20-SUS304-L150"_s,
        u"KLBR3.2-SPCC-A60-B40-W50"_s,
        u"KBHD6204-SS400-A80-B60"_s,
        u"KGRB20-SCM435-N30-M2"_s,
        u"VADI-VSNM-SS400-A60-B40-X10-M4-N2-E0-(K,1)-[1,S1001]"_s,
        u"KPHL12-SS400-A120-B60-P80-Z5"_s,
        u"KPHL9-SS400-A700-B60-P80-M6"_s, // outside a range
        u"KSPC10-C3604-D12-L15"_s,        // against a rule
        u"KXYZ6-SS400"_s,                 // refused by the pre-check
    };
    QStringList codes;
    for (int i = 0; i < 999; ++i)
        codes << kinds[i % kinds.size()];
    return codes;
}

void BM_CheckFloor999(benchmark::State &state)
{
    const QStringList codes = codes999();
    const QString tools = deliveryRoot() + u"select-parts"_s;
    for (auto _ : state) {
        for (const QString &code : codes) {
            Velto::Drawing::ShapeDefinition shape;
            QString message;
            if (Velto::Drawing::loadShapeOfCode(code, tools, shape, message) == 0)
                benchmark::DoNotOptimize(Velto::Drawing::checkCode(shape, code).code);
        }
    }
}
BENCHMARK(BM_CheckFloor999)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BatchCheck999(benchmark::State &state)
{
    const QStringList codes = codes999();
    const QString root = deliveryRoot();
    int passed = 0;
    for (auto _ : state) {
        Velto::DesignedCheck::TBatchChecker checker(root); // one for the run, as the window uses it
        passed = 0;
        for (const QString &code : codes) {
            passed += checker.Check(code).passed();
            QCoreApplication::processEvents();
        }
    }
    if (passed != 8 * 91) // the codes within the standards: the first eight kinds
        state.SkipWithError("unexpected results");
}
BENCHMARK(BM_BatchCheck999)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    // The drawing tools' interface finds the catalogue through the installation folder.
    qputenv("VELTO_ROOT", QByteArray(VELTO_DELIVERY_DIR));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
