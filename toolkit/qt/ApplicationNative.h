// The Qt back end's application object, which its files each give a part of:
// the event loop and the wiring (Application.cpp), the session (Session.cpp),
// the termination signals (Signals.cpp), the one prank per display
// (OnePrank.cpp) and the hearing of monitor changes (MonitorChanges.cpp).
#pragma once

#include "toolkit/Application.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>

#include <functional>

#include <xcb/xcb.h>

namespace toolkit {

struct Application::Native : QApplication, QAbstractNativeEventFilter {
    Native(int &argc, char **argv);
    ~Native() override;

    // Session.cpp: the session manager's requests.
    void joinSession();
    bool event(QEvent *event) override;

    // Signals.cpp: SIGHUP, SIGINT and SIGTERM unload the windows.
    void watchTerminationSignals();
    void stopWatchingTerminationSignals();

    // MonitorChanges.cpp: every change of the screens that Qt reports.
    void watchMonitors();

    // OnePrank.cpp: a later start's message to the prank's selection window.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    std::function<void()> anotherStart;
    xcb_window_t selectionWindow = XCB_WINDOW_NONE;
    xcb_atom_t anotherStartMessage = XCB_ATOM_NONE;
};

} // namespace toolkit
