// A desktop panel for the end-to-end runs: a window of the dock type along
// the bottom of one monitor that reserves its strip with a strut, as the
// panels of the common desktops do. It is filled with one plain colour so that
// a screenshot tells whether anything covers it.
//
//   zelor-e2e-dock X Y W H [RRGGBB]
//
// X Y W H is the monitor (root pixels); the dock takes its bottom 32 rows.
// It runs until it is killed.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kHeight = 32;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return a;
}

void set_cardinals(xcb_connection_t* c, xcb_window_t w, const char* name, const uint32_t* v, int n) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, name), XCB_ATOM_CARDINAL, 32, n, v);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s X Y W H [RRGGBB]\n", argv[0]);
        return 2;
    }
    const int mx = std::atoi(argv[1]), my = std::atoi(argv[2]);
    const int mw = std::atoi(argv[3]), mh = std::atoi(argv[4]);
    const uint32_t colour = argc == 6 ? std::strtoul(argv[5], nullptr, 16) : 0x20e020;
    if (mw <= 0 || mh <= kHeight) {
        std::fprintf(stderr, "%s: bad monitor %dx%d\n", argv[0], mw, mh);
        return 2;
    }

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "%s: no display\n", argv[0]);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;

    const xcb_window_t w = xcb_generate_id(c);
    const int y = my + mh - kHeight;
    const uint32_t values[] = {colour, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, mx, y, mw, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);

    const std::string title = "zelor-e2e-dock";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        title.size(), title.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
                        title.size(), title.data());
    const char wm_class[] = "zelor-e2e-dock\0zelor-e2e-dock";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof wm_class, wm_class);
    const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &dock);
    // Not "above": the desktops' own panels are docks in the dock layer. One
    // kept above everything stays over full-screen windows too under xfwm4,
    // which gives such a dock a layer of its own above the full-screen one.
    const xcb_atom_t sticky = atom(c, "_NET_WM_STATE_STICKY");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &sticky);
    // Panels take no keyboard focus of their own (ICCCM WM_HINTS: input false).
    const uint32_t hints[9] = {1 /* InputHint */, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    const uint32_t all_desktops = 0xffffffff;
    set_cardinals(c, w, "_NET_WM_DESKTOP", &all_desktops, 1);

    // Struts count from the edges of the root window; the monitor's bottom
    // edge need not be the root's, so the strip reserved reaches down to it.
    const uint32_t bottom = screen->height_in_pixels - y;
    const uint32_t strut[] = {0, 0, 0, bottom};
    set_cardinals(c, w, "_NET_WM_STRUT", strut, 4);
    const uint32_t partial[] = {0, 0, 0, bottom, 0, 0, 0, 0, 0, 0, uint32_t(mx), uint32_t(mx + mw - 1)};
    set_cardinals(c, w, "_NET_WM_STRUT_PARTIAL", partial, 12);

    xcb_map_window(c, w);
    xcb_flush(c);

    // The server paints the background itself; the loop only keeps the
    // connection, and with it the window, alive.
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) std::free(e);
    xcb_disconnect(c);
    return 0;
}
