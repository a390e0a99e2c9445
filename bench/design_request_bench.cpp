// A weight request of the configurator page in a design window: from the request arriving in the
// window to its answer having run in the page (the page's script queue is followed by a marker
// script, which runs after the answer). Offscreen works: QT_QPA_PLATFORM=offscreen.
#include "app/comm_data.h"
#include "app/secret_store.h"
#include "design/zado_form.h"
#include "engine/ui/zado_web_page.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

Velto::TfrmZado *g_form = nullptr;

bool runScript(const QString &script)
{
    QEventLoop loop;
    bool done = false;
    g_form->page().runJavaScript(script, [&](const QVariant &) {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    return done;
}

void weightRequestRoundTrip(benchmark::State &state)
{
    const QString request =
        u"$FLASH:<?xml version=\"1.0\" encoding=\"utf-8\"?><request><fname>ZADO_CalcWeight</fname>"
        u"<sinacd>KPLA6-SS400-A100-B50</sinacd></request>"_s;
    for (auto _ : state) {
        g_form->page().link().handleNavigation(request);
        if (!runScript(u"0"_s)) {
            state.SkipWithError("the page did not run the answer");
            return;
        }
    }
}

BENCHMARK(weightRequestRoundTrip)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

QVariant evaluate(const QString &script)
{
    QEventLoop loop;
    QVariant result;
    bool done = false;
    g_form->page().runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    return result;
}

// The mesh of a holed plate asked for by the page and shown in its 3D view, timed in the page:
// from the request leaving the page to the view having drawn the answer.
void meshRequestInPage(benchmark::State &state)
{
    const QString start =
        u"window.__meshMs = undefined; (() => { const t0 = performance.now();"
        " Flash.request('ZADO_GetModel', { sinacd: 'KPHL9-SS400-A120-B60-P80-M6' }).then(m => {"
        " View3D.show(m, 'KPHL9-SS400-A120-B60-P80-M6');"
        " window.__meshMs = View3D.state.triangles > 0 ? performance.now() - t0 : -1; }); })()"_s;
    if (!evaluate(u"!!window.View3D && View3D.available"_s).toBool()) {
        state.SkipWithError("the page has no 3D view");
        return;
    }
    for (auto _ : state) {
        evaluate(start);
        double ms = -1;
        for (int i = 0; i < 2000; ++i) {
            const QVariant v = evaluate(u"window.__meshMs === undefined ? null : window.__meshMs"_s);
            if (!v.isNull() && v.isValid()) {
                ms = v.toDouble();
                break;
            }
            QEventLoop wait;
            QTimer::singleShot(1, &wait, &QEventLoop::quit);
            wait.exec();
        }
        if (ms < 0) {
            state.SkipWithError("the page did not show the mesh");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
}

BENCHMARK(meshRequestInPage)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    // (the 3D view needs WebGL: xvfb-run with QT_QPA_PLATFORM=xcb and
    // QTWEBENGINE_CHROMIUM_FLAGS=--ignore-gpu-blocklist, Mesa's software OpenGL)
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("VELTO_ROOT"))
        qputenv("VELTO_ROOT", VELTO_DELIVERY_DIR);
    QApplication app(argc, argv);
    Velto::MemorySecretStore secrets;
    Velto::TCommDataMOptions options;
    options.secrets = &secrets;
    Velto::TCommDataM comm(options);
    Velto::TfrmZado form(comm, nullptr, {}, {}, {}, {});
    g_form = &form;
    QEventLoop loaded;
    QObject::connect(&form, &Velto::TfrmZado::pageReady, &loaded, &QEventLoop::quit);
    form.doShow();
    form.show(); // (a hidden page has its timers slowed to one a second, as a background tab has)
    loaded.exec();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
