// The parts of the toolkit's process-wide services that need no windowing
// library: End and the end of the process, the message box's seam, the
// handling of errors that no handler catches, and the requests from outside
// that unload every window. A change of the monitors is MonitorChanges.cpp's.
#include "Application.h"

#include "Backend.h"
#include "Errors.h"
#include "Form.h"

namespace toolkit {

namespace {

// Once the process is ending, no further handler runs.
bool s_ending = false;

constexpr int ExitAfterError = 1;
const char16_t *const ErrorBoxTitle = u"ZELOR os";

// DoEvents calls under way, one inside another's events included.
int s_inDoEvents = 0;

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

bool backend::processEnding() { return s_ending; }
bool backend::insideDoEvents() { return s_inDoEvents > 0; }

void backend::endIfNoWindowIsLoaded()
{
    if (Form::loadedForms().empty())
        endProcess(0);
}

Hooks &hooks()
{
    static Hooks h{backend::quitEventLoop, backend::showMessageBox};
    return h;
}

// Checked once the running handler has returned: it may still show a window.
void processEndsWhenNoWindowIsLoaded() { backend::checkEndAfterHandler(); }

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
    backend::forgetMonitorsSettle();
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
