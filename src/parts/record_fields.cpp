/*
 * Builds one FieldInfo table per packed record type by expanding each record's field-list macro,
 * and converts a record between its wide form and its single-byte mirror by walking such a table.
 * toAnsi and fromAnsi read each field at its wide or ansi byte offset and dispatch on its kind.
 * Text goes through code page 932, and a single character is mapped through a one-byte conversion.
 * A Bands field recurses into the price-range table once per band, and numbers and Booleans are
 * copied byte for byte with the width plainWidth gives. Both directions share the same tables, so
 * each entry's offsets and count must fit both layouts.
 */
#include "parts/record_fields.h"

#include "app/cp932.h"

#include <algorithm>
#include <cstring>

namespace Velto::RecordFields {

namespace {

// Each field-list entry becomes a FieldInfo initialiser; the field name is stringised so that
// toAnsi's skip list can match it by name.
#define VELTO_FIELD_INFO(k, name, n, wo, ao) {#name, FieldKind::k, n, wo, ao},

// Besides being returned by priceRange(), this table is what Bands fields recurse into, once per
// band.
const FieldInfo kPriceRange[] = {VELTO_PRICE_RANGE_FIELDS(VELTO_FIELD_INFO)};
const FieldInfo kProperty[] = {VELTO_PROPERTY_FIELDS(VELTO_FIELD_INFO)};
const FieldInfo kUserInfo[] = {VELTO_USER_INFO_FIELDS(VELTO_FIELD_INFO)};
const FieldInfo kZadoParts[] = {VELTO_ZADO_PARTS_FIELDS(VELTO_FIELD_INFO)};
const FieldInfo kOderParts[] = {VELTO_ODER_PARTS_FIELDS(VELTO_FIELD_INFO)};

#undef VELTO_FIELD_INFO

// Width of a number or Boolean field (the same in both forms).
std::size_t plainWidth(FieldKind kind)
{
    // Text, Char and Bands give 0 here, but the converters handle those kinds before their default
    // copy, so this width is only used for plain kinds.
    switch (kind) {
    case FieldKind::U8:
    case FieldKind::Bool:
        return 1;
    case FieldKind::U16:
        return 2;
    case FieldKind::I32:
        return 4;
    case FieldKind::Cur:
    case FieldKind::Date:
        return 8;
    default:
        return 0;
    }
}

} // namespace

std::span<const FieldInfo> priceRange() { return kPriceRange; }
std::span<const FieldInfo> property() { return kProperty; }
std::span<const FieldInfo> userInfo() { return kUserInfo; }
std::span<const FieldInfo> zadoParts() { return kZadoParts; }
std::span<const FieldInfo> oderParts() { return kOderParts; }

void toAnsi(std::span<const FieldInfo> fields, const void *wide, void *ansi,
            std::initializer_list<const char *> skip)
{
    // FieldInfo offsets are byte offsets, so both records are walked as raw bytes.
    const auto *w = static_cast<const unsigned char *>(wide);
    auto *a = static_cast<unsigned char *>(ansi);
    for (const FieldInfo &f : fields) {
        // Skipped names are compared by content, not by pointer; a skipped field keeps whatever
        // bytes the mirror already holds at its offset. The skip list is not passed on to the band
        // recursion.
        if (std::any_of(skip.begin(), skip.end(), [&](const char *s) { return std::strcmp(s, f.name) == 0; }))
            continue;
        switch (f.kind) {
        case FieldKind::Text:
            // count is the capacity in units on both sides: the wide text is read from count
            // UTF-16 units, encoded, and stored in count bytes.
            FixedText::detail::putAnsi(a + f.ansi, f.count,
                                       Cp932::encode(FixedText::detail::getWide(w + f.wide, f.count)));
            break;
        case FieldKind::Char: {
            char16_t c;
            std::memcpy(&c, w + f.wide, sizeof c);
            // A zero character stays zero without encoding; when a character encodes to two bytes,
            // only the first byte is kept.
            const QByteArray bytes = c ? Cp932::encode(QString(QChar(c))) : QByteArray();
            a[f.ansi] = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.front());
            break;
        }
        case FieldKind::Bands:
            // Band i lies i * sizeof(TPriceRangeRec) into the wide field and i *
            // sizeof(TPriceRangeRecA) into the mirror, each side stepping by its own band size.
            for (std::size_t i = 0; i < f.count; ++i)
                toAnsi(kPriceRange, w + f.wide + i * sizeof(TPriceRangeRec),
                       a + f.ansi + i * sizeof(TPriceRangeRecA));
            break;
        default:
            std::memcpy(a + f.ansi, w + f.wide, plainWidth(f.kind));
            break;
        }
    }
}

void fromAnsi(std::span<const FieldInfo> fields, const void *ansi, void *wide)
{
    const auto *a = static_cast<const unsigned char *>(ansi);
    auto *w = static_cast<unsigned char *>(wide);
    for (const FieldInfo &f : fields) {
        switch (f.kind) {
        case FieldKind::Text:
            FixedText::detail::putWide(w + f.wide, f.count,
                                       Cp932::decode(FixedText::detail::getAnsi(a + f.ansi, f.count)));
            break;
        case FieldKind::Char: {
            // A zero byte is not decoded and gives an empty string, so the wide character becomes
            // 0.
            const QString s = a[f.ansi] ? Cp932::decode(QByteArray(1, char(a[f.ansi]))) : QString();
            // A byte that decodes to nothing or to the replacement character, such as a lone lead
            // byte, is stored as 0.
            const char16_t c = s.isEmpty() || s.front() == QChar::ReplacementCharacter ? 0 : s.front().unicode();
            std::memcpy(w + f.wide, &c, sizeof c);
            break;
        }
        case FieldKind::Bands:
            for (std::size_t i = 0; i < f.count; ++i)
                fromAnsi(kPriceRange, a + f.ansi + i * sizeof(TPriceRangeRecA),
                         w + f.wide + i * sizeof(TPriceRangeRec));
            break;
        default:
            std::memcpy(w + f.wide, a + f.ansi, plainWidth(f.kind));
            break;
        }
    }
}

} // namespace Velto::RecordFields
