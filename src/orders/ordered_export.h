#pragma once

#include "parts/part_records.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace Velto {

// What the order history makes of its rows: a CSV list and part files.
class TOrderedExport
{
    Q_DECLARE_TR_FUNCTIONS(TOrderedExport)

public:
    // The CSV text: the header of captions (when `rows` is not empty), then one line per row;
    // every value in double quotes, lines ended by CR LF.
    static QString CsvText(const QStringList &captions, const std::vector<QStringList> &rows);
    // Writes the text in code page 932. False with `error` set when the file cannot be written.
    static bool WriteCsv(const QString &path, const QString &text, QString *error);

    // The part file of an ordered code: one part record whose codes, product name (from the
    // catalogue under `root`, "該当データ無し" when not found) and quantity come from the order.
    static TZadoFILE PartFile(const QString &sinacd, const QString &scatalog, const QString &suryo,
                              const QDateTime &now, const QString &root);

    // Where the part file of `sinacd` goes in `folder` (ending with '/'): "IMPORT_<code>.nvf", or
    // with the time stamp "yymmddhhmmss_" before the code when that file exists (`renamed` set).
    static QString PartFileName(const QString &folder, const QString &sinacd, const QDateTime &now, bool *renamed);
};

} // namespace Velto
