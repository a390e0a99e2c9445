#pragma once

#include <QString>
#include <QStringList>

namespace Velto {

class SqlSession;

// The texts of the price calculation window that need no widgets: the server question, reading
// its answers and the lines, blocks and caption built from them.
namespace PriceCalcText {

enum class AnswerForm
{
    Ini,
    Txt
};

// Asks the server's price function once for an order code and an internal code and returns the
// column "Result" of its answer. Raises SqlError with the library's message on failure.
QString Ask(SqlSession &sql, const QString &sinacd, const QString &catalogcode, AnswerForm form);

// The material token of a code: its second hyphen-separated field (empty when it has none).
QString MaterialToken(const QString &catalogcode);
// The code with the first occurrence of `token` (case-sensitive) replaced by `material`.
QString WithMaterial(const QString &code, const QString &token, const QString &material);

// The value of `key` in an answer made of key=value lines (key case-insensitive); empty when absent.
QString AnswerValue(const QString &answer, const QString &key);
// True for a finished text report (it carries the creation date and time).
bool IsReport(const QString &answer);

// A pattern in the style of the window's documented texts: %s and %d take the next argument,
// "%-Ns" / "%Ns" pad it left- or right-aligned to N characters (longer values widen the field).
QString Format(const QString &pattern, const QStringList &args);

// Whole yen with thousands separators and the yen sign: 1234567 -> "1,234,567円".
QString Yen(qint64 value);

// The heading of the unit-price list (the heading line and a line of 32 hyphens).
QStringList UnitPriceHeading();
// One line of the unit-price list for a material and its 'INI' answer. `priced` tells whether
// the answer had a price. Raises AppError when the price is not a whole number.
QString UnitPriceLine(const QString &material, const QString &answer, bool *priced);

// The framed block shown instead of a report that did not come back (lines end with CR LF).
QString ErrorBlock(const QString &sinacd, const QString &catalogcode, const QString &answer);

// The caption at the end of a run.
QString ResultCaption(int total, int ok, int ng, qint64 elapsedMs);

// Every line prefixed with three full-width spaces, for printing.
QString PrintText(const QString &text);

} // namespace PriceCalcText
} // namespace Velto
