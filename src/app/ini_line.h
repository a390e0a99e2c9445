#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Line-level reading of INI text, shared by every reader of settings files and catalogue tables:
// splitting a text into lines and telling what one line is.
namespace Velto::IniLine {

enum class Kind { Blank, Comment, Section, Entry, Other };

struct Parsed
{
    Kind kind = Kind::Blank;
    QStringView name;  // section name (trimmed) or entry key (trimmed)
    QStringView value; // entry value (trimmed)
};

// Splits a text at CR LF, LF or a lone CR. A final line break does not make an empty last line.
QStringList splitLines(const QString &text);

// Classifies one line after trimming blanks: empty, ";" comment, "[name]" section, "key=value"
// entry (split at the first '='), or any other text.
Parsed parse(QStringView line);

// Case-insensitive comparison of section names and keys.
inline bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace Velto::IniLine
