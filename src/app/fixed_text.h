#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>

// Fixed-size text fields of the packed records.
//
// A wide field is an array of n UTF-16 units, NUL-terminated inside the array. It is wrapped in
// WideChars<n> (byte-aligned) so that a field sitting at an odd offset of a packed record can be
// passed by reference without an unaligned access. A single-byte field (the mirrors handed to the
// PDF maker) is a plain char[n] holding code page 932 text.
//
// Writers copy at most n − 1 units (never half of a surrogate pair, never half of a double-byte
// character) and zero the rest of the array; readers stop at the first NUL or at the end.
namespace Velto::FixedText {

#pragma pack(push, 1)
template <std::size_t N>
struct WideChars
{
    static_assert(N > 0);
    static constexpr std::size_t capacity = N;
    char16_t u[N];
};
#pragma pack(pop)

namespace detail {
// Untyped forms working on `capacity` units at `dst`/`src` (any alignment).
void putWide(void *dst, std::size_t capacity, QStringView text);
QString getWide(const void *src, std::size_t capacity);
void putAnsi(void *dst, std::size_t capacity, const QByteArray &cp932);
QByteArray getAnsi(const void *src, std::size_t capacity);
} // namespace detail

template <std::size_t N>
void setText(WideChars<N> &dst, QStringView text)
{
    detail::putWide(&dst, N, text);
}

template <std::size_t N>
void setText(WideChars<N> &dst, const QString &text)
{
    detail::putWide(&dst, N, text);
}

template <std::size_t N>
QString text(const WideChars<N> &src)
{
    return detail::getWide(&src, N);
}

// Single-byte fields take code page 932 bytes (Velto::Cp932::encode).
template <std::size_t N>
void setAnsi(char (&dst)[N], const QByteArray &cp932)
{
    detail::putAnsi(dst, N, cp932);
}

template <std::size_t N>
QByteArray ansi(const char (&src)[N])
{
    return detail::getAnsi(src, N);
}

// A single WideChar field: the first unit of the text, 0 when it is empty.
inline char16_t firstUnit(QStringView text)
{
    return text.isEmpty() ? char16_t(0) : text.front().unicode();
}

// The text of a single WideChar field: empty for 0.
inline QString charText(char16_t c)
{
    return c ? QString(QChar(c)) : QString();
}

} // namespace Velto::FixedText

namespace Velto {

// The same rules for a plain char16_t array of a record whose texts all sit at even offsets.
template <std::size_t N>
void setFixedText(char16_t (&field)[N], const QString &text)
{
    FixedText::detail::putWide(field, N, text);
}

template <std::size_t N>
QString fixedText(const char16_t (&field)[N])
{
    return FixedText::detail::getWide(field, N);
}

} // namespace Velto
