#pragma once

#include <QString>

namespace Velto::Engine {

// The catalogue names its files as a case-blind file system would: finds `relative` ('/'
// separated) under `root`, taking each component as written when it exists and otherwise the
// entry of that name in any letter case. Empty when there is no such file or folder.
QString findPathAnyCase(const QString &root, const QString &relative);

} // namespace Velto::Engine
