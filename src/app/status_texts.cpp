/*
 * Texts shown for quotation statuses, order-history rows and code kinds. Each function compares
 * its inputs with fixed codes and returns a translated label, or an empty text when nothing
 * matches. The labels are marked for the translation tool with VELTO_STATUS_TEXT or taken as
 * literals, and looked up at call time through the file-local tr under the "Velto::StatusTexts"
 * context.
 */
#include "app/status_texts.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Velto {

// Table texts are marked for translation here and translated where they are looked up.
#define VELTO_STATUS_TEXT(text) QT_TRANSLATE_NOOP("Velto::StatusTexts", text)

namespace {

// Looks the text up in the translation catalog; without a translation the source text comes back.
QString tr(const char *text)
{
    return QCoreApplication::translate("Velto::StatusTexts", text);
}

} // namespace

QString QuotationStatusText(const QString &status, bool administrator)
{
    // One status code with its administrator and user labels; the pointers keep the untranslated
    // source text so translation happens per call.
    struct Row
    {
        char16_t status;
        const char *administrator;
        const char *user;
    };
    static const Row rows[] = {
        {u'0', VELTO_STATUS_TEXT("未完成"), VELTO_STATUS_TEXT("依頼中")},
        {u'1', VELTO_STATUS_TEXT("受付中"), VELTO_STATUS_TEXT("依頼中")},
        {u'2', VELTO_STATUS_TEXT("見積中"), VELTO_STATUS_TEXT("依頼中")},
        {u'3', VELTO_STATUS_TEXT("再見積"), VELTO_STATUS_TEXT("依頼中")},
        {u'4', VELTO_STATUS_TEXT("回答済"), VELTO_STATUS_TEXT("回答済")},
        {u'5', VELTO_STATUS_TEXT("登録中"), VELTO_STATUS_TEXT("回答済")},
        {u'6', VELTO_STATUS_TEXT("登録済"), VELTO_STATUS_TEXT("回答済")},
        {u'7', VELTO_STATUS_TEXT("不可"), VELTO_STATUS_TEXT("不可")},
        {u'8', VELTO_STATUS_TEXT("破棄"), VELTO_STATUS_TEXT("破棄")},
        {u'9', VELTO_STATUS_TEXT("取消"), VELTO_STATUS_TEXT("取消")},
        {u'A', VELTO_STATUS_TEXT("保存済"), VELTO_STATUS_TEXT("回答済")},
    };
    // Only one-character codes can match a row, so "", "10" or "AB" give an empty text.
    if (status.size() != 1)
        return {};
    // For example, status "1" gives "受付中" for an administrator and "依頼中" for a user; the user side
    // merges several internal stages into one label.
    for (const Row &r : rows) {
        if (status.at(0) == QChar(r.status))
            return tr(administrator ? r.administrator : r.user);
    }
    return {};
}

// For example, process "022" with state "2" gives "取消", while process "032" with state "2" matches
// no branch and falls through to the empty result.
QString OrderStatusText(const QString &process, const QString &state)
{
    if (process == "022"_L1) {
        if (state == "0"_L1 || state == "1"_L1 || state == "4"_L1)
            return tr("受注");
        if (state == "2"_L1 || state == "3"_L1)
            return tr("取消");
    } else if (process == "032"_L1) {
        if (state == "1"_L1 || state == "4"_L1)
            return tr("出荷");
    }
    return {};
}

// Prefixes are checked in order, so a code matching both families gets "Rilo短". For example, kind
// "6" with "V1-20" gives "Trevo", and kind "3" gives "その他" whatever the code.
QString CodeKindText(const QString &kind, const QString &code)
{
    // Orders of the maker's other channels: named as such rather than marked "??".
    if (kind != "6"_L1 && kind != "8"_L1)
        return tr("その他");
    if (code.startsWith("C1-"_L1) || code.startsWith("ZEZ-"_L1))
        return tr("Rilo短");
    if (code.startsWith("V1-"_L1) || code.startsWith("TREVO-"_L1))
        return tr("Trevo");
    return tr("規格品");
}

} // namespace Velto
