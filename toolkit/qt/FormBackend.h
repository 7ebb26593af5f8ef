// What the Qt back end's files about forms share: the Qt side of every form,
// which its window, its stacking and the reaction to a change of the monitors
// each give a part of.
#pragma once

#include "toolkit/Backend.h"
#include "toolkit/Form.h"

class QScreen;

namespace toolkit {

class FormWindow;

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
    static void droppingWindow(FormWindow &w);
    static void activateNewestEnabledLater();
    static void clickedWhileDisabled();
    static void raiseWindowsKeptInFront();
    static void makeFullScreenOn(FormWindow &w, QScreen *screen);
    static void centreOnPrimaryScreen(FormWindow &w);
};

// The window of a loaded form.
inline FormWindow &windowOf(const Form &form) { return *backend::windowOf(form); }

} // namespace toolkit
