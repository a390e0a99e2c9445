/*
 * Implements the engine's row splitter, its quoting inverse, and small token helpers.
 * splitCommaText walks the text once with a single cursor: it reads a quoted or bare field, skips
 * blanks, then consumes at most one comma.
 */
#include "engine/comma_text.h"

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

inline bool isSkippable(QChar c)
{
    // NUL is excluded because splitCommaText has already cut the text at the first NUL.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace

QStringList splitCommaText(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text = text.first(nul);
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype p = 0;
    while (p < n && isSkippable(text[p]))
        ++p;
    while (p < n) {
        QString field;
        // An unterminated quote runs to the end of the text, and the field keeps everything after
        // the opening quote.
        if (text[p] == u'"') {
            ++p;
            while (p < n) {
                if (text[p] == u'"') {
                    if (p + 1 < n && text[p + 1] == u'"') {
                        field += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += text[p++];
            }
        } else {
            const qsizetype start = p;
            // A blank ends a bare field without a comma: "ab cd,x" gives "ab", "cd" and "x".
            while (p < n && text[p].unicode() > 32 && text[p] != u',')
                ++p;
            field = text.sliced(start, p - start).toString();
        }
        fields.append(field);
        while (p < n && isSkippable(text[p]))
            ++p;
        if (p < n && text[p] == u',') {
            // Example: "a," gives "a" and "". A leading or doubled comma also gives an empty
            // field, because the bare-field loop stops at once on ','.
            if (p + 1 == n)
                fields.append(QString());
            ++p;
            while (p < n && isSkippable(text[p]))
                ++p;
        }
    }
    return fields;
}

QString joinQuoted(const QStringList &fields)
{
    QString row;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            row += u',';
        row += u'"';
        QString f = fields[i];
        row += f.replace(u"\""_s, u"\"\""_s);
        row += u'"';
    }
    return row;
}

QString PopToken(QString &text, QStringView separator)
{
    // An empty separator is treated as not found, so the whole text is returned.
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (at < 0) {
        QString all = text;
        text.clear();
        return all;
    }
    QString head = text.first(at);
    text.remove(0, at + separator.size());
    return head;
}

QString HashToEmpty(const QString &text)
{
    // Only a lone '#' matches; " #" or "##" is returned unchanged.
    return text == u'#' ? QString() : text;
}

} // namespace Velto::Engine
