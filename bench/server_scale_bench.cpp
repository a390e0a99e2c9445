// The order-history search and the quotation list search on a multiplied maker server, as the
// program sends them (a customer's login, the last year), with their query plans.
//
//   scripts/maker-server multiply            # 10,000 customers, 1,000,000 order rows (once)
//   build/ci/bin/velto_server_scale_bench
//
// The server is the one scripts/maker-server runs ($VELTO_SERVER_DIR, $VELTO_PG_PORT). Goal:
// median at most 50 ms each, plans on indexes (the "plan_uses_index" counter is 1).
#include "local_server.h"
#include "orders/kikakugai_search.h"
#include "orders/ordered_query.h"
#include "server/sql_client.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using namespace Velto;

namespace {

// Customer 500001 (customer number 30000001) of the multiplied data.
const QString kLogin = u"load.00001"_s;
const QString kTokuCd = u"500001"_s;
const QString kCstCd = u"30000001"_s;

SqlClient &client()
{
    static std::unique_ptr<SqlClient> c = [] {
        const SqlClientSettings s = Bench::startedServer();
        auto sql = std::make_unique<SqlClient>(s);
        sql->Run(u"SELECT status FROM assy_auth(?, 'load-demo-1')"_s, {kLogin});
        if (sql->GetValueAsString(u"status"_s) != u"0"_s)
            std::fprintf(stderr, "no login %s: run scripts/maker-server multiply first\n",
                         qPrintable(kLogin));
        return sql;
    }();
    return *c;
}

// The statement with its values written in as literals: EXPLAIN cannot be prepared with
// parameters. (The values are this bench's own: codes and dates.)
QString withLiterals(const QString &sql, const QVariantList &values)
{
    QString out;
    qsizetype next = 0;
    for (const QChar ch : sql) {
        if (ch != u'?' || next >= values.size()) {
            out += ch;
            continue;
        }
        const QVariant &v = values[next++];
        const QString text = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        out += u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\'';
    }
    return out;
}

// Prints the plan and tells whether the big tables are read through their indexes.
bool planUsesIndexes(const QString &sql, const QVariantList &values)
{
    SqlClient &c = client();
    c.Run(u"EXPLAIN "_s + withLiterals(sql, values));
    QString plan;
    for (; !c.IsEof(); c.MoveNext())
        plan += c.GetValueAsString(u"QUERY PLAN"_s) + u'\n';
    std::fprintf(stderr, "%s\n", qPrintable(plan));
    for (const char *table : {"chumon20", "chumon21", "velto_er_list", "velto_er_detail"})
        if (plan.contains(u"Seq Scan on "_s + QLatin1StringView(table)))
            return false;
    return plan.contains(u"Index"_s);
}

void BM_OrderHistorySearch(benchmark::State &state)
{
    TOrderedFilter filter;
    filter.OrderFrom = QDate::currentDate().addDays(-365);
    filter.OrderTo = QDate::currentDate();
    QVariantList values;
    const QString sql = TOrderedQuery::Statement(kTokuCd, filter, values);
    state.counters["plan_uses_index"] = planUsesIndexes(sql, values) ? 1 : 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = TOrderedQuery::Fetch(client(), kTokuCd, filter).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_OrderHistorySearch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_QuotationListSearch(benchmark::State &state)
{
    Kikakugai::ListFilter filter;
    filter.cstCd = kCstCd;
    filter.from = QDate::currentDate().addDays(-365).toString(u"yyyy/MM/dd"_s);
    filter.to = QDate::currentDate().toString(u"yyyy/MM/dd"_s);
    const Kikakugai::Statement st = Kikakugai::SearchSql(filter);
    state.counters["plan_uses_index"] = planUsesIndexes(st.sql, st.values) ? 1 : 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        SqlClient &c = client();
        c.Run(st.sql, st.values);
        rows = 0;
        for (; !c.IsEof(); c.MoveNext(), ++rows)
            benchmark::DoNotOptimize(Kikakugai::ReadListRow(c));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_QuotationListSearch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
