#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 (Shift_JIS) lives at the file boundary only: settings files and catalogue
// tables are decoded on reading and encoded on writing; inside the program everything is QString.
namespace Velto::Cp932 {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

// Reads a whole file and decodes it; a missing or unreadable file gives an empty text and
// `ok` (when given) false.
QString readFile(const QString &path, bool *ok = nullptr);

// Writes the text encoded through a QSaveFile, so an interrupted write leaves the old file.
bool writeFile(const QString &path, const QString &text, QString *error = nullptr);

} // namespace Velto::Cp932
