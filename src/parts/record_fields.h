#pragma once

#include "parts/part_records.h"

#include <span>

// Field tables of the packed records, made from the field lists of part_records.h: what the dump,
// the legacy reader and the mirror conversion walk instead of naming every field by hand.
namespace Velto::RecordFields {

struct FieldInfo
{
    const char *name;
    FieldKind kind;
    quint16 count; // units of a Text field, bands of a Bands field, else 1
    quint32 wide;  // offset in the wide record
    quint32 ansi;  // offset in the single-byte mirror
};

std::span<const FieldInfo> priceRange();
std::span<const FieldInfo> property();
std::span<const FieldInfo> userInfo();
std::span<const FieldInfo> zadoParts();
std::span<const FieldInfo> oderParts();

// Copies every field of a wide record at `wide` to its single-byte mirror at `ansi`: text is
// converted to code page 932 and cut at capacity − 1 on a character boundary; a Char becomes the
// first byte of its conversion; numbers and Booleans are copied; bands are converted band by band.
// Fields whose name is in `skip` are left as they are in the mirror.
void toAnsi(std::span<const FieldInfo> fields, const void *wide, void *ansi,
            std::initializer_list<const char *> skip = {});

// The way back: every code page 932 text is decoded into its wide field (cut at capacity − 1), a
// one-byte character becomes its character (0 for a lone lead byte), numbers and Booleans are
// copied, bands band by band.
void fromAnsi(std::span<const FieldInfo> fields, const void *ansi, void *wide);

} // namespace Velto::RecordFields
