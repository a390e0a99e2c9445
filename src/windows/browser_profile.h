#pragma once

class QWebEngineProfile;

namespace Velto {

class TCommDataM;

// The application's one browser profile: every embedded page keeps its cookies, storage and cache
// in the user's browser data folder, so the maker's web session is shared between the windows.
QWebEngineProfile *VeltoBrowserProfile(const TCommDataM &comm);

} // namespace Velto
