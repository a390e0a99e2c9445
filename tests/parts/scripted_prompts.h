#pragma once

// The part tests use the shared scripted prompt service under its short name.
#include "../support/scripted_prompts.h"

using VeltoTest::ScriptedPrompts;
