// The solid model of a holed plate from its code: building it from the delivered shape definition
// and writing it as STEP (the goal: 100 ms median), and its mesh for the page's 3D view.
#include "engine/part_model.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QString kCode = u"KPHL9-SS400-A120-B60-P80-M6"_s;

void buildAndWriteStep(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"part.step"_s);
    for (auto _ : state) {
        Velto::Engine::PartModel model;
        QString error;
        if (!Velto::Engine::buildPartModel(QStringLiteral(VELTO_DELIVERY_DIR), kCode, model) ||
            !model.solid.writeStep(path, model.product, error)) {
            state.SkipWithError("the model was not written");
            return;
        }
    }
}

void buildAndMesh(benchmark::State &state)
{
    for (auto _ : state) {
        Velto::Engine::PartModel model;
        Velto::Engine::buildPartModel(QStringLiteral(VELTO_DELIVERY_DIR), kCode, model);
        auto triangles = model.solid.mesh().triangles.size();
        benchmark::DoNotOptimize(triangles);
    }
}

BENCHMARK(buildAndWriteStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(buildAndMesh)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
