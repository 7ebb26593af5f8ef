// What every back end does the same way about a change of the monitors: the
// count that waits for the layout to hold still, and the reaction around the
// program's handler (which maximised windows cover the primary again, which
// windows come back onto a monitor, which window is brought to the front).
// How a window covers a monitor, is moved or brought to the front is each
// back end's, in its own MonitorChanges.cpp, as is hearing of the change.
#include "MonitorChanges.h"

#include "Application.h"
#include "Backend.h"
#include "Form.h"
#include "Timer.h"

namespace toolkit {

namespace {

std::function<void()> s_monitorsChanged;
// Restarted by every report; never destroyed by the exit handlers, since its
// library timer must not outlive the application.
Timer *s_monitorsSettle = nullptr;

bool s_reactingToMonitors = false;

backend::TopWindow s_inFrontBeforeChange = nullptr;

// The loaded form whose window this is; none for a window of no form (a
// message box).
const Form *formShownIn(backend::TopWindow window)
{
    for (Form *form : backend::formsLoaded())
        if (backend::topWindowOf(*backend::windowOf(*form)) == window)
            return form;
    return nullptr;
}

// Every visible maximised window covers the primary monitor again; before
// the program's own reaction.
void coverPrimaryWithMaximisedWindows()
{
    for (Form *form : backend::formsLoaded()) {
        FormWindow &window = *backend::windowOf(*form);
        if (backend::styleOf(*form).maximized && backend::isVisible(window))
            backend::coverPrimary(window);
    }
}

// After the program's own reaction: a window (a message box too) that lies
// wholly on no monitor goes back onto the primary, the windows kept in front
// of others are in front again, and the window that was in front before the
// change has the focus (or, when it takes no input any more, the newest
// window that does). Nothing is enabled or disabled.
void bringWindowsOntoMonitors()
{
    // Backdrops are placed by the program's own reaction.
    for (backend::TopWindow window : backend::visibleTopWindows()) {
        const Form *form = formShownIn(window);
        if ((form && backend::styleOf(*form).border == Border::None) || backend::liesOnOneMonitor(window))
            continue;
        backend::moveOntoPrimary(window);
    }
    backend::raiseWindowsKeptInFront();
    backend::TopWindow front = s_inFrontBeforeChange;
    if (!front || !backend::takesInput(front)) {
        FormWindow *newest = backend::newestEnabledWindow();
        front = newest ? backend::topWindowOf(*newest) : nullptr;
    }
    backend::bringToFront(front);
    s_inFrontBeforeChange = nullptr;
}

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
    if (backend::insideDoEvents()) {
        s_monitorsSettle->setInterval(MonitorsSettleDelay);
        return;
    }
    s_monitorsSettle->setEnabled(false);
    s_reactingToMonitors = true;
    struct Done {
        ~Done() { s_reactingToMonitors = false; }
    } done;
    coverPrimaryWithMaximisedWindows();
    if (s_monitorsChanged)
        s_monitorsChanged();
    bringWindowsOntoMonitors();
}

} // namespace

void onMonitorsChanged(std::function<void()> handler) { s_monitorsChanged = std::move(handler); }

void monitorsReported()
{
    if (backend::processEnding())
        return;
    if (!s_monitorsSettle) {
        s_monitorsSettle = new Timer;
        s_monitorsSettle->onTick(monitorsSettled);
        s_monitorsSettle->setEnabled(false);
    }
    // The first report of a change: the window in front now is the one to
    // bring to the front again once the windows have reacted.
    if (!s_monitorsSettle->Enabled() && !s_reactingToMonitors)
        s_inFrontBeforeChange = backend::activeWindow();
    // A report while the windows react (they run pending events) restarts
    // the count, and they react once more when it runs out.
    s_monitorsSettle->setInterval(MonitorsSettleDelay);
    s_monitorsSettle->setEnabled(true);
}

void backend::forgetMonitorsSettle()
{
    delete s_monitorsSettle; // it belongs to the test clock of the test that made it
    s_monitorsSettle = nullptr;
}

} // namespace toolkit
