/*
 * Backs the member registration window with logic that needs no widgets: it checks the
 * questionnaire answers, inserts one registration row through the session's SQL connection, clears
 * a user's login and contact data, and takes a fax member ID. The non-static methods all work on
 * the shared TCommDataM given at construction, reading and changing its work status and current
 * user. Register records IDCHECK in the ini settings only after the insert returns.
 * EnterFaxMemberId writes the per-user key and switches the program off-line.
 */
#include "windows/member_registration.h"

#include "app/comm_data.h"
#include "app/fixed_text.h"
#include "app/sql_session.h"
#include "app/work_status.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace Velto {

QString TMemberRegistration::MissingAnswer(const TKaiinAnswers &answers)
{
    // The checks run in the order Q6, Q1, Q2, Q7, so only the first missing answer is reported;
    // with Q6 and Q2 both 0, the industry warning is returned.
    if (answers.Q6 == 0)
        return tr("「御社の主な業種は次のうちどれですか？」にお答えください");
    if (answers.Q1 == 0)
        return tr("「御社の主な担当業務は次のうちどれですか？」にお答えください");
    if (answers.Q2 == 0)
        return tr("「Veltoをご利用になるＰＣ環境は次のうちどれですか？」にお答えください");
    if (answers.Q7 == 0)
        return tr("「セミナー開催をご希望されますか？」にお答えください");
    return {};
}

bool TMemberRegistration::IsFaxMemberId(const QString &id)
{
    // Length 11 is the six characters of "VELTO-" plus exactly five more, which id.mid(6) then
    // takes.
    if (id.size() != 11 || !id.startsWith(u"VELTO-"_s))
        return false;
    const QString digits = id.mid(6);
    // Every one of the five must be an ASCII digit, so signs and spaces never reach toInt.
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    const int number = digits.toInt();
    // "VELTO-00000" passes the digit check but reads 0 and is rejected.
    return number >= 1 && number <= 99999;
}

QString TMemberRegistration::RegVer(quint16 sysVer)
{
    // For example, 1520 gives "1.520", which becomes "1.52"; 1525 keeps "1.525". Only one zero is
    // chopped, so 1500 ends as "1.50".
    QString text = QString::number(sysVer / 1000.0, 'f', 3);
    if (text.endsWith(u'0'))
        text.chop(1); // two decimals at least, a third one when it is not 0
    return text;
}

void TMemberRegistration::Register(const TKaiinAnswers &answers, const QString &ansTokuCd)
{
    TWorkStatus &ws = m_comm.WorkStatus();
    SqlSession *sql = ws.Sql();
    // A missing connection raises before anything changes.
    if (!sql)
        throw SqlError(tr("サーバーに接続されていません"));
    const TNowUserInfo &u = ws.NowUserInfo;
    const QString zero = u"0"_s;
    // The Q12 flag is stored in the work status before the insert, so it stays set even when Run
    // throws.
    const QString q12 = answers.Q12 ? u"1"_s : u"0"_s;
    ws.SetANS_Q12(q12);
    const QString custNo = u.CUST_NO.trimmed();
    // The 27 values follow the column list in order. Q3–Q5, Q8–Q11 and ANS_KENGEN are sent as "0".
    // An empty customer number is sent as a null QVariant, so CST_CD gets SQL NULL. TOUROKUDAY is
    // today's date as yyyyMMdd.
    const QVariantList values{
        custNo.isEmpty() ? QVariant() : QVariant(custNo),
        QString::number(int(u.MemberType)), u.MC, fixedText(u.UserInfo.TokuCD), u.TokuNM, u.BushoNM, u.TantouNM,
        u.Tel, u.Fax, u.EMail,
        zero, // ANS_KENGEN
        QString::number(answers.Q1), QString::number(answers.Q2), zero, zero, zero,
        QString::number(answers.Q6), QString::number(answers.Q7), zero, zero, zero, zero, q12,
        ansTokuCd, QDate::currentDate().toString(u"yyyyMMdd"_s), u.Velto_ID, RegVer(ws.REG_SysVer())};
    // The first placeholder casts CST_CD to bigint, and one ", ?" is added per remaining value, so
    // the placeholder count always equals values.size().
    QString marks = u"CAST(? AS bigint)"_s;
    for (qsizetype i = 1; i < values.size(); ++i)
        marks += u", ?"_s;
    sql->Run(u"INSERT INTO VELTO_USERREG_TBL (CST_CD, MEMBER_TYPE, MC, TOKUCD, TOKUNAME, BUSHONAME, USERNAME, "
             u"TEL, FAX, EMAIL, ANS_KENGEN, ANS_Q1, ANS_Q2, ANS_Q3, ANS_Q4, ANS_Q5, ANS_Q6, ANS_Q7, ANS_Q8, "
             u"ANS_Q9, ANS_Q10, ANS_Q11, ANS_Q12, ANS_TOKUCD, TOUROKUDAY, VELTO_ID, REGVER) VALUES ("_s
                 + marks + u')',
             values);
    // This is reached only when Run returns without throwing.
    m_comm.IniCtrl.writeBool(u"SETTING"_s, u"IDCHECK"_s, true);
    m_comm.IniCtrl.save();
}

void TMemberRegistration::CancelRegistration()
{
    TWorkStatus &ws = m_comm.WorkStatus();
    TNowUserInfo &u = ws.NowUserInfo;
    // WriteReg runs with only the login fields cleared; the contact fields are cleared afterwards,
    // and WriteINi saves that state.
    u.MemberType = tNohaveID;
    for (QString *field : {&u.LOGINID, &u.PW, &u.TANTOUID, &u.MC, &u.CUST_NO})
        field->clear();
    ws.WriteReg();
    for (QString *field : {&u.TantouNM, &u.TokuNM, &u.BushoNM, &u.Tel, &u.Fax, &u.EMail})
        field->clear();
    ws.WriteINi();
}

QString TMemberRegistration::StoredFaxMemberId() const
{
    // With no value stored, toString of the invalid QVariant gives an empty string.
    return TCommDataM::UserKey()->value(u"FAX_MEMBER_ID"_s).toString();
}

TMemberRegistration::FaxIdResult TMemberRegistration::EnterFaxMemberId(const QString &id)
{
    // The text is trimmed before comparing, so " VELTO-00012 " equals a stored "VELTO-00012" and
    // counts as unchanged.
    const QString typed = id.trimmed();
    if (typed.isEmpty() || typed == StoredFaxMemberId())
        return FaxIdUnchanged;
    if (!IsFaxMemberId(typed))
        return FaxIdInvalid;
    TWorkStatus &ws = m_comm.WorkStatus();
    // The session's user is changed first, then the per-user key is written and sync flushes it.
    ws.NowUserInfo.MemberType = tNotOnLine;
    ws.NowUserInfo.Velto_ID = typed;
    auto user = TCommDataM::UserKey();
    user->setValue(u"FAX_MEMBER_ID"_s, typed);
    user->setValue(u"MemberType"_s, u"NOTONLINE"_s);
    user->sync();
    m_comm.OFFLine = true;
    return FaxIdAccepted;
}

} // namespace Velto
