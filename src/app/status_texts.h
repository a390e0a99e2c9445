#pragma once

#include <QString>

namespace Velto {

// The status of a special-order quotation ("0" to "9", "A") as the administrator or a user sees
// it; empty for an empty or unknown status.
QString QuotationStatusText(const QString &status, bool administrator);

// The state of an order-history row from its process code and state; empty when neither an
// order, a cancellation nor a shipment.
QString OrderStatusText(const QString &process, const QString &state);

// The kind of a listed code: "??" unless the kind is "6" or "8"; then "Rilo短" for short codes,
// "Trevo" for Trevo parts, "規格品" for the rest.
QString CodeKindText(const QString &kind, const QString &code);

} // namespace Velto
