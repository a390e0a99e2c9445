#pragma once

#include <QString>

#include <algorithm>
#include <cstddef>

// Fixed-width UTF-16 text fields of the packed records: copied in cut at capacity - 1 units and
// always zero-terminated (never splitting a surrogate pair); copied out up to the first zero unit.
namespace Velto {

template <std::size_t N>
void setFixedText(char16_t (&field)[N], const QString &text)
{
    static_assert(N > 0);
    std::size_t n = std::min<std::size_t>(std::size_t(text.size()), N - 1);
    if (n > 0 && n < std::size_t(text.size()) && text.at(qsizetype(n) - 1).isHighSurrogate())
        --n; // never half of a surrogate pair
    std::copy_n(reinterpret_cast<const char16_t *>(text.utf16()), n, field);
    std::fill(field + n, field + N, u'\0');
}

template <std::size_t N>
QString fixedText(const char16_t (&field)[N])
{
    std::size_t n = 0;
    while (n < N && field[n] != u'\0')
        ++n;
    return QString::fromUtf16(field, qsizetype(n));
}

} // namespace Velto
