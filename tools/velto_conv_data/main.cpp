// VeltoConvData: converts the user's settings file of an older version once. The program runs
// it as `VeltoConvData /cnv` when "VeltoW.ini" [USER_V2] "UPDATE" is empty.
//
// The older file kept the user's data in [USER]; its values are copied into [USER_V2] where that
// section has none, and "UPDATE" is set to the day of the conversion so it runs only once.
// Exit codes: 0 converted, 1 the file could not be written, 2 wrong command line.
#include "app/app_error.h"
#include "app/comm_data.h"
#include "app/ini_file.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().mid(1) != QStringList{u"/cnv"_s}) {
        std::fputs("usage: VeltoConvData /cnv\n", stderr);
        return 2;
    }
    QString folder;
    try {
        folder = Velto::TCommDataM::DefaultSettingsFolder();
    } catch (const Velto::AppError &e) {
        std::fprintf(stderr, "VeltoConvData: %s\n", qPrintable(e.message()));
        return 1;
    }
    QDir().mkpath(folder);
    Velto::IniFile ini(folder + u"VeltoW.ini"_s);
    const QString oldSection = u"USER"_s, section = u"USER_V2"_s;
    for (const QString &key : {u"TokuName"_s, u"Koujou"_s, u"BukaName"_s, u"TantouName"_s, u"TEL"_s, u"FAX"_s,
                               u"EMail"_s, u"TOKUCD"_s}) {
        if (ini.valueExists(oldSection, key) && ini.readString(section, key).isEmpty())
            ini.writeString(section, key, ini.readString(oldSection, key));
    }
    ini.writeString(section, u"UPDATE"_s, QDate::currentDate().toString(u"yyyyMMdd"_s));
    QString error;
    if (!ini.save(&error)) {
        std::fprintf(stderr, "VeltoConvData: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
