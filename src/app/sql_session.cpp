/*
 * The non-abstract members of the SQL client interface: a no-op reconnect hook for clients that
 * never reconnect, and Run, which chains the abstract statement calls.
 */
#include "app/sql_session.h"

namespace Velto {

SqlSession::~SqlSession() = default;

void SqlSession::SetReconnectHandler(std::function<void()>) {}

// The calls must come in this order: clearing first drops the previous statement and its bound
// values, and each value binds to the next '?' in order.
void SqlSession::Run(const QString &sql, const QVariantList &values)
{
    ClearSQL();
    AppendSQL(sql);
    for (const QVariant &v : values)
        BindValue(v);
    Execute();
}

} // namespace Velto
