#pragma once

#include "parts/ansi_mirror.h"
#include "parts/part_records.h"

#include <vector>

// The way back from the single-byte mirrors handed to the PDF maker: every code page 932 text is
// decoded into its wide field (cut at the field's capacity), a one-byte character becomes its
// character, numbers, Booleans, dates and the price bands are copied. The drawing bytes are not
// carried; PartsToAnsi leaves the mirror's PriceRange2 zero, so it comes back empty.
namespace Velto {

void AnsiToParts(const TZadoPartsA &partsA, TZadoParts &parts);
void AnsiToOderParts(const TOderPartsA &partsA, TOderParts &parts);
TOrderFILE AnsiToOrderFile(const TOrderFILEAnsi &order);

} // namespace Velto
