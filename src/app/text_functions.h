#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace Velto {

// Returns the text before the first `separator` and leaves the rest after it in `text`; without
// a separator returns the whole text and empties `text`.
QString SplitFirst(QString &text, const QString &separator);

// Doubles every single quote and wraps the text in single quotes.
QString QuoteSql(const QString &text);

// Width and kana conversion: to full-width (at most 255 characters are kept), to half-width,
// hiragana to katakana.
QString ToFullWidth(const QString &text);
QString ToHalfWidth(const QString &text);
QString ToKatakana(const QString &text);

// Key press filters: a dropped key becomes QChar() (the null character).
// Digits: backspace, tab, line feed, carriage return and "0" to "9".
void DigitKeyFilter(QChar &key);
// Code characters: "-", ".", "0" to "9", "A" to "Z", "a" to "z".
void CodeKeyFilter(QChar &key);
// Printable ASCII without blank, '"', '\'', '(', ')', ',', ':' to '?', '[' to ']', '|' and '~'.
void AsciiKeyFilter(QChar &key);

bool isDigitKey(QChar key);
bool isCodeKey(QChar key);
bool isAsciiKey(QChar key);

// Whether a text holds a full-width character: one that takes two bytes in code page 932 (the
// one rule of every code field that refuses full-width input).
bool HasDoubleByteChar(const QString &text);

// The first character of a text that CodeKeyFilter would drop; none when all are allowed.
std::optional<QChar> FirstInvalidCodeChar(const QString &text);

// Splits a text into its leading Latin letters (upper-cased) and the rest, which must read as a
// number; each part keeps at most 15 characters. False with `message` "数値が不正です" otherwise.
bool SplitLettersNumber(const QString &text, QString &letters, QString &number, QString &message);

} // namespace Velto
