// The toolkit's process-wide services: End, DoEvents, the message box, the
// handling of errors that no handler catches, and the requests from outside
// (session end, termination signals) that unload every loaded window.
//
// Every call from the windowing library into a window's handler goes through
// runHandler(), so an error never travels through the library's own frames.
#pragma once

#include "Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace toolkit {

// Message box styles the windows use.
enum MsgBoxStyle : int { vbCritical = 16 };

// Ends the process at once: no close request, Form_QueryUnload or hand-over runs.
void End();

// Runs every pending window event, other handlers included.
void DoEvents();

// A modal message box; the answer is the button pressed (1 for OK).
int MsgBox(const Text &prompt, int style, const Text &title);

// Runs one handler; an error it does not catch shows the error box and ends the process.
void runHandler(const std::function<void()> &handler);

// Asks every loaded window to unload with the given mode (session end,
// signals); then the process ends, also when no window was loaded.
void unloadAll(int16_t unloadMode);

// Ends the process once the running handler has returned, if no window is loaded then.
void processEndsWhenNoWindowIsLoaded();

// Seams for tests: how the process ends and how a message box is shown.
struct Hooks {
    std::function<void(int exitCode)> exitProcess;
    std::function<int(const Text &prompt, int style, const Text &title)> msgBox;
};
Hooks &hooks();
// Lets handlers run again after a test has ended the "process".
void resetForTests();

// The application object: sets the environment up so that the program writes
// nothing and talks to nothing but the display, chooses the default font and
// turns session-end requests and termination signals into unload requests.
// It also keeps to one prank per display: see claimDisplay().
class Application {
public:
    enum class Stream { Output, Error };

    // Text for the person who started the program, for when it shows no
    // window: the standard output or error. On Windows, where a program with
    // windows has no console of its own, the console it was started from, or
    // a message box when there is none. Needs no application object.
    static void print(Stream stream, const std::string &text);

    // Whether a display can be reached. Asked before the application object
    // exists, which cannot be made without one.
    static bool displayReachable();

    Application(int &argc, char **argv);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // Runs the windows' events until the process ends; the exit code.
    int exec();

    // Must run before the application object exists.
    static void prepareProcessEnvironment();

    // Makes this process the one prank of its display: on X11 an X selection
    // owned on the display, on Windows a named mutex of the session (nothing
    // is written anywhere). False when another process holds it: that one has
    // been told of this start (onAnotherStart) and this one should end. Where
    // the display has no such thing (Wayland alone), always true.
    bool claimDisplay();
    // What runs, as a handler, when a later start of the program tells this one.
    void onAnotherStart(std::function<void()> handler);

    struct Native;

private:
    std::unique_ptr<Native> m_native;
};

} // namespace toolkit
