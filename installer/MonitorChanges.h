// What the windows do when the monitors change under a running prank.
//
// Before the backdrops exist (the language window) there is nothing to cover.
// Once they do, the main backdrop's button and picture follow the primary
// monitor, which the toolkit has already covered with it again, and the
// further monitors are covered afresh exactly as when the language window
// closed. The further backdrops of the old layout go once the new ones stand,
// so that no monitor is bare meanwhile. The toolkit never calls this inside
// DoEvents, so never while the monitors are being covered (showing each
// backdrop runs pending events first). Windows that no longer lie on a monitor,
// the stacking and the focus are the toolkit's matter, after this.
#pragma once

namespace installer {

void coverMonitorsAgain();

} // namespace installer
