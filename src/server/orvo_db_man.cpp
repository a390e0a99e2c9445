#include "server/orvo_db_man.h"

#include "app/message_functions.h"
#include "app/sql_session.h"
#include "app/work_status.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace Velto {

TOrvoDBMan::TOrvoDBMan(TWorkStatus &session, SqlSession *sql) : m_session(session), m_sql(sql) {}

TOrvoDBMan::~TOrvoDBMan() = default;

SqlSession &TOrvoDBMan::sql()
{
    SqlSession *session = m_sql ? m_sql : m_session.Sql();
    if (!session)
        throw SqlError(QObject::tr("サーバーに接続されていません"));
    return *session;
}

void TOrvoDBMan::AddLog(const QString &sMem)
{
    if (!Memo)
        return;
    if (Memo->LineCount() > 5000)
        Memo->Clear();
    if (sMem.isEmpty()) {
        Memo->AddLine(QString());
        return;
    }
    Memo->AddLine(u"[%1]%2"_s.arg(QDateTime::currentDateTime().toString(u"yy/MM/dd HH:mm:ss"_s), sMem));
}

int TOrvoDBMan::CheckCount(std::size_t count, const QString &prefix, QString &sMes, bool box)
{
    if (count == 0)
        return -1;
    if (count > std::size_t(kMaxParts)) {
        sMes = QObject::tr("一度に処理出来る部品数は100件までです。(件数＝") + QString::number(count) + u"）"_s;
        AddLog(prefix + sMes);
        if (box)
            ShowWarningMessage(sMes);
        return -1;
    }
    return 0;
}

bool TOrvoDBMan::Stopped(const QString &prefix)
{
    if (!Stop)
        return false;
    AddLog(prefix + QObject::tr("ユーザにより処理がキャンセルされました"));
    return true;
}

TOrvoDBMan::BusyScope::BusyScope(const TOrvoDBMan &man) : m_man(man)
{
    if (m_man.Busy)
        m_man.Busy(true);
}

TOrvoDBMan::BusyScope::~BusyScope()
{
    if (m_man.Busy)
        m_man.Busy(false);
}

} // namespace Velto
