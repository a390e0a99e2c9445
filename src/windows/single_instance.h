#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace Velto {

// One program per user: the first start listens on a local channel named after the mutex text;
// a later start hands its command line over that channel and ends.
class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    // The channel name for a mutex text: the text plus the user, so that users do not meet.
    static QString ChannelName(const QString &mutexName);

    explicit TSingleInstance(const QString &channelName, QObject *parent = nullptr);
    ~TSingleInstance() override;

    // Hands `arguments` to a running instance. True when one took them.
    bool SendToRunning(const QStringList &arguments, int timeoutMs = 2000) const;
    // Whether an instance answers on the channel.
    bool IsRunning(int timeoutMs = 500) const;
    // Starts listening (removing a channel left by a crashed start). False when it cannot.
    bool Listen();

Q_SIGNALS:
    // Another start handed over its command line (program first).
    void ArgumentsReceived(const QStringList &arguments);

private:
    void readConnection();

    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace Velto
