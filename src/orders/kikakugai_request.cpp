/*
 * Checks and converts the input of an out-of-standard estimate request, and writes requests to the
 * database. Default quantity ranges are read from PARTS_SLIDE_DATA.ini under a key built from the
 * catalogue code, and the user's five range texts are checked against them by CheckRanges. Notes
 * are stored with U+0001 in place of line breaks. TRequestStore's methods work on velto_er_list
 * (headers), velto_er_detail (details, the live one with delflg '0') and velto_er_rev (one
 * revision line per change), most of them grouping their statements with RunBatch.
 */
#include "orders/kikakugai_request.h"

#include "app/root_path.h"
#include "app/sql_session.h"
#include "engine/ini_table.h"
#include "orders/kikakugai_store.h"

#include <QVariant>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Velto::Kikakugai {

namespace {

// NotesToStored writes every line break as this character and StoredToNotes turns it back into
// '\n'.
constexpr QChar kStoredBreak = QChar(0x0001);

QString tr(const char *source)
{
    return QCoreApplication::translate("Kikakugai", source);
}

bool isSingleByte(const QString &text)
{
    // Only printable ASCII from 0x20 to 0x7E passes, so tabs, full-width text and half-width
    // katakana all fail.
    for (QChar c : text)
        if (c.unicode() > 0x7E || c.unicode() < 0x20)
            return false;
    return true;
}

QVariant dateOrNull(const QDateTime &value)
{
    // An invalid time becomes a null QVariant that still carries the QDateTime type, so the bound
    // parameter stays typed.
    return value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QDateTime));
}

QVariant dateOnly(const QDateTime &value)
{
    // The time of day is dropped; an invalid value gives a typed null date.
    return value.isValid() ? QVariant(value.date()) : QVariant(QMetaType(QMetaType::QDate));
}

QString flag(bool on)
{
    return on ? u"1"_s : u"0"_s;
}

} // namespace

bool ParseDefaultRanges(const QString &value, TRanges &ranges)
{
    // Needs at least five integers. "1,10,50,100,500" gives 1–1, 10–49, 50–99, 100–499 with
    // MinCount 4; "1,10,50,50,500" gives 1–1, 10–49, 50–499 with MinCount 3.
    const QStringList parts = value.split(u',');
    if (parts.size() < 5)
        return false;
    std::array<int, 5> v{};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        // Any of the first five fields that is not an integer rejects the value and leaves
        // `ranges` untouched.
        if (!ok)
            return false;
    }
    // Reset first so that slots above the filled ranges keep their defaults.
    ranges = TRanges{};
    ranges.Min[0] = v[0];
    ranges.Max[0] = v[0];
    ranges.Min[1] = v[1];
    ranges.Max[1] = v[2] - 1;
    ranges.Min[2] = v[2];
    if (v[2] != v[3]) {
        ranges.Max[2] = v[3] - 1;
        ranges.Min[3] = v[3];
        ranges.Max[3] = v[4] - 1;
        ranges.MinCount = 4;
    } else {
        ranges.Max[2] = v[4] - 1;
        ranges.MinCount = 3;
    }
    // Fields six to eight are never read, and the ninth becomes SiireCD only when there are
    // exactly nine fields.
    if (parts.size() == 9)
        ranges.SiireCD = parts[8].trimmed();
    return true;
}

QString DefaultRangeKey(const QString &catalogCode)
{
    const QStringList fields = catalogCode.trimmed().split(u'-');
    // " ABC-12-X " → "ABC-12"; "ABC" → "ABC"; an empty code gives an empty key.
    return fields.size() < 2 ? fields.value(0) : fields[0] + u'-' + fields[1];
}

bool DefaultRanges(const QString &root, const QString &catalogCode, TRanges &ranges, QString &message)
{
    const QString folder = root.isEmpty() ? rootPath() : root;
    const QString value = Engine::readTableValue(Engine::tablePath(folder, u"PARTS_SLIDE_DATA.ini"_s),
                                                 u"DATA", DefaultRangeKey(catalogCode));
    if (ParseDefaultRanges(value, ranges))
        return true;
    // On failure the caller gets default ranges together with the message.
    ranges = TRanges{};
    message = tr("デフォルトの見積数量レンジの取得に失敗しました");
    return false;
}

QString InquiryNumber(quint64 tick)
{
    // The low 32 bits of `tick` as eight upper-case hex digits: 0x1000000FF → "000000FF".
    return u"%1"_s.arg(quint32(tick), 8, 16, QChar(u'0')).toUpper();
}

