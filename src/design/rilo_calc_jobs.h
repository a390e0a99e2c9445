#pragma once

namespace Velto {

class TCommDataM;
class TfrmVeltowMain;

// The registered-parts pop-up's short-code and price job opens the short-code and price window;
// its saved parts open in a design window.
void RegisterRiloCalcJobs(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
