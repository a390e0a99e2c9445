#pragma once

#include <QString>
#include <QStringList>

// Reading helpers over the catalogue tables shared by the request functions.
namespace Velto::Engine {

// Reads section "DATA", key `key` of the table at `path`. An empty value gives false. The row
// text ("key" in quotes, a comma, the value) is added to `result` when it splits into exactly
// `columns` fields (the key counted); otherwise the list stays empty and the result is
// `mismatchIsSuccess` (the sensor table answers such a row with an empty list).
bool ReadPatternRow(const QString &path, const QString &key, QStringList &result, int columns,
                    bool mismatchIsSuccess = false);

// Material rows of "TB_NAME_MATERIAL_M.ini" for a part id and, when given, one material code
// name; each row is "partsId","codeName",value... passed through MarkMaterialRow. Always true.
bool ReadMaterialRows(const QString &partsId, const QString &codeName, QStringList &result,
                      const QString &programPath);

// Appends "(×)" to column 9 when column 8 holds a '(' and writes every column in quotes;
// any other row comes back unchanged.
QString MarkMaterialRow(const QString &row);

// The product name of a code's type from "TB_TYPE_INFO.ini" (third column of the type's row,
// quotes removed), or empty. `root` defaults to the program's root folder.
QString GetTypeName(const QString &orderCode, const QString &root = {});

} // namespace Velto::Engine
