// Load test of the maker server through the program's own server data manager: customers log in
// and price, issue short codes, estimate and order, each in a process of its own, for a bounded
// time. Reports throughput and p50/p99 per operation, alone (one customer) and under load, and
// checks afterwards that every order and price request answered as stored is there exactly once
// and that none reported as failed is there at all. A customer is a person at the program: between
// two operations it pauses for a think time drawn from 0.5 to 1.5 x --think-ms (0: back to back,
// which measures the server saturated rather than customers using it), and the customers start
// one after another over --ramp-seconds, as they arrive at work, not all in the same instant. The
// customer measured alone works back to back, so that its p50 is the operation's own time.
//
//   scripts/maker-server multiply            # the logins load.00001 ... (once)
//   build/ci/bin/velto_server_load [--customers 50] [--seconds 60] [--alone-seconds 20]
//                                  [--think-ms 1000] [--ramp-seconds 10]
//
// Goal: p99 under load at most 10 x the same operation's p50 alone; nothing lost or duplicated.
// Runs on demand, not among the tests.
#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/ini_file.h"
#include "app/prompt_service.h"
#include "app/scripted_prompt_service.h"
#include "app/secret_store.h"
#include "app/work_status.h"
#include "local_server.h"
#include "server/orvo_db_man.h"
#include "server/sql_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;
using namespace Velto;
using FixedText::setText;

