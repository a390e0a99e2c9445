#pragma once

#include <QString>
#include <QStringList>
#include <QList>

namespace Velto {

// A settings file held in memory: loaded whole from code page 932 text, read and changed in
// memory, written back only by save(). Section names and keys are found without regard to case;
// when a key occurs more than once the first one wins. Saving keeps the order of the lines and
// the comments of the file; changed entries are rewritten as key=value, new keys go to the end
// of their section and new sections to the end of the file.
class IniFile
{
public:
    IniFile() = default;
    // Loads the file; a missing or unreadable file gives an empty store.
    explicit IniFile(const QString &fileName);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // Reloads from the file (empty when missing). Returns whether the file was read.
    bool load();
    // Writes the store to the file in code page 932 with CR LF line breaks.
    bool save(QString *error = nullptr) const;

    // The store as text (CR LF line breaks) and replacing the store by a text.
    QString text() const;
    void setText(const QString &text);
    void clear();

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    // Decimal, or hexadecimal with "0x"/"0X"/"$"; anything else gives the default.
    int readInteger(const QString &section, const QString &key, int def) const;
    // True for any non-zero number; the default when the value is not a number.
    bool readBool(const QString &section, const QString &key, bool def) const;
    // "." is the decimal separator; an empty or malformed value gives the default.
    double readFloat(const QString &section, const QString &key, double def) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value); // "1" / "0"
    void writeFloat(const QString &section, const QString &key, double value);

    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const;                  // names in file order, each once
    QStringList keys(const QString &section) const; // keys in file order

    bool isModified() const { return m_modified; }

private:
    struct Line
    {
        QString raw;        // the line as read or written
        QString key;        // entries only
        QString value;      // entries only
        bool entry = false;
    };
    struct Section
    {
        QString name;       // empty for the lines before the first section
        bool headed = false;
        QList<Line> lines;  // the header line is not among them
    };

    const Line *findLine(const QString &section, const QString &key) const;
    Line *findLine(const QString &section, const QString &key);
    Section &sectionFor(const QString &section);

    QString m_fileName;
    QList<Section> m_sections;
    bool m_modified = false;
};

// Number parsing shared by the settings readers: decimal, or hexadecimal with "0x", "0X" or "$".
bool parseIniInteger(const QString &text, int *value);

} // namespace Velto
