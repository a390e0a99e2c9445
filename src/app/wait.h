#pragma once

namespace Velto {

// Waits `milliseconds` while the event loop keeps running (a nested QEventLoop ended by a
// single-shot timer). Event handlers run during the wait and may start a wait of their own;
// the outer wait then returns once both its time is up and the inner wait has returned.
void WaitWithMessages(int milliseconds);

// How many waits are running right now (0 outside any wait).
int waitNestingDepth();

} // namespace Velto
