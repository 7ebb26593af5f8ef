// The top-level window of a loaded form: the window system's events that
// reach the form's handlers, and a window that must not move staying where it
// belongs.
#include "toolkit/qt/FormWindow.h"

#include "toolkit/Backend.h"
#include "toolkit/Placement.h"
#include "toolkit/Screen.h"
#include "toolkit/qt/FormBackend.h"
#include "toolkit/qt/QtAccess.h"
#include "toolkit/qt/X11Window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace toolkit {

namespace {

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

} // namespace toolkit
