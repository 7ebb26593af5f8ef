// What the Qt back end does after a change of the monitors: the maximised
// windows cover the primary again, windows that lie on no monitor come back
// onto it, and the window that was in front is in front again.
#include "toolkit/Backend.h"
#include "toolkit/qt/FormBackend.h"
#include "toolkit/qt/FormWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace toolkit {

namespace {

QPointer<QWidget> s_inFrontBeforeChange;

bool liesOnOneMonitor(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&frame](const QScreen *screen) { return screen->geometry().contains(frame); });
}

} // namespace

void backend::rememberWindowInFront() { s_inFrontBeforeChange = QApplication::activeWindow(); }

void backend::coverPrimaryWithMaximisedWindows() { FormBackend::coverPrimaryWithMaximisedWindows(); }
void backend::bringWindowsOntoMonitors() { FormBackend::bringWindowsOntoMonitors(); }

void FormBackend::coverPrimaryWithMaximisedWindows()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    for (Form *form : backend::formsLoaded()) {
        FormWindow &w = windowOf(*form);
        if (!w.m_style.maximized || !w.isVisible())
            continue;
        if (w.isFullScreen() && w.screen() == primary && w.geometry() == primary->geometry())
            continue;
        // Out of full screen first: a window manager keeps a full-screen
        // window on the monitor it is full screen on.
        w.setWindowState(Qt::WindowNoState);
        w.setGeometry(primary->geometry());
        makeFullScreenOn(w, primary);
    }
}

void FormBackend::bringWindowsOntoMonitors()
{
    // Backdrops are placed by their windows' own reaction.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *formWindow = dynamic_cast<FormWindow *>(window);
        if (!window->isVisible() || (formWindow && formWindow->m_style.border == Border::None)
            || liesOnOneMonitor(window->frameGeometry()))
            continue;
        if (formWindow) {
            formWindow->centreOnPrimaryScreen();
            continue;
        }
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen.center());
        window->move(frame.topLeft());
    }
    raiseWindowsKeptInFront();
    QWidget *front = s_inFrontBeforeChange;
    if (!front || !front->isVisible() || !front->isEnabled())
        front = backend::newestEnabledWindow();
    if (QWidget *modal = QApplication::activeModalWidget())
        front = modal;
    if (front) {
        front->raise();
        front->activateWindow();
    }
    s_inFrontBeforeChange = nullptr;
}

} // namespace toolkit
