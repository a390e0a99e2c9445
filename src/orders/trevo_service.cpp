/*
 * Builds the service's addresses from the program's settings, decides whether the embedded browser
 * may follow a link, and saves a part fetched from the server as a part file. webHost and
 * loginAddress give the page to open, and webDomain supplies the domain for navigationAllowed.
 * fetchSavedPart runs from the server call to the file write and reports each step through `log`.
 */
#include "orders/trevo_service.h"

#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/work_status.h"
#include "parts/nvf_error.h"
#include "parts/velto_nvf.h"
#include "server/orvo_db_man.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace Velto::Trevo {

namespace {

const QString kUrls = u"URLS"_s;

QString tr(const char *text)
{
    return QCoreApplication::translate("Trevo", text);
}

} // namespace

QString webHost(TCommDataM &comm)
{
    // A setting with no host falls back to the production host. Example: host h with port 8080
    // gives "h:8080", an IPv6 host gives "[h]:8080", and without a port only the host is returned.
    const QUrl top(comm.WorkStatus().VeltowIni.URLZezWeb_Top);
    if (top.host().isEmpty())
        return TCommDataM::ProductionWebHost;
    // an IPv6 address keeps its brackets when a port follows
    const QString host = top.host().contains(u':') ? u'[' + top.host() + u']' : top.host();
    return top.port() > 0 ? host + u':' + QString::number(top.port()) : host;
}

QString loginAddress(const QString &host, const QString &sinacd)
{
    // Plain http only for a site on this machine; every other host keeps https.
    const QString name = QUrl(u"//"_s + host).host();
    const bool loopback = name == "127.0.0.1"_L1 || name == "localhost"_L1 || name == "::1"_L1;
    return u"%1://%2/trevo/velto-login.php?PAGEID=%3&ORDER=%4"_s.arg(
        loopback ? u"http"_s : u"https"_s, host, u"27"_s,
        QString::fromLatin1(QUrl::toPercentEncoding(sinacd)));
}

QString webDomain(const TCommDataM &comm)
{
    QString fallback = TCommDataM::ProductionWebHost;
    if (fallback.startsWith("www."_L1))
        fallback.remove(0, 4);
    return comm.BrowserIniCtrl.readString(kUrls, u"TREVO_DOMAIN"_s, fallback).trimmed().toLower();
}

QString partsSite(const TCommDataM &comm)
{
    return comm.BrowserIniCtrl.readString(kUrls, u"URL_TREVO_PARTS"_s,
                                          u"https://"_s + TCommDataM::ProductionWebHost + u"/trevo/"_s);
}

bool navigationAllowed(const QUrl &url, const QString &domain)
{
    if (url.toString() == "about:blank"_L1)
        return true;
    const QString scheme = url.scheme().toLower();
    if ((scheme != "https"_L1 && scheme != "http"_L1) || domain.isEmpty())
        return false;
    // The host itself, not any text of the address, must lie in the maker's domain.
    const QString host = url.host().toLower();
    // The dot before the domain keeps look-alike hosts out: for domain d, "a.d" and "d" pass but
    // "ad" does not. An empty domain allows only "about:blank".
    return host == domain || host.endsWith(u'.' + domain);
}

FetchResult fetchSavedPart(TOrvoDBMan &man, const QString &sinacd, const QString &sinacdOrg, const QString &folder,
                           const QDateTime &now, const std::function<void(const QString &)> &log)
{
    FetchResult result;
    TZadoFILE file{};
    // Any return other than 1, or a reply without parts, counts as not found, and the server's
    // message is logged.
    if (man.GetTrevoParts(sinacd, sinacdOrg, result.message, &file) != 1 || file.PartsRec.empty()) {
        result.outcome = FetchResult::NotFound;
        log(result.message);
        return result;
    }
    log(tr("追加工Trevoデータを取得しました"));
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        log(tr("デフォルトの保存先が無いので作成しました：") + folder);
    }
    const QString sinaCD = FixedText::text(file.PartsRec.front().SinaCD);
    QString path = QDir(folder).filePath(sinaCD + u".nvf"_s);
    // An existing name is not overwritten. The timestamp prefix gives a second name, which is not
    // checked again.
    if (QFileInfo::exists(path)) {
        path = QDir(folder).filePath(now.toString(u"yyMMddHHmmss_"_s) + sinaCD + u".nvf"_s);
        log(tr("同名ありファイル名変更：") + path);
    }
    try {
        TVeltoNVF().WriteFileNVF(path, file);
    } catch (const NvfError &e) {
        result.outcome = FetchResult::WriteFailed;
        result.message = e.message();
        log(result.message);
        return result;
    }
    result.outcome = FetchResult::Saved;
    result.path = path;
    return result;
}

} // namespace Velto::Trevo
