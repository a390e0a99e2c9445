#pragma once

#include "app/session_types.h"

#include <QString>

namespace Velto {

class SqlSession;

// The login check of the customer login window when a caller only wants to know whether an ID
// and password are accepted and whose they are; the session's own login stays as it is.
class TOrvoLoginCheck
{
public:
    enum Result {
        NoAnswer, // the server answered no row
        Refused,  // the server refused the ID or password
        Accepted, // `info` holds the customer record
    };

    // Asks the server; raises SqlError. `info` is filled only when the result is Accepted.
    static Result Check(SqlSession &sql, const QString &id, const QString &password, TUserInfo &info);
};

} // namespace Velto
