#pragma once

#include "parts/part_records.h"

#include <QString>

#include <vector>

// The two documents of the PDF maker. Each checks its input first and writes nothing when there is
// nothing to print (false with the reason in `error`).
namespace Velto::detail {

bool WriteKakakuSheet(const QString &path, const TZadoParts &part, const QString &remarks,
                      const QString &estimateMessage, int sysVer, QString &error);

bool WriteMitumoriSheet(const QString &path, const std::vector<TOrderFILE> &orders, int partsPerPage,
                        QString &error);

// "1,234": whole yen with thousands separators.
QString yenText(qint64 yen);
// The system version as shown: 1520 → "1.52", 1525 → "1.525".
QString sysVerText(int sysVer);

} // namespace Velto::detail