namespace {

// The faults of range i (0-based), written out whole so that each message stays one text.
QString gapMessage(int i)
{
    // CheckRanges passes only 1 to 3 here, so the default case stands for range 4.
    switch (i) {
    case 1:
        return tr("手順２：途中のレンジ２を空にすることはできません。上のレンジに詰めてください。");
    case 2:
        return tr("手順２：途中のレンジ３を空にすることはできません。上のレンジに詰めてください。");
    default:
        return tr("手順２：途中のレンジ４を空にすることはできません。上のレンジに詰めてください。");
    }
}

QString reversedMessage(int i)
{
    switch (i) {
    case 0:
        return tr("手順２：レンジ１の範囲値が逆になっています");
    case 1:
        return tr("手順２：レンジ２の範囲値が逆になっています");
    case 2:
        return tr("手順２：レンジ３の範囲値が逆になっています");
    case 3:
        return tr("手順２：レンジ４の範囲値が逆になっています");
    default:
        return tr("手順２：レンジ５の範囲値が逆になっています");
    }
}

QString overlapMessage(int i)
{
    switch (i) {
    case 1:
        return tr("手順２：レンジ２の範囲値がレンジ１と重なっています");
    case 2:
        return tr("手順２：レンジ３の範囲値がレンジ２と重なっています");
    case 3:
        return tr("手順２：レンジ４の範囲値がレンジ３と重なっています");
    default:
        return tr("手順２：レンジ５の範囲値がレンジ４と重なっています");
    }
}

} // namespace

QString CheckRanges(std::array<QString, 5> &mins, std::array<QString, 5> &maxs, int minCount, TRanges &ranges)
{
    std::array<bool, 5> filled{};
    for (int i = 0; i < 5; ++i) {
        mins[i] = mins[i].trimmed();
        maxs[i] = maxs[i].trimmed();
        // A range counts as filled when either bound is typed.
        filled[i] = !mins[i].isEmpty() || !maxs[i].isEmpty();
    }
    if (!filled[0])
        return tr("手順２：レンジ１は必ず指定してください");
    for (int i = 0; i < 5; ++i) {
        // A single bound makes a one-value range: min "5" with max "" becomes 5–5.
        if (mins[i].isEmpty())
            mins[i] = maxs[i];
        else if (maxs[i].isEmpty())
            maxs[i] = mins[i];
    }
    // A gap is refused at its first empty range that has a filled one after it.
    for (int i = 1; i < 4; ++i)
        if (!filled[i] && std::any_of(filled.begin() + i + 1, filled.end(), [](bool f) { return f; }))
            return gapMessage(i);
    TRanges out;
    out.MinCount = minCount;
    int count = 0;
    // As gaps are refused, the leading filled ranges are all the filled ones; text that is not a
    // number converts to 0.
    for (int i = 0; i < 5 && filled[i]; ++i, ++count) {
        out.Min[i] = mins[i].toInt();
        out.Max[i] = maxs[i].toInt();
    }
    for (int i = 0; i < count; ++i)
        if (out.Min[i] > out.Max[i])
            return reversedMessage(i);
    // Each range must start strictly above the previous maximum: 1–10 followed by 10–20 is
    // refused.
    for (int i = 1; i < count; ++i)
        if (out.Min[i] <= out.Max[i - 1])
            return overlapMessage(i);
    // minCount is the default range count, so the user must give at least as many ranges.
    if (count < minCount)
        return tr("手順２：必ず") + QString::number(minCount) + tr("レンジ以上指定してください");
    // `ranges` is written only when every check passes, but `mins` and `maxs` stay trimmed and
    // filled in either case.
    ranges = out;
    return {};
}

QString CheckEMail2(QString &address)
{
    // Line breaks are removed everywhere, not only at the ends; an empty address passes the
    // single-byte check and gets its own message.
    address = address.trimmed().remove(u'\r').remove(u'\n');
    if (!isSingleByte(address))
        return tr("手順４：メールアドレスに全角文字が含まれています");
    if (address.isEmpty())
        return tr("手順４：メールアドレスが指定されていません");
    // Only the presence of '.' and '@' is checked, not their order or position.
    if (!address.contains(u'.') || !address.contains(u'@'))
        return tr("手順４：メールアドレスが不正です");
    return {};
}

QString NotesToStored(const QString &text)
{
    QString out = text;
    // CRLF is replaced first so that it becomes one mark rather than two.
    out.replace(u"\r\n"_s, QString(kStoredBreak)).replace(u'\n', kStoredBreak).replace(u'\r', kStoredBreak);
    return out;
}

