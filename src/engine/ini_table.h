#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

namespace Velto::Engine {

// One catalogue table file read whole from code page 932 text, for one request. Nothing is kept
// between requests: a request loads the tables it needs, so a table edited on disk is in force
// from the next request on.
//
// Syntax: "[name]" opens a section; other lines are key=value, split at the first '=' with the
// blanks around it (and at both line ends) dropped; lines starting with ';' are comments. Sections
// and keys are found without regard to letter case, the first occurrence of a key wins, and a
// missing file, section or key reads as the empty string. Values are taken verbatim (quotes stay).
//
// Look-ups scan the text in place instead of building a map. A look-up of an ASCII section and
// key (the common case) scans the code page 932 bytes themselves and decodes only the value
// found: the bytes '\n', '=' and the blanks never occur inside a double-byte character, and an
// ASCII name cannot match a name holding other characters. Anything else decodes the file once.
class IniTable
{
public:
    using Entry = std::pair<QString, QString>;

    IniTable() = default;
    explicit IniTable(QString text, bool exists = true);
    // Code page 932 bytes, decoded only as far as needed.
    static IniTable fromBytes(QByteArray bytes, bool exists = true);

    // A missing or unreadable file gives an empty table with exists() false.
    static IniTable load(const QString &path);

    bool exists() const { return m_exists; }

    QString value(QStringView section, QStringView key, const QString &def = {}) const;
    // True when the section has the key, whatever its value (an empty one included).
    bool contains(QStringView section, QStringView key) const;
    // The entries of a section in file order, duplicates included.
    QList<Entry> entries(QStringView section) const;
    QStringList keys(QStringView section) const;

private:
    template <typename Visitor> void scan(QStringView section, Visitor &&visit) const;
    bool scanBytes(QStringView section, QStringView key, QString &value) const;
    const QString &text() const;

    QByteArray m_bytes;
    mutable QString m_text;
    mutable bool m_decoded = true;
    bool m_exists = false;
};

// The path of a catalogue table: root folder (with a trailing '/') + "veltodb/" + file name.
QString tablePath(const QString &root, const QString &fileName);

// One value of one table, read from disk now.
QString readTableValue(const QString &path, QStringView section, QStringView key);

} // namespace Velto::Engine
