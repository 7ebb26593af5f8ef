// The toolkit's contract as the windows rely on it, written against the
// contract alone: load states, Form_QueryUnload, the timer's restart rules,
// list indexes, a button's click, resume-next, End, unloading every window
// and DoEvents, and the windows' reaction to a change of the monitors.
#include "toolkit/Application.h"
#include "toolkit/MonitorChanges.h"
#include "toolkit/Controls.h"
#include "toolkit/Errors.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"
#include "toolkit/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using State = toolkit::Form::State;

// The three controls every Probe window gets: a list, a timer and a button, each created through
// the window's Container and reached by the tests through ui().
struct ProbeControls {
    explicit ProbeControls(toolkit::Container &window)
        : list(window.add<toolkit::ComboBox>(toolkit::TwipsRect{120, 120, 2000, 315})),
          timer(window.add<toolkit::Timer>()),
          button(window.add<toolkit::CommandButton>(toolkit::TwipsRect{120, 600, 1200, 375}, u"&OK"))
    {
    }

    toolkit::ComboBox *list;
    toolkit::Timer *timer;
    toolkit::CommandButton *button;
};

// A window that records what the toolkit asks of it.
class Probe : public toolkit::FormOf<ProbeControls> {
public:
    Probe() : FormOf({.caption = u"Probe", .clientWidth = 3000, .clientHeight = 2000}) {}

    int loads = 0;
    std::vector<int16_t> queries; // the UnloadMode of each Form_QueryUnload
    int16_t cancel = 0;           // what Form_QueryUnload answers

protected:
    void Form_Load() override { ++loads; }
    void Form_QueryUnload(int16_t &Cancel, int16_t UnloadMode) override
    {
        queries.push_back(UnloadMode);
        // A nonzero Cancel keeps the window loaded, and Unload then returns false, as the
        // QueryUnload test checks.
        Cancel = cancel;
    }
};

// The end of the process and the message boxes are recorded, not carried out.
class Contract : public testing::Test {
protected:
    void SetUp() override
    {
        toolkit::resetForTests();
        // The end of the process and the message boxes are replaced by hooks that record into
        // exits and boxes; the message box hook always answers 1.
        toolkit::hooks().exitProcess = [this](int code) { exits.push_back(code); };
        toolkit::hooks().msgBox = [this](const toolkit::Text &prompt, int, const toolkit::Text &title) {
            boxes.push_back(title + u"|" + prompt);
            return 1;
        };
    }

    void TearDown() override
    {
        toolkit::DoEvents(); // what the test left pending runs while it is still recorded
        // The recording hook captures this, so it is swapped for one that does nothing before the
        // fixture is destroyed.
        toolkit::hooks().exitProcess = [](int) {};
        toolkit::resetForTests();
    }

    std::vector<int> exits;
    std::vector<toolkit::Text> boxes;
};

TEST_F(Contract, ShowLoadsAndShowsAnyOtherUseLoadsHiddenUnloadForgets)
{
    struct Case {
        const char *use;
        std::function<void(Probe &)> firstUse;
        State after;
    };
    // Only Show makes the first use visible; Load, reading or setting a window property and
    // reaching the controls all load the window hidden.
    const Case cases[] = {
        {"Show", [](Probe &f) { f.Show(); }, State::Visible},
        {"Load", [](Probe &f) { f.Load(); }, State::LoadedHidden},
        {"a window property", [](Probe &f) { (void)f.Left(); }, State::LoadedHidden},
        {"a property set", [](Probe &f) { f.setEnabled(true); }, State::LoadedHidden},
        {"the controls", [](Probe &f) { (void)f.ui(); }, State::LoadedHidden},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.use);
        toolkit::TestClock clock;
        // A fresh clock and window per case, so neither timers nor load counts carry over from the
        // previous case.
        Probe form;
        EXPECT_EQ(form.state(), State::NotLoaded);
        EXPECT_EQ(form.loads, 0);

        c.firstUse(form);
        EXPECT_EQ(form.state(), c.after);
        // Showing twice after the first use checks that a window already loaded is not loaded
        // again.
        form.Show();
        form.Show();
        EXPECT_EQ(form.state(), State::Visible);
        EXPECT_EQ(form.loads, 1) << "Form_Load runs once per load";
        // State put into the controls that Unload must throw away: a list item and a running
        // timer.
        form.ui().list->AddItem(u"kept while loaded");
        form.ui().timer->setInterval(100);

        EXPECT_TRUE(form.Unload());
        EXPECT_EQ(form.state(), State::NotLoaded);
        EXPECT_TRUE(toolkit::Form::loadedForms().empty());
        EXPECT_FALSE(clock.fireNext()) << "unloading drops the timers";

        // ui() loads the window again as a side effect, so loads becomes 2 and the window is
        // loaded but hidden.
        EXPECT_EQ(form.ui().list->ListCount(), 0) << "the next use loads new controls";
        EXPECT_EQ(form.loads, 2);
        EXPECT_EQ(form.state(), State::LoadedHidden);
        // Leaves nothing loaded for the next case.
        form.Unload();
    }
}

