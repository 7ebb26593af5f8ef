// The end of the session and the task manager's End task, as user32 tells
// them: every loaded window is asked to unload (as at the session's end, or
// as a request from outside), and the process ends. The forms' windows hear
// them while forms are loaded (FormWindow.cpp), the toolkit's hidden window
// while none is (Application.cpp); both answer here.
#include "toolkit/Application.h"

#include "toolkit/Backend.h"
#include "toolkit/Form.h"
#include "toolkit/win32/Win32Backend.h"

namespace toolkit {

void win32::sessionEnds()
{
    unloadAll(SessionEnding);
    backend::endProcess(0);
    // user32 may end the process as soon as WM_ENDSESSION returns: end it here,
    // with the status the program chose.
    ExitProcess(0);
}

LRESULT win32::requestFromOutside(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam)
            sessionEnds();
        return 0;
    default: // WM_CLOSE: End task
        if (Form::loadedForms().empty())
            unloadAll(OutsideRequest);
        return 0;
    }
}

} // namespace toolkit
