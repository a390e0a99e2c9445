#pragma once

#include <optional>

namespace Velto {

// The state of the Caps Lock and Num Lock keys, where the window system tells it (X11); none
// elsewhere (Wayland, offscreen).
struct LockKeys
{
    bool capsLock = false;
    bool numLock = false;

    static std::optional<LockKeys> Current();
};

} // namespace Velto
