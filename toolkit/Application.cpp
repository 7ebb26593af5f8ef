// The parts of the toolkit's process-wide services that need no windowing
// library: End and the end of the process, the message box's seam, the
// handling of errors that no handler catches, and the requests from outside
// that unload every window.
#include "Application.h"

#include "Backend.h"
#include "Errors.h"
#include "Form.h"
#include "Timer.h"

namespace toolkit {

namespace {

// Once the process is ending, no further handler runs.
bool s_ending = false;

constexpr int ExitAfterError = 1;
const char16_t *const ErrorBoxTitle = u"ZELOR os";

std::function<void()> s_monitorsChanged;
// Restarted by every report; never destroyed by the exit handlers, since its
// library timer must not outlive the application.
Timer *s_monitorsSettle = nullptr;

bool s_reactingToMonitors = false;

// DoEvents calls under way, one inside another's events included.
int s_inDoEvents = 0;

void monitorsSettled()
{
    // Windows reacting run pending events: a count that runs out meanwhile
    // waits for the reaction under way.
    if (s_reactingToMonitors)
        return;
    // The windows react outside DoEvents only. A handler that runs pending
    // events in its middle may be showing windows on the monitors itself (the
    // backdrops of further monitors, one after another): the count starts
    // again, and the windows react to what that handler leaves. A message
    // box's own loop is no such place: the box and the windows behind it
    // follow the monitors while it is up.
    if (s_inDoEvents > 0) {
        s_monitorsSettle->setInterval(MonitorsSettleDelay);
        return;
    }
    s_monitorsSettle->setEnabled(false);
    s_reactingToMonitors = true;
    struct Done {
        ~Done() { s_reactingToMonitors = false; }
    } done;
    backend::coverPrimaryWithMaximisedWindows();
    if (s_monitorsChanged)
        s_monitorsChanged();
    backend::bringWindowsOntoMonitors();
}

void showErrorBoxAndEnd(int number, const std::string &description)
{
    MsgBox(backend::errorBoxText(number, description), vbCritical, ErrorBoxTitle);
    backend::endProcess(ExitAfterError);
}

} // namespace

void backend::endProcess(int exitCode)
{
    if (s_ending)
        return;
    s_ending = true;
    hideEveryWindow();
    hooks().exitProcess(exitCode);
}

void End() { backend::endProcess(0); }

void DoEvents()
{
    ++s_inDoEvents;
    struct Done {
        ~Done() { --s_inDoEvents; }
    } done;
    backend::runPendingEvents();
}

int MsgBox(const Text &prompt, int style, const Text &title) { return hooks().msgBox(prompt, style, title); }

void runHandler(const std::function<void()> &handler)
{
    if (s_ending)
        return;
    try {
        handler();
    } catch (const Error &error) {
        showErrorBoxAndEnd(error.number(), error.description());
    } catch (const std::exception &error) {
        showErrorBoxAndEnd(0, error.what());
    }
}

void resetForTests()
{
    s_ending = false;
    delete s_monitorsSettle; // it belongs to the test clock of the test that made it
    s_monitorsSettle = nullptr;
}

void onMonitorsChanged(std::function<void()> handler) { s_monitorsChanged = std::move(handler); }

void monitorsReported()
{
    if (s_ending)
        return;
    if (!s_monitorsSettle) {
        s_monitorsSettle = new Timer;
        s_monitorsSettle->onTick(monitorsSettled);
        s_monitorsSettle->setEnabled(false);
    }
    if (!s_monitorsSettle->Enabled() && !s_reactingToMonitors)
        backend::rememberWindowInFront();
    // A report while the windows react (they run pending events) restarts
    // the count, and they react once more when it runs out.
    s_monitorsSettle->setInterval(MonitorsSettleDelay);
    s_monitorsSettle->setEnabled(true);
}

void unloadAll(int16_t unloadMode)
{
    runHandler([unloadMode] {
        for (Form *form : Form::loadedForms())
            form->Unload(unloadMode);
    });
    // A window that refused must not hold the session up, and a process
    // that has no window yet (waiting to start) ends as well.
    End();
}

} // namespace toolkit
