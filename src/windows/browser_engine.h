#pragma once

#include <QString>

namespace Velto {

// The browser engine (Chromium inside Qt WebEngine) refuses to start as root unless its sandbox is
// switched off, and aborts the whole program when it cannot start. These two calls keep the
// program from vanishing without a word.

// Before the application object exists: as root, switches the engine's sandbox off (the way Qt
// WebEngine documents, QTWEBENGINE_DISABLE_SANDBOX); for any other user the sandbox stays on.
// Without engine flags of the user's (QTWEBENGINE_CHROMIUM_FLAGS), WebGL is allowed on software
// OpenGL too.
void PrepareBrowserEngine();

// After the application object exists: why the engine cannot start here, in words for the user;
// empty when nothing stands in its way.
QString BrowserEngineProblem();

namespace detail {
// The checks behind BrowserEngineProblem, with the facts given (tests).
struct BrowserEngineFacts
{
    bool root = false;
    bool sandboxDisabled = false; // QTWEBENGINE_DISABLE_SANDBOX set or --no-sandbox given
    bool userNamespaces = true;   // the sandbox can make its user namespace
    QString helperProgram;        // QtWebEngineProcess found, or empty
};
QString BrowserEngineProblem(const BrowserEngineFacts &facts);
} // namespace detail

} // namespace Velto