QString StoredToNotes(const QString &stored)
{
    QString out = stored;
    return out.replace(kStoredBreak, u'\n');
}

QString StatusLabel(TERMode mode, const QString &statusText)
{
    QString head;
    switch (mode) {
    case TERMode::emNew:
        head = tr("新規依頼(");
        break;
    case TERMode::emChg:
        head = tr("条件変更(");
        break;
    case TERMode::emAns:
        head = tr("見積回答(");
        break;
    case TERMode::emRoy:
        // emRoy answers the status text unchanged, without parentheses.
        return statusText; // viewing has no heading of its own
    }
    QString label = head + statusText + u')';
    // An empty status text leaves "()", which is removed: "新規依頼()" → "新規依頼".
    return label.remove(u"()"_s);
}

QString ShippingText(const QString &fixedDate, int workingDays)
{
    const QString date = fixedDate.trimmed();
    // "20000101" counts as no fixed date, the same as an empty one.
    if (!date.isEmpty() && date != u"20000101"_s)
        return date + tr(" 出荷日指定");
    return tr("実働") + QString::number(workingDays) + tr("日目出荷");
}

QString RevisionLine(const QString &time, const QString &loginId, const QString &version, const QString &text)
{
    // Gives "[time] Ver3 (id) > text".
    return u'[' + time + u"] "_s + u"Ver"_s + version + u' ' + u'(' + loginId + u") > "_s + text;
}

QString BoundText(int value)
{
    // Zero or a negative value prints as an empty bound.
    return value > 0 ? QString::number(value) : QString();
}

// Statements ---------------------------------------------------------------------------------

QStringList TRequestStore::Revisions(const QString &ukeNo)
{
    // Newest revision first; the columns are read back by their upper-case names.
    m_sql.Run(u"SELECT to_char(kousintime, 'YY/MM/DD HH24:MI') AS kousintime, loginid, ver, revision "
              u"FROM velto_er_rev WHERE uke_no = ? ORDER BY seq DESC"_s,
              {ukeNo});
    QStringList lines;
    for (; !m_sql.IsEof(); m_sql.MoveNext())
        lines << RevisionLine(m_sql.GetValueAsString(u"KOUSINTIME"_s), m_sql.GetValueAsString(u"LOGINID"_s),
                              m_sql.GetValueAsString(u"VER"_s), m_sql.GetValueAsString(u"REVISION"_s));
    return lines;
}

void TRequestStore::Discard(const TVeltoMitumori &request, const QString &loginId, const QString &reason)
{
    const QString ukeNo = FixedText::text(request.UKE_NO);
    // Status 8, the reason into the live detail's user_memo, and a revision line, in one batch.
    RunBatch(
        m_sql,
        {StatusSql(u"8"_s, ukeNo),
         {u"UPDATE velto_er_detail SET user_memo = ? WHERE uke_no = ? AND delflg = '0'"_s, {reason, ukeNo}},
         RevisionSql(ukeNo, loginId, request.Ver, tr("破棄（見送り）：") + reason, QDate::currentDate())});
}

void TRequestStore::MarkSaved(const QString &ukeNo)
{
    m_sql.Run(u"UPDATE velto_er_list SET status = 'A' WHERE uke_no = ?"_s, {ukeNo});
}

void TRequestStore::AcknowledgeUnmakeable(const TVeltoMitumori &request, const QString &loginId)
{
    const QString ukeNo = FixedText::text(request.UKE_NO);
    const QString text = tr("製作不可確認後破棄");
    // Marks the detail deleted, writes the memo against the request's Seq and adds a revision
    // line.
    RunBatch(m_sql, {DelFlgSql(u"1"_s, ukeNo), UserMemoSql(text, FixedText::text(request.Seq)),
                     RevisionSql(ukeNo, loginId, request.Ver, text, QDate::currentDate())});
}