namespace {

const char *const kOperations[] = {"connect", "login", "price", "short_code", "estimate", "order"};

QString loginOf(int customer)
{
    return u"load.%1"_s.arg(customer, 5, 10, QLatin1Char('0'));
}
QString cstOf(int customer)
{
    return QString::number(30000000 + customer);
}
QString tokuOf(int customer)
{
    return QString::number(500000 + customer);
}

// Part n of operation `op` of a worker: a code the server prices, unique for the customer.
QString partCode(int op, int n)
{
    return u"KPLA6-SS400-A%1-B%2"_s.arg(10 + n * 300 + op / 990).arg(10 + op % 990);
}

// One customer's run: writes "op <name> <ms> <ok>" lines and, for orders and price requests,
// "stored|failed order|price <key> <parts>" lines into `out`.
int worker(int customer, double seconds, int thinkMs, const QString &out, const SqlClientSettings &settings)
{
    QTemporaryDir home;
    const QString root = home.filePath(u"root"_s);
    QDir().mkpath(root);
    TCommDataMOptions o;
    o.rootPath = root;
    o.settingsFolder = home.filePath(u"settings/"_s);
    o.documentsFolder = home.filePath(u"docs"_s);
    o.systemProxy = [] { return false; };
    MemorySecretStore secrets;
    o.secrets = &secrets;
    ScriptedPromptService prompts;
    prompts.setFailureHandler([](const QString &m) { std::fprintf(stderr, "prompt: %s\n", qPrintable(m)); });
    ScopedPromptService scoped(&prompts);
    {
        QDir().mkpath(o.settingsFolder);
        IniFile ini(o.settingsFolder + u"VeltoW.ini"_s);
        ini.writeString(u"USER_V2"_s, u"UPDATE"_s, u"1"_s);
        ini.save();
        auto user = TCommDataM::UserKey();
        user->setValue(u"SYS_Version"_s, u"1.52"_s);
        user->setValue(u"InstallPath"_s, root);
        user->sync();
    }
    TCommDataM dm(o);
    SqlClient client(settings);
    TWorkStatus &ws = dm.WorkStatus();
    ws.SetSqlSession(&client);

    QFile file(out);
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream log(&file);
    std::mt19937 random{unsigned(customer)};
    std::uniform_int_distribution<int> think(thinkMs / 2, thinkMs * 3 / 2);
    const auto timed = [&](const char *name, auto &&operation) {
        if (thinkMs > 0)
            QThread::msleep(think(random));
        QElapsedTimer t;
        t.start();
        const bool ok = operation();
        log << "op " << name << ' ' << double(t.nsecsElapsed()) / 1e6 << ' ' << (ok ? 1 : 0) << '\n';
        return ok;
    };

    QElapsedTimer clock;
    clock.start();
    int op = 0;
    while (clock.elapsed() < qint64(seconds * 1000)) {
        ++op;
        // (the first login also opens the connection: kept apart from the logins that follow)
        if (!timed(op == 1 ? "connect" : "login",
                   [&] { return ws.GetTokuInfo(loginOf(customer), u"load-demo-1"_s); })) {
            QThread::msleep(100);
            continue;
        }
        TOrvoDBMan man(ws);
        man.Starter = [](const QString &) { return true; };
        QString sMes;

        // pricing: a request of three parts
        std::vector<TZadoFILE> files(3);
        QStringList codes;
        for (int n = 0; n < 3; ++n) {
            codes << partCode(op, n);
            setText(files[n].PartsRec.emplace_back().SinaCD, codes.back());
        }
        const bool priced = timed("price", [&] { return man.CalcPriceAtWeb(0, files, sMes) == 0; });
        log << (priced ? "stored" : "failed") << " price " << codes.join(u',') << " 3\n";

        // a short code for a catalogue code of this customer's own
        std::vector<TZadoFILE> shortCode(1);
        TZadoParts &sp = shortCode[0].PartsRec.emplace_back();
        setText(sp.SinaCD,
                u"KPLT%1-SS400-A%2-B%3"_s.arg(2 + customer % 40).arg(10 + op % 990).arg(10 + customer));
        timed("short_code", [&] { return man.RiloTanAtWeb(shortCode, sMes) == 0; });

        // an estimate of two order parts
        std::vector<TOrderFILE> orders(2);
        const QString chuno = u"LD-%1-%2"_s.arg(customer).arg(op);
        for (int n = 0; n < 2; ++n) {
            TOrderFILE &f = orders[n];
            f.UserInfo.CST_CD = cstOf(customer).toUInt();
            setText(f.UserInfo.TokuCD, tokuOf(customer));
            setText(f.UserInfo.Company, u"負荷試験株式会社"_s);
            TOderParts &p = f.PartsRec.emplace_back();
            setText(p.SinaCD, u"KPLA9-SS400-A%1-B%2"_s.arg(100 + n).arg(10 + op % 990));
            setText(p.ChuNO, chuno);
            p.Suryo = quint16(1 + n);
        }
        timed("estimate", [&] { return man.MitumoriAtWeb(0, orders, sMes) == 0; });

        // and the order
        const bool ordered = timed("order", [&] { return man.ORVOOrder(0, orders, sMes) == 0; });
        log << (ordered ? "stored" : "failed") << " order " << chuno << " 2\n";
    }
    return 0;
}

struct Stats
{
    std::vector<double> ms;
    int failed = 0;
    double p(double q) const
    {
        if (ms.empty())
            return 0;
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
    }
};

// Runs `customers` workers at once for `seconds`; fills the statistics and the stored/failed lists.
void runWorkers(int first, int customers, double seconds, int thinkMs, double rampSeconds,
                const QString &folder, QMap<QString, Stats> &stats, QStringList &checks)
{
    const SqlClientSettings server = Bench::startedServer();
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int c = first; c < first + customers; ++c) {
        if (c > first)
            QThread::msleep(static_cast<unsigned long>(rampSeconds * 1000 / customers));
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"VELTO_PG_PASSWORD"_s, server.password); // (not on the command line)
        // every customer's program keeps its own user settings, as on its own machine
        const QString home = folder + u"/home%1"_s.arg(c);
        QDir().mkpath(home);
        env.insert(u"HOME"_s, home);
        env.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
        env.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {u"--worker"_s, QString::number(c), u"--seconds"_s, QString::number(seconds),
                  u"--think-ms"_s, QString::number(thinkMs), u"--out"_s, folder + u"/w%1.txt"_s.arg(c),
                  u"--host"_s, server.host, u"--port"_s, QString::number(server.port)});
        procs.push_back(std::move(p));
    }
    for (auto &p : procs)
        p->waitForFinished(int(seconds * 1000) + 600000);
    for (int c = first; c < first + customers; ++c) {
        QFile f(folder + u"/w%1.txt"_s.arg(c));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!f.atEnd()) {
            const QStringList w = QString::fromUtf8(f.readLine()).trimmed().split(u' ');
            if (w.size() == 4 && w[0] == u"op"_s) {
                Stats &s = stats[w[1]];
                s.ms.push_back(w[2].toDouble());
                s.failed += w[3] == u"0"_s;
            } else if (w.size() == 4) {
                checks << cstOf(c) + u' ' + w.join(u' ');
            }
        }
    }
}

