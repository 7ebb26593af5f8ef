/*
 * Builds the backdrop window for one further monitor. It is the same borderless navy picture
 * window as the main one, but has no Quit button, is placed manually and starts with an empty
 * label caption.
 */
#include "form_BackgroundOtherScreens.h"

#include "BackdropLook.h"

namespace backdrop {

namespace {

const char *const Caption = "Background wondow for other screens.";

toolkit::FormStyle style()
{
    return {
        .caption = toolkit::latin1(Caption),
        .border = toolkit::Border::None,
        .clientWidth = DesignClientWidth,
        .clientHeight = DesignClientHeight,
        .startPosition = toolkit::StartPosition::Manual, // placed before it is shown
        .showInTaskbar = false,
        .backColor = Navy,
        .staysBehindWhileDisabled = true,
    };
}

} // namespace

OtherScreenControls::OtherScreenControls(toolkit::Container &window)
{
    img_BackgroundImage = addPicture(window);
    lab_Info = addInfoLabel(window, {}); // named once the window is shown
}

form_BackgroundOtherScreens::form_BackgroundOtherScreens() : FormOf(style()) {}

// Only disables it; nothing here sizes the window or the picture.
void form_BackgroundOtherScreens::Form_Load() { setEnabled(false); }

} // namespace backdrop
