// The weight of a typical plate code on the delivered catalogue: parse, read the weight table
// from disk (as every calculation does), substitute and evaluate the formula.
#include "engine/weight_calc.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

QString deliveryRoot()
{
    return QStringLiteral(VELTO_DELIVERY_DIR);
}

void BM_WeightOfPlate(benchmark::State &state)
{
    const QString root = deliveryRoot();
    const QString code = u"KPHL9-SS400-A120-B60-P80-M6"_s;
    QString message;
    if (Velto::Engine::VeltoCalcWeight(code, message, root) <= 0) {
        state.SkipWithError("the sample catalogue does not weigh the plate");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Velto::Engine::VeltoCalcWeight(code, message, root));
}
BENCHMARK(BM_WeightOfPlate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
