#pragma once

#include <QString>

namespace Velto {

// Shell folder numbers the program uses.
constexpr int CSIDL_PERSONAL = 5;       // documents
constexpr int CSIDL_LOCAL_APPDATA = 28; // local application data

// The folder's path without a trailing separator. A folder number without a file-system folder
// here raises AppError "仮想フォルダのため取得できません".
QString GetSpecialFolderPath(int folder);

// A string value of the machine-wide product key, read only. `key` is a registry path such as
// "Software\HOLVEN CORP\VeltoW\Setup"; on Linux only the product key and its subkeys exist
// (the system-wide "HOLVEN CORP/VeltoW" settings). Empty when missing or on any error.
QString ReadMachineString(const QString &key, const QString &valueName);

// The system tick count (milliseconds since start-up, 32 bits) as eight upper-case hex digits.
QString TickCountHex();

} // namespace Velto
