#pragma once

#include "parts/part_records.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace PartTest {

// A part file with `parts` filled parts; part i carries a drawing of 100 + i bytes when `drawings`;
// `order` sets isOrder and fills the user block.
Velto::TZadoFILE sampleFile(int parts, bool order = false, bool drawings = false);

// The inflated body of a binary part file (empty when it does not inflate).
QByteArray inflateBody(const QByteArray &file);

QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

// The golden data folder of a case: tests/data/parts/<name>/
QString dataDir(const QString &name);
QJsonObject readJson(const QString &path);

// Empty when every key of `expected` has the same value in `actual` (objects recursively, arrays
// element by element); otherwise the path of the first difference.
QString subsetMismatch(const QJsonValue &expected, const QJsonValue &actual, const QString &path = {});

} // namespace PartTest
