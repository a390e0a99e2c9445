#pragma once

#include "parts/order_print_info.h"
#include "parts/part_records.h"

#include <vector>

// Conversions of the wide records into the single-byte mirrors handed to the PDF maker. Texts are
// converted to the system ANSI code page (932) and stored NUL-terminated, cut on a character
// boundary; the mirror is cleared first, so everything not copied is zero.
namespace Velto {

// Fills a part mirror from a part record: all texts, characters, numbers and Booleans and the seven
// PriceRange bands; PriceRange2 and the drawing bytes are not copied.
void PartsToAnsi(const TZadoParts &parts, TZadoPartsA &partsA);

void PropertyToAnsi(const TZadoProperty &prop, TZadoPropertyA &propA);
void UserInfoToAnsi(const TVeltoUserInfo &info, TVeltoUserInfoA &infoA);
// Every field of an order record; the drawing bytes are not copied.
void OderPartsToAnsi(const TOderParts &parts, TOderPartsA &partsA);

// An order file in single-byte form: the header mirror and its order records. The records travel
// beside the header (the header's 32-bit reference slot cannot hold them in a 64-bit program).
struct TOrderFILEAnsi
{
    TOrderFILEA File{};
    std::vector<TOderPartsA> PartsRec;
};

TOrderFILEAnsi OrderFileToAnsi(const TOrderFILE &order);

} // namespace Velto
