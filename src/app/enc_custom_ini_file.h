#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

namespace Velto {

// Base of the scrambled settings readers: the string operations are the subclass's, the typed
// reads and writes are built on them. Dates and times use the program's fixed formats
// ("yyyy/MM/dd", "hh:mm:ss"), floats the "." decimal separator.
class TEncCustomIniFile
{
public:
    explicit TEncCustomIniFile(const QString &fileName) : FFileName(fileName) {}
    virtual ~TEncCustomIniFile();

    QString FileName() const { return FFileName; }

    virtual QString ReadString(const QString &section, const QString &ident, const QString &def) const = 0;
    virtual void WriteString(const QString &section, const QString &ident, const QString &value) = 0;
    virtual QStringList ReadSection(const QString &section) const = 0;
    virtual QStringList ReadSections() const = 0;
    virtual QStringList ReadSectionValues(const QString &section) const = 0;
    virtual void EraseSection(const QString &section) = 0;
    virtual void DeleteKey(const QString &section, const QString &ident) = 0;
    virtual bool UpdateFile() = 0;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &ident) const;

    int ReadInteger(const QString &section, const QString &ident, int def) const;
    void WriteInteger(const QString &section, const QString &ident, int value);
    bool ReadBool(const QString &section, const QString &ident, bool def) const;
    void WriteBool(const QString &section, const QString &ident, bool value);
    double ReadFloat(const QString &section, const QString &ident, double def) const;
    void WriteFloat(const QString &section, const QString &ident, double value);
    QDate ReadDate(const QString &section, const QString &ident, const QDate &def) const;
    void WriteDate(const QString &section, const QString &ident, const QDate &value);
    QDateTime ReadDateTime(const QString &section, const QString &ident, const QDateTime &def) const;
    void WriteDateTime(const QString &section, const QString &ident, const QDateTime &value);
    QTime ReadTime(const QString &section, const QString &ident, const QTime &def) const;
    void WriteTime(const QString &section, const QString &ident, const QTime &value);
    // Bytes as two hexadecimal digits each; an odd or malformed value reads as nothing.
    QByteArray ReadBinaryStream(const QString &section, const QString &ident) const;
    void WriteBinaryStream(const QString &section, const QString &ident, const QByteArray &value);

protected:
    QString FFileName;
};

} // namespace Velto
