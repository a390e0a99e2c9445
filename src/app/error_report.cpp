/*
 * Chooses between two routes on the caller's online flag and hands each to PromptService, which
 * shows the message and opens files and addresses with the system.
 */
#include "app/error_report.h"

#include "app/comm_data.h"
#include "app/prompt_service.h"
#include "app/root_path.h"
#include "app/web_address.h"

#include <QCoreApplication>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace Velto {

void OpenErrorReportForm(TCommDataM &comm, bool online, const QString &page, const QString &code,
                         QObject *owner)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("Velto::ErrorReport", text); };
    PromptService &prompts = PromptService::instance();
    if (!online) {
        prompts.messageBox(
            owner, cmtInformation, captionOf(cmtInformation),
            tr("インターネットに接続できませんでした\r\nお手数ですが、次に表示する「コミュニケーションカード"
               "」を印刷して\r\n内容記入のうえ、加工部品事業チームへFAXしてください。\r\n\r\n（その際、エラー"
               "内容の分かる画面コピーなどを添付して頂けますと\r\n　エラー内容把握の上で大変助かります。）"),
            unsigned(MsgButton::Ok), MsgButton::Ok);
        // The file name goes through translation as well, so a translation can point at its own
        // form.
        prompts.openWithSystem(rootPath() + u"pdf/"_s +
                               tr("コミュニケーションカード（お問合せ用ＦＡＸフォーム）.pdf"));
        return;
    }
    QUrl url(WebUrl(comm, u"URL_ERROR_FORM"_s, WebSite(comm) + u"/trevo/mailform/errform.php"_s));
    // Built from the address, so query items it already carries are kept and the two new ones
    // appended; with FullyEncoded, page "Top" and code "A B" end in "?page=Top&CATALOGCODE=A%20B".
    QUrlQuery query(url);
    query.addQueryItem(u"page"_s, page);
    query.addQueryItem(u"CATALOGCODE"_s, code);
    url.setQuery(query);
    prompts.openWithSystem(url.toString(QUrl::FullyEncoded));
}

} // namespace Velto
