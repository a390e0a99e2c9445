#pragma once

#include "orders/kikakugai_store.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace Velto {

class SqlSession;

// The quotation list's side of the requests, without windows: the search filter and statement,
// the rows and their texts, which actions a row allows, the date presets, the saved column layout
// and the administrator's statements.
namespace Kikakugai {

// The search as typed. Dates are "yyyy/MM/dd" texts (empty when not given); `statuses` holds
// the codes of the checked status boxes.
struct ListFilter
{
    QString cstCd;    // the customer number (empty for an administrator's search over all)
    QString loginId;  // administrator filter
    QString tokuCd;   // administrator filter
    QString queNo;    // inquiry number, matched from its beginning
    QString kanriKey; // management key, matched from its beginning
    QString from;
    QString to;
    QStringList statuses;
};

// The filter's refusal ("管理キー又は依頼日の指定がありません。..." /
// "依頼日の範囲は必ず指定してください。"), empty when the search may run.
QString CheckFilter(const ListFilter &filter);
// The status codes searched: the checked ones in the order 1 2 3 5 6 7 8 9 A, or 1 2 6 7 8 9
// when none is checked.
QStringList SearchedStatuses(const QStringList &checked);
// The search: live requests of the date range (the whole last day included) and the filter, with
// their detail rows, newest first.
Statement SearchSql(const ListFilter &filter);

// One row of the list: the columns of the search statement the window shows or keeps.
struct ListRow
{
    QString UKE_NO, ERKANRI_KEY, QUENO, VER, STATUS, IRAI_DAY, ANS_DAY, TIMELIMIT, IS_NOUKI, CST_CD, MC,
        TOKUCD, TOKUNM, BUSHO, YAKU, TANTOUCD, TANTOUNM, LOGINID, TEL, FAX, EMAIL, BAITAI_KBN, SERVICEID,
        FAXFLG, EMAIL2;
    QString SEQ, SINACD, CATALOGCODE, SINANM, BIKOU, DRAW_KIND, MUKOU, DRAW_ATTRIBUTE;
    QString min[5], max[5];

    QChar status() const { return STATUS.isEmpty() ? QChar() : STATUS.front(); }
};

// The current row of a search result.
ListRow ReadListRow(SqlSession &sql);

// The visible column captions after the check-box column "選".
QStringList ColumnCaptions();
// The texts of the visible columns after the check-box column (status text by `admin`).
QStringList DisplayTexts(const ListRow &row, bool admin);
// "2000/01/01 00:00" -> empty; a time of 00:00 -> "AM", 12:00 -> "PM".
QString AnswerDateText(const QString &serverText);
// "1, 2～10": range 1, then ranges 2..5 while their minimum is not "0" (or empty).
QString QuantityText(const ListRow &row);

// The actions a row allows by its status.
struct Actions
{
    bool draw = false;     // "特注図面表示", "商品コード変更"
    bool view = false;     // "依頼内容を確認する"
    bool cancel = false;   // "依頼取消"
    bool answer = false;   // "見積結果確認"
    bool savePart = false; // "部品保存"
    bool replace = false;  // "図面差し替え"
};
Actions ActionsFor(QChar status);

// The request-date presets: "今日", "過去1週間", "過去1ヶ月", "過去3ヶ月", "過去半年", "過去1年", and the
// hidden "期限無し" (index 6, from 2009/04/01).
QStringList PresetNames();
QDate PresetFrom(int preset, const QDate &today);

// A work-log entry: "[yy/MM/dd hh:mm:ss] text".
QString LogLine(const QDateTime &now, const QString &text);

// The cancel comment as stored: at most 100 characters.
QString CancelComment(const QString &entered);
// Cancelling one request: status '9', the comment as customer message, a revision "依頼取消：" +
// comment under the administrator's login and the row's version (0 when empty).
std::vector<Statement> CancelBatch(const ListRow &row, const QString &adminLogin, const QString &comment,
                                   const QDate &today);

// The administrator's catalogue drawing of a request: the order and catalogue code of the
// management key, then the request's title-block text.
Statement ErbuhinCodesSql(const QString &kanriKey);
Statement TitleBlockSql(const QString &ukeNo);
// The registered drawing row of an order code.
Statement DrawhSql(const QString &sinacd);
// The drawing kind of a replacement file: "4" for a ".tif" name, else "2".
QString DrawKindOfFile(const QString &path);

} // namespace Kikakugai
} // namespace Velto
