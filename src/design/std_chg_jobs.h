#pragma once

namespace Velto {

class TCommDataM;
class TfrmVeltowMain;

// The search pop-up's similar-part search and the top page's shortcut open the standard-code
// conversion tab, whose converted codes open in a design window.
void RegisterStdChgJobs(TfrmVeltowMain &main, TCommDataM &comm);

} // namespace Velto
