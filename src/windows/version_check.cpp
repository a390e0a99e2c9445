/*
 * Fetches a text document over HTTP synchronously for the version check. ProxyFor picks the
 * explicit proxy, else a detected system proxy, else none. Fetch validates the URL and runs a GET
 * inside a private event loop until the reply finishes. It returns either the error string or the
 * body decoded as UTF-8, falling back to CP932 when UTF-8 decoding reports errors.
 */
#include "windows/version_check.h"

#include "app/cp932.h"
#include "app/system_proxy.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace Velto {

QNetworkProxy TVersionFetcher::ProxyFor(bool useProxy, const QString &address, int port, const QString &user,
                                        const QString &password)
{
    // Explicit settings win; a detected system proxy is used without credentials.
    if (useProxy)
        return QNetworkProxy(QNetworkProxy::HttpProxy, address, quint16(port), user, password);
    QString host;
    int systemPort = 0;
    if (DetectSystemProxy(host, systemPort))
        return QNetworkProxy(QNetworkProxy::HttpProxy, host, quint16(systemPort));
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

TVersionFetcher::Result TVersionFetcher::Fetch(const QString &url, const QNetworkProxy &proxy, int timeoutMs)
{
    Result result;
    const QUrl address(url);
    // A bare host and path with no scheme still parses as a valid relative URL, so the scheme
    // check is what rejects it.
    if (!address.isValid() || address.scheme().isEmpty()) {
        result.error = QCoreApplication::translate("TfrmVeltowMain", "URLが正しくありません: ") + url;
        return result;
    }
    QNetworkAccessManager manager;
    manager.setProxy(proxy);
    QNetworkRequest request(address);
    // Redirects are followed except those that downgrade, such as https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // If no data moves for timeoutMs the transfer aborts with an error, which also finishes the
    // reply and ends the wait.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply already finished would never signal the loop, so exec is skipped to avoid waiting
    // forever.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else {
        const QByteArray body = reply->readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(body);
        // A body that is not valid UTF-8 is decoded again as CP932.
        result.text = utf8.hasError() ? Cp932::decode(body) : text;
    }
    reply->deleteLater();
    return result;
}

} // namespace Velto
