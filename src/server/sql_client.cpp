/*
 * Runs SQL against a PostgreSQL server through Qt's QPSQL driver, under a connection name of its
 * own. A caller builds a statement with ClearSQL, AppendSQL and BindValue; Execute then opens the
 * connection if needed and runs the statement with its '?' values bound in order. Execute keeps
 * the result on its first row for IsEof, MoveNext and the value readers. When a statement fails
 * and the connection is gone, the connection is dropped, and the next Open calls the reconnect
 * handler before the pending statement runs.
 */
#include "server/sql_client.h"

#include "app/comm_data.h"
#include "app/work_status.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QTime>

#include <libpq-fe.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

// The server's own text is preferred; the driver's text is used when the server sent none, e.g.
// when the host cannot be reached.
QString messageOf(const QSqlError &error)
{
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.text().trimmed() : server;
}

// Names are pasted into statement text, so only name or schema.name passes: "RODUVIRO.TREVODRAW"
// does, "t;x" throws.
void requireIdentifier(const QString &name)
{
    static const QRegularExpression identifier(u"^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"_s);
    if (!identifier.match(name).hasMatch())
        throw SqlError(u"invalid identifier: "_s + name);
}

// Connection options: TLS with the server's certificate and host name checked, or no TLS.
QString connectOptions(const SqlClientSettings &s)
{
    // Options are joined with ';' for the Qt driver. With TLS and no root certificate set, the
    // system bundle is used when present.
    if (!s.useSsl)
        return u"sslmode=disable"_s;
    QString rootCert = s.sslRootCert;
    if (rootCert.isEmpty() && QFile::exists(u"/etc/ssl/certs/ca-certificates.crt"_s))
        rootCert = u"/etc/ssl/certs/ca-certificates.crt"_s;
    QString options = u"sslmode=verify-full"_s;
    if (!rootCert.isEmpty())
        options += u";sslrootcert="_s + rootCert;
    return options;
}

} // namespace

// Port, database and user fall back to SqlClientSettings' own defaults when the SETTING section
// lacks them; password and root certificate default to empty.
SqlClientSettings SqlClient::SettingsFrom(TCommDataM &commData)
{
    const IniFile &ini = commData.Ctrliniini;
    const QString section = u"SETTING"_s;
    SqlClientSettings s;
    s.host = commData.WorkStatus().VeltowIni.IP;
    s.useSsl = commData.UseSSL;
    s.port = ini.readInteger(section, u"DBPort"_s, s.port);
    s.database = ini.readString(section, u"DBName"_s, s.database);
    s.user = ini.readString(section, u"DBUser"_s, s.user);
    s.password = ini.readString(section, u"DBPassword"_s);
    s.sslRootCert = ini.readString(section, u"DBSSLRootCert"_s);
    return s;
}

SqlClient::SqlClient(const SqlClientSettings &settings) : m_settings(settings)
{
    // Each client gets its own Qt connection name ("velto-sql-1", "velto-sql-2", ...), so clients
    // never share or remove each other's connection.
    static std::atomic<int> counter{0};
    m_connectionName = u"velto-sql-"_s + QString::number(++counter);
}

SqlClient::~SqlClient()
{
    Terminate();
}

void SqlClient::Initialize()
{
    Open();
}

// An already registered name is reused, otherwise added. The first failure throws the bare server
// text; later failures also ask the user to retry.
void SqlClient::Open()
{
    if (IsConnected())
        return;
    if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s))
        throw SqlError(u"the PostgreSQL driver (QPSQL) is not installed"_s);
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(u"QPSQL"_s, m_connectionName);
    db.setHostName(m_settings.host);
    db.setPort(m_settings.port);
    db.setDatabaseName(m_settings.database);
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    db.setConnectOptions(connectOptions(m_settings) + u";connect_timeout=15"_s);
    if (!db.open()) {
        const QString detail = messageOf(db.lastError());
        if (m_openedBefore)
            throw SqlError(
                QObject::tr("サーバーに接続できませんでした。しばらくしてからもう一度お試しください。") +
                u"\r\n"_s + detail);
        throw SqlError(detail);
    }
    if (!m_openedBefore) {
        m_openedBefore = true;
        return;
    }
    // A new connection after a lost one starts without a login: log it in before anything runs.
    if (m_reconnect && !m_reconnecting) {
        const QString sql = m_sql;
        const QVariantList values = m_values;
        m_reconnecting = true;
        try {
            m_reconnect();
        } catch (...) {
            m_reconnecting = false;
            m_sql = sql;
            m_values = values;
            throw;
        }
        m_reconnecting = false;
        m_sql = sql;
        m_values = values;
        // A result the handler left behind is dropped, so IsEof cannot report its rows.
        m_query.reset();
    }
}

bool SqlClient::Alive()
{
    if (!IsConnected())
        return false;
    // The client library knows when the server went away; a statement that merely failed (also
    // inside a transaction) leaves the connection as it was.
    const QVariant handle = QSqlDatabase::database(m_connectionName, false).driver()->handle();
    // A driver that gives no PGconn is taken as alive.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "PGconn*") != 0)
        return true;
    PGconn *connection = *static_cast<PGconn *const *>(handle.data());
    return connection && PQstatus(connection) == CONNECTION_OK;
}

void SqlClient::SetReconnectHandler(std::function<void()> handler)
{
    m_reconnect = std::move(handler);
}

