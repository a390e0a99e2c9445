// A complete pattern request as the page makes it: message parsing, function look-up in
// "FunctionList.ini", the pattern table read (5,000 rows) and the answer sent to the page.
#include "app/cp932.h"
#include "engine/recording_page.h"
#include "engine/zado_link.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The request names the last row written, MT04999.
constexpr int kRows = 5000;

// Builds a catalogue root in a temporary directory with the function list and a pattern table of
// kRows rows.
struct Catalogue
{
    QTemporaryDir dir;
    QString root;

    Catalogue()
    {
        root = dir.path() + u'/';
        QDir().mkpath(root + "veltodb"_L1);
        QString names;
        // Gives the comma-separated names col0 to col17; the answer check looks for the last of
        // these.
        for (int i = 0; i < 18; ++i)
            names += (i ? u","_s : QString()) + u"col%1"_s.arg(i);
        Velto::Cp932::writeFile(root + "veltodb/FunctionList.ini"_L1,
                                u"[FUNCNO]\r\nzado_getpattern_sensor=65\r\nzado_callvadi=66\r\n"
                                u"[FUNCTION_RES_LIST]\r\nzado_getpattern_sensor="_s +
                                    names + u"\r\n"_s);
        QString text = u"[DATA]\r\n"_s;
        // Keys are padded to five digits (MT00000 to MT04999) and the second field is the plain
        // index.
        for (int i = 0; i < kRows; ++i) {
            text += u"MT%1=センサ取付,%2,無し,12.5,30,M4,穴径4.5,#,上面,下面,左,右,無し,1,2,3,標準\r\n"_s
                        .arg(i, 5, 10, QChar(u'0'))
                        .arg(i);
        }
        Velto::Cp932::writeFile(root + "veltodb/TB_MTYPE_SENSOR.ini"_L1, text);
    }
};

void BM_PatternRequest(benchmark::State &state)
{
    // Static, so the table is written once for all repetitions.
    static Catalogue catalogue;
    const QString message =
        u"$FLASH:<?xml version=\"1.0\" encoding=\"utf-8\"?><request><fname>ZADO_GetPattern_Sensor"
        u"</fname><mount_type>MT%1</mount_type></request>"_s.arg(kRows - 1, 5, 10, QChar(u'0'));
    Velto::Engine::TRecordingPage page;
    Velto::Engine::TZadoLink link(&page, nullptr, catalogue.root);
    for (auto _ : state) {
        // Clearing the recorded calls leaves only this pass's answer, and exactly one answer is
        // expected.
        page.calls.clear();
        link.handleMessage(message);
        if (page.results().size() != 1 || !page.results()[0].contains("<col17>"_L1))
            state.SkipWithError("no answer");
    }
}
BENCHMARK(BM_PatternRequest)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
