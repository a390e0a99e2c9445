#include "windows/lock_keys.h"

#include <QGuiApplication>

#ifdef VELTO_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace Velto {

std::optional<LockKeys> LockKeys::Current()
{
#ifdef VELTO_HAVE_X11
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return std::nullopt;
    unsigned int state = 0;
    if (XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) != 0)
        return std::nullopt;
    // The core keyboard's first two indicators are Caps Lock and Num Lock.
    return LockKeys{(state & 0x1) != 0, (state & 0x2) != 0};
#else
    return std::nullopt;
#endif
}

} // namespace Velto