QString TRequestStore::SubmitNew(TVeltoMitumori &request, const TUserInfo &user, quint16 veltoVer,
                                 const QByteArray &pdf, const QString &drawAttribute, const QDateTime &now)
{
    m_sql.Run(u"SELECT nextval('velto_er_list_seq') AS seq"_s);
    // The request number is yyMM, a hyphen and the sequence padded to four digits, as in
    // "yyMM-0037"; sequences above 9999 give more digits.
    const QString ukeNo = now.toString(u"yyMM"_s) + u'-' +
                          u"%1"_s.arg(m_sql.GetValueAsString(u"SEQ"_s).toInt(), 4, 10, QChar(u'0'));
    // The header first with status '0' (never listed): a request whose detail could not be written
    // stays invisible.
    m_sql.Run(
        u"INSERT INTO velto_er_list (uke_no, queno, velto_ver, status, irai_day, reqans_day, timelimit, "
        u"is_nouki, nouki, cst_cd, tokucd, tokunm, busho, tantoucd, tantounm, loginid, tel, fax, email, "
        u"baitai_kbn, email2) VALUES (?, ?, ?, '0', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', ?)"_s,
        {ukeNo, FixedText::text(request.QueNo), int(veltoVer), now, dateOrNull(request.ReqAns_Day),
         flag(request.isAnsDay), flag(request.isNouki), dateOnly(request.Nouki), fixedText(user.CST_CD),
         fixedText(user.TokuCD), fixedText(user.Company), fixedText(user.Chubuka), fixedText(user.TantouCD),
         fixedText(user.ChuName), fixedText(user.LOGINID), fixedText(user.Tel), fixedText(user.Fax),
         fixedText(user.EMail), fixedText(user.EMail2)});
    // The request takes its number only once the header is inserted.
    FixedText::setText(request.UKE_NO, ukeNo);

    m_sql.Run(u"SELECT nextval('velto_er_detail_seq') AS seq"_s);
    const QString seq = m_sql.GetValueAsString(u"SEQ"_s);
    FixedText::setText(request.Seq, seq);

    // Order must match the INSERT below, where user_pdf '0' and draw_kind '2' are literals: the
    // ranges, notes and drawing name, then draw_attribute, def_range_cnt and the PDF as drawdata.
    QVariantList detail{ukeNo, seq.toLongLong(), FixedText::text(request.CatalogCode),
                        FixedText::text(request.SinaNM)};
    for (int i = 0; i < 5; ++i)
        detail << request.Min[i] << request.Max[i];
    detail << FixedText::text(request.Tokki) << FixedText::text(request.DRAWNM) << drawAttribute
           << int(request.DefRangeCnt) << pdf;
    RunBatch(
        m_sql,
        {{u"UPDATE velto_er_detail SET delflg = '1' WHERE uke_no = ? AND delflg = '0'"_s, {ukeNo}},
         {u"INSERT INTO velto_er_detail (uke_no, seq, catalogcode, sinanm, r1_min, r1_max, r2_min, r2_max, "
          u"r3_min, r3_max, r4_min, r4_max, r5_min, r5_max, bikou, drawnm, user_pdf, draw_attribute, "
          u"def_range_cnt, drawdata, draw_kind) "
          u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', ?, ?, ?, '2')"_s,
          detail},
         RevisionSql(ukeNo, fixedText(user.LOGINID), request.Ver, tr("新規見積依頼"), now.date()),
         StatusSql(u"1"_s, ukeNo)});
    // The in-memory request is brought in line with what was stored.
    request.Status = u'1';
    request.Irai_day = now;
    return ukeNo;
}

void TRequestStore::SubmitChange(TVeltoMitumori &request, const QString &loginId, const QString &email2,
                                 quint16 veltoVer, const QDateTime &now)
{
    const QString ukeNo = FixedText::text(request.UKE_NO);
    const int version = request.Ver + 1;
    QVariantList ranges;
    for (int i = 0; i < 5; ++i)
        ranges << request.Min[i] << request.Max[i];
    // Ten bounds and the notes for the SET list, then the detail's Seq for the WHERE, in statement
    // order.
    ranges << FixedText::text(request.Tokki) << FixedText::text(request.Seq).toLongLong();
    RunBatch(
        m_sql,
        {{u"UPDATE velto_er_list SET irai_day = ?, velto_ver = ?, ver = ?, status = '3', batflg = '0', "
          u"ans_day = ?, reqans_day = ?, timelimit = ?, is_nouki = ?, nouki = ?, email2 = ? WHERE uke_no = ?"_s,
          {now, int(veltoVer), version, QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
           dateOrNull(request.ReqAns_Day), flag(request.isAnsDay), flag(request.isNouki),
           dateOnly(request.Nouki), email2, ukeNo}},
         {u"UPDATE velto_er_detail SET r1_min = ?, r1_max = ?, r2_min = ?, r2_max = ?, r3_min = ?, r3_max = "
          u"?, "
          u"r4_min = ?, r4_max = ?, r5_min = ?, r5_max = ?, bikou = ? WHERE seq = ? AND delflg = '0'"_s,
          ranges},
         RevisionSql(ukeNo, loginId, version, tr("見積条件変更"), now.date())});
    request.Ver = quint16(version);
    request.Status = u'3';
    request.Irai_day = now;
}

} // namespace Velto::Kikakugai
