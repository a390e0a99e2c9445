#include "windows/browser_profile.h"

#include "app/comm_data.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>

using namespace Qt::StringLiterals;

namespace Velto {

QWebEngineProfile *VeltoBrowserProfile(const TCommDataM &comm)
{
    // One profile per storage folder: two profiles on the same folder would fight over its files.
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(u"Velto"_s, qApp);
        profile->setPersistentStoragePath(comm.EdgeUserDataFolder);
        profile->setCachePath(comm.EdgeUserDataFolder + u"/Cache"_s);
    }
    return profile;
}

} // namespace Velto
