// How the program's windows stay in front of one another: a window shown
// while another of ours is disabled stays in front of it, a click on a
// disabled window hands the focus on, and an enabled window lets go.
#include "toolkit/Backend.h"
#include "toolkit/qt/FormBackend.h"
#include "toolkit/qt/FormWindow.h"
#include "toolkit/qt/X11Window.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {
// How long a window manager takes to settle the focus after a window goes.
constexpr int FocusSettleMs = 250;
} // namespace

void FormBackend::enabledChanged(Form &self)
{
    FormWindow *w = backend::windowOf(self);
    if (!w)
        return;
    const bool enabled = w->isEnabled();
    if (w->m_style.staysBehindWhileDisabled) {
        // A disabled backdrop takes no focus. Window managers focus new and
        // clicked windows and raise what they focus; and one that had the
        // focus would leave the full-screen layer, over the desktop's panels,
        // once a dialog took it.
        if (x11::isMapped(*w)) {
            x11::setInputHint(*w, enabled);
            x11::setTakeFocus(*w, enabled);
        } else if (QWindow *handle = w->windowHandle())
            handle->setFlag(Qt::WindowDoesNotAcceptFocus, !enabled);
        else
            w->setWindowFlag(Qt::WindowDoesNotAcceptFocus, !enabled);
    }
    if (enabled)
        releaseWindowsInFront(self);
}

// A disabled window takes no input, but a window manager may still focus it
// when it is clicked (the progress window behind the partition window). As a
// click on a disabled window does on Windows, it hands the focus on to the
// newest enabled window of ours, which the window manager raises with it.
void FormBackend::handFocusOnFromDisabledWindows()
{
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow *focused) {
        const auto &forms = backend::formsLoaded();
        const auto owner = std::find_if(forms.begin(), forms.end(), [focused](Form *form) {
            return focused && windowOf(*form).windowHandle() == focused;
        });
        if (owner == forms.end() || windowOf(**owner).isEnabled())
            return;
        activateNewestEnabledLater();
    });
}

// On Windows the system activates the next window when the active one goes;
// on X11 that is up to the window manager, and xfwm4 gives the focus to no
// window at all when the one it goes to was only just shown or enabled: the
// keys (Shift+Esc) would reach nothing. The newest enabled window of ours
// asks for it once the drop has reached the window manager.
void FormBackend::droppingWindow(FormWindow &w)
{
    QWindow *handle = w.windowHandle();
    if (!handle || QGuiApplication::focusWindow() != handle)
        return;
    activateNewestEnabledLater();
    // xfwm4 may also mark the next window focused and leave the focus on a
    // window of its own, and then takes no request to activate the window
    // it thinks has the focus: a look at the server's focus a moment later
    // puts it where the window manager says it is.
    for (int delayMs : {FocusSettleMs, 4 * FocusSettleMs})
        QTimer::singleShot(delayMs, qGuiApp, [] {
            FormWindow *newest = backend::newestEnabledWindow();
            if (newest && newest->isVisible() && !x11::inputFocusIsOurs())
                x11::takeInputFocus(*newest);
        });
}

// Only while the focus is on none of our windows that take input: by the
// time this runs, the user or the program may have activated one.
void FormBackend::activateNewestEnabledLater()
{
    QTimer::singleShot(0, qGuiApp, [] {
        if (QWindow *focused = QGuiApplication::focusWindow(); focused && focused->isVisible()) {
            const auto &forms = backend::formsLoaded();
            const auto owner = std::find_if(forms.begin(), forms.end(), [focused](Form *form) {
                return windowOf(*form).windowHandle() == focused;
            });
            // A message box, or an enabled window of ours.
            if (owner == forms.end() || windowOf(**owner).isEnabled())
                return;
        }
        FormWindow *newest = backend::newestEnabledWindow();
        if (newest && newest->isVisible() && newest->isEnabled()) {
            newest->activateWindow();
            x11::askToActivate(*newest);
        }
    });
}

// Window managers raise a window that is clicked, focus or not. A click on a
// disabled window of ours raises the windows kept in front of disabled ones
// again, oldest first, so that a backdrop on a further monitor, where no
// dialog is kept in front of it, does not end up over one either.
void FormBackend::clickedWhileDisabled() { raiseWindowsKeptInFront(); }

void FormBackend::raiseWindowsKeptInFront()
{
    std::vector<Form *> inFront;
    for (Form *form : backend::formsLoaded()) {
        QWindow *handle = windowOf(*form).windowHandle();
        if (windowOf(*form).isVisible() && handle && handle->transientParent())
            inFront.push_back(form);
    }
    std::sort(inFront.begin(), inFront.end(),
              [](Form *a, Form *b) { return backend::shownOrder(*a) < backend::shownOrder(*b); });
    for (Form *form : inFront)
        windowOf(*form).raise();
}

// The windows shown while this one was disabled stay in front of it only
// while it is disabled; once enabled, it comes to the front when clicked like
// any other window.
void FormBackend::releaseWindowsInFront(Form &self)
{
    QWindow *own = windowOf(self).windowHandle();
    if (!own)
        return;
    for (Form *form : backend::formsLoaded()) {
        FormWindow &other = windowOf(*form);
        QWindow *handle = other.windowHandle();
        if (!handle || handle->transientParent() != own)
            continue;
        handle->setTransientParent(nullptr);
        if (x11::isMapped(other))
            x11::becomeNormalWindow(other);
    }
}

// A window kept in front of a disabled one becomes a dialog transient for
// it, which every window manager stacks above it.
void FormBackend::keepInFrontOf(FormWindow &w, FormWindow &behind)
{
    // A change of type recreates the native window, which is cheap while it is hidden.
    if (w.windowType() != Qt::Dialog)
        w.setWindowFlags((w.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    w.createWinId();
    w.windowHandle()->setTransientParent(behind.windowHandle());
}

} // namespace toolkit
