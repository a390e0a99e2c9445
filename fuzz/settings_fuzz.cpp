// libFuzzer target: settings files from outside bytes, read as a plain settings file and as a
// scrambled one. A store written out and read back must answer the same.
#include "app/cp932.h"
#include "app/enc_ini_file.h"
#include "app/ini_file.h"
#include "app/ini_line.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Velto::Cp932::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    Velto::IniFile ini;
    ini.setText(text);
    Velto::IniFile again;
    again.setText(ini.text());
    if (again.sections() != ini.sections())
        std::abort();
    for (const QString &section : ini.sections()) {
        for (const QString &key : ini.keys(section)) {
            if (again.readString(section, key) != ini.readString(section, key))
                std::abort();
            ini.readInteger(section, key, 0);
            ini.readFloat(section, key, 0);
        }
    }

    Velto::TEncMemIniFile enc(QString{});
    enc.SetStrings(Velto::IniLine::splitLines(text));
    for (const QString &section : enc.ReadSections())
        for (const QString &key : enc.ReadSection(section))
            enc.ReadInteger(section, key, 0);
    enc.GetStrings();
    return 0;
}
