#include "toolkit/Form.h"

#include "toolkit/Application.h"
#include "toolkit/Backend.h"
#include "toolkit/Placement.h"
#include "toolkit/Screen.h"
#include "toolkit/qt/FormWindow.h"
#include "toolkit/qt/QtAccess.h"
#include "toolkit/qt/X11Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

FormWindow &windowOf(const Form &form) { return *backend::windowOf(form); }

Qt::WindowFlags flagsFor(const FormStyle &style)
{
    Qt::WindowFlags flags = Qt::Window;
    if (style.border == Border::None)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint;
    // A tool window gets no taskbar entry. Not on X11: there it is a utility
    // window, which some window managers hide while its program is inactive,
    // and Qt makes it transient for whichever window has the focus; the
    // taskbar learns it from the window's state there (x11::skipTaskbar).
    if (!style.showInTaskbar && !x11::active())
        flags |= Qt::Tool;
    return flags;
}

} // namespace

// The Qt side of every form: how the window system's events reach a form's
// handlers, where a window goes when it is shown, and how the windows are
// kept in front of disabled ones.
struct FormBackend {
    static void placeAtStart(FormWindow &w);
    static void keepInFrontOf(FormWindow &w, FormWindow &behind);
    static void show(FormWindow &w);
    static void enabledChanged(Form &self);
    static void releaseWindowsInFront(Form &self);
    static void handFocusOnFromDisabledWindows();
    static void clickedWhileDisabled();
    static void raiseWindowsKeptInFront();
    static void makeFullScreenOn(FormWindow &w, QScreen *screen);
    static void coverPrimaryWithMaximisedWindows();
    static void bringWindowsOntoMonitors();
};

// --- FormWindow -------------------------------------------------------------

FormWindow::FormWindow(Form &form, const FormStyle &style)
    : QWidget(nullptr, flagsFor(style)), m_form(form), m_style(style)
{
    m_returnHome.setSingleShot(true);
    connect(&m_returnHome, &QTimer::timeout, this, &FormWindow::returnHome);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(qt::toQString(style.caption));
    if (!style.icon.isNull())
        setWindowIcon(qt::icon(style.icon));
    if (style.backColor) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, qt::toQColor(*style.backColor));
        setPalette(palette);
        setAutoFillBackground(true);
    }
    const QSize client(Screen::pixelsX(style.clientWidth), Screen::pixelsY(style.clientHeight));
    if (style.border == Border::FixedSingle)
        setFixedSize(client);
    else
        resize(client);
    if (style.getsKeys)
        setFocusPolicy(Qt::StrongFocus);
}

void FormWindow::centreOnPrimaryScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize size = frameGeometry().size();
    const PixelPoint at = centredOn(screen.x(), screen.y(), screen.width(), screen.height(), size.width(), size.height());
    placeAt({at.x, at.y});
}

void FormWindow::placeAt(QPoint frameTopLeft)
{
    m_home = frameTopLeft;
    move(frameTopLeft);
}

void FormWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    const bool framed = windowHandle() && !windowHandle()->frameMargins().isNull();
    if (!framed || !isVisible())
        return;
    // Before a window is shown its frame is unknown and it is centred without
    // one; the window manager's frame arrives with the first move, and the
    // window is centred again with it, once.
    if (m_centreOnceFramed) {
        m_centreOnceFramed = false;
        centreOnPrimaryScreen();
        return;
    }
    if (!m_style.movable)
        stayInPlace();
}

// Some window managers let the user drag any window, whatever its hints say
// (by its title bar, or anywhere with a modifier key). A window that must not
// move goes back once the window manager has moved it. Where the program did
// not place it, its place is where the window manager put it, read back from
// the X server (learnRealPlace); until then it has none. The first move that
// Qt reports is not that place: mutter frames the window where Qt mapped it
// (the primary monitor's corner) and only then moves it to its place, and a
// window that took the corner for its own went back there. A window manager
// ignores a move while the user still drags, so the window goes back a moment
// after the last move, and tries again while it is still away.
void FormWindow::stayInPlace()
{
    const QPoint at = frameGeometry().topLeft();
    if (!m_home || at == *m_home)
        return;
    m_returnsLeft = MaxReturns;
    m_returnHome.start(ReturnDelay);
}

void FormWindow::returnHome()
{
    if (!m_home || m_returnsLeft-- <= 0)
        return;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QPoint at = x11::clientPosition(*this).value_or(pos() + QPoint(frame.left(), frame.top()))
        - QPoint(frame.left(), frame.top());
    if (at == *m_home)
        return;
    // A request the window manager dropped left Qt believing the window is
    // back; a move that Qt sees as one is sent again.
    if (frameGeometry().topLeft() == *m_home)
        move(*m_home + QPoint(0, 1));
    move(*m_home);
    m_returnHome.start(ReturnDelay);
}

// A disabled widget gets no mouse events; its native window still does.
bool FormWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::MouseButtonPress && !isEnabled())
        FormBackend::clickedWhileDisabled();
    return QWidget::eventFilter(watched, event);
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    // The form decides; a window that unloads is hidden and deleted by Unload.
    event->ignore();
    FormEvents::closeRequested(m_form, event->spontaneous() ? CloseCommand : ProgramUnload);
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    FormEvents::keyDown(m_form, qt::keyCodeOf(*event), qt::shiftStateOf(event->modifiers()));
}

void FormWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        FormBackend::enabledChanged(m_form);
    // No window of ours can be minimized; openbox offers it anyway, and a
    // window minimized behind a full-screen backdrop, where no taskbar
    // shows it, would leave the user stranded: it comes back at once.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                setWindowState(windowState() & ~Qt::WindowMinimized);
        });
    QWidget::changeEvent(event);
}

void FormWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_style.movable)
        x11::forbidMove(*this);
    for (int delay : LearnPlaceDelays)
        QTimer::singleShot(delay, this, &FormWindow::learnRealPlace);
}

// A window manager that places a new window itself (the partition window,
// which the program leaves where the system puts it) does not always tell Qt
// where it put it; Qt would then place the controls elsewhere than they are
// drawn for screen readers and magnifiers too. A moment after the window is
// shown its real place is read back, and Qt learns it by a move to where the
// window already is; a window that must not move belongs there from then on,
// and one that had no place yet takes it.
//
// Qt keeps two places: the widget's, and its native window's, which is the
// one that screen readers are told. A move to where the widget already
// believes it is changes neither, so the native window is moved on its own
// when only it is wrong.
void FormWindow::learnRealPlace()
{
    if (!isVisible())
        return;
    QWindow *handle = windowHandle();
    const QPoint client = x11::clientPosition(*this).value_or(geometry().topLeft());
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QPoint frameTopLeft = client - QPoint(frame.left(), frame.top());
    const bool widgetWrong = client != geometry().topLeft();
    if (!m_style.movable && (widgetWrong || !m_home))
        m_home = frameTopLeft;
    if (widgetWrong)
        move(frameTopLeft);
    else if (handle && handle->geometry().topLeft() != client)
        handle->setFramePosition(frameTopLeft);
}

// --- Form -------------------------------------------------------------------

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
        FormWindow *newest = backend::newestEnabledWindow();
        if (!newest)
            return;
        QPointer<FormWindow> target = newest;
        QTimer::singleShot(0, target, [target] {
            if (target && target->isVisible() && target->isEnabled())
                target->activateWindow();
        });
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

// --- Monitors that change -----------------------------------------------------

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

QWidget &qt::widget(Form &form)
{
    form.Load();
    return windowOf(form);
}

} // namespace toolkit
