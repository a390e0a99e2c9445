/*
 * Holds a settings file as a list of sections, each keeping its raw lines so that text() gives
 * back comments and order. Only lines inside a headed section are parsed into key and value.
 * Lookups scan the sections in order and stop at the first section and key that match without
 * regard to case, so a key under a repeated header is found in the earliest section holding it.
 * Writes change only memory and set the modified flag, and save() writes text() through Cp932.
 */
#include "app/ini_file.h"

#include "app/cp932.h"
#include "app/ini_line.h"

using namespace Qt::StringLiterals;

namespace Velto {

// Hex digits are read unsigned and cast, so "0xFFFFFFFF" gives -1. On failure *value is left
// untouched, which is how readInteger keeps its default.
bool parseIniInteger(const QString &text, int *value)
{
    const QString t = text.trimmed();
    bool ok = false;
    int v = 0;
    if (t.startsWith(u"0x"_s, Qt::CaseInsensitive))
        v = int(t.mid(2).toUInt(&ok, 16));
    else if (t.startsWith(u'$'))
        v = int(t.mid(1).toUInt(&ok, 16));
    else
        v = t.toInt(&ok, 10);
    if (ok)
        *value = v;
    return ok;
}

IniFile::IniFile(const QString &fileName) : m_fileName(fileName)
{
    load();
}

bool IniFile::load()
{
    bool ok = false;
    // An empty file name skips reading and leaves ok false, so the store is empty.
    const QString text = m_fileName.isEmpty() ? QString() : Cp932::readFile(m_fileName, &ok);
    setText(text);
    // This must follow setText, which marks the store modified.
    m_modified = false;
    return ok;
}

bool IniFile::save(QString *error) const
{
    return Cp932::writeFile(m_fileName, text(), error);
}

QString IniFile::text() const
{
    QString out;
    for (const Section &s : m_sections) {
        // The unheaded first section has no header line, so text before any header is written back
        // as it stood.
        if (s.headed)
            out += u'[' + s.name + u"]\r\n"_s;
        for (const Line &l : s.lines)
            out += l.raw + u"\r\n"_s;
    }
    return out;
}

void IniFile::setText(const QString &text)
{
    m_sections.clear();
    m_sections.append(Section{});
    for (const QString &raw : IniLine::splitLines(text)) {
        const IniLine::Parsed p = IniLine::parse(raw);
        if (p.kind == IniLine::Kind::Section) {
            m_sections.append(Section{p.name.toString(), true, {}});
            continue;
        }
        Line line{raw, {}, {}, false};
        // Lines of the form key=value that come before any header stay plain text and can never be
        // found or changed.
        if (p.kind == IniLine::Kind::Entry && m_sections.last().headed) {
            line.key = p.name.toString();
            line.value = p.value.toString();
            line.entry = true;
        }
        m_sections.last().lines.append(line);
    }
    m_modified = true;
}

void IniFile::clear()
{
    setText({});
}

const IniFile::Line *IniFile::findLine(const QString &section, const QString &key) const
{
    for (const Section &s : m_sections) {
        if (!s.headed || !IniLine::sameName(s.name, section))
            continue;
        for (const Line &l : s.lines)
            if (l.entry && IniLine::sameName(l.key, key))
                return &l;
    }
    return nullptr;
}

IniFile::Line *IniFile::findLine(const QString &section, const QString &key)
{
    // The search is delegated to the const overload, and the cast only removes the const added for
    // that call.
    return const_cast<Line *>(std::as_const(*this).findLine(section, key));
}

IniFile::Section &IniFile::sectionFor(const QString &section)
{
    for (Section &s : m_sections)
        if (s.headed && IniLine::sameName(s.name, section))
            return s;
    // A blank line before the new section, unless there is nothing yet (an IniFile made without
    // a file) or the text already ends with one.
    if (!m_sections.isEmpty()) {
        Section &last = m_sections.last();
        const bool endsBlank = !last.lines.isEmpty() && last.lines.last().raw.trimmed().isEmpty();
        // An unheaded section with no lines means the store is empty, so the new header becomes
        // the first line.
        if (!endsBlank && (last.headed || !last.lines.isEmpty()))
            last.lines.append(Line{});
    }
    m_sections.append(Section{section, true, {}});
    return m_sections.last();
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const Line *l = findLine(section, key);
    return l ? l->value : def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const Line *l = findLine(section, key);
    int v = def;
    if (l)
        parseIniInteger(l->value, &v);
    return v;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    // The default passes through as 1 or 0, and any non-zero value is true, so "-1" and "0x10"
    // both read as true.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString &section, const QString &key, double def) const
{
    const Line *l = findLine(section, key);
    if (!l)
        return def;
    bool ok = false;
    const double v = l->value.toDouble(&ok);
    return ok ? v : def;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    m_modified = true;
    if (Line *l = findLine(section, key)) {
        l->value = value;
        // The raw line is rebuilt from the stored key, which keeps its original case, while any
        // spacing around the '=' is lost.
        l->raw = l->key + u'=' + value;
        return;
    }
    Section &s = sectionFor(section);
    qsizetype at = s.lines.size();
    // New entries go in before the trailing blank lines. For example, with lines "a=1" and "", at
    // becomes 1 and the new entry lands between them, so the blank still separates this section
    // from the next.
    while (at > 0 && s.lines.at(at - 1).raw.trimmed().isEmpty())
        --at;
    s.lines.insert(at, Line{key + u'=' + value, key, value, true});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? u"1"_s : u"0"_s);
}

void IniFile::writeFloat(const QString &section, const QString &key, double value)
{
    // Fifteen significant digits with 'g' write 0.1 as "0.1" rather than a long binary expansion.
    writeString(section, key, QString::number(value, 'g', 15));
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    for (Section &s : m_sections) {
        if (!s.headed || !IniLine::sameName(s.name, section))
            continue;
        for (qsizetype i = 0; i < s.lines.size(); ++i) {
            if (s.lines.at(i).entry && IniLine::sameName(s.lines.at(i).key, key)) {
                // Only the first match is removed, so a later duplicate key becomes the one that
                // lookups find.
                s.lines.removeAt(i);
                m_modified = true;
                return;
            }
        }
    }
}

void IniFile::eraseSection(const QString &section)
{
    // Every section of that name goes, repeated headers included, together with all of its lines.
    const auto removed = m_sections.removeIf(
        [&](const Section &s) { return s.headed && IniLine::sameName(s.name, section); });
    if (removed)
        m_modified = true;
}

bool IniFile::sectionExists(const QString &section) const
{
    for (const Section &s : m_sections)
        if (s.headed && IniLine::sameName(s.name, section))
            return true;
    return false;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        if (s.headed && !names.contains(s.name, Qt::CaseInsensitive))
            names.append(s.name);
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    // Keys from repeated sections of one name are merged, and each key keeps the spelling of its
    // first occurrence.
    for (const Section &s : m_sections) {
        if (!s.headed || !IniLine::sameName(s.name, section))
            continue;
        for (const Line &l : s.lines)
            if (l.entry && !out.contains(l.key, Qt::CaseInsensitive))
                out.append(l.key);
    }
    return out;
}

} // namespace Velto
