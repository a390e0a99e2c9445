#pragma once

#include <QString>

// Small text operations the code converters share.
namespace Velto::Engine {

// Replaces the first occurrence of `what` in `text`; nothing when it does not occur.
inline void replaceFirst(QString &text, const QString &what, const QString &with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

// The text between the first `open` and the next `close` after it (empty when either is missing);
// `start` and `end` receive their positions (-1 when missing).
inline QString textBetween(const QString &text, QChar open, QChar close, qsizetype *start = nullptr,
                           qsizetype *end = nullptr)
{
    const qsizetype a = text.indexOf(open);
    const qsizetype b = a < 0 ? -1 : text.indexOf(close, a + 1);
    if (start)
        *start = a;
    if (end)
        *end = b;
    if (a < 0 || b < 0)
        return {};
    return text.mid(a + 1, b - a - 1);
}

} // namespace Velto::Engine
