/*
 * Builds the typed reads and writes on the subclass's ReadString and WriteString, so every typed
 * value is stored as text. A read that finds no text, or text that does not parse in the fixed
 * format, gives back the caller's default.
 */
#include "app/enc_custom_ini_file.h"

#include "app/ini_file.h"

#include <cctype>

using namespace Qt::StringLiterals;

namespace Velto {

namespace {
const QString kDate = u"yyyy/MM/dd"_s;
const QString kTime = u"hh:mm:ss"_s;
const QString kDateTime = u"yyyy/MM/dd hh:mm:ss"_s;
} // namespace

TEncCustomIniFile::~TEncCustomIniFile() = default;

bool TEncCustomIniFile::SectionExists(const QString &section) const
{
    // A section that exists but holds no keys reads as missing, since only its key list is asked.
    return !ReadSection(section).isEmpty();
}

bool TEncCustomIniFile::ValueExists(const QString &section, const QString &ident) const
{
    // Keys compare without case here, whatever case setting the subclass uses.
    return ReadSection(section).contains(ident, Qt::CaseInsensitive);
}

int TEncCustomIniFile::ReadInteger(const QString &section, const QString &ident, int def) const
{
    // v starts as the default, which comes back unless parseIniInteger stores a parsed number; a
    // missing key reads as an empty text first.
    int v = def;
    parseIniInteger(ReadString(section, ident, {}), &v);
    return v;
}

void TEncCustomIniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

bool TEncCustomIniFile::ReadBool(const QString &section, const QString &ident, bool def) const
{
    // Any nonzero integer reads as true; text that is not an integer gives the default.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TEncCustomIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? u"1"_s : u"0"_s);
}

double TEncCustomIniFile::ReadFloat(const QString &section, const QString &ident, double def) const
{
    bool ok = false;
    const double v = ReadString(section, ident, {}).trimmed().toDouble(&ok);
    return ok ? v : def;
}

void TEncCustomIniFile::WriteFloat(const QString &section, const QString &ident, double value)
{
    WriteString(section, ident, QString::number(value, 'g', 15));
}

QDate TEncCustomIniFile::ReadDate(const QString &section, const QString &ident, const QDate &def) const
{
    const QDate d = QDate::fromString(ReadString(section, ident, {}).trimmed(), kDate);
    return d.isValid() ? d : def;
}

void TEncCustomIniFile::WriteDate(const QString &section, const QString &ident, const QDate &value)
{
    WriteString(section, ident, value.toString(kDate));
}

QDateTime TEncCustomIniFile::ReadDateTime(const QString &section, const QString &ident,
                                          const QDateTime &def) const
{
    const QString s = ReadString(section, ident, {}).trimmed();
    QDateTime dt = QDateTime::fromString(s, kDateTime);
    // A value holding only a date still reads, as that day at midnight; an unparsable date makes
    // the QDateTime invalid, so the default is returned.
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s, kDate), QTime(0, 0));
    return dt.isValid() ? dt : def;
}

void TEncCustomIniFile::WriteDateTime(const QString &section, const QString &ident, const QDateTime &value)
{
    WriteString(section, ident, value.toString(kDateTime));
}

QTime TEncCustomIniFile::ReadTime(const QString &section, const QString &ident, const QTime &def) const
{
    const QTime t = QTime::fromString(ReadString(section, ident, {}).trimmed(), kTime);
    return t.isValid() ? t : def;
}

void TEncCustomIniFile::WriteTime(const QString &section, const QString &ident, const QTime &value)
{
    WriteString(section, ident, value.toString(kTime));
}

QByteArray TEncCustomIniFile::ReadBinaryStream(const QString &section, const QString &ident) const
{
    const QByteArray hex = ReadString(section, ident, {}).trimmed().toLatin1();
    // Both checks are needed because QByteArray::fromHex skips characters that are not hex digits
    // instead of failing; "0aFF" gives the bytes 0x0A and 0xFF, "0aF" or "0g" nothing.
    if (hex.size() % 2 != 0)
        return {};
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    return QByteArray::fromHex(hex);
}

void TEncCustomIniFile::WriteBinaryStream(const QString &section, const QString &ident, const QByteArray &value)
{
    WriteString(section, ident, QString::fromLatin1(value.toHex().toUpper()));
}

} // namespace Velto
