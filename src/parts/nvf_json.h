#pragma once

#include "parts/part_records.h"

#include <QJsonObject>
#include <QString>

// A part file as JSON: field names as in the records, price bands as arrays of band objects,
// single WideChar fields as one-character strings, drawing bytes in Base64.
namespace Velto::NvfJson {

QJsonObject toJson(const TZadoFILE &file);
// The same as indented JSON text, with the fields in record order.
QByteArray toJsonText(const TZadoFILE &file);

// Fills `file` (cleared first) from JSON. Missing fields are zero; a missing PrtCount is the number
// of parts given and a missing DataSize the number of drawing bytes given. Texts longer than their
// field are cut. An unknown field, a value of the wrong type or out of range gives false and `error`.
bool fromJson(const QJsonObject &json, TZadoFILE &file, QString *error);

} // namespace Velto::NvfJson
