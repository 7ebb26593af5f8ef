// A change of the monitors, as the toolkit follows it: one came or went, or a
// resolution, the primary monitor, a work area or the DPI changed.
//
// Each back end hears the changes the system tells it of in one file
// (toolkit/qt/MonitorChanges.cpp, toolkit/win32/MonitorChanges.cpp) and
// reports each of them (monitorsReported). They come in bursts, so the
// windows react once the layout has held still for MonitorsSettleDelay ms:
// maximised windows cover the (new) primary monitor again, then the
// program's handler runs (onMonitorsChanged: what the program does about
// it), then every window that no longer lies wholly on one monitor goes back
// onto the primary, and the window that was in front is in front again with
// the keyboard focus.
#pragma once

#include <functional>

namespace toolkit {

constexpr int MonitorsSettleDelay = 250; // ms
void onMonitorsChanged(std::function<void()> handler);
void monitorsReported();

} // namespace toolkit
