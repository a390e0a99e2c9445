#pragma once

#include <QList>
#include <QString>

namespace Velto::Engine {

enum class THoleType
{
    thNStd,
    thZStd,
    thFStd,
    tfNNagaAna,
    thNSenkai,
    thZHnasi,
    thZTei,
    thFTei
};

// One kind of hole a type offers: its code parameters (comma-separated), the number of values
// one hole takes, the display format and the allowed values.
struct THolesInfo
{
    THoleType Kind = THoleType::thNStd;
    QString params;
    int prmcount = 0;
    QString formats;
    QString values;
};

// The hole kinds of a code's type from "VELTO_HOLES_INFO.ini": the three standard kinds, then
// the type's variants. False with `error` set when a display format the type needs is missing.
bool ReadHolesInfo(const QString &programPath, const QString &code, QList<THolesInfo> &kinds, QString &error);

} // namespace Velto::Engine
