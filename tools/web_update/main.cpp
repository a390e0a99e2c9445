// The updater the program hands over to: WebUpdate SOURCE WINDOWCLASS [PROXYHOST PROXYPORT] [PROXYUSER]
// (the proxy password comes in the environment, never on the command line). It waits for the
// program to end, downloads the update into the user's "Update" folder and says where it is.
// The download is not run: the user installs it, so nothing fetched from the network starts
// unchecked.
#include "app/comm_data.h"
#include "windows/single_instance.h"
#include "windows/start_up.h"
#include "windows/version_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSaveFile>
#include <QThread>
#include <QUrl>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(u"HOLVEN CORP"_s);
    QCoreApplication::setApplicationName(u"VeltoW"_s);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || args.size() > 5) {
        say(u"usage: WebUpdate SOURCE WINDOWCLASS [PROXYHOST PROXYPORT] [PROXYUSER]"_s);
        return 2;
    }
    const QUrl source(args.at(0));
    if (!source.isValid() || (source.scheme() != u"https"_s && source.scheme() != u"http"_s)) {
        say(u"WebUpdate: not a web address: "_s + args.at(0));
        return 2;
    }
    // Three words: a proxy user without a proxy; four: a proxy; five: both.
    QNetworkProxy proxy(QNetworkProxy::NoProxy);
    const QString password = qEnvironmentVariable(Velto::TUpdaterCall::UpdaterPasswordVariable);
    QString user = args.size() == 3 || args.size() == 5 ? args.last() : QString();
    if (user == u"-"_s)
        user.clear();
    if (args.size() >= 4) {
        bool ok = false;
        const int port = args.at(3).toInt(&ok);
        if (!ok || port <= 0 || port > 65535) {
            say(u"WebUpdate: not a port: "_s + args.at(3));
            return 2;
        }
        proxy = QNetworkProxy(QNetworkProxy::HttpProxy, args.at(2), quint16(port), user, password);
    }

    // The program is waited for by its single-instance channel (the second word names its window).
    Velto::TSingleInstance program(Velto::TSingleInstance::ChannelName(Velto::TVeltoStartUp::MutexName));
    QElapsedTimer waited;
    waited.start();
    while (program.IsRunning() && waited.elapsed() < 60000)
        QThread::msleep(500);

    QNetworkAccessManager manager;
    manager.setProxy(proxy);
    QNetworkRequest request(source);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    if (reply->error() != QNetworkReply::NoError) {
        say(u"WebUpdate: "_s + reply->errorString());
        return 1;
    }
    QString name = QFileInfo(source.path()).fileName();
    if (name.isEmpty())
        name = u"update.bin"_s;
    const QString folder = Velto::TCommDataM::DefaultSettingsFolder() + u"Update/"_s;
    QDir().mkpath(folder);
    QSaveFile file(folder + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(reply->readAll()) < 0 || !file.commit()) {
        say(u"WebUpdate: "_s + file.fileName() + u": "_s + file.errorString());
        return 1;
    }
    say(u"WebUpdate: the update is in "_s + file.fileName());
    std::printf("%s\n", file.fileName().toLocal8Bit().constData());
    return 0;
}
