// The window manager's side of the program's windows on X11: hints and
// properties that Qt does not write, or writes only when it maps a window.
#include "toolkit/qt/X11Window.h"

#include "toolkit/qt/X11.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <vector>


namespace toolkit::x11 {

bool active() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

xcb_connection_t *connection()
{
    if (!active())
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return found;
}

// X11 has no window flag for "not movable". The window manager learns it from
// the Motif hints, which Qt writes itself with the move function always on;
// after Qt has written them, replace them with ones that leave out move and
// resize. Window managers that ignore the hints let the user move the window.
void forbidMove(QWidget &window)
{
    xcb_connection_t *connection = x11::connection();
    const xcb_atom_t motifHints = connection ? atom(connection, "_MOTIF_WM_HINTS") : XCB_ATOM_NONE;
    if (motifHints == XCB_ATOM_NONE)
        return;
    enum : uint32_t { HintFunctions = 1, HintDecorations = 2 };
    enum : uint32_t { FunctionClose = 32 };
    enum : uint32_t { DecorBorder = 2, DecorTitle = 8, DecorMenu = 16 };
    const uint32_t hints[5] = {HintFunctions | HintDecorations, FunctionClose,
                               DecorBorder | DecorTitle | DecorMenu, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), motifHints,
                        motifHints, 32, 5, hints);
    xcb_flush(connection);
}

// Whether a window's X11 properties have to be changed by hand: Qt writes
// them when it maps a window, and rewrites none of a mapped one.
bool isMapped(const QWidget &window)
{
    return window.isVisible() && connection() != nullptr;
}

// Sets whether a mapped window takes the keyboard focus (ICCCM WM_HINTS input).
void setInputHint(QWidget &window, bool acceptsFocus)
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    constexpr uint32_t HintsWords = 9, InputHint = 1;
    uint32_t hints[HintsWords] = {};
    auto cookie = xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, HintsWords);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        const int words = std::min<int>(xcb_get_property_value_length(reply) / 4, HintsWords);
        std::memcpy(hints, xcb_get_property_value(reply), size_t(words) * 4);
        free(reply);
    }
    hints[0] |= InputHint;
    hints[1] = acceptsFocus ? 1 : 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        HintsWords, hints);
    xcb_flush(connection);
}

// Whether the window manager may hand a window the focus through
// WM_TAKE_FOCUS, which Qt always offers: a window that offers it counts as
// one that takes the focus, whatever its input hint says, and xfwm4 then
// focuses a new full-screen backdrop now and then.
void setTakeFocus(QWidget &window, bool offered)
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t takeFocus = atom(connection, "WM_TAKE_FOCUS");
    std::vector<xcb_atom_t> atoms;
    auto cookie = xcb_get_property(connection, 0, id, protocols, XCB_ATOM_ATOM, 0, 32);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        const auto *value = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        atoms.assign(value, value + xcb_get_property_value_length(reply) / 4);
        free(reply);
    }
    std::erase(atoms, takeFocus);
    if (offered)
        atoms.push_back(takeFocus);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(connection);
}

// X11 counts root pixels; Qt places windows in device-independent pixels,
// each screen scaled by its own factor about its top-left corner, which the
// two share.
namespace {

QRect rootPixelsOf(const QScreen &screen)
{
    const QRect logical = screen.geometry();
    return {logical.topLeft(), (QSizeF(logical.size()) * screen.devicePixelRatio()).toSize()};
}

} // namespace

QPoint fromRootPixels(QPoint root, const QScreen *fallback)
{
    const QScreen *owner = fallback;
    for (const QScreen *screen : QGuiApplication::screens())
        if (rootPixelsOf(*screen).contains(root)) {
            owner = screen;
            break;
        }
    if (!owner)
        return root;
    const QPoint origin = owner->geometry().topLeft();
    return origin + (root - origin) / owner->devicePixelRatio();
}

QRect toRootPixels(const QRect &logical, const QScreen *fallback)
{
    const QScreen *owner = QGuiApplication::screenAt(logical.center());
    if (!owner)
        owner = fallback;
    if (!owner)
        return logical;
    const QPoint origin = owner->geometry().topLeft();
    const qreal ratio = owner->devicePixelRatio();
    return {origin + (logical.topLeft() - origin) * ratio, (QSizeF(logical.size()) * ratio).toSize()};
}

// Where the window manager has really put a window's client area, in Qt's
// device-independent pixels: Qt learns of a move only when the window manager
// reports it.
std::optional<QPoint> clientPosition(QWidget &window)
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto cookie = xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()), root, 0, 0);
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint at(reply->dst_x, reply->dst_y);
    free(reply);
    return fromRootPixels(at, window.screen());
}

// Keeps an unmapped window out of the taskbar and the pager. Qt merges the
// states it writes itself when it maps the window with these.
void skipTaskbar(QWidget &window)
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return;
    const xcb_atom_t states[2] = {atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                  atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()),
                        atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(connection);
}

// Qt writes a window's WM_TRANSIENT_FOR and type only when it maps it. A
// mapped window that is let go by the window it stayed in front of loses the
// one and becomes a normal window again here (window managers treat a dialog
// without WM_TRANSIENT_FOR as one for all windows of its program), and the
// window manager stacks it freely.
void becomeNormalWindow(QWidget &window)
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // The type first: openbox makes a dialog that loses its WM_TRANSIENT_FOR
    // one for its whole program there and then, and kept it above the
    // backdrop that was clicked.
    const xcb_atom_t normal = atom(connection, "_NET_WM_WINDOW_TYPE_NORMAL");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &normal);
    xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    xcb_flush(connection);
}

// Asks the window manager to activate a mapped window, as an application
// (EWMH's source 1) and with no timestamp. The request Qt sends carries the
// time of the last event it read: xfwm4, having just given the focus to no
// window when ours went, refused it, and the keys (Shift+Esc) reached
// nothing; this one it grants.
void askToActivate(QWidget &window)
{
    xcb_connection_t *connection = x11::connection();
    if (!connection || !isMapped(window))
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = atom(connection, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1; // an application
    event.data.data32[1] = XCB_CURRENT_TIME;
    event.data.data32[2] = XCB_WINDOW_NONE;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

// Whether the X server's input focus is on a window of this program: a
// window manager may mark one of ours focused and leave the focus itself on
// a window of its own (xfwm4, now and then, after a window of ours went).
bool inputFocusIsOurs()
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return true;
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_WINDOW_NONE;
    free(reply);
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [focus](const QWidget *w) {
        return w->internalWinId() && static_cast<xcb_window_t>(w->internalWinId()) == focus;
    });
}

// Puts the input focus on a mapped window of ours directly. A program may do
// so with its own windows once it had the focus (the window manager offers
// it to ours with WM_TAKE_FOCUS); without a timestamp, since the server
// ignores one older than its last change of focus.
void takeInputFocus(QWidget &window)
{
    xcb_connection_t *connection = x11::connection();
    if (!connection || !isMapped(window))
        return;
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace toolkit::x11
