// One prank per display, on X11: the running prank owns a selection on its
// display, and a later start sends the owner's window a message and ends.
// Nothing is written anywhere. Under Wayland alone there is no such thing,
// and every start runs. What a later start does to the running prank is the
// program's (onAnotherStart), not this file's.
#include "toolkit/Application.h"

#include "toolkit/qt/ApplicationNative.h"
#include "toolkit/qt/X11.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace toolkit {

namespace {

// The selection that the running prank owns on its display, and the message
// that a later start sends to the owner's window.
const char *const PrankSelection = "_ZELOR_OS_PRANK";
const char *const AnotherStartMessage = "_ZELOR_OS_ANOTHER_START";
constexpr uint8_t ClientMessageFormat = 32;
constexpr uint8_t SentEventBit = 0x80;

} // namespace

bool Application::claimDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return true;
    const xcb_atom_t selection = x11::atom(connection, PrankSelection);
    m_native->anotherStartMessage = x11::atom(connection, AnotherStartMessage);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    // An unmapped input-only window owns the selection: it is never shown.
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t overrideRedirect = 1;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    // Looking for an owner and taking the selection is one step for the
    // server, so that two starts at the same moment cannot both take it.
    xcb_grab_server(connection);
    xcb_window_t owner = XCB_WINDOW_NONE;
    if (auto *reply = xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                                    nullptr)) {
        owner = reply->owner;
        std::free(reply);
    }
    if (owner == XCB_WINDOW_NONE)
        xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
    xcb_ungrab_server(connection);

    if (owner == XCB_WINDOW_NONE) {
        m_native->selectionWindow = window;
        m_native->installNativeEventFilter(m_native.get());
        xcb_flush(connection);
        return true;
    }
    xcb_destroy_window(connection, window);
    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = ClientMessageFormat;
    request.window = owner;
    request.type = m_native->anotherStartMessage;
    xcb_send_event(connection, 0, owner, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&request));
    // A round trip: the request has reached the server before this process ends.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return false;
}

void Application::onAnotherStart(std::function<void()> handler) { m_native->anotherStart = std::move(handler); }

bool Application::Native::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~SentEventBit) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->window != selectionWindow || client->type != anotherStartMessage)
        return false;
    if (anotherStart)
        runHandler(anotherStart);
    return true;
}

} // namespace toolkit
