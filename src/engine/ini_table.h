#pragma once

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
// Look-ups scan the decoded text in place instead of building a map, so one look-up in a large
// table costs little more than reading the file.
class IniTable
{
public:
    using Entry = std::pair<QString, QString>;

    IniTable() = default;
    explicit IniTable(QString text, bool exists = true);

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
    template<typename Visitor>
    void scan(QStringView section, Visitor &&visit) const;

    QString m_text;
    bool m_exists = false;
};

// The path of a catalogue table: root folder (with a trailing '/') + "veltodb/" + file name.
QString tablePath(const QString &root, const QString &fileName);

// One value of one table, read from disk now.
QString readTableValue(const QString &path, QStringView section, QStringView key);

} // namespace Velto::Engine
