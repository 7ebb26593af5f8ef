// A form's window as the toolkit's neutral part makes, shows and drops it,
// and the contract's properties of a window: its place and size in twips,
// whether it is enabled, its caption, icon and handle.
#include "toolkit/Form.h"

#include "toolkit/Application.h"
#include "toolkit/Backend.h"
#include "toolkit/Screen.h"
#include "toolkit/qt/FormBackend.h"
#include "toolkit/qt/FormWindow.h"
#include "toolkit/qt/QtAccess.h"
#include "toolkit/qt/X11Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace toolkit {

FormWindow *backend::makeWindow(Form &form, const FormStyle &style) { return new FormWindow(form, style); }
Container &backend::containerOf(FormWindow &window) { return window; }
bool backend::isVisible(const FormWindow &window) { return window.isVisible(); }
bool backend::isEnabled(const FormWindow &window) { return window.isEnabled(); }

backend::MonitorId backend::monitorOf(const FormWindow &window)
{
    if (window.isVisible())
        return window.screen();
    QScreen *screen = QGuiApplication::screenAt(window.frameGeometry().center());
    return screen ? screen : QGuiApplication::primaryScreen();
}

backend::MonitorId backend::primaryMonitor() { return QGuiApplication::primaryScreen(); }
void backend::placeAtStart(FormWindow &window) { FormBackend::placeAtStart(window); }
void backend::keepInFrontOf(FormWindow &window, FormWindow &behind) { FormBackend::keepInFrontOf(window, behind); }
void backend::showWindow(FormWindow &window) { FormBackend::show(window); }

void backend::dropWindow(FormWindow *window)
{
    FormBackend::droppingWindow(*window);
    window->hide();
    window->deleteLater();
}

void backend::destroyWindow(FormWindow *window) { delete window; }

void FormBackend::show(FormWindow &w)
{
    if (!w.m_style.showInTaskbar)
        x11::skipTaskbar(w);
    handFocusOnFromDisabledWindows();
    w.createWinId();
    w.windowHandle()->installEventFilter(&w);
    if (w.m_style.staysBehindWhileDisabled && !w.isEnabled())
        x11::setTakeFocus(w, false);
    w.show();
    if (w.isEnabled()) {
        w.raise();
        w.activateWindow();
    }
}

void FormBackend::placeAtStart(FormWindow &w)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (w.m_style.maximized) {
        // Full screen covers the taskbar too; the geometry is set first for
        // desktops without a window manager, which ignore the state.
        w.setGeometry(screen);
    } else if (w.m_style.startPosition == StartPosition::CenterScreen) {
        w.centreOnPrimaryScreen();
        w.m_centreOnceFramed = true;
    }
    // A borderless window that covers one monitor exactly is made full screen
    // on it: that covers the monitor's panels too, and where windows cannot
    // place themselves (Wayland) it is the only way onto that monitor.
    if (w.m_style.border == Border::None) {
        for (QScreen *candidate : QGuiApplication::screens())
            if (candidate->geometry() == w.geometry())
                makeFullScreenOn(w, candidate);
    }
}

void FormBackend::centreOnPrimaryScreen(FormWindow &w) { w.centreOnPrimaryScreen(); }

void FormBackend::makeFullScreenOn(FormWindow &w, QScreen *screen)
{
    w.createWinId();
    w.windowHandle()->setScreen(screen);
    w.setWindowState(Qt::WindowFullScreen); // showFullScreen() would also activate it
}

float Form::Left() { return Screen::twipsX(window().frameGeometry().x() - qt::screenOrigin().x()); }
float Form::Top() { return Screen::twipsY(window().frameGeometry().y() - qt::screenOrigin().y()); }
float Form::Width() { return Screen::twipsX(window().frameGeometry().width()); }
float Form::Height() { return Screen::twipsY(window().frameGeometry().height()); }

void Form::setLeft(float twips)
{
    FormWindow &w = window();
    w.placeAt({qt::screenOrigin().x() + Screen::pixelsX(twips), w.frameGeometry().y()});
}

void Form::setTop(float twips)
{
    FormWindow &w = window();
    w.placeAt({w.frameGeometry().x(), qt::screenOrigin().y() + Screen::pixelsY(twips)});
}

void Form::setWidth(float twips)
{
    FormWindow &w = window();
    const int frame = w.frameGeometry().width() - w.width();
    w.resize(std::max(0, Screen::pixelsX(twips) - frame), w.height());
}

void Form::setHeight(float twips)
{
    FormWindow &w = window();
    const int frame = w.frameGeometry().height() - w.height();
    w.resize(w.width(), std::max(0, Screen::pixelsY(twips) - frame));
}

void Form::Move(float left, double top)
{
    window().placeAt({qt::screenOrigin().x() + Screen::pixelsX(left), qt::screenOrigin().y() + Screen::pixelsY(top)});
}

bool Form::Enabled() { return window().isEnabled(); }
void Form::setEnabled(bool enabled) { window().setEnabled(enabled); }
Text Form::Caption() { return qt::fromQString(window().windowTitle()); }
void Form::setIcon(const Icon &icon) { window().setWindowIcon(qt::icon(icon)); }
int64_t Form::hwnd() { return static_cast<int64_t>(window().winId()); }

QWidget &qt::widget(Form &form)
{
    form.Load();
    return windowOf(form);
}

} // namespace toolkit
