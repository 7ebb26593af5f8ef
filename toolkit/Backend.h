// What the toolkit's neutral parts and its back end ask of each other; the
// windows never see it.
#pragma once

#include "Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

class Form;

// How the window system's events reach a form's handlers, through
// runHandler; given by the neutral part, called by each back end's windows.
struct FormEvents {
    // A close request; unloadMode says where it came from.
    static void closeRequested(Form &form, int16_t unloadMode);
    static void keyDown(Form &form, int16_t keyCode, int16_t shift);
};

} // namespace toolkit

namespace toolkit::backend {

// Given by the neutral part: the loaded forms, in the order in which they
// were loaded; each back end adds a form when it loads and removes it when
// it unloads or goes.
std::vector<Form *> &formsLoaded();


// Given by the neutral part: ends the process once (hides every window, then
// exits through hooks()); after it no handler runs.
void endProcess(int exitCode);

// Given by each back end.
void hideEveryWindow();
// The first report of a change of the monitors: the window in front now is
// the one to bring to the front again once the windows have reacted.
void rememberWindowInFront();
// After a change of the monitors: every visible maximised window covers the
// primary monitor again; before the windows' own reaction.
void coverPrimaryWithMaximisedWindows();
// After the windows' own reaction: a window (a message box too) that lies
// wholly on no monitor goes back onto the primary, the windows kept in front
// of others are in front again, and the window that was in front before the
// change has the focus (or, when it is gone, the newest window that takes
// input). Nothing is enabled or disabled.
void bringWindowsOntoMonitors();
// The error box's text: "Run-time error 'N':", an empty line, the description.
Text errorBoxText(int number, const std::string &description);

} // namespace toolkit::backend
