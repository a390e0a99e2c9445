#pragma once

#include "app/sql_session.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace Velto {

class TCommDataM;

// Where the maker's database is and how to reach it.
struct SqlClientSettings
{
    QString host;
    int port = 5432;
    QString database = QStringLiteral("assy"); // the service identifier
    QString user = QStringLiteral("velto_app");
    // The program role's password; empty lets the client library look in PGPASSWORD / ~/.pgpass.
    QString password;
    bool useSsl = true;
    // Certificate authorities that must have signed the server's certificate (TLS only); empty
    // means the system's bundle.
    QString sslRootCert;
};

// The client of the maker's database: one connection, one statement buffer, one result set, in
// the clear / append / execute / read-by-column shape the rest of the program is written for.
// The connection is opened by the first statement and kept, so that a login made through
// assy_auth holds for the statements after it. Failures raise SqlError with the server's message;
// nothing is retried. A lost connection raises SqlError with a message saying so; the next
// statement opens a new connection and, before it runs, the reconnect handler logs it in again.
class SqlClient : public SqlSession
{
public:
    // Host from the configuration record ("IP"), TLS from "UseSSL", port, database, role and role
    // password from "Control.ini" [SETTING] "DBPort", "DBName", "DBUser", "DBPassword", the
    // certificate authorities from [SETTING] "DBSSLRootCert".
    static SqlClientSettings SettingsFrom(TCommDataM &commData);

    explicit SqlClient(const SqlClientSettings &settings);
    ~SqlClient() override;
    SqlClient(const SqlClient &) = delete;
    SqlClient &operator=(const SqlClient &) = delete;

    // Opens the connection now (otherwise the first statement does).
    void Initialize();
    void Terminate();
    bool IsConnected() const;

    // The proxy given by the settings. The database protocol does not pass through an HTTP
    // proxy: the values are kept for callers that ask, the connection stays direct.
    void SetProxy(const QString &host, int port, const QString &user, const QString &password);
    bool HasProxy() const { return !m_proxyHost.isEmpty(); }

    void ClearSQL() override;
    void AppendSQL(const QString &sql) override;
    void BindValue(const QVariant &value) override;
    void Execute() override;
    int GetRecordCount() override;
    bool IsEof() override;
    void MoveNext() override;
    QString GetValueAsString(const QString &column) override;
    void SetReconnectHandler(std::function<void()> handler) override;
    QByteArray GetValueAsBinary(const QString &column) override;

    // Stores a file's bytes in `binaryColumn` of the rows of `table` whose `keyColumn` equals
    // `key`, and sets the further columns to their values. UpdateDrawData stores the bytes
    // compressed (a zlib stream), UpdDrawDataNonCmpress as they are. Table and column names must
    // be plain identifiers. Returns the number of rows changed.
    int UpdateDrawData(const QString &table, const QString &keyColumn, qint64 key, const QStringList &columns,
                       const QVariantList &values, const QString &binaryColumn, const QString &filePath);
    int UpdDrawDataNonCmpress(const QString &table, const QString &keyColumn, qint64 key,
                              const QStringList &columns, const QVariantList &values,
                              const QString &binaryColumn, const QString &filePath);

private:
    void Open();
    // True when the open connection still answers.
    bool Alive();
    int UpdateBinary(const QString &table, const QString &keyColumn, qint64 key, const QStringList &columns,
                     const QVariantList &values, const QString &binaryColumn, const QString &filePath,
                     bool compress);
    QVariant Value(const QString &column);

    SqlClientSettings m_settings;
    QString m_connectionName;
    QString m_sql;
    QVariantList m_values;
    std::unique_ptr<QSqlQuery> m_query;
    std::function<void()> m_reconnect;
    bool m_openedBefore = false;
    bool m_reconnecting = false;
    QString m_proxyHost;
    int m_proxyPort = 0;
    QString m_proxyUser;
    QString m_proxyPassword;
};

} // namespace Velto
