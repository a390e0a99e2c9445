// The solid model of a holed plate from its code: building it from the delivered shape definition
// and writing it as STEP (the goal: 100 ms median), and the page's mesh request (74) answered by
// the engine up to the answer handed to the page (the goal for the request answered in the page,
// drawing included: 50 ms median).
#include "engine/part_model.h"
#include "engine/recording_page.h"
#include "engine/zado_link.h"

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

void meshRequest(benchmark::State &state)
{
    const QString message = u"$FLASH:<?xml version=\"1.0\" encoding=\"utf-8\"?><request><fname>ZADO_GetModel"
                            u"</fname><sinacd>"_s +
                            kCode + u"</sinacd></request>"_s;
    Velto::Engine::TRecordingPage page;
    Velto::Engine::TZadoLink link(&page, nullptr, QStringLiteral(VELTO_DELIVERY_DIR));
    for (auto _ : state) {
        page.calls.clear();
        link.handleMessage(message);
        if (page.results().size() != 1 || !page.results()[0].contains("<vertices>"_L1)) {
            state.SkipWithError("no mesh in the answer");
            return;
        }
    }
}

BENCHMARK(buildAndWriteStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(buildAndMesh)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(meshRequest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
