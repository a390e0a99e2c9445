#include "orders/trevo_service.h"
#include "parts/part_helpers.h"

#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/web_address.h"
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

QString webSite(TCommDataM &comm)
{
    return TrevoSite(comm.WorkStatus().VeltowIni);
}

QString loginAddress(const QString &site, const QString &sinacd)
{
    return u"%1/trevo/velto-login.php?PAGEID=%2&ORDER=%3"_s.arg(
        site, u"27"_s, QString::fromLatin1(QUrl::toPercentEncoding(sinacd)));
}

QString webDomain(TCommDataM &comm)
{
    QString fallback = QUrl(TrevoSite(comm.WorkStatus().VeltowIni)).host().toLower();
    if (fallback.startsWith("www."_L1))
        fallback.remove(0, 4);
    return comm.BrowserIniCtrl.readString(kUrls, u"TREVO_DOMAIN"_s, fallback).trimmed().toLower();
}

QString partsSite(TCommDataM &comm)
{
    return WebUrl(comm, u"URL_TREVO_PARTS"_s, TrevoSite(comm.WorkStatus().VeltowIni) + u"/trevo/"_s);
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
    return host == domain || host.endsWith(u'.' + domain);
}

FetchResult fetchSavedPart(TOrvoDBMan &man, const QString &sinacd, const QString &sinacdOrg, const QString &folder,
                           const QDateTime &now, const std::function<void(const QString &)> &log)
{
    FetchResult result;
    TZadoFILE file{};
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
    // The server's code names the file only once it is fit to: no folders, no reserved characters.
    const QString stem = FileStemOfCode(FixedText::text(file.PartsRec.front().SinaCD));
    QString path = QDir(folder).filePath(stem + u".nvf"_s);
    if (QFileInfo::exists(path)) {
        path = QDir(folder).filePath(now.toString(u"yyMMddHHmmss_"_s) + stem + u".nvf"_s);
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