TEST_F(Contract, QueryUnloadSeesEveryModeAndCancelKeepsTheWindow)
{
    // Every UnloadMode is tried with Cancel 0 and Cancel 1.
    for (int16_t mode : {toolkit::CloseCommand, toolkit::ProgramUnload, toolkit::SessionEnding,
                         toolkit::OutsideRequest}) {
        for (int16_t cancel : {0, 1}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", Cancel " + std::to_string(cancel));
            Probe form;
            form.Show();
            form.cancel = cancel;
            // Unload returns true only when Form_QueryUnload did not cancel, and that handler runs
            // exactly once with the mode given.
            EXPECT_EQ(form.Unload(mode), cancel == 0);
            EXPECT_EQ(form.queries, std::vector<int16_t>{mode});
            EXPECT_EQ(form.state(), cancel ? State::Visible : State::NotLoaded);
            // Cancel is cleared so that this cleanup unload succeeds.
            form.cancel = 0;
            form.Unload();
        }
    }
    // A window never loaded unloads without calling Form_QueryUnload.
    Probe never;
    EXPECT_TRUE(never.Unload()) << "a window that is not loaded is unloaded already";
    EXPECT_TRUE(never.queries.empty());
}

// One action on the timer: at a time on the test clock, or inside the tick
// that comes at that time.
struct TimerStep {
    // A time in milliseconds on the test clock; the steps of a case must be listed in rising order
    // of this time.
    int at;
    char action; // 'i' Interval <- value, 'e' Enabled <- value
    int value;
    // True applies the step from the tick handler at the tick whose time equals at, rather than
    // from the test between ticks.
    bool insideTick = false;
};

