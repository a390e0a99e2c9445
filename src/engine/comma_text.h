#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The one rule by which the engine splits a table row or a list into fields, and its inverse.
namespace Velto::Engine {

// Splits a row: leading characters 1..32 are skipped; a field starting with '"' runs to the
// matching quote (a doubled quote inside stands for one) and loses its quotes; any other field
// ends at a comma or at a character 32 or lower. After a field, blanks are skipped and a comma is
// consumed with the blanks after it; a comma at the very end gives one more, empty, field.
// A NUL character ends the text.
QStringList splitCommaText(QStringView text);

// Joins fields as a row with every field in double quotes (a quote inside a field is doubled,
// so that splitCommaText gives the fields back).
QString joinQuoted(const QStringList &fields);

// The part of `text` before the first `separator`; `text` becomes the part after it. Without a
// separator the result is the whole text and `text` becomes empty.
QString PopToken(QString &text, QStringView separator);

// Empty when the text is exactly "#" (a column without a value), else the text.
QString HashToEmpty(const QString &text);

} // namespace Velto::Engine
