#pragma once

#include "app/comm_data.h"
#include "app/cp932.h"
#include "app/secret_store.h"
#include "scripted_prompts.h"
#include "test_support.h"
#include "windows/velto_custom_form.h"
#include "windows/velto_main.h"
#include "windows/velto_tab_set.h"
#include "windows/velto_work.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace VeltoTest {

// Saves a picture of `widget`'s window at 1366 x 768 into "screenshots/" beside the test
// programs, for looking at the windows as a user sees them.
inline bool saveScreenshot(QWidget *widget, const QString &name)
{
    using namespace Qt::StringLiterals;
    QWidget *window = widget->window();
    const QString folder = qEnvironmentVariable("VELTO_BUILD_BIN") + u"/screenshots/"_s;
    QDir().mkpath(folder);
    const QSize kept = window->size();
    // Windows at the screen's size; dialogs at their own.
    if (!qobject_cast<QDialog *>(window))
        window->resize(1366, 768);
    window->show();
    QDeadlineTimer settle(400);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const bool saved = window->grab().save(folder + name + u".png"_s);
    window->resize(kept);
    return saved;
}

// A user with an installation of system version 1.52 and converted settings, in temporary folders.
class WindowsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        ASSERT_TRUE(prepareUser(root.path()));
        // The working-day calendar every installation has.
        QFile::copy(deliveryDir() + u"/MCALENDAR.INI"_s, root.file(u"MCALENDAR.INI"_s));
    }

    void writeSettings(const QString &name, const QString &text)
    {
        QDir().mkpath(Velto::TCommDataM::DefaultSettingsFolder());
        ASSERT_TRUE(Velto::Cp932::writeFile(Velto::TCommDataM::DefaultSettingsFolder() + name, text));
    }

    // The data module; online without probing the network unless told otherwise.
    Velto::TCommDataM &comm()
    {
        if (!m_comm) {
            Velto::TCommDataMOptions o;
            o.rootPath = root.path();
            o.documentsFolder = root.file(QStringLiteral("docs"));
            o.systemProxy = [] { return false; };
            o.secrets = &secrets;
            m_comm = std::make_unique<Velto::TCommDataM>(o);
            m_comm->OnlineCheck = false;
        }
        return *m_comm;
    }

    Velto::MemorySecretStore secrets;
    TempRoot root;
    ScriptedPrompts prompts;

private:
    std::unique_ptr<Velto::TCommDataM> m_comm;
};

// A main window with its work window shown, for tests of pages in the work area. Pages are
// cleared of their busy and edited marks before the windows go, so nothing is asked then.
class WorkFixture : public WindowsFixture
{
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        main = std::make_unique<Velto::TfrmVeltowMain>(comm(), Velto::TVeltoStartUp::CommandLine{});
        work = main->ShowWorkWindow();
    }
    void TearDown() override
    {
        if (work) {
            for (int i = 0; i < work->TabSet().Count(); ++i) {
                work->TabSet().Form(i)->SetEdited(false);
                work->TabSet().Form(i)->SetWaiting(false);
            }
        }
        main.reset();
    }

    std::unique_ptr<Velto::TfrmVeltowMain> main;
    QPointer<Velto::TfrmVeltoWork> work;
};

// A one-request-at-a-time HTTP responder on loopback. `answer` gets the request head and
// returns the whole response.
class HttpResponder
{
public:
    explicit HttpResponder(std::function<QByteArray(const QByteArray &head)> answer) : m_answer(std::move(answer))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_buffer[socket] += socket->readAll();
                    const QByteArray &data = m_buffer[socket];
                    if (!data.contains("\r\n\r\n"))
                        return;
                    requests << data;
                    socket->write(m_answer(data));
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    quint16 port() const { return m_server.serverPort(); }
    static QByteArray ok(const QByteArray &body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
               + "\r\nConnection: close\r\n\r\n" + body;
    }

    QList<QByteArray> requests;

private:
    QTcpServer m_server;
    std::function<QByteArray(const QByteArray &)> m_answer;
    QHash<QTcpSocket *, QByteArray> m_buffer;
};

} // namespace VeltoTest
