/*
 * Builds the progress window from a frame holding one label, plus a timer. The window is also the
 * script's target: each tick passes the current step number, the window and the partition name to
 * script::runStep. The script then drives the window back through the private setters. Form_Load
 * resets the step to 0, starts ticking every second and sets the default partition name.
 * SetPartitionName later replaces that name with the partition window's choice. The backdrop's
 * Quit button is enabled and shown only through revealQuit.
 */
#include "form_003.h"

#include "InstallerLook.h"
#include "backdrop/form_Background.h"
#include "form_004.h"
#include "toolkit/Application.h"
#include "toolkit/Keys.h"

namespace installer {

namespace {

const char *const Caption = "ZELOR os checking hardware and installing.";
constexpr float ClientWidth = 4560;
constexpr float ClientHeight = 3030;

const char *const FrameCaption = " Checking hardware: ";
const char *const LabelCaption = "Checking your hardware system...";
constexpr toolkit::TwipsRect FrameBounds{120, 120, 4335, 2775};
constexpr toolkit::TwipsRect LabelBounds{120, 240, 4095, 2415}; // inside the frame

const char *const DefaultPartitionName = "Main drive";
// The first tick comes one second after loading; later intervals are whatever the script sets
// through setTimerInterval.
constexpr int FirstInterval = 1000;

const char *const WindowsKeyWarning = "Please do not press that key.";
const char *const WindowsKeyTitle = "ZELOR install interepted.";
const char *const QuitCaption = "&Quit";

toolkit::FormStyle style()
{
    return {
        .caption = toolkit::latin1(Caption),
        .clientWidth = ClientWidth,
        .clientHeight = ClientHeight,
        .getsKeys = true, // no control takes the focus
    };
}

} // namespace

ProgressControls::ProgressControls(toolkit::Container &window)
{
    frame_001 = window.add<toolkit::Frame>(FrameBounds, toolkit::latin1(FrameCaption));
    lab_001 = frame_001->add<toolkit::Label>(LabelBounds, toolkit::latin1(LabelCaption));
    tim_001 = window.add<toolkit::Timer>(); // Interval 0: no ticks yet
}

form_003::form_003() : FormOf(style()) {}

void form_003::connectHandlers()
{
    ui().tim_001->onTick([this] { tim_001_Timer(); });
}

void form_003::Form_Load()
{
    setIcon(applicationIcon());
    m_StepNumber = 0;
    ui().tim_001->setInterval(FirstInterval);
    ui().tim_001->setEnabled(true);
    m_PartitionName = toolkit::latin1(DefaultPartitionName);
}

void form_003::tim_001_Timer()
{
    // The step runs before the count goes up, so the first tick runs step 0 and StepNumber()
    // during a step is that step's own number.
    script::runStep(m_StepNumber, *this, m_PartitionName);
    ++m_StepNumber;
}

void form_003::SetPartitionName(const toolkit::Text &newPartitionNameString)
{
    m_PartitionName = newPartitionNameString;
}

void form_003::Form_QueryUnload(int16_t &Cancel, int16_t UnloadMode)
{
    // Only the user's close command is refused; other unload modes go ahead.
    if (UnloadMode == toolkit::CloseCommand)
        Cancel = 1;
}

void form_003::Form_KeyDown(int16_t &KeyCode, int16_t &Shift)
{
    if (KeyCode == toolkit::vbKeyLeftWindows)
        toolkit::MsgBox(toolkit::latin1(WindowsKeyWarning), toolkit::vbCritical,
                        toolkit::latin1(WindowsKeyTitle));
    // Shift must equal the Shift mask exactly, so Ctrl+Shift+Esc does not end the program.
    if (KeyCode == toolkit::vbKeyEscape && Shift == toolkit::vbShiftMask)
        toolkit::End();
}

toolkit::Text form_003::labelCaption() { return ui().lab_001->Caption(); }
void form_003::setLabelCaption(const toolkit::Text &caption) { ui().lab_001->setCaption(caption); }
void form_003::setFrameCaption(const toolkit::Text &caption) { ui().frame_001->setCaption(caption); }
void form_003::setTimerInterval(int milliseconds) { ui().tim_001->setInterval(milliseconds); }
void form_003::setTimerEnabled(bool enabled) { ui().tim_001->setEnabled(enabled); }
void form_003::setWindowEnabled(bool enabled) { setEnabled(enabled); }
void form_003::showPartitionWindow() { form_004::instance().Show(); }
void form_003::doEvents() { toolkit::DoEvents(); }

void form_003::revealQuit()
{
    auto &background = backdrop::form_Background::instance();
    // Both the backdrop window and its button are enabled, and the button is then shown and
    // captioned, so it appears only once the script calls this.
    background.setEnabled(true);
    toolkit::CommandButton &quit = *background.ui().cmd_Quit;
    quit.setEnabled(true);
    quit.setVisible(true);
    quit.setCaption(toolkit::latin1(QuitCaption));
}

} // namespace installer
