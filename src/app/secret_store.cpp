/*
 * Stores passwords either in memory or in the system keyring through QtKeychain, with a per-object
 * session map as fallback. Keyring jobs run synchronously: runJob spins a local event loop until
 * the job reports finished. Once a keyring error other than a missing entry occurs, m_persistent
 * becomes false, and from then on reads, writes and removals use only the session map.
 */
#include "app/secret_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {

const QString kService = u"HOLVEN CORP/VeltoW"_s;

// Runs one keyring job to its end.
void runJob(QKeychain::Job &job)
{
    // The job lives on the caller's stack, so auto-delete is off; with the insecure fallback off,
    // there is no plain-text storage instead of the keyring.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // User input is held back during the wait, so no UI action re-enters while the job runs.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

SecretStore::~SecretStore() = default;

QString SecretStore::loginPasswordKey()
{
    return u"LoginPW"_s;
}

QString SecretStore::proxyPasswordKey()
{
    return u"ProxyPassWord"_s;
}

std::optional<QString> MemorySecretStore::read(const QString &key)
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

bool MemorySecretStore::write(const QString &key, const QString &secret)
{
    m_values.insert(key, secret);
    // Reports the simulated persistence; the value is kept either way.
    return m_persistent;
}

void MemorySecretStore::remove(const QString &key)
{
    m_values.remove(key);
}

std::optional<QString> KeychainSecretStore::read(const QString &key)
{
    // Session values come first because they hold what a failed keyring write could not store.
    const auto it = m_session.constFind(key);
    if (it != m_session.cend())
        return *it;
    if (!m_persistent)
        return std::nullopt;
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    runJob(job);
    if (job.error() == QKeychain::NoError)
        return job.textData();
    // A missing entry is normal; any other error ends keyring use for this object.
    if (job.error() != QKeychain::EntryNotFound)
        m_persistent = false;
    return std::nullopt;
}

bool KeychainSecretStore::write(const QString &key, const QString &secret)
{
    if (m_persistent) {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(secret);
        runJob(job);
        if (job.error() == QKeychain::NoError) {
            // Drops a stale session copy so that later reads come from the keyring.
            m_session.remove(key);
            return true;
        }
        m_persistent = false;
    }
    // Also reached after a failed write, so the secret still lasts the session.
    m_session.insert(key, secret);
    return false;
}

void KeychainSecretStore::remove(const QString &key)
{
    m_session.remove(key);
    // Without the keyring, only the session copy exists.
    if (!m_persistent)
        return;
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    runJob(job);
}

} // namespace Velto
