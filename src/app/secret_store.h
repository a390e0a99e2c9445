#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace Velto {

// Where the program keeps passwords: never in a settings file. The program uses the system
// keyring; tests use the in-memory store. When the keyring cannot be reached, the keyring store
// keeps a secret for the running session only and says so through isPersistent().
class SecretStore
{
public:
    virtual ~SecretStore();

    // The stored secret; no value when none is stored.
    virtual std::optional<QString> read(const QString &key) = 0;
    // Stores a secret; false when it could be kept for this session only.
    virtual bool write(const QString &key, const QString &secret) = 0;
    virtual void remove(const QString &key) = 0;
    // False once a secret could not be stored beyond the session.
    virtual bool isPersistent() const = 0;

    // Keys of the program's secrets.
    static QString loginPasswordKey();
    static QString proxyPasswordKey();
};

// A store in memory. One object stands for a keyring that outlives the program (tests keep it
// across a simulated restart).
class MemorySecretStore : public SecretStore
{
public:
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    void remove(const QString &key) override;
    bool isPersistent() const override { return m_persistent; }
    // False: a store like a system without a keyring (secrets kept, writes reported as
    // lasting the session only).
    void setPersistent(bool on) { m_persistent = on; }

    const QHash<QString, QString> &contents() const { return m_values; }

private:
    QHash<QString, QString> m_values;
    bool m_persistent = true;
};

// The system keyring (secret service, Windows credential store, macOS keychain) under the
// service name "HOLVEN CORP/VeltoW". Without one, secrets live in memory for the session.
class KeychainSecretStore : public SecretStore
{
public:
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    void remove(const QString &key) override;
    bool isPersistent() const override { return m_persistent; }

private:
    QHash<QString, QString> m_session;
    bool m_persistent = true;
};

} // namespace Velto
