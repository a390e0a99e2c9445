#pragma once

#include <QString>

namespace Velto {

// The program's root (installation) folder with a trailing '/': the folder of the running
// executable, unless the environment variable VELTO_ROOT names another one.
QString rootPath();

// Path of a file inside the root folder; `relative` uses '/' separators.
QString rootFile(const QString &relative);

} // namespace Velto
