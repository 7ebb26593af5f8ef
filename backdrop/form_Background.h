// The main backdrop: a borderless picture window over the whole primary
// screen, behind the installer windows. It takes no input until the progress
// script's last step enables it and reveals its Quit button.
#pragma once

#include "toolkit/WindowRegistry.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"

namespace backdrop {

struct BackgroundControls {
    explicit BackgroundControls(toolkit::Container &window);

    toolkit::CommandButton *cmd_Quit;
    toolkit::Label *lab_Info;
    toolkit::Image *img_BackgroundImage;
};

class form_Background : public toolkit::FormOf<BackgroundControls>, public toolkit::SingleInstance<form_Background> {
public:
    form_Background();

    // The button at the primary screen's centre and the picture over the
    // whole window: at load, and once the window covers a changed primary
    // monitor again.
    void FitPrimaryScreen();

protected:
    void connectHandlers() override;
    void Form_Load() override;

private:
    void cmd_Quit_Click();
};

} // namespace backdrop
