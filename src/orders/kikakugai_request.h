#pragma once

#include "app/session_types.h"
#include "orders/velto_mitumori.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace Velto {

class SqlSession;

// The headless side of the quotation request form: default quantity ranges, the checks of a
// request before it is sent, the texts the form shows and the form's own server statements.
namespace Kikakugai {

// Quantity ranges of a request; 0 stands for an empty bound.
struct TRanges
{
    std::array<int, 5> Min{};
    std::array<int, 5> Max{};
    int MinCount = 1; // ranges the customer must fill at least
    QString SiireCD;  // factory number (ninth value of the table row), else empty
};

// A table row of "PARTS_SLIDE_DATA.ini" [DATA]: at least five comma-separated numbers. False for
// fewer or for a value that is not a number.
bool ParseDefaultRanges(const QString &value, TRanges &ranges);
// The key of a catalogue code in that table: its first two hyphen-separated fields.
QString DefaultRangeKey(const QString &catalogCode);
// The default ranges of a catalogue code from the table in `root` + "veltodb/" (root with a
// trailing '/'; empty: the program's). False with `message` set when the code has no usable row.
bool DefaultRanges(const QString &root, const QString &catalogCode, TRanges &ranges, QString &message);

// Eight upper-case hexadecimal digits of a millisecond tick.
QString InquiryNumber(quint64 tick);

// The range texts of the form checked in order; a range with one bound takes the other from it
// (the texts are completed in place). Empty when the ranges may be sent (`ranges` then holds
// them), else the message of the first fault.
QString CheckRanges(std::array<QString, 5> &mins, std::array<QString, 5> &maxs, int minCount,
                    TRanges &ranges);

// The additional answer address: trimmed and without line breaks (in place); empty when usable,
// else the message.
QString CheckEMail2(QString &address);

// The customer's notes: line breaks are stored as the character 1 and shown back as line breaks
// (the answer's remarks as spaces).
QString NotesToStored(const QString &text);
QString StoredToNotes(const QString &stored);

// "新規依頼(" / "条件変更(" / "見積回答(" + status text + ")", without an empty "()".
QString StatusLabel(TERMode mode, const QString &statusText);
// The shipping text of an answered range: the fixed date + " 出荷日指定" when one other than
// "20000101" is set, else "実働" + days + "日目出荷".
QString ShippingText(const QString &fixedDate, int workingDays);
// One line of the revision history.
QString RevisionLine(const QString &time, const QString &loginId, const QString &version,
                     const QString &text);
// A range bound as shown: empty for 0 or less.
QString BoundText(int value);

// The form's statements. Every one raises SqlError with the server's message; the changes of one
// operation are made in a single statement, so they are written together or not at all.
class TRequestStore
{
    Q_DECLARE_TR_FUNCTIONS(TRequestStore)

public:
    explicit TRequestStore(SqlSession &sql) : m_sql(sql) {}

    // The revision history of a request, newest first, one line per record.
    QStringList Revisions(const QString &ukeNo);

    // Discard with a reason: status '8', the reason as customer message of the current detail row
    // and the revision "破棄（見送り）：" + reason.
    void Discard(const TVeltoMitumori &request, const QString &loginId, const QString &reason);
    // Kept as a part file: status 'A'.
    void MarkSaved(const QString &ukeNo);
    // The customer saw that the part cannot be made: delete flag '1', the message
    // "製作不可確認後破棄" for the detail row and the same revision text.
    void AcknowledgeUnmakeable(const TVeltoMitumori &request, const QString &loginId);

    // A new on-line request: the request number ("YYMM-" + four digits), the header row, the
    // detail row with the drawing PDF (uncompressed, kind "2"), the revision "新規見積依頼" and
    // status '1'. `request` gets UKE_NO and Seq. Returns the request number.
    QString SubmitNew(TVeltoMitumori &request, const TUserInfo &user, quint16 veltoVer, const QByteArray &pdf,
                      const QString &drawAttribute, const QDateTime &now);
    // A change of conditions: request date now, version + 1, status '3', the ranges and the notes,
    // and the revision "見積条件変更". `request.Ver` is raised.
    void SubmitChange(TVeltoMitumori &request, const QString &loginId, const QString &email2,
                      quint16 veltoVer, const QDateTime &now);

private:
    SqlSession &m_sql;
};

} // namespace Kikakugai
} // namespace Velto
