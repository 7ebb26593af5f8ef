// The Qt back end's application object: the event loop and what it is wired
// to (the default font, the session, the signals, the monitors, the screen
// readers' pixels), DoEvents, the message box and the error box's text, the
// end of the process when the display goes away, and the texts for the
// console. Whether a display can be reached is DisplayCheck.cpp's, the one
// prank per display OnePrank.cpp's; the session, the signals and the
// monitors each have a file of their own.
#include "toolkit/Application.h"

#include "toolkit/Backend.h"
#include "toolkit/Form.h"
#include "toolkit/qt/ApplicationNative.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/ScreenReaderPlaces.h"

#include <QFont>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace toolkit {

namespace {

constexpr int MsgBoxOk = 1;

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

Text backend::errorBoxText(int number, const std::string &description)
{
    return qt::fromQString(
        QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(QString::fromStdString(description)));
}

Hooks &hooks()
{
    static Hooks h{
        [](int exitCode) { QCoreApplication::exit(exitCode); },
        [](const Text &prompt, int style, const Text &title) {
            const auto icon = style == vbCritical ? QMessageBox::Critical : QMessageBox::NoIcon;
            // The window it belongs to may be unloaded while it is open (the
            // session ends), and takes the box with it: the box must not live
            // on this stack.
            QPointer<QMessageBox> box = new QMessageBox(icon, qt::toQString(title), qt::toQString(prompt),
                                                        QMessageBox::Ok, QApplication::activeWindow());
            box->exec();
            delete box.data();
            return MsgBoxOk;
        },
    };
    return h;
}

void backend::runPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void processEndsWhenNoWindowIsLoaded()
{
    // Checked once the running handler has returned: it may still show a window.
    QTimer::singleShot(0, [] {
        if (Form::loadedForms().empty())
            backend::endProcess(0);
    });
}

void Application::print(Stream stream, const std::string &text)
{
    std::FILE *file = stream == Stream::Error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}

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
