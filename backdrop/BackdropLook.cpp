/*
 * Adds the picture and the monitor label that every backdrop window shares, using the sizes and
 * colours declared in the header.
 */
#include "BackdropLook.h"


namespace backdrop {

toolkit::Image *addPicture(toolkit::Container &window)
{
    return window.add<toolkit::Image>(PictureDesignBounds, toolkit::Picture{"backdrop.bmp"});
}

toolkit::Label *addInfoLabel(toolkit::Container &window, const toolkit::Text &caption)
{
    auto *label = window.add<toolkit::Label>(InfoBounds, caption);
    label->setForeColor(Olive);
    // Lets the picture show through around the text.
    label->setTransparent(true);
    label->setFont(toolkit::msSansSerif(InfoFontPointSize, InfoFontWeight));
    return label;
}

} // namespace backdrop
