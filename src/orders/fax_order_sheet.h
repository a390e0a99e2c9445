#pragma once

#include "parts/order_print_info.h"

#include <QString>

namespace Velto {

// The FAX order sheet ("FAX発注書"): ten part lines a page with the customer block on top, written
// as a PDF in the PDF maker's folder.
namespace FaxOrderSheet {

inline constexpr int LinesPerPage = 10;

// Pages for `parts` part lines (at least one).
int PageCount(int parts);
// The point size of a code on its line: 12 up to 55 characters, 10 up to 65, 9 above.
int CodeFontSize(const QString &code);
// The quantity as printed: thousands separated, "0" for none.
QString QuantityText(int quantity);
// The version line: system version / 1000 as "0.00#".
QString VersionText(quint16 sysVer);

// Writes the sheet; the customer block is filled only when `printCustomer`. Answers the file,
// or empty with `error` set.
QString MakeFaxOrderPDF(const TOrderPrintInfo &info, bool printCustomer, quint16 sysVer, QString &error);

} // namespace FaxOrderSheet
} // namespace Velto