void SqlClient::Terminate()
{
    // The query is released and the QSqlDatabase copy leaves scope before removeDatabase, so no
    // handle still uses the connection.
    m_query.reset();
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool SqlClient::IsConnected() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

void SqlClient::SetProxy(const QString &host, int port, const QString &user, const QString &password)
{
    m_proxyHost = host;
    m_proxyPort = port;
    m_proxyUser = user;
    m_proxyPassword = password;
}

void SqlClient::ClearSQL()
{
    m_sql.clear();
    m_values.clear();
}

void SqlClient::AppendSQL(const QString &sql)
{
    m_sql += sql;
}

void SqlClient::BindValue(const QVariant &value)
{
    m_values.append(value);
}

// The old result goes first, so after a failure IsEof is true and Value throws. With bound values
// the text is prepared, and a prepare failure is reported like a failed run.
void SqlClient::Execute()
{
    m_query.reset();
    Open();
    auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connectionName, false));
    query->setNumericalPrecisionPolicy(QSql::HighPrecision); // numbers as the server writes them
    bool ok = false;
    if (m_values.isEmpty()) {
        ok = query->exec(m_sql);
    } else if (query->prepare(m_sql)) {
        for (const QVariant &v : std::as_const(m_values))
            query->addBindValue(v);
        ok = query->exec();
    }
    if (!ok) {
        const QString message = messageOf(query->lastError());
        query.reset();
        // A connection that no longer answers is dropped; the next statement opens a new one.
        if (!Alive()) {
            Terminate();
            throw SqlError(
                QObject::tr("サーバーとの接続が切れました。しばらくしてからもう一度お試しください。") +
                u"\r\n"_s + message);
        }
        throw SqlError(message);
    }
    // A SELECT moves onto its first row, so IsEof is false at once when rows came back.
    if (query->isSelect())
        query->first();
    m_query = std::move(query);
}

int SqlClient::GetRecordCount()
{
    if (!m_query || !m_query->isSelect())
        return 0;
    return m_query->size();
}

bool SqlClient::IsEof()
{
    return !m_query || !m_query->isValid();
}

void SqlClient::MoveNext()
{
    if (m_query && m_query->isValid())
        m_query->next();
}

QVariant SqlClient::Value(const QString &column)
{
    if (!m_query || !m_query->isValid())
        throw SqlError(u"no current row"_s);
    const int i = m_query->record().indexOf(column);
    if (i < 0)
        throw SqlError(u"column not found: "_s + column);
    return m_query->value(i);
}

QString SqlClient::GetValueAsString(const QString &column)
{
    const QVariant v = Value(column);
    if (v.isNull())
        return {};
    // Dates, times and booleans come back in fixed text forms, e.g. "yyyy/MM/dd" and "1"/"0"; NULL
    // gives a null QString.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(u"yyyy/MM/dd"_s);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(u"yyyy/MM/dd hh:mm:ss"_s);
    case QMetaType::QTime:
        return v.toTime().toString(u"hh:mm:ss"_s);
    case QMetaType::Bool:
        return v.toBool() ? u"1"_s : u"0"_s;
    default:
        return v.toString();
    }
}

QByteArray SqlClient::GetValueAsBinary(const QString &column)
{
    return Value(column).toByteArray();
}

int SqlClient::UpdateBinary(const QString &table, const QString &keyColumn, qint64 key, const QStringList &columns,
                            const QVariantList &values, const QString &binaryColumn, const QString &filePath,
                            bool compress)
{
    // Builds "UPDATE t SET bin = ?, c1 = ? WHERE key = ?" and binds the file bytes, then `values`,
    // then `key`. Returns the rows changed, 0 when no row has the key.
    if (columns.size() != values.size())
        throw SqlError(u"column and value lists differ in length"_s);
    requireIdentifier(table);
    requireIdentifier(keyColumn);
    requireIdentifier(binaryColumn);
    for (const QString &c : columns)
        requireIdentifier(c);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw SqlError(filePath + u": "_s + file.errorString());
    QByteArray bytes = file.readAll();
    if (compress)
        bytes = qCompress(bytes).mid(4); // a plain zlib stream, without Qt's length prefix

    QString sql = u"UPDATE "_s + table + u" SET "_s + binaryColumn + u" = ?"_s;
    for (const QString &c : columns)
        sql += u", "_s + c + u" = ?"_s;
    sql += u" WHERE "_s + keyColumn + u" = ?"_s;
    ClearSQL();
    AppendSQL(sql);
    BindValue(bytes);
    for (const QVariant &v : values)
        BindValue(v);
    BindValue(key);
    Execute();
    return m_query ? m_query->numRowsAffected() : 0;
}

int SqlClient::UpdateDrawData(const QString &table, const QString &keyColumn, qint64 key, const QStringList &columns,
                              const QVariantList &values, const QString &binaryColumn, const QString &filePath)
{
    return UpdateBinary(table, keyColumn, key, columns, values, binaryColumn, filePath, true);
}

int SqlClient::UpdDrawDataNonCmpress(const QString &table, const QString &keyColumn, qint64 key,
                                     const QStringList &columns, const QVariantList &values,
                                     const QString &binaryColumn, const QString &filePath)
{
    return UpdateBinary(table, keyColumn, key, columns, values, binaryColumn, filePath, false);
}

} // namespace Velto
