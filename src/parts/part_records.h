#pragma once

#include "app/fixed_text.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <vector>

// The part-file records and the order records, and their single-byte mirrors.
//
// Every record is packed (no alignment padding). The field lists below are the single source of
// the layout: each entry is (kind, name, element count, offset in the wide record, offset in the
// single-byte mirror). They declare the structs, assert every offset at compile time and feed the
// field tables of record_fields.h (dump, legacy keys, mirror conversion).
//
// Kinds: Text = WideChar[n] (char[n] in the mirror), Char = one WideChar (one byte), U8, U16, I32,
// Cur (Currency: 64-bit integer, value × 10000), Bool (one byte, non-zero = true), Date (TDateTime,
// a double of days since 1899-12-30), Bands = TPriceRangeRec[n].
//
// Memory-only dynamic arrays (the part list of a file, the drawing bytes of a part) are not part of
// the packed blocks: TZadoParts, TZadoFILE, TOderParts and TOrderFILE add them beside the packed
// block they derive from. The mirrors keep the 32-bit reference slots of the PDF maker's interface
// so that their sizes stay as published; the slots are always 0 here.
namespace Velto {

enum class FieldKind : quint8 { Text, Char, U8, U16, I32, Cur, Bool, Date, Bands };

using TDateTime = double;
using TCurrency = qint64;
using ByteBool = quint8; // a Boolean byte: any value but 0 is true

template <FieldKind K, std::size_t N> struct WideFieldType;
template <FieldKind K, std::size_t N> struct AnsiFieldType;
template <std::size_t N> struct WideFieldType<FieldKind::Text, N> { using type = FixedText::WideChars<N>; };
template <std::size_t N> struct WideFieldType<FieldKind::Char, N> { using type = char16_t; };
template <std::size_t N> struct WideFieldType<FieldKind::U8, N> { using type = quint8; };
template <std::size_t N> struct WideFieldType<FieldKind::U16, N> { using type = quint16; };
template <std::size_t N> struct WideFieldType<FieldKind::I32, N> { using type = qint32; };
template <std::size_t N> struct WideFieldType<FieldKind::Cur, N> { using type = TCurrency; };
template <std::size_t N> struct WideFieldType<FieldKind::Bool, N> { using type = ByteBool; };
template <std::size_t N> struct WideFieldType<FieldKind::Date, N> { using type = TDateTime; };
template <std::size_t N> struct AnsiFieldType<FieldKind::Text, N> { using type = char[N]; };
template <std::size_t N> struct AnsiFieldType<FieldKind::Char, N> { using type = char; };
template <FieldKind K, std::size_t N> struct AnsiFieldType : WideFieldType<K, N> {};

#define VELTO_DECLARE_WIDE(k, name, n, wo, ao) typename WideFieldType<FieldKind::k, n>::type name;
#define VELTO_DECLARE_ANSI(k, name, n, wo, ao) typename AnsiFieldType<FieldKind::k, n>::type name;
#define VELTO_CHECK_WIDE(k, name, n, wo, ao) static_assert(offsetof(VELTO_RECORD, name) == wo, #name);
#define VELTO_CHECK_ANSI(k, name, n, wo, ao) static_assert(offsetof(VELTO_RECORD, name) == ao, #name);

// One quantity band of a price table. A band with NUMMIN = 0 is empty.
#define VELTO_PRICE_RANGE_FIELDS(F) \
    F(I32, NUMMIN, 1, 0, 0) \
    F(I32, NUMMAX, 1, 4, 4) \
    F(I32, Uri, 1, 8, 8) \
    F(I32, Sitanka, 1, 12, 12) \
    F(I32, Nouki, 1, 16, 16) \
    F(Char, NounyuKbn, 1, 20, 20) \
    F(Text, Siirecd, 5, 22, 21) \
    F(Text, Bikou, 81, 32, 26)

// The property block of a part file.
#define VELTO_PROPERTY_FIELDS(F) \
    F(Text, Title, 51, 0, 0) \
    F(Text, Owner, 41, 102, 51) \
    F(U8, PrtCount, 1, 184, 92) \
    F(Text, Memo, 513, 185, 93) \
    F(Bool, isOrder, 1, 1211, 606)

// The orderer and delivery block of an order file.
#define VELTO_USER_INFO_FIELDS(F) \
    F(Text, TokuCD, 7, 0, 0) \
    F(Text, Company, 81, 14, 7) \
    F(Text, Tel1, 17, 176, 88) \
    F(Text, Fax1, 17, 210, 105) \
    F(Text, Chubuka, 81, 244, 122) \
    F(Text, ChuName, 81, 406, 203) \
    F(Text, Noubuka, 81, 568, 284) \
    F(Text, NouName, 81, 730, 365) \
    F(Text, ChokuCD, 7, 892, 446) \
    F(Text, ChokuName, 81, 906, 453) \
    F(Text, Tel2, 17, 1068, 534) \
    F(Text, Fax2, 17, 1102, 551) \
    F(Text, ChokuAddr, 81, 1136, 568) \
    F(Text, Chokubuka, 81, 1298, 649) \
    F(Text, ChokuName2, 81, 1460, 730) \
    F(Date, Hachuday, 1, 1622, 811) \
    F(Date, Shukkaday, 1, 1630, 819) \
    F(Text, MC, 3, 1638, 827) \
    F(Text, LoginID, 51, 1644, 830) \
    F(Text, PW, 16, 1746, 881) \
    F(I32, CST_CD, 1, 1778, 897)

// The stored part of a part record (everything before the drawing bytes).
#define VELTO_ZADO_PARTS_FIELDS(F) \
    F(U16, Sysver, 1, 0, 0) \
    F(U8, IDX, 1, 2, 2) \
    F(Text, ERNO, 13, 3, 3) \
    F(Text, RiloCode, 17, 29, 16) \
    F(Text, RiloTanCode, 31, 63, 33) \
    F(Text, SinaCD, 256, 125, 64) \
    F(Text, CatalogCD, 413, 637, 320) \
    F(Text, SinaNm, 201, 1463, 733) \
    F(Text, Page, 5, 1865, 934) \
    F(Text, UserSinacd, 75, 1875, 939) \
    F(Text, UserSinaNm, 61, 2025, 1014) \
    F(Text, Shamei, 31, 2147, 1075) \
    F(Text, Seizu, 11, 2209, 1106) \
    F(Text, Sekkei, 11, 2231, 1117) \
    F(Text, Kenzu, 11, 2253, 1128) \
    F(U16, Suryo, 1, 2275, 1139) \
    F(Text, Buban, 6, 2277, 1141) \
    F(Text, Mate, 81, 2289, 1147) \
    F(Text, Netu, 61, 2451, 1228) \
    F(Text, Face, 71, 2573, 1289) \
    F(Text, ZuBikou, 201, 2715, 1360) \
    F(Text, BktInfo, 201, 3117, 1561) \
    F(Bands, PriceRange, 7, 3519, 1762) \
    F(Text, PriceBikou, 201, 4877, 2511) \
    F(Text, VeltoCD, 256, 5279, 2712) \
    F(Text, SaveDate, 13, 5791, 2968) \
    F(Text, Kousinday, 13, 5817, 2981) \
    F(Bool, isDelete, 1, 5843, 2994) \
    F(Bool, isTrevo, 1, 5844, 2995) \
    F(Char, Mode, 1, 5845, 2996) \
    F(Char, Kind, 1, 5847, 2997) \
    F(Char, DrawKind, 1, 5849, 2998) \
    F(Text, DataPath, 256, 5851, 2999) \
    F(I32, DataSize, 1, 6363, 3255) \
    F(Text, InputParts, 513, 6367, 3259) \
    F(Text, StackPanel, 513, 7393, 3772) \
    F(Text, Position, 2001, 8419, 4285) \
    F(U16, Weight, 1, 12421, 6286) \
    F(Char, NBK_Flg, 1, 12423, 6288) \
    F(Bands, PriceRange2, 7, 12425, 6289)

// The stored part of an order record.
#define VELTO_ODER_PARTS_FIELDS(F) \
    F(U16, Sysver, 1, 0, 0) \
    F(U8, IDX, 1, 2, 2) \
    F(Text, ERNO, 13, 3, 3) \
    F(I32, SEQ, 1, 29, 16) \
    F(Text, ChuNO, 55, 33, 20) \
    F(Text, RiloCode, 17, 143, 75) \
    F(Text, RiloTanCode, 31, 177, 92) \
    F(Text, SinaCD, 256, 239, 123) \
    F(Text, CatalogCD, 256, 751, 379) \
    F(Text, SinaNm, 201, 1263, 635) \
    F(Text, UserSinacd, 75, 1665, 836) \
    F(Text, UserSinaNm, 61, 1815, 911) \
    F(Text, SiireCD, 5, 1937, 972) \
    F(Text, InnerCD, 12, 1947, 977) \
    F(Cur, Urine, 1, 1971, 989) \
    F(Cur, Siire, 1, 1979, 997) \
    F(U16, Suryo, 1, 1987, 1005) \
    F(Cur, Shoukei, 1, 1989, 1007) \
    F(Cur, Tax, 1, 1997, 1015) \
    F(Char, Stoke, 1, 2005, 1023) \
    F(I32, Nouki, 1, 2007, 1024) \
    F(Text, PriceBikou, 201, 2011, 1028) \
    F(Text, SaveDate, 13, 2413, 1229) \
    F(Text, Kousinday, 13, 2439, 1242) \
    F(Bool, isDelete, 1, 2465, 1255) \
    F(Char, Kind, 1, 2466, 1256) \
    F(Char, DrawKind, 1, 2468, 1257) \
    F(Text, DataPath, 256, 2470, 1258) \
    F(I32, DataSize, 1, 2982, 1514)

#pragma pack(push, 1)

struct TPriceRangeRec { VELTO_PRICE_RANGE_FIELDS(VELTO_DECLARE_WIDE) };
struct TPriceRangeRecA { VELTO_PRICE_RANGE_FIELDS(VELTO_DECLARE_ANSI) };
template <std::size_t N> struct WideFieldType<FieldKind::Bands, N> { using type = TPriceRangeRec[N]; };
template <std::size_t N> struct AnsiFieldType<FieldKind::Bands, N> { using type = TPriceRangeRecA[N]; };

struct TZadoProperty { VELTO_PROPERTY_FIELDS(VELTO_DECLARE_WIDE) };
struct TZadoPropertyA { VELTO_PROPERTY_FIELDS(VELTO_DECLARE_ANSI) };

struct TVeltoUserInfo { VELTO_USER_INFO_FIELDS(VELTO_DECLARE_WIDE) };
struct TVeltoUserInfoA { VELTO_USER_INFO_FIELDS(VELTO_DECLARE_ANSI) };

struct TZadoPartsFixed { VELTO_ZADO_PARTS_FIELDS(VELTO_DECLARE_WIDE) };
struct TZadoPartsA
{
    VELTO_ZADO_PARTS_FIELDS(VELTO_DECLARE_ANSI)
    quint32 DrawData; // reference slot, always 0
};

struct TOderPartsFixed { VELTO_ODER_PARTS_FIELDS(VELTO_DECLARE_WIDE) };
struct TOderPartsA
{
    VELTO_ODER_PARTS_FIELDS(VELTO_DECLARE_ANSI)
    quint32 DrawData; // reference slot, always 0
};

// The header of a part file and of an order record list.
struct TZadoFILEFixed
{
    char16_t CheckStr[4]; // always "FNVF", no terminator
    quint16 Ver;          // format version, written as 200
    TZadoProperty Prop;
    TVeltoUserInfo UserInfo;
};

struct TOrderFILEA
{
    char CheckStr[4];
    quint16 Ver;
    TZadoPropertyA Prop;
    TVeltoUserInfoA UserInfo;
    quint32 PartsRec; // reference slot, always 0
};

#pragma pack(pop)

#define VELTO_RECORD TPriceRangeRec
VELTO_PRICE_RANGE_FIELDS(VELTO_CHECK_WIDE)
#undef VELTO_RECORD
#define VELTO_RECORD TPriceRangeRecA
VELTO_PRICE_RANGE_FIELDS(VELTO_CHECK_ANSI)
#undef VELTO_RECORD
#define VELTO_RECORD TZadoProperty
VELTO_PROPERTY_FIELDS(VELTO_CHECK_WIDE)
#undef VELTO_RECORD
#define VELTO_RECORD TZadoPropertyA
VELTO_PROPERTY_FIELDS(VELTO_CHECK_ANSI)
#undef VELTO_RECORD
#define VELTO_RECORD TVeltoUserInfo
VELTO_USER_INFO_FIELDS(VELTO_CHECK_WIDE)
#undef VELTO_RECORD
#define VELTO_RECORD TVeltoUserInfoA
VELTO_USER_INFO_FIELDS(VELTO_CHECK_ANSI)
#undef VELTO_RECORD
#define VELTO_RECORD TZadoPartsFixed
VELTO_ZADO_PARTS_FIELDS(VELTO_CHECK_WIDE)
#undef VELTO_RECORD
#define VELTO_RECORD TZadoPartsA
VELTO_ZADO_PARTS_FIELDS(VELTO_CHECK_ANSI)
#undef VELTO_RECORD
#define VELTO_RECORD TOderPartsFixed
VELTO_ODER_PARTS_FIELDS(VELTO_CHECK_WIDE)
#undef VELTO_RECORD
#define VELTO_RECORD TOderPartsA
VELTO_ODER_PARTS_FIELDS(VELTO_CHECK_ANSI)
#undef VELTO_RECORD

static_assert(sizeof(TPriceRangeRec) == 194 && sizeof(TPriceRangeRecA) == 107);
static_assert(sizeof(TZadoProperty) == 1212 && sizeof(TZadoPropertyA) == 607);
static_assert(sizeof(TVeltoUserInfo) == 1782 && sizeof(TVeltoUserInfoA) == 901);
static_assert(sizeof(TZadoPartsFixed) == 13783 && sizeof(TZadoPartsA) == 7042);
static_assert(offsetof(TZadoPartsA, DrawData) == 7038);
static_assert(sizeof(TOderPartsFixed) == 2986 && sizeof(TOderPartsA) == 1522);
static_assert(offsetof(TOderPartsA, DrawData) == 1518);
static_assert(offsetof(TZadoFILEFixed, Ver) == 8 && offsetof(TZadoFILEFixed, Prop) == 10);
static_assert(offsetof(TZadoFILEFixed, UserInfo) == 1222 && sizeof(TZadoFILEFixed) == 3004);
static_assert(offsetof(TOrderFILEA, Ver) == 4 && offsetof(TOrderFILEA, Prop) == 6);
static_assert(offsetof(TOrderFILEA, UserInfo) == 613 && offsetof(TOrderFILEA, PartsRec) == 1514);
static_assert(sizeof(TOrderFILEA) == 1518);

// A part record with its embedded drawing file (PDF or TIFF; DataSize bytes).
struct TZadoParts : TZadoPartsFixed
{
    QByteArray DrawData;
};

// A part file: header and part records.
struct TZadoFILE : TZadoFILEFixed
{
    std::vector<TZadoParts> PartsRec;
};

// An order record with its drawing bytes.
struct TOderParts : TOderPartsFixed
{
    QByteArray DrawData;
};

// A list of order records under the same header as a part file (never written by the part-file writer).
struct TOrderFILE : TZadoFILEFixed
{
    std::vector<TOderParts> PartsRec;
};

// The check string of the header.
inline constexpr char16_t kNvfCheckStr[4] = {u'F', u'N', u'V', u'F'};
// The format version this program writes; files of a later version are refused.
inline constexpr quint16 kNvfVersion = 200;

} // namespace Velto