TEST_F(Contract, TimerRestartRules)
{
    struct Case {
        const char *rule;
        std::vector<TimerStep> steps;
        int runUntil;
        std::vector<int64_t> ticks;
    };
    // ticks lists the clock times of the ticks; for example Interval 1000 set at 0 ticks at 1000,
    // setting it again at 1700 moves the next tick to 2700, and 3700 lies past runUntil 3000.
    const Case cases[] = {
        {"Interval 0 never ticks", {}, 5000, {}},
        {"ticks every Interval", {{0, 'i', 1000}}, 3500, {1000, 2000, 3000}},
        {"setting Interval restarts the count", {{0, 'i', 1000}, {1700, 'i', 1000}}, 3000, {1000, 2700}},
        {"Enabled true restarts the count, even when enabled", {{0, 'i', 1000}, {1500, 'e', 1}}, 3000, {1000, 2500}},
        {"Enabled false keeps Interval", {{0, 'i', 500}, {700, 'e', 0}, {2000, 'e', 1}}, 3100, {500, 2500, 3000}},
        {"Interval 0 stops the ticks but leaves Enabled",
         {{0, 'i', 500}, {1200, 'i', 0}, {3000, 'i', 100}}, 3250, {500, 1000, 3100, 3200}},
        {"a new Interval inside the tick counts from that tick",
         {{0, 'i', 1000}, {1000, 'i', 300, true}}, 2000, {1000, 1300, 1600, 1900}},
        {"Enabled false inside the tick stops it and keeps Interval",
         {{0, 'i', 400}, {800, 'e', 0, true}, {2000, 'e', 1}}, 2900, {400, 800, 2400, 2800}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        toolkit::TestClock clock;
        toolkit::Timer timer;
        // Any action other than 'i' sets Enabled, true for any nonzero value.
        const auto apply = [&timer](const TimerStep &step) {
            if (step.action == 'i')
                timer.setInterval(step.value);
            else
                timer.setEnabled(step.value != 0);
        };
        std::vector<int64_t> seen;
        // The handler records the tick's time, then applies the inside-tick steps planned for that
        // time.
        timer.onTick([&] {
            seen.push_back(clock.now());
            for (const TimerStep &step : c.steps)
                if (step.insideTick && step.at == clock.now())
                    apply(step);
        });
        // Each outer step advances the clock to its time and is applied there; inside-tick steps
        // wait for their tick.
        for (const TimerStep &step : c.steps) {
            if (step.insideTick)
                continue;
            clock.advance(step.at - clock.now());
            apply(step);
        }
        // The clock then runs to runUntil, so later ticks are seen; in the Interval 0 case, ticks
        // at 3100 and 3200 with no Enabled step show that Enabled stayed true.
        clock.advance(c.runUntil - clock.now());
        EXPECT_EQ(seen, c.ticks);
    }
}

TEST_F(Contract, MonitorsChangedOnceTheLayoutHoldsStillThenWindowsComeBackOntoTheMonitors)
{
    toolkit::TestClock clock;
    std::vector<int64_t> reactions;
    // Each reaction records the test clock's time.
    toolkit::onMonitorsChanged([&] { reactions.push_back(clock.now()); });

    // A burst of reports is one reaction, MonitorsSettleDelay after the last.
    for (int64_t at : {0, 100, 200}) {
        clock.advance(at - clock.now());
        toolkit::monitorsReported();
    }
    clock.advance(1000 - clock.now());
    toolkit::monitorsReported();
    clock.advance(2000 - clock.now());
    const int64_t settle = toolkit::MonitorsSettleDelay;
    // The reports at 0, 100 and 200 must give a single reaction after the last one; this holds
    // only while MonitorsSettleDelay is under 800 ms and the second reaction comes by 2000.
    EXPECT_EQ(reactions, (std::vector<int64_t>{200 + settle, 1000 + settle}));

    // A maximised window covers the primary monitor again; a window that lies
    // on no monitor comes back to its centre.
    class Backdrop : public toolkit::FormOf<ProbeControls> {
    public:
        Backdrop()
            : FormOf({.caption = u"Backdrop", .border = toolkit::Border::None, .clientWidth = 3000,
                      .clientHeight = 2000, .maximized = true})
        {
        }
    } backdrop;
    Probe lost;
    backdrop.Show();
    lost.Show();
    // Both windows are moved off their places before the report: the backdrop off the primary
    // monitor's corner, the other far from any monitor.
    backdrop.Move(1500, 900);
    lost.Move(-200000, -200000);
    toolkit::monitorsReported();
    clock.advance(settle);
    // The centred position may be off by up to one pixel of rounding, measured in twips.
    const float pixel = toolkit::Screen::TwipsPerPixelX();
    EXPECT_EQ(backdrop.Left(), 0);
    EXPECT_EQ(backdrop.Top(), 0);
    EXPECT_EQ(backdrop.Width(), toolkit::Screen::Width());
    EXPECT_EQ(backdrop.Height(), toolkit::Screen::Height());
    EXPECT_NEAR(lost.Left(), (toolkit::Screen::Width() - lost.Width()) / 2, pixel);
    EXPECT_NEAR(lost.Top(), (toolkit::Screen::Height() - lost.Height()) / 2, pixel);
    // The handler captures the local clock and reactions, so it is removed before they go out of
    // scope.
    toolkit::onMonitorsChanged(nullptr);
    lost.Unload();
    backdrop.Unload();
}

TEST_F(Contract, ListIndexBeyondTheItemsIsError380)
{
    Probe form;
    // ui() loads the window hidden, so the list exists without a Show.
    toolkit::ComboBox &list = *form.ui().list;
    for (const char16_t *item : {u"first", u"second", u"third"})
        list.AddItem(item);
    struct Case {
        int index;
        bool valid;
    };
    // With three items, ListIndex -1 (no selection) through 2 is accepted; 3, 99 and -2 are
    // refused with error 380.
    for (const Case c : {Case{1, true}, {-1, true}, {0, true}, {2, true}, {3, false}, {99, false}, {-2, false}}) {
        SCOPED_TRACE("ListIndex " + std::to_string(c.index));
        const int before = list.ListIndex();
        int error = 0;
        try {
            list.setListIndex(c.index);
        } catch (const toolkit::Error &e) {
            error = e.number();
        }
        EXPECT_EQ(error, c.valid ? 0 : toolkit::ErrInvalidPropertyValue);
        // A refused index leaves the selection as it was before the set.
        EXPECT_EQ(list.ListIndex(), c.valid ? c.index : before);
    }
    list.setListIndex(1);
    // Text follows the selection: index 1 is the second item added.
    EXPECT_EQ(list.Text(), u"second");
}

TEST_F(Contract, ClickRunsEveryClickHandlerInOrderUnlessTheButtonIsDisabled)
{
    Probe form;
    form.Show();
    toolkit::CommandButton &button = *form.ui().button;
    std::vector<int> ran;
    // Handlers run in the order they were added; the int16_t argument is not used here.
    button.onClick([&](int16_t) { ran.push_back(1); });
    button.onClick([&](int16_t) { ran.push_back(2); });
    button.click();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // A disabled button runs no handler when clicked, and neither does an enabled button in a
    // disabled window.
    button.setEnabled(false);
    button.click();
    EXPECT_EQ(ran.size(), 2u);
    // Nor while its window is disabled.
    button.setEnabled(true);
    form.setEnabled(false);
    button.click();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(Contract, ResumeNextSkipsAFailingStepAndAnUncaughtErrorEnds)
{
    Probe form;
    toolkit::ComboBox &list = *form.ui().list;
    std::vector<int> ran;
    toolkit::runHandler([&] {
        using toolkit::resumeNext;
        // A failing step stops at its throw, so 2 is never recorded, but the next step still runs
        // and no box or exit follows.
        resumeNext([&] { list.AddItem(u"only"); ran.push_back(1); });
        resumeNext([&] { list.setListIndex(5); ran.push_back(2); });
        resumeNext([&] { list.setListIndex(0); ran.push_back(3); });
    });
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_TRUE(exits.empty());

    // Without resumeNext the error leaves the handler: the rest of it is skipped, one message box
    // shows the error number 380, and the process ends with code 1.
    toolkit::runHandler([&] {
        list.setListIndex(5);
        ran.push_back(4);
    });
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(u"380"), toolkit::Text::npos);
    EXPECT_EQ(exits, std::vector<int>{1});
}

TEST_F(Contract, EndRunsNoCloseHandlerAndNoFurtherHandler)
{
    Probe form;
    form.Show();
    bool ranAfterEnd = false;
    // End ends the process with code 0 without asking Form_QueryUnload, leaves the window loaded
    // because the exit is only recorded, and stops any later handler from running.
    toolkit::runHandler([] { toolkit::End(); });
    toolkit::runHandler([&] { ranAfterEnd = true; });
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_TRUE(form.queries.empty());
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(ranAfterEnd);
}

TEST_F(Contract, UnloadAllEndsTheProcessAlsoWhenNoWindowIsLoaded)
{
    // A prank waiting to start has no window yet; SIGTERM or the end of the
    // session must still end it.
    toolkit::unloadAll(toolkit::OutsideRequest);
    // Unloading everything ends the process with code 0 even with no window loaded.
    EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(Contract, DoEventsRunsPendingHandlers)
{
    // The process ends once the handler that unloaded the last window has
    // returned: that check waits for the events to run.
    {
        Probe form;
        form.Show();
        // The exit is not recorded while the unloading handler runs; only DoEvents brings it.
        toolkit::runHandler([&] { form.Unload(); });
        EXPECT_TRUE(exits.empty());
        toolkit::DoEvents();
        EXPECT_EQ(exits, std::vector<int>{0});
    }
    // A tick that is due on the real clock runs in DoEvents.
    toolkit::resetForTests();
    toolkit::Timer timer;
    int ticks = 0;
    timer.onTick([&] { ++ticks; });
    // An interval of 1 ms on the real clock; the ten-second deadline makes a tick that never comes
    // fail the test instead of hanging it.
    timer.setInterval(1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ticks == 0 && std::chrono::steady_clock::now() < deadline)
        toolkit::DoEvents();
    EXPECT_GT(ticks, 0);
}

} // namespace

int main(int argc, char **argv)
{
    // The process environment is prepared before the Application is made, and the Application sees
    // argc and argv before InitGoogleTest removes the gtest flags from them.
    toolkit::Application::prepareProcessEnvironment();
    toolkit::Application application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
