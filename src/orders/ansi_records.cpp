/*
 * Turns the single-byte mirror records back into the wide-text part and order records. Each target
 * is first reset to its defaults and then filled through the field tables of RecordFields. An
 * order file also rebuilds its check string, version, property, user info and each of its parts in
 * turn.
 */
#include "orders/ansi_records.h"

#include "parts/record_fields.h"

namespace Velto {

void AnsiToParts(const TZadoPartsA &partsA, TZadoParts &parts)
{
    parts = TZadoParts{};
    RecordFields::fromAnsi(RecordFields::zadoParts(), &partsA, static_cast<TZadoPartsFixed *>(&parts));
}

void AnsiToOderParts(const TOderPartsA &partsA, TOderParts &parts)
{
    parts = TOderParts{};
    RecordFields::fromAnsi(RecordFields::oderParts(), &partsA, static_cast<TOderPartsFixed *>(&parts));
}

TOrderFILE AnsiToOrderFile(const TOrderFILEAnsi &order)
{
    TOrderFILE out{};
    for (int i = 0; i < 4; ++i)
        out.CheckStr[i] = char16_t(static_cast<unsigned char>(order.File.CheckStr[i]));
    out.Ver = order.File.Ver;
    RecordFields::fromAnsi(RecordFields::property(), &order.File.Prop, &out.Prop);
    RecordFields::fromAnsi(RecordFields::userInfo(), &order.File.UserInfo, &out.UserInfo);
    out.PartsRec.resize(order.PartsRec.size());
    for (std::size_t i = 0; i < order.PartsRec.size(); ++i)
        AnsiToOderParts(order.PartsRec[i], out.PartsRec[i]);
    return out;
}

} // namespace Velto
