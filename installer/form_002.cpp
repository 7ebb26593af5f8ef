/*
 * Builds the confirmation window: a question label, a styled warning label and two indexed
 * buttons. Both buttons get the same click handler, which ignores the index. The click unloads
 * this window and shows the single progress window. Unloading by the close command or at program
 * end also shows that window, from Form_QueryUnload.
 */
#include "form_002.h"

#include "InstallerLook.h"
#include "form_003.h"

namespace installer {

namespace {

const char *const Caption = "Z.E.L.O.R. English UK installation.";
constexpr float ClientWidth = 4560;
constexpr float ClientHeight = 2295;

const char *const InstallCaption = "&Install";
const char *const ContinueCaption = "&Continue";
const char *const QuestionCaption = "Do you wish to install ZELOR o.s. or abort this operation?";
constexpr toolkit::TwipsRect InstallBounds{120, 1800, 1695, 375};
constexpr toolkit::TwipsRect ContinueBounds{2760, 1800, 1695, 375};
constexpr toolkit::TwipsRect WarningBounds{120, 120, 4335, 735};
constexpr toolkit::TwipsRect QuestionBounds{120, 1080, 4215, 495};
// The indices are both the positions in the cmd_oo1 array and the Index the click handler
// receives.
constexpr int16_t InstallIndex = 0, ContinueIndex = 1;

toolkit::FormStyle style()
{
    return {
        .caption = toolkit::latin1(Caption),
        .clientWidth = ClientWidth,
        .clientHeight = ClientHeight,
        .movable = false,
        .icon = applicationIcon(),
    };
}

} // namespace

ConfirmationControls::ConfirmationControls(toolkit::Container &window)
{
    lab_01 = window.add<toolkit::Label>(QuestionBounds, toolkit::latin1(QuestionCaption));
    lab_03 = window.add<toolkit::Label>(WarningBounds, toolkit::latin1(TurnOffWarning));
    styleWarningLabel(*lab_03);
    cmd_oo1[InstallIndex] =
        window.add<toolkit::CommandButton>(InstallBounds, toolkit::latin1(InstallCaption), InstallIndex);
    cmd_oo1[ContinueIndex] =
        window.add<toolkit::CommandButton>(ContinueBounds, toolkit::latin1(ContinueCaption), ContinueIndex);
    toolkit::setTabOrder({cmd_oo1[InstallIndex], cmd_oo1[ContinueIndex]});
}

form_002::form_002() : FormOf(style()) {}

void form_002::connectHandlers()
{
    // Every element gets the same handler, so Install and Continue act alike.
    for (toolkit::CommandButton *button : ui().cmd_oo1)
        button->onClick([this](int16_t Index) { cmd_oo1_Click(Index); });
}

// The Index is unused because both buttons lead to the same place.
void form_002::cmd_oo1_Click(int16_t)
{
    Unload(); // its Form_QueryUnload shows the progress window
    form_003::instance().Show();
}

// Cancel is left as it came; only these two unload modes show the progress window here.
void form_002::Form_QueryUnload(int16_t &, int16_t UnloadMode)
{
    if (UnloadMode == toolkit::CloseCommand || UnloadMode == toolkit::ProgramUnload)
        form_003::instance().Show();
}

} // namespace installer
