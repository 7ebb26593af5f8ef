// What the toolkit's neutral parts and its back end ask of each other; the
// windows never see it.
#pragma once

#include "Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

class Container;
class Form;
class FormWindow;
struct FormStyle;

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
// were loaded; a form is added when it loads and removed when it unloads or
// goes.
std::vector<Form *> &formsLoaded();
// Given by the neutral part: a form's window; none while it is not loaded.
FormWindow *windowOf(const Form &form);
// Given by the neutral part: how a form's window looks and behaves.
const FormStyle &styleOf(const Form &form);
// Given by the neutral part: when a form was last shown, newest highest; 0
// for one never shown.
uint64_t shownOrder(const Form &form);
// Given by the neutral part: the window of the newest visible, enabled form,
// the one that takes input; none when there is none.
FormWindow *newestEnabledWindow();

// A monitor, as the back end tells one from another; nothing else is known
// of it here.
using MonitorId = const void *;

// Given by each back end: a form's window, made hidden when the form loads;
// its controls are made in its container.
FormWindow *makeWindow(Form &form, const FormStyle &style);
Container &containerOf(FormWindow &window);
bool isVisible(const FormWindow &window);
bool isEnabled(const FormWindow &window);
// The monitor a window is on; for one not shown yet, the monitor its place
// lies on, or the primary when it lies on none.
MonitorId monitorOf(const FormWindow &window);
MonitorId primaryMonitor();
// Before a window is shown: puts it where its style says it starts.
void placeAtStart(FormWindow &window);
// Before a window is shown: it stays in front of behind (a disabled window on
// its monitor) while that one is disabled.
void keepInFrontOf(FormWindow &window, FormWindow &behind);
// Shows a placed window; an enabled one comes to the front with the focus.
void showWindow(FormWindow &window);
// The window of a form that unloaded: hidden now, and freed once no handler
// runs in it any more (the one that unloaded it may still run in its
// controls). No event of it reaches the form again.
void dropWindow(FormWindow *window);
// The window of a form that goes, freed now.
void destroyWindow(FormWindow *window);


// Given by the neutral part: ends the process once (hides every window, then
// exits through hooks()); after it no handler runs.
void endProcess(int exitCode);
// Given by the neutral part, to its own files: whether the process is ending,
// whether DoEvents runs (one inside another's events too), and the monitors'
// count forgotten between tests.
bool processEnding();
bool insideDoEvents();
void forgetMonitorsSettle();

// Given by the neutral part: ends the process when no window is loaded.
void endIfNoWindowIsLoaded();

// Given by each back end.
void hideEveryWindow();
// What hooks() does unless a test says otherwise: ends the event loop with an
// exit code, and shows a modal message box (the answer is the button pressed).
void quitEventLoop(int exitCode);
int showMessageBox(const Text &prompt, int style, const Text &title);
// Calls endIfNoWindowIsLoaded once the running handler has returned.
void checkEndAfterHandler();
// Runs every pending window event, other handlers included (DoEvents).
void runPendingEvents();
// A change of the monitors (toolkit/MonitorChanges.h): what each back end
// does in the reaction that MonitorChanges.cpp writes once.
//
// A top-level window of the program, a form's or another (a message box), as
// the back end tells one from another.
using TopWindow = const void *;
TopWindow topWindowOf(const FormWindow &window);
// The window of ours that is active now; none when another program's is.
TopWindow activeWindow();
// Every visible top-level window of ours, the forms' and the others.
std::vector<TopWindow> visibleTopWindows();
// Whether a window remembered earlier is still there, visible and enabled.
bool takesInput(TopWindow window);
bool liesOnOneMonitor(TopWindow window);
// A visible maximised window covers the primary monitor again.
void coverPrimary(FormWindow &window);
// A window that lies on no monitor comes back onto the primary.
void moveOntoPrimary(TopWindow window);
// The windows kept in front of others come to the top of their band again.
void raiseWindowsKeptInFront();
// The window chosen to be in front (none: there is none) comes to the front
// with the keyboard focus.
void bringToFront(TopWindow window);
// The error box's text: "Run-time error 'N':", an empty line, the description.
Text errorBoxText(int number, const std::string &description);

} // namespace toolkit::backend
