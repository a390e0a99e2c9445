/*
 * Turns the wide part-file records into the single-byte mirrors. Each record converter clears its
 * mirror, then lets RecordFields::toAnsi walk that record's field table. OrderFileToAnsi builds a
 * whole order file from these converters.
 */
#include "parts/ansi_mirror.h"

#include "parts/record_fields.h"

#include <cstring>

namespace Velto {

void PartsToAnsi(const TZadoParts &parts, TZadoPartsA &partsA)
{
    // Reset first, so any field the table does not cover stays zero.
    partsA = TZadoPartsA{};
    RecordFields::toAnsi(RecordFields::zadoParts(), static_cast<const TZadoPartsFixed *>(&parts), &partsA,
                         {"PriceRange2"});
}

void PropertyToAnsi(const TZadoProperty &prop, TZadoPropertyA &propA)
{
    propA = TZadoPropertyA{};
    RecordFields::toAnsi(RecordFields::property(), &prop, &propA);
}

void UserInfoToAnsi(const TVeltoUserInfo &info, TVeltoUserInfoA &infoA)
{
    infoA = TVeltoUserInfoA{};
    RecordFields::toAnsi(RecordFields::userInfo(), &info, &infoA);
}

void OderPartsToAnsi(const TOderParts &parts, TOderPartsA &partsA)
{
    partsA = TOderPartsA{};
    RecordFields::toAnsi(RecordFields::oderParts(), static_cast<const TOderPartsFixed *>(&parts), &partsA);
}

TOrderFILEAnsi OrderFileToAnsi(const TOrderFILE &order)
{
    TOrderFILEAnsi out;
    // Check-string units at or above 0x80 have no single-byte form and become '?'.
    for (int i = 0; i < 4; ++i)
        out.File.CheckStr[i] = char(order.CheckStr[i] < 0x80 ? order.CheckStr[i] : u'?');
    out.File.Ver = order.Ver;
    PropertyToAnsi(order.Prop, out.File.Prop);
    UserInfoToAnsi(order.UserInfo, out.File.UserInfo);
    out.PartsRec.resize(order.PartsRec.size());
    for (std::size_t i = 0; i < order.PartsRec.size(); ++i)
        OderPartsToAnsi(order.PartsRec[i], out.PartsRec[i]);
    return out;
}

} // namespace Velto
