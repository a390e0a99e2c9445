// From process start to the first paint of the main window, next to the same for a bare Qt
// Widgets window holding one web view. Each measurement starts this program again as a child
// ("--child velto" or "--child bare") in a fresh home folder, so nothing is warm but the disk.
// Run it on a display, for example: xvfb-run -a bin/velto_startup_bench
#include "app/comm_data.h"
#include "app/secret_store.h"
#include "windows/start_up.h"
#include "windows/velto_application.h"
#include "windows/velto_main.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Ends the child's event loop at the first paint of `window` or of anything in it.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == m_window)
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_window;
};

int runChild(int argc, char **argv, const char *kind)
{
    if (std::strcmp(kind, "bare") == 0) {
        QApplication app(argc, argv);
        QMainWindow window;
        auto *view = new QWebEngineView(&window);
        window.setCentralWidget(view);
        window.resize(940, 666);
        FirstPaint watch(&window);
        window.show();
        return app.exec();
    }
    Velto::TVeltoApplication app(argc, argv);
    Velto::MemorySecretStore secrets;
    Velto::TCommDataMOptions options;
    options.secrets = &secrets;
    Velto::TCommDataM comm(options);
    comm.isVerCheck = false; // the network is not what is measured
    Velto::TfrmVeltowMain window(comm, Velto::TVeltoStartUp::ParseCommandLine(app.arguments().mid(0, 1)));
    FirstPaint watch(&window);
    window.show();
    return app.exec();
}

void startToFirstPaint(benchmark::State &state, const char *kind)
{
    const QString self = QString::fromLocal8Bit(qgetenv("VELTO_BENCH_SELF"));
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, home.path());
        env.remove(u"XDG_CONFIG_HOME"_s);
        env.remove(u"XDG_DATA_HOME"_s);
        // The web view needs a display: run the bench under xvfb-run (or a desktop).
        env.insert(u"QTWEBENGINE_CHROMIUM_FLAGS"_s, u"--disable-gpu"_s);
        env.insert(u"QTWEBENGINE_DISABLE_SANDBOX"_s, u"1"_s);
        // The build's machine key says where the program is installed.
        env.insert(u"XDG_CONFIG_DIRS"_s, QFileInfo(self).absolutePath() + u"/../etc/xdg"_s);
        child.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        child.start(self, {u"--child"_s, QString::fromLatin1(kind)});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("the child did not reach its first paint");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

BENCHMARK_CAPTURE(startToFirstPaint, bare_web_view_window, "bare")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(startToFirstPaint, velto_main_window, "velto")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, argv[2]);
    qputenv("VELTO_BENCH_SELF", QByteArray(argv[0]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
