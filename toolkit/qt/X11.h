// The program's own X connection and the atoms it names, for the back end's
// X11 code (window hints, the one-prank selection). Null where the program
// does not run on X11.
#pragma once

#include <xcb/xcb.h>

namespace toolkit::x11 {

xcb_connection_t *connection();
xcb_atom_t atom(xcb_connection_t *connection, const char *name);

} // namespace toolkit::x11
