// The message box that the windows show (MsgBox) and the error box's text,
// over user32's message box. When an error box is shown, and what follows
// it, is the neutral toolkit's.
#include "toolkit/Application.h"

#include "toolkit/Backend.h"
#include "toolkit/win32/Win32Backend.h"

namespace toolkit {

namespace {

constexpr int MsgBoxOk = 1;

} // namespace

Text backend::errorBoxText(int number, const std::string &description)
{
    return u"Run-time error '" + toolkit::number(number) + u"':\r\n\r\n" + latin1(description);
}

int backend::showMessageBox(const Text &prompt, int style, const Text &title)
{
    // Owned by the newest window of ours, which keeps it in front of all of
    // them (see the z-order in FormFrames.h).
    MessageBoxW(win32::newestEnabledWindow(), win32::wide(prompt), win32::wide(title),
                MB_OK | MB_SETFOREGROUND | static_cast<UINT>(style));
    return MsgBoxOk;
}

} // namespace toolkit
