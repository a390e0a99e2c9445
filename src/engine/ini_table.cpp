/*
 * Carries out the table look-ups. load keeps the raw file bytes, and text() decodes them once on
 * first need, caching the result in the mutable members. value picks a byte scan when the table is
 * still undecoded and both names are ASCII; otherwise it scans the decoded text. contains, entries
 * and keys always scan the decoded text, and a table built from a QString starts out decoded.
 */
#include "engine/ini_table.h"

#include "app/cp932.h"

#include <QByteArrayView>
#include <QFile>

using namespace Qt::StringLiterals;

namespace Velto::Engine {

namespace {

inline bool isBlank(QChar c)
{
    // Every code unit up to 32 counts as blank, so controls and a CR before the line end are
    // trimmed. A full-width space is not blank.
    return c.unicode() <= 32;
}

QStringView trimmed(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

bool sameName(QStringView a, QStringView b)
{
    // The size check runs first; letter case is then ignored.
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// m_decoded keeps its default of true, so this table always uses the decoded scan.
IniTable::IniTable(QString text, bool exists) : m_text(std::move(text)), m_exists(exists) {}

IniTable IniTable::fromBytes(QByteArray bytes, bool exists)
{
    IniTable table;
    table.m_bytes = std::move(bytes);
    // Decoding is deferred until a look-up needs the text.
    table.m_decoded = false;
    table.m_exists = exists;
    return table;
}

IniTable IniTable::load(const QString &path)
{
    QFile file(path);
    // Only a file that cannot be opened gives exists() false; an empty file reads as an existing
    // empty table.
    if (!file.open(QIODevice::ReadOnly))
        return IniTable(QString(), false);
    return fromBytes(file.readAll());
}

const QString &IniTable::text() const
{
    // The decode runs at most once per table; the result is then reused by every later look-up.
    if (!m_decoded) {
        m_text = Cp932::decode(m_bytes);
        m_decoded = true;
    }
    return m_text;
}

namespace {

inline bool isBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

QByteArrayView trimmedBytes(QByteArrayView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlankByte(s[b]))
        ++b;
    while (e > b && isBlankByte(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

bool isAscii(QStringView s)
{
    for (const QChar c : s) {
        // A NUL is treated as non-ASCII, so such a name takes the decoded path.
        if (c.unicode() >= 0x80 || c.unicode() == 0)
            return false;
    }
    return true;
}

bool hasHighBytes(QByteArrayView s)
{
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// An ASCII name against bytes: equal without regard to ASCII letter case.
bool sameAsciiName(QByteArrayView bytes, QStringView name)
{
    if (bytes.size() != name.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The byte is widened to the code unit of the same number; only ASCII letters change under
        // toLower here.
        const char16_t a = static_cast<unsigned char>(bytes[i]);
        const char16_t b = name[i].unicode();
        if (a != b && QChar::toLower(a) != QChar::toLower(b))
            return false;
    }
    return true;
}

} // namespace

// The byte-level look-up of an ASCII section and key; true when the key was found.
bool IniTable::scanBytes(QStringView section, QStringView key, QString &value) const
{
    const QByteArrayView bytes(m_bytes);
    const qsizetype n = bytes.size();
    bool inSection = false;
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            end = n;
        // Lines are split at '\n', and trimming drops a CR before it.
        const QByteArrayView line = trimmedBytes(bytes.sliced(pos, end - pos));
        pos = end + 1;
        if (line.isEmpty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // A header holding high bytes can never match an ASCII section name. A line that turns
            // out not to be a header falls through and is read as a key line of the current
            // section.
            if (hasHighBytes(line)) {
                // A ']' at the end may be the second byte of a character: decide on the text.
                const QString decoded = Cp932::decode(line.toByteArray());
                const QStringView t = trimmed(decoded);
                if (t.size() >= 2 && t.back() == u']') {
                    inSection = false; // an ASCII section name never matches this one
                    continue;
                }
            } else if (line.size() >= 2 && line.back() == ']') {
                // Blanks inside the brackets are part of the name, so "[ TYPES ]" does not match
                // "TYPES". A repeated section turns inSection on again, which reads it as one
                // section with the first.
                inSection = sameAsciiName(line.sliced(1, line.size() - 2), section);
                continue;
            }
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        // The first matching key returns at once, and only its value is decoded.
        if (sameAsciiName(trimmedBytes(line.first(eq)), key)) {
            value = Cp932::decode(trimmedBytes(line.sliced(eq + 1)).toByteArray());
            return true;
        }
    }
    return false;
}

// Calls visit(key, value) for every entry of the named section, in file order, until it
// returns false. Sections of the same name appearing more than once are read as one.
template <typename Visitor> void IniTable::scan(QStringView section, Visitor &&visit) const
{
    const QStringView text(this->text());
    const qsizetype n = text.size();
    bool inSection = false;
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = n;
        const QStringView line = trimmed(text.sliced(pos, end - pos));
        pos = end + 1;
        if (line.isEmpty() || line.front() == u';')
            continue;
        // A line starting with '[' but not ending with ']' is not a header; it is read as an
        // ordinary key line.
        if (line.front() == u'[' && line.back() == u']' && line.size() >= 2) {
            inSection = sameName(line.sliced(1, line.size() - 2), section);
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QStringView key = trimmed(line.first(eq));
        const QStringView value = trimmed(line.sliced(eq + 1));
        if (!visit(key, value))
            return;
    }
}

QString IniTable::value(QStringView section, QStringView key, const QString &def) const
{
    // The key is trimmed but the section is not. A key that is not found returns `def`.
    const QStringView wanted = trimmed(key);
    QString found = def;
    // The byte scan is used only while the table is undecoded. After any decoded scan, every
    // look-up uses the text.
    if (!m_decoded && isAscii(section) && isAscii(wanted)) {
        scanBytes(section, wanted, found);
        return found;
    }
    scan(section, [&](QStringView k, QStringView v) {
        if (!sameName(k, wanted))
            return true;
        found = v.toString();
        return false;
    });
    return found;
}

bool IniTable::contains(QStringView section, QStringView key) const
{
    const QStringView wanted = trimmed(key);
    bool found = false;
    scan(section, [&](QStringView k, QStringView) {
        // found is overwritten on each visit, so the scan stops only at the first match and
        // otherwise ends false.
        found = sameName(k, wanted);
        return !found;
    });
    return found;
}

QList<IniTable::Entry> IniTable::entries(QStringView section) const
{
    QList<Entry> result;
    scan(section, [&](QStringView k, QStringView v) {
        result.append({k.toString(), v.toString()});
        return true;
    });
    return result;
}

QStringList IniTable::keys(QStringView section) const
{
    QStringList result;
    scan(section, [&](QStringView k, QStringView) {
        result.append(k.toString());
        return true;
    });
    return result;
}

QString tablePath(const QString &root, const QString &fileName)
{
    // Example: root "C:/app" gives "C:/app/veltodb/FunctionList.ini". An empty root gives the
    // relative path "veltodb/FunctionList.ini".
    QString path = root;
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path + "veltodb/"_L1 + fileName;
}

QString readTableValue(const QString &path, QStringView section, QStringView key)
{
    // The whole file is loaded for this one value; nothing is cached between calls.
    return IniTable::load(path).value(section, key);
}

} // namespace Velto::Engine
