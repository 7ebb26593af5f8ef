// The desktop's session manager: the program joins the session only to hear
// of its end, which unloads every window. It saves nothing and asks never to
// be started again. Signals are Signals.cpp's, a display that goes away is
// Application.cpp's.
#include "toolkit/Application.h"

#include "toolkit/Form.h"
#include "toolkit/qt/ApplicationNative.h"

#include <QSessionManager>

namespace toolkit {

void Application::Native::joinSession()
{
    // A checkpoint saves nothing, and the session is told never to start the
    // program again.
    const auto neverRestart = [](QSessionManager &manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
    };
    QObject::connect(this, &QGuiApplication::commitDataRequest, this, neverRestart);
    QObject::connect(this, &QGuiApplication::saveStateRequest, this, neverRestart);
}

bool Application::Native::event(QEvent *event)
{
    // The session manager's "die" at the end of the session. Qt would close
    // every window as if the program had unloaded it, and the language window
    // would hand over on the way out.
    if (event->type() == QEvent::Quit) {
        unloadAll(SessionEnding);
        return true;
    }
    return QApplication::event(event);
}

} // namespace toolkit
