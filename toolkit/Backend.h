// What the toolkit's neutral parts and its back end ask of each other; the
// windows never see it.
#pragma once

#include "Text.h"

#include <string>

namespace toolkit::backend {

// Given by the neutral part: ends the process once (hides every window, then
// exits through hooks()); after it no handler runs.
void endProcess(int exitCode);

// Given by each back end.
void hideEveryWindow();
// The error box's text: "Run-time error 'N':", an empty line, the description.
Text errorBoxText(int number, const std::string &description);

} // namespace toolkit::backend
