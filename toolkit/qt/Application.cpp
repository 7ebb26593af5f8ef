// The Qt back end's application object: the event loop and what it is wired
// to (the default font, the session, the signals, the monitors, the screen
// readers' pixels), DoEvents, and the end of the process when the display
// goes away. Whether a display can be reached is DisplayCheck.cpp's, the one
// prank per display OnePrank.cpp's, the message and error boxes
// MessageBoxes.cpp's, the texts for the console Console.cpp's; the session,
// the signals and the monitors each have a file of their own.
#include "toolkit/Application.h"

#include "toolkit/Backend.h"
#include "toolkit/Form.h"
#include "toolkit/qt/ApplicationNative.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/ScreenReaderPlaces.h"

#include <QFont>
#include <QTimer>

#include <cstdlib>

#include <unistd.h>

namespace toolkit {

namespace {

// The default font of every window: a face that Debian's fonts-liberation
// provides, so that layouts are the same on every machine.
const char *const DefaultFontFamily = "Liberation Sans";
constexpr int DefaultFontPointSize = 8;

// The run loop is running: an exit() from inside it is Qt's own, when the
// display has gone away.
bool s_running = false;

// The display going away ends the desktop session: the program ends then as
// it does at the end of a session, with status 0. Qt's X11 plugin calls
// exit(1) when its connection breaks; no window can be unloaded any more.
void endOnLostDisplay()
{
    if (s_running)
        ::_exit(0);
}

} // namespace

void backend::hideEveryWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        widget->hide();
}

void backend::quitEventLoop(int exitCode) { QCoreApplication::exit(exitCode); }

void backend::runPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void backend::checkEndAfterHandler() { QTimer::singleShot(0, endIfNoWindowIsLoaded); }

Application::Application(int &argc, char **argv) : m_native(std::make_unique<Native>(argc, argv)) {}

Application::~Application() = default;

int Application::exec()
{
    s_running = true;
    const int exitCode = QApplication::exec();
    s_running = false;
    return exitCode;
}

Application::Native::Native(int &argc, char **argv) : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(false); // the program ends when no window is loaded
    setFont(QFont(QString::fromLatin1(DefaultFontFamily), DefaultFontPointSize));
    joinSession();
    watchTerminationSignals();
    watchMonitors();
    qt::tellScreenReadersRootPixels();
    std::atexit(endOnLostDisplay);
}

Application::Native::~Native() { stopWatchingTerminationSignals(); }

} // namespace toolkit
