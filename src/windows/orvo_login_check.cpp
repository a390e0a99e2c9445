/*
 * Checks an ID and password with the server function velto_auth.check_login and copies the
 * customer fields it returns into a TUserInfo, without binding the session to that login.
 */
#include "windows/orvo_login_check.h"

#include "app/fixed_text.h"
#include "app/sql_session.h"

using namespace Qt::StringLiterals;

namespace Velto {

TOrvoLoginCheck::Result TOrvoLoginCheck::Check(SqlSession &sql, const QString &id, const QString &password,
                                               TUserInfo &info)
{
    // Checked without binding: the session stays logged in as it was.
    sql.Run(u"SELECT * FROM velto_auth.check_login(?, ?)"_s, {id, password});
    const int rows = sql.GetRecordCount();
    // With zero rows, `info` is left as it was.
    if (rows == 0)
        return NoAnswer;
    // Only a single row with a status other than "0" is a refusal; several rows are taken as
    // accepted without checking status.
    if (rows == 1 && sql.GetValueAsString(u"status"_s) != u"0"_s)
        return Refused;
    TUserInfo found{};
    setFixedText(found.TokuCD, sql.GetValueAsString(u"customerCode"_s));
    setFixedText(found.Company, sql.GetValueAsString(u"ntvCustomerName1"_s));
    setFixedText(found.Chubuka, sql.GetValueAsString(u"ntvDeptName"_s));
    setFixedText(found.ChuName, sql.GetValueAsString(u"ntvUserName"_s));
    setFixedText(found.Tel, sql.GetValueAsString(u"TEL"_s));
    setFixedText(found.Fax, sql.GetValueAsString(u"FAX"_s));
    setFixedText(found.EMail, sql.GetValueAsString(u"EMAIL"_s));
    setFixedText(found.CST_CD, sql.GetValueAsString(u"userCode"_s));
    // userCode fills both CST_CD and TantouCD. The record is built in `found` and assigned at the
    // end, so `info` changes only on Accepted.
    setFixedText(found.TantouCD, sql.GetValueAsString(u"userCode"_s));
    setFixedText(found.LOGINID, id);
    info = found;
    return Accepted;
}

} // namespace Velto
