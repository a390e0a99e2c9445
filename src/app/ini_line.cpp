/*
 * Splits INI text into lines and sorts each trimmed line by its first and last characters. The
 * names and values returned are views into the line passed in and live only as long as that line.
 */
#include "app/ini_line.h"

namespace Velto::IniLine {

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as a single break, and skipping the LF avoids an empty line between them.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

Parsed parse(QStringView line)
{
    const QStringView t = line.trimmed();
    Parsed p;
    if (t.isEmpty())
        return p;
    if (t.startsWith(u';')) {
        p.kind = Kind::Comment;
        return p;
    }
    if (t.startsWith(u'[') && t.endsWith(u']')) {
        p.kind = Kind::Section;
        p.name = t.mid(1, t.size() - 2).trimmed();
        return p;
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0) {
        p.kind = Kind::Other;
        p.name = t;
        return p;
    }
    p.kind = Kind::Entry;
    p.name = t.left(eq).trimmed();
    p.value = t.mid(eq + 1).trimmed();
    return p;
}

} // namespace Velto::IniLine
