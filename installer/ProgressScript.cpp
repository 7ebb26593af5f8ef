/*
 * Holds the progress window's script as constant data: each step number maps to a span of actions
 * built by small constexpr helpers, and runStep looks the number up and replays those actions in
 * order against a Target. Texts are narrow literals widened with toolkit::latin1 when run, with
 * the caller's partition name appended where an action asks for it. Numbers without a row fall to
 * a one-dot row, so the gaps between scripted rows grow lines of dots.
 */
#include "ProgressScript.h"

#include <span>

namespace installer::script {

namespace {

// A true thenPartitionName makes run append the partition name to the text, as Step11 and Step227
// use.
constexpr Action set(const char *text, bool thenPartitionName = false)
{
    return {Op::SetText, text, thenPartitionName};
}
constexpr Action append(const char *text) { return {Op::Append, text}; }
constexpr Action line(const char *text) { return {Op::AppendLine, text}; }
constexpr Action paragraph(const char *text) { return {Op::AppendParagraph, text}; }
constexpr Action frame(const char *text) { return {Op::SetFrameCaption, text}; }
// Timer and window actions carry their number or flag in value with an empty text; a bool becomes
// 0 or 1, and run tests it against 0.
constexpr Action interval(int milliseconds) { return {Op::SetTimerInterval, "", false, milliseconds}; }
constexpr Action timerEnabled(bool enabled) { return {Op::SetTimerEnabled, "", false, enabled}; }
constexpr Action windowEnabled(bool enabled) { return {Op::SetWindowEnabled, "", false, enabled}; }
constexpr Action showPartitionWindow{Op::ShowPartitionWindow};
constexpr Action doEvents{Op::DoEvents};
constexpr Action revealQuit{Op::RevealQuit};

// Adjacent literals join at compile time, so CRLF splices line breaks into one constant string; it
// is undefined again once the table is built.
#define CRLF "\r\n"

constexpr Action Step0[] = {set("Checking processor type. (32 bit or 64 bit)")};
constexpr Action Step1[] = {set("Checking storage systems." CRLF "(Number and types of storage drives)")};
constexpr Action Step2[] = {set("Checking processor speed.")};
constexpr Action Step3[] = {set("Checking storage partitions.")};
constexpr Action Step4[] = {set("Checking storage partition sizes.")};
constexpr Action Step5[] = {set("Checking Internet access.")};
constexpr Action Step6[] = {
    interval(500),
    paragraph("Internet connection established." CRLF "Software updates will be downloaded during installation."),
};
// The timer and this window are both turned off before the partition window is shown; pending
// events then run.
constexpr Action Step7[] = {
    interval(50),
    set("PLEASE SELECT HARD DRIVE PARTITION IN THE INSTALL TO WINDOW."),
    timerEnabled(false),
    windowEnabled(false),
    showPartitionWindow,
    doEvents,
};
constexpr Action Step8[] = {interval(1000), set("Checking default language, keyboard and time zone.")};
constexpr Action Step9[] = {set("Default language set to; English (UK)" CRLF
                                "Keyboard layout set to; English (UK) with extended number keypad." CRLF
                                "Date and time zone set to; Europe London GMT/BST")};
constexpr Action Step10[] = {set("Cheching monitor display type.")};
constexpr Action Step11[] = {
    frame(" Formatting hard drive partition: "),
    set("Formatting hard drive." CRLF CRLF, true),
};
// The interval changes after the paragraph; steps 13 to 37 have no row, so each adds one dot after
// Formatting. until DotLine at 38 starts a new line.
constexpr Action Step12[] = {paragraph("Formatting."), interval(200)};
// Shared by steps 38, 80, 138 and 180: a line break and one dot, which the default rows after it
// extend.
constexpr Action DotLine[] = {line(".")};
constexpr Action Step122[] = {
    interval(20),
    frame(" Installing ZELOR os: "),
    set("Installing ZELOR os pre-release version 1" CRLF),
};
constexpr Action Step212[] = {interval(2000), set("Downloading and installing applications from the Internet.")};
// The new line reads four dots: three from AppendLine, one from Append.
constexpr Action Step213[] = {interval(100), line("..."), append(".")};
constexpr Action Step225[] = {
    paragraph("Failed." CRLF "Incorrect wireless connection or password."),
    interval(5500),
};
constexpr Action Step226[] = {
    set("After installation please edit your Internet connection password." CRLF
        "Software updates can not be performed at this time."),
    interval(8000),
};
constexpr Action Step227[] = {set("Z.E.L.O.R. installed." CRLF "Installed at; ", true)};
constexpr Action Step228[] = {set("Installing the Grub Linux pre-boot loader.")};
constexpr Action Step229[] = {set("Setting up the Grub Linux pre-boot loader.")};
constexpr Action Step230[] = {
    set("Installed ZELOR os Pre-release version 1." CRLF CRLF "Zelor Pre-Release 1" CRLF CRLF "APR 1"),
};
// The paragraph starts with a line break of its own: three line breaks stand
// before the first sentence.
constexpr Action Step231[] = {
    paragraph(CRLF "To close this April Fools Joke," CRLF "move this window to the side and click on 'Quit'."),
    revealQuit,
    interval(0),
    timerEnabled(false),
};
constexpr Action DefaultRow[] = {append(".")};

#undef CRLF

// A step number paired with a view of one of the static arrays above; the span refers to that
// array rather than holding its actions.
struct Row {
    int16_t step;
    std::span<const Action> actions;
};

// Each number appears once, so the first match in actionsOf is the only one.
constexpr Row Table[] = {
    {0, Step0},       {1, Step1},       {2, Step2},       {3, Step3},       {4, Step4},
    {5, Step5},       {6, Step6},       {7, Step7},       {8, Step8},       {9, Step9},
    {10, Step10},     {11, Step11},     {12, Step12},     {38, DotLine},    {80, DotLine},
    {122, Step122},   {138, DotLine},   {180, DotLine},   {212, Step212},   {213, Step213},
    {225, Step225},   {226, Step226},   {227, Step227},   {228, Step228},   {229, Step229},
    {230, Step230},   {231, Step231},
};

// A linear scan of the table: 38 yields DotLine, while 40 finds no row and yields DefaultRow.
std::span<const Action> actionsOf(int16_t step)
{
    for (const Row &row : Table)
        if (row.step == step)
            return row.actions;
    return DefaultRow;
}

// The text is widened and completed before the switch, even for operations that ignore it; the
// appending operations read the caption back from the target, so their result depends on
// labelCaption returning what was last set.
void run(const Action &action, Target &target, const toolkit::Text &partitionName)
{
    toolkit::Text text = toolkit::latin1(action.text);
    if (action.thenPartitionName)
        text += partitionName;
    const toolkit::Text crlf = u"\r\n";
    switch (action.op) {
    case Op::SetText: target.setLabelCaption(text); break;
    case Op::Append: target.setLabelCaption(target.labelCaption() + text); break;
    case Op::AppendLine: target.setLabelCaption(target.labelCaption() + crlf + text); break;
    case Op::AppendParagraph: target.setLabelCaption(target.labelCaption() + crlf + crlf + text); break;
    case Op::SetFrameCaption: target.setFrameCaption(text); break;
    case Op::SetTimerInterval: target.setTimerInterval(action.value); break;
    case Op::SetTimerEnabled: target.setTimerEnabled(action.value != 0); break;
    case Op::SetWindowEnabled: target.setWindowEnabled(action.value != 0); break;
    case Op::ShowPartitionWindow: target.showPartitionWindow(); break;
    case Op::DoEvents: target.doEvents(); break;
    case Op::RevealQuit: target.revealQuit(); break;
    }
}

} // namespace

// Each action completes before the next, so in Step7 doEvents runs only after the window is
// disabled and the partition window shown.
void runStep(int16_t step, Target &target, const toolkit::Text &partitionName)
{
    for (const Action &action : actionsOf(step))
        run(action, target, partitionName);
}

} // namespace installer::script
