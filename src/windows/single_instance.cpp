#include "windows/single_instance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

using namespace Qt::StringLiterals;

namespace Velto {

QString TSingleInstance::ChannelName(const QString &mutexName)
{
    // Socket names must be short and plain; the mutex text and the user are hashed into it.
    const QByteArray key = (mutexName + u'|' + QDir::homePath()).toUtf8();
    return u"velto-"_s + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

TSingleInstance::TSingleInstance(const QString &channelName, QObject *parent) : QObject(parent), m_name(channelName)
{
}

TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::SendToRunning(const QStringList &arguments, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out << arguments;
    socket.write(block);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Wait for the running instance to take it (it closes the connection).
    socket.waitForDisconnected(timeoutMs);
    return true;
}

bool TSingleInstance::IsRunning(int timeoutMs) const
{
    QLocalSocket probe;
    probe.connectToServer(m_name);
    return probe.waitForConnected(timeoutMs);
}

bool TSingleInstance::Listen()
{
    // Someone answering on the channel is a running instance; a channel nobody answers on was
    // left behind by a start that crashed and is taken over.
    if (IsRunning())
        return false;
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, &TSingleInstance::readConnection);
    return true;
}

void TSingleInstance::readConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            QStringList arguments;
            in >> arguments;
            if (!in.commitTransaction())
                return; // more to come
            socket->disconnectFromServer();
            Q_EMIT ArgumentsReceived(arguments);
        });
    }
}

} // namespace Velto