int coordinator(int customers, double seconds, double aloneSeconds, int thinkMs, double rampSeconds)
{
    QTemporaryDir folder;
    QMap<QString, Stats> alone, load;
    QStringList checks;
    QDir().mkpath(folder.filePath(u"alone"_s));
    QDir().mkpath(folder.filePath(u"load"_s));
    // A clean start: the generated customers' earlier requests and orders go, so that what this
    // run finds is what it stored.
    QProcess clean;
    clean.start(u"bash"_s, {Bench::makerServerScript(), u"psql"_s, u"-c"_s,
                            u"DELETE FROM velto_calc_price_tbl WHERE cst_cd LIKE '3%'; "
                            "DELETE FROM velto_order_tbl WHERE cst_cd LIKE '3%'"_s});
    clean.waitForFinished(300000);
    // (the customer measured alone is not among the load's, so its codes stay new to the load)
    std::printf("alone: 1 customer for %.0f s, back to back\n", aloneSeconds);
    runWorkers(customers + 1, 1, aloneSeconds, 0, 0, folder.filePath(u"alone"_s), alone, checks);
    std::printf("load: %d customers for %.0f s each, think time about %d ms, started over %.0f s\n",
                customers, seconds, thinkMs, rampSeconds);
    runWorkers(1, customers, seconds, thinkMs, rampSeconds, folder.filePath(u"load"_s), load, checks);

    std::printf("\n%-11s %8s %8s %10s %10s %10s %10s %8s\n", "operation", "count", "failed", "per s",
                "p50 alone", "p50 load", "p99 load", "p99/p50a");
    bool goal = true;
    for (const char *name : kOperations) {
        const Stats &a = alone[QString::fromLatin1(name)];
        const Stats &l = load[QString::fromLatin1(name)];
        const double ratio = a.p(0.5) > 0 ? l.p(0.99) / a.p(0.5) : 0;
        goal = goal && ratio <= 10;
        std::printf("%-11s %8zu %8d %10.1f %8.1fms %8.1fms %8.1fms %8.1f\n", name, l.ms.size(), l.failed,
                    double(l.ms.size()) / seconds, a.p(0.5), l.p(0.5), l.p(0.99), ratio);
    }

    // Every request answered as stored is there exactly once (all its parts), none reported as
    // failed is there: counted on an administrator's connection.
    SqlClient admin(Bench::startedServer());
    admin.Run(u"SELECT status FROM assy_auth('admin.demo', 'admin-demo-1')"_s);
    int lost = 0, duplicated = 0, ghosts = 0, storedCount = 0;
    for (const QString &line : std::as_const(checks)) {
        const QStringList w = line.split(u' '); // cst stored|failed order|price key parts
        const bool stored = w[1] == u"stored"_s;
        int rows = 0;
        if (w[2] == u"order"_s) {
            admin.Run(u"SELECT count(*) AS n FROM velto_order_tbl WHERE cst_cd = ? AND chuno = ?"_s,
                      {w[0], w[3]});
            rows = admin.GetValueAsString(u"n"_s).toInt();
        } else {
            const QStringList codes = w[3].split(u',');
            admin.Run(
                u"SELECT count(*) AS n FROM velto_calc_price_tbl WHERE cst_cd = ? AND sinacd IN (?, ?, ?)"_s,
                {w[0], codes.value(0), codes.value(1), codes.value(2)});
            rows = admin.GetValueAsString(u"n"_s).toInt();
        }
        const int parts = stored ? w[4].toInt() : 0;
        storedCount += stored;
        if (stored && rows < parts)
            ++lost;
        else if (stored && rows > parts)
            ++duplicated;
        else if (!stored && rows > 0)
            ++ghosts;
    }
    std::printf("\nchecked %lld requests (%d answered as stored): %d lost, %d duplicated, %d stored although "
                "reported as failed\n",
                qlonglong(checks.size()), storedCount, lost, duplicated, ghosts);
    const bool ok = lost == 0 && duplicated == 0 && ghosts == 0;
    std::printf("goal p99 under load <= 10 x p50 alone: %s; nothing lost or duplicated: %s\n",
                goal ? "met" : "MISSED", ok ? "yes" : "NO");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto value = [&](const QString &name, double fallback) {
        const qsizetype i = args.indexOf(name);
        return i > 0 && i + 1 < args.size() ? args[i + 1].toDouble() : fallback;
    };
    const double seconds = value(u"--seconds"_s, 60);
    if (args.contains(u"--worker"_s)) {
        const auto text = [&](const QString &name) {
            const qsizetype i = args.indexOf(name);
            return i > 0 && i + 1 < args.size() ? args[i + 1] : QString();
        };
        SqlClientSettings settings;
        settings.useSsl = false;
        settings.host = text(u"--host"_s);
        settings.port = text(u"--port"_s).toInt();
        settings.password = qEnvironmentVariable("VELTO_PG_PASSWORD");
        return worker(int(value(u"--worker"_s, 1)), seconds, int(value(u"--think-ms"_s, 1000)),
                      text(u"--out"_s), settings);
    }
    return coordinator(int(value(u"--customers"_s, 50)), seconds, value(u"--alone-seconds"_s, 20),
                       int(value(u"--think-ms"_s, 1000)), value(u"--ramp-seconds"_s, 10));
}
