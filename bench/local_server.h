// The local maker server of the benches: started (or found running) by scripts/maker-server,
// which prints how to reach it.
#pragma once

#include "server/sql_client.h"

#include <QProcess>

namespace Velto::Bench {

inline QString makerServerScript()
{
    return QStringLiteral(VELTO_SOURCE_DIR "/scripts/maker-server");
}

inline SqlClientSettings startedServer()
{
    QProcess p;
    p.start(QStringLiteral("bash"), {makerServerScript(), QStringLiteral("start")});
    p.waitForFinished(300000);
    SqlClientSettings s;
    s.useSsl = false;
    for (const QString &line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n')) {
        const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
        if (key == QLatin1StringView("VELTO_PG_HOST"))
            s.host = value;
        else if (key == QLatin1StringView("VELTO_PG_PORT"))
            s.port = value.toInt();
        else if (key == QLatin1StringView("VELTO_PG_PASSWORD"))
            s.password = value;
    }
    return s;
}

} // namespace Velto::Bench
