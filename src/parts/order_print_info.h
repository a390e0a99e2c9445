#pragma once

#include "app/session_types.h"
#include "parts/part_records.h"

#include <QString>

#include <vector>

namespace Velto {

// What the estimate and order window hands to its print-outs (memory only).
struct TOrderPrintInfo
{
    TNowUserInfo UserInfo;
    std::vector<TOderParts> Parts;
    bool isShukkaDay = false;
    TDateTime ShukkaDay = 0;
    int HaitatuKind = 0;
    TDateTime Haitatu1 = 0;
    QString Haitatu2bin;
    QString Haitatu2eigyosyo;
    TDateTime Haitatu3 = 0;
    QString Haitatu4;
    bool isOkuri = false;
    int isSousin = 0;
    bool isKaitou = false;
};

} // namespace Velto
