// What the program does when the monitors change under a running prank, in
// the order it happens. The toolkit waits for the layout to hold still
// (toolkit/MonitorChanges.h), then:
//   1. the toolkit has every maximised window cover the primary monitor
//      again: the main backdrop follows the primary;
//   2. coverMonitorsAgain(), here: the main backdrop's button and picture
//      follow it too, and every further monitor gets a new backdrop of its
//      own, numbered 2, 3, ... as at a fresh start, by the very covering the
//      language window does at its hand-over (form_001::CoverFurtherMonitors).
//      The further backdrops of the old layout go once the new ones stand,
//      so that no monitor is bare meanwhile. Before the backdrops exist (the
//      language window) there is nothing to cover;
//   3. the toolkit brings every window that lies on no monitor back onto the
//      primary, and the window that was in front is in front again with the
//      keyboard focus.
// The toolkit never runs step 2 inside DoEvents, so never while the monitors
// are being covered (showing each backdrop runs pending events first).
#pragma once

namespace installer {

void coverMonitorsAgain();

} // namespace installer
