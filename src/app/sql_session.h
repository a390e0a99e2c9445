#pragma once

#include "app/app_error.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>

namespace Velto {

// A failed statement or connection; carries the server's (or driver's) message.
class SqlError : public AppError
{
public:
    using AppError::AppError;
};

// The shape of the maker's SQL client: one statement buffer, one result set. A statement is
// cleared, appended and executed; after a query the first row is current. Outside values go in
// as bound parameters (positional '?' placeholders, bound in order), never into the text.
// Every operation that fails raises SqlError with the server's message.
class SqlSession
{
public:
    virtual ~SqlSession();

    virtual void ClearSQL() = 0;
    virtual void AppendSQL(const QString &sql) = 0;
    virtual void BindValue(const QVariant &value) = 0;
    virtual void Execute() = 0;
    virtual int GetRecordCount() = 0;
    virtual bool IsEof() = 0;
    virtual void MoveNext() = 0;
    // A column of the current row by name (case-insensitive); NULL reads as an empty text.
    virtual QString GetValueAsString(const QString &column) = 0;
    virtual QByteArray GetValueAsBinary(const QString &column) = 0;

    // Called by a client that opens a new connection after losing one, before the statement that
    // opened it runs there: it logs the new connection in again, or raises SqlError and the
    // statement is not run. A client that never reconnects ignores it.
    virtual void SetReconnectHandler(std::function<void()> handler);

    // Clear, append, bind every value and execute.
    void Run(const QString &sql, const QVariantList &values = {});
};

} // namespace Velto
