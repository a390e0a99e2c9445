/*
 * Copies text into and out of fixed-size arrays byte by byte with memcpy and memset, so a field at
 * any alignment in a packed record is never read through a misaligned pointer. Writers truncate
 * and zero the rest, and readers stop at the first NUL or at capacity.
 */
#include "app/fixed_text.h"

#include <cstring>

namespace Velto::FixedText::detail {

namespace {

// Lead bytes of a double-byte character in code page 932.
bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

} // namespace

void putWide(void *dst, std::size_t capacity, QStringView text)
{
    // One unit is kept for the terminating NUL; for example, capacity 4 and a 6-unit text give n =
    // 3.
    std::size_t n = std::min<std::size_t>(std::size_t(text.size()), capacity - 1);
    // Only when the text was cut: a high surrogate as the last kept unit would lose its low half,
    // so it is dropped too.
    if (n > 0 && n < std::size_t(text.size()) && QChar::isHighSurrogate(text[qsizetype(n - 1)].unicode()))
        --n; // do not keep half of a pair
    auto *bytes = static_cast<unsigned char *>(dst);
    if (n > 0)
        std::memcpy(bytes, text.utf16(), n * sizeof(char16_t));
    // Zeroing from n to the end writes the NUL and clears what a longer earlier text left behind.
    std::memset(bytes + n * sizeof(char16_t), 0, (capacity - n) * sizeof(char16_t));
}

QString getWide(const void *src, std::size_t capacity)
{
    const auto *bytes = static_cast<const unsigned char *>(src);
    std::size_t n = 0;
    // A unit ends the text only when both of its bytes are zero.
    while (n < capacity && (bytes[2 * n] | bytes[2 * n + 1]) != 0)
        ++n;
    QString out(qsizetype(n), Qt::Uninitialized);
    if (n > 0)
        std::memcpy(out.data(), bytes, n * sizeof(char16_t));
    return out;
}

void putAnsi(void *dst, std::size_t capacity, const QByteArray &cp932)
{
    const auto *in = reinterpret_cast<const unsigned char *>(cp932.constData());
    const std::size_t len = std::size_t(cp932.size());
    std::size_t n = 0;
    while (n < len) {
        // A lead byte takes its trail byte along, but a lead byte that is the last input byte
        // counts alone.
        const std::size_t step = (isLeadByte(in[n]) && n + 1 < len) ? 2 : 1;
        // A double-byte character that would pass capacity − 1 stops the copy, so it is kept whole
        // or not at all; an embedded zero byte also ends it.
        if (n + step > capacity - 1 || in[n] == 0)
            break;
        n += step;
    }
    auto *bytes = static_cast<unsigned char *>(dst);
    if (n > 0)
        std::memcpy(bytes, in, n);
    std::memset(bytes + n, 0, capacity - n);
}

QByteArray getAnsi(const void *src, std::size_t capacity)
{
    const auto *bytes = static_cast<const char *>(src);
    return QByteArray(bytes, qsizetype(qstrnlen(bytes, uint(capacity))));
}

} // namespace Velto::FixedText::detail
