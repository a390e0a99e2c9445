#pragma once

#include "parts/part_records.h"

#include <QByteArray>
#include <QString>

// The legacy text form of part files: Key=Value lines, one property block and exactly one part,
// each key named like its field; price bands as numbered keys ("NUMMIN1" … "Bikou7"); the drawing
// bytes as Base64 under "DrawData".
namespace Velto::NvfLegacy {

// The text of a legacy file's bytes: UTF-16 or UTF-8 when the file starts with a byte order mark,
// otherwise UTF-8 when the bytes are valid UTF-8, otherwise code page 932.
QString decode(const QByteArray &bytes);

// Reads a whole file as text; false when it cannot be read. A file that starts with the binary
// form's check string is not text and reads as empty.
bool readText(const QString &path, QString &text);

// Fills `data` (cleared first) from the Key=Value lines. Returns false, with `data` cleared, when the
// value of "CheckStr" is not exactly "FNVF". Keys are matched without regard to case; the first
// line of a key counts; a missing key reads as empty. Texts longer than their field are cut.
// The drawing bytes are the decoded "DrawData" cut to DataSize, and DataSize is set to their count.
// Raises NvfError when a Boolean value is not a Boolean or a byte or word value is out of range.
bool parse(const QString &text, TZadoFILE &data);

} // namespace Velto::NvfLegacy
