/*
 * Text helpers shared by the input forms: splitting at a separator, SQL quoting, width and kana
 * conversion, key filters and field checks. The conversions go through ICU transliterators held in
 * a per-thread cache, one per conversion kind. The key filters are built on the is*Key predicates,
 * and the field checks reuse those predicates and the code page 932 encoder.
 */
#include "app/text_functions.h"
#include "app/cp932.h"

#include <QCoreApplication>
#include <QLocale>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace Velto {

// For example, "a,b,c" with "," returns "a" and leaves "b,c"; an empty separator is treated as
// absent.
QString SplitFirst(QString &text, const QString &separator)
{
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (at < 0) {
        QString all = text;
        text.clear();
        return all;
    }
    const QString first = text.left(at);
    text = text.mid(at + separator.size());
    return first;
}

// For example, O'Neil becomes 'O''Neil'.
QString QuoteSql(const QString &text)
{
    QString doubled = text;
    doubled.replace(u'\'', u"''"_s);
    return u'\'' + doubled + u'\'';
}

namespace {

enum class Conversion
{
    FullWidth,
    HalfWidth,
    Katakana
};

// One transliterator per conversion, made on first use (ICU transliterators are not shared
// between threads).
const icu::Transliterator *transliterator(Conversion c)
{
    // Indexed by the Conversion value, so the enum order must match the ID choice below. A failed
    // creation leaves the slot empty and the next call tries again.
    thread_local std::unique_ptr<icu::Transliterator> cache[3];
    auto &slot = cache[int(c)];
    if (!slot) {
        const char *id = c == Conversion::FullWidth   ? "Halfwidth-Fullwidth"
                         : c == Conversion::HalfWidth ? "Fullwidth-Halfwidth"
                                                      : "Hiragana-Katakana";
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(
            icu::Transliterator::createInstance(icu::UnicodeString(id, -1, US_INV), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            slot.reset();
    }
    return slot.get();
}

// When no transliterator could be made, the text comes back unconverted instead of raising.
QString convert(const QString &text, Conversion c)
{
    const icu::Transliterator *t = transliterator(c);
    if (!t || text.isEmpty())
        return text;
    // QString and ICU both hold UTF-16, so the buffer is passed without re-encoding and the result
    // is copied back into a new QString.
    icu::UnicodeString u(reinterpret_cast<const UChar *>(text.constData()), int32_t(text.size()));
    t->transliterate(u);
    return QString(reinterpret_cast<const QChar *>(u.getBuffer()), u.length());
}

} // namespace

QString ToFullWidth(const QString &text)
{
    // The limit is applied after conversion, so it counts the converted characters.
    return convert(text, Conversion::FullWidth).left(255);
}

QString ToHalfWidth(const QString &text)
{
    return convert(text, Conversion::HalfWidth);
}

QString ToKatakana(const QString &text)
{
    return convert(text, Conversion::Katakana);
}

bool isDigitKey(QChar key)
{
    const char16_t c = key.unicode();
    // 8, 9, 10 and 13 are backspace, tab, line feed and carriage return.
    return c == 8 || c == 9 || c == 10 || c == 13 || (c >= u'0' && c <= u'9');
}

bool isCodeKey(QChar key)
{
    const char16_t c = key.unicode();
    return c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
           (c >= u'a' && c <= u'z');
}

bool isAsciiKey(QChar key)
{
    const char16_t c = key.unicode();
    // The ranges cover #$%&, -./0-9, @A-Z and ^_`a-z{.
    return c == u'!' || (c >= u'#' && c <= u'&') || c == u'*' || c == u'+' || (c >= u'-' && c <= u'9') ||
           (c >= u'@' && c <= u'Z') || (c >= u'^' && c <= u'{') || c == u'}';
}

void DigitKeyFilter(QChar &key)
{
    if (!isDigitKey(key))
        key = QChar();
}

void CodeKeyFilter(QChar &key)
{
    if (!isCodeKey(key))
        key = QChar();
}

void AsciiKeyFilter(QChar &key)
{
    if (!isAsciiKey(key))
        key = QChar();
}

bool HasDoubleByteChar(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // ASCII characters are always one byte in code page 932, so they are skipped without
        // encoding.
        if (text.at(i).unicode() < 0x80)
            continue;
        // A surrogate pair is one character.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, n);
        // A character code page 932 does not hold has no width there (it is an invalid one).
        const QByteArray bytes = Cp932::encode(one);
        // The round trip excludes characters that the encoder turns into a substitute, so only
        // real two-byte characters count. For example, "Ａ" counts, while half-width "ｱ" (one byte)
        // does not.
        if (bytes.size() >= 2 && Cp932::decode(bytes) == one)
            return true;
        // Together with the loop's increment, this steps past the low half of a surrogate pair.
        i += n - 1;
    }
    return false;
}

std::optional<QChar> FirstInvalidCodeChar(const QString &text)
{
    for (const QChar c : text) {
        if (!isCodeKey(c))
            return c;
    }
    return std::nullopt;
}

// For example, "ab12.5" gives "AB" and "12.5" and returns true, while "ab" leaves an empty rest
// that does not parse, so it returns false. The outputs are set on failure as well.
bool SplitLettersNumber(const QString &text, QString &letters, QString &number, QString &message)
{
    qsizetype i = 0;
    // Only ASCII letters count, so a full-width letter ends the letter part.
    while (i < text.size() && text.at(i).unicode() < 128 && text.at(i).isLetter())
        ++i;
    letters = text.left(i).toUpper().left(15);
    const QString rest = text.mid(i);
    number = rest.left(15);
    bool ok = false;
    // The C locale fixes '.' as the decimal point whatever the user's locale.
    QLocale::c().toDouble(rest.trimmed(), &ok);
    if (!ok) {
        message = QCoreApplication::translate("Velto::TextFunctions", "数値が不正です");
        return false;
    }
    return true;
}

} // namespace Velto
