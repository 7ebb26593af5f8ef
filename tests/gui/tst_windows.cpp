// The windows of the installer chain on Qt's offscreen platform, from the
// confirmation window to Quit, driven as a user would drive them, with the
// timers on the test clock.
#include "TestRun.h"
#include "backdrop/form_Background.h"
#include "installer/form_001.h"
#include "installer/form_002.h"
#include "installer/form_003.h"
#include "installer/form_004.h"
#include "toolkit/Application.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

using backdrop::form_Background;
using installer::form_002;
using installer::form_003;
using installer::form_004;
using State = toolkit::Form::State;

namespace {

// The progress window's title, used to count how many progress windows are visible, so that a
// duplicate would be caught.
const QString ProgressCaption = QStringLiteral("ZELOR os checking hardware and installing.");

// As the language window's hand-over leaves it: the backdrop and the
// confirmation window in front of it.
void startConfirming()
{
    // The backdrop is shown first so that the confirmation window is placed in front of it;
    // windowsStayInFrontOfDisabledOnes checks this.
    form_Background::instance().Show();
    form_002::instance().Show();
}

// Button 0 of cmd_oo1 is Install and button 1 is Continue, as confirmationLeadsToProgressOnce uses
// them.
void clickInstall() { widget(*form_002::instance().ui().cmd_oo1[0]).click(); }

// Runs the script to its partition step and leaves the partition window open.
void runToPartitionWindow(TestRun &run)
{
    startConfirming();
    clickInstall();
    // Step 7, which opens the partition window, ticks at 7500 ms (7 × 1000 + 500), so this is the
    // earliest time the window is open.
    run.clock.advance(7500);
}


// sendEvent delivers the press straight to the form's widget, without going through focus.
// nativeKey fills the native virtual key, so the window can tell the left Windows key from the
// right one.
void pressKey(toolkit::Form &form, int key, Qt::KeyboardModifiers modifiers, quint32 nativeKey = 0)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, 0, nativeKey, 0);
    QApplication::sendEvent(&widget(form), &press);
}

// Q_DECLARE_METATYPE lets Key be used as a QTest data column and read back with QFETCH.
enum class Key { Esc, LeftWindows, RightWindows };

} // namespace

Q_DECLARE_METATYPE(Key)

class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void confirmationLeadsToProgressOnce_data();
    void confirmationLeadsToProgressOnce();
    void queryUnload_data();
    void queryUnload();
    void progressWindowBeforeFirstTick();
    void partitionWindowDefaults();
    void partitionTabOrderPassesTheUnseenButton();
    void partitionChoiceReachesTheScript();
    void wholeRunToQuit();
    void keys_data();
    void keys();
    void disabledProgressWindowIgnoresShiftEsc();
    void endRunsNoCloseHandler();
    void backdropLayout();
    void windowsStayInFrontOfDisabledOnes();
    void uncaughtErrorShowsTheErrorBox();
    void captionsFitTheirLabels();
    void sessionEndUnloadsEveryWindow_data();
    void sessionEndUnloadsEveryWindow();
};

// All three ways out of the confirmation window must lead to the same single progress window.
void WindowsTest::confirmationLeadsToProgressOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Install") << "install";
    QTest::newRow("Continue") << "continue";
    QTest::newRow("close box") << "close";
}

void WindowsTest::confirmationLeadsToProgressOnce()
{
    QFETCH(QString, how);
    TestRun run;
    startConfirming();
    form_002 &confirmation = form_002::instance();
    if (how == "install")
        widget(*confirmation.ui().cmd_oo1[0]).click();
    else if (how == "continue")
        widget(*confirmation.ui().cmd_oo1[1]).click();
    else
        closeFromWindowSystem(confirmation);

    QCOMPARE(confirmation.state(), State::NotLoaded);
    QCOMPARE(form_003::instance().state(), State::Visible);
    // Counting windows by their title catches two exit paths that would each create a progress
    // window.
    QCOMPARE(visibleWindowsCaptioned(ProgressCaption).size(), 1);
    // No clock time has passed, so the first step has not run.
    QCOMPARE(form_003::instance().StepNumber(), int16_t(0));
}

// Modes 0 to 3 make twelve rows. The confirmation window never stays. Progress follows it only in
// modes 0 and 1. The progress and partition windows stay only in mode 0, and while the partition
// window is open, progress stays shown in every mode.
void WindowsTest::queryUnload_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("progressShown");

    for (int mode = 0; mode <= 3; ++mode) {
        const QByteArray m = QByteArray::number(mode);
        QTest::newRow("form_002, mode " + m) << "form_002" << mode << false << (mode <= 1);
        QTest::newRow("form_003, mode " + m) << "form_003" << mode << (mode == 0) << (mode == 0);
        QTest::newRow("form_004, mode " + m) << "form_004" << mode << (mode == 0) << true;
    }
}

void WindowsTest::queryUnload()
{
    QFETCH(QString, window);
    QFETCH(int, mode);
    QFETCH(bool, stays);
    QFETCH(bool, progressShown);

    TestRun run;
    toolkit::Form *form = nullptr;
    if (window == "form_002") {
        startConfirming();
        form = &form_002::instance();
    } else if (window == "form_003") {
        startConfirming();
        clickInstall();
        form = &form_003::instance();
    } else {
        runToPartitionWindow(run);
        form = &form_004::instance();
    }
    // The close-command mode goes through the window system's close, as a user would; the other
    // modes call Unload directly.
    if (mode == toolkit::CloseCommand)
        closeFromWindowSystem(*form);
    else
        form->Unload(int16_t(mode));

    QCOMPARE(form->isLoaded(), stays);
    QCOMPARE(form_003::instance().state() == State::Visible, progressShown);
}

// The first tick is due at 1000 ms. At 999 nothing has run, and at 1000 step 0 replaces the label.
void WindowsTest::progressWindowBeforeFirstTick()
{
    TestRun run;
    startConfirming();
    clickInstall();
    auto &ui = form_003::instance().ui();
    QCOMPARE(q(ui.lab_001->Caption()), QStringLiteral("Checking your hardware system..."));
    QCOMPARE(q(ui.frame_001->Caption()), QStringLiteral(" Checking hardware: "));
    run.clock.advance(999);
    QCOMPARE(form_003::instance().StepNumber(), int16_t(0));
    run.clock.advance(1);
    QCOMPARE(q(ui.lab_001->Caption()), QStringLiteral("Checking processor type. (32 bit or 64 bit)"));
}

void WindowsTest::partitionWindowDefaults()
{
    TestRun run;
    runToPartitionWindow(run);
    form_004 &partition = form_004::instance();
    QCOMPARE(partition.state(), State::Visible);
    QVERIFY(!form_003::instance().Enabled());
    // Step 7 has run, so the counter is 8, and the progress window is disabled while the partition
    // window is open.
    QCOMPARE(form_003::instance().StepNumber(), int16_t(8));

    auto &ui = partition.ui();
    QCOMPARE(ui.Combo1->ListCount(), 6);
    // Of the six entries, the one at index 1 is preselected; its text is the default partition
    // name used in tst_script.cpp.
    QCOMPARE(ui.Combo1->ListIndex(), 1);
    QCOMPARE(q(ui.Combo1->Text()), QStringLiteral("Install in partation 1 replacing old o.s. 682GB"));
    QCOMPARE(widget(partition).focusWidget(), qw(*ui.Combo1));
    // The first OK button's top edge is at or below the window's height, so it cannot be seen.
    QVERIFY2(widget(*ui.cmd_oo1).y() >= widget(partition).height(), "the first OK lies below the client area");

    QVERIFY(!run.clock.fireNext()); // the script waits
}

// Neither Return nor Escape on the list closes the window. Tab stops at the unseen button, where
// Space and Return do nothing. The next Tab reaches cmd_001, whose click closes the window.
void WindowsTest::partitionTabOrderPassesTheUnseenButton()
{
    TestRun run;
    runToPartitionWindow(run);
    QWidget &window = widget(form_004::instance());
    window.activateWindow();
    // focusWidget and the key clicks depend on the active window, which is set asynchronously, so
    // this waits for it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto &ui = form_004::instance().ui();

    QCOMPARE(QApplication::focusWidget(), qw(*ui.Combo1));
    QTest::keyClick(qw(*ui.Combo1), Qt::Key_Return);
    QTest::keyClick(qw(*ui.Combo1), Qt::Key_Escape);
    QCOMPARE(form_004::instance().state(), State::Visible);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), qw(*ui.cmd_oo1));
    QTest::keyClick(qw(*ui.cmd_oo1), Qt::Key_Space);
    QTest::keyClick(qw(*ui.cmd_oo1), Qt::Key_Return);
    QCOMPARE(form_004::instance().state(), State::Visible); // it has no click handler
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), qw(*ui.cmd_001));
}

void WindowsTest::partitionChoiceReachesTheScript()
{
    TestRun run;
    runToPartitionWindow(run);
    form_004::instance().ui().Combo1->setListIndex(0);
    // The 1234 ms before the OK must not shift the next tick, which comes 50 ms after the click.
    run.clock.advance(1234);
    widget(*form_004::instance().ui().cmd_001).click();

    QCOMPARE(form_004::instance().state(), State::NotLoaded);
    QVERIFY(form_003::instance().Enabled());
    // The name is taken from list entry 0 at the time of the OK, not from the preselected default.
    QCOMPARE(q(form_003::instance().PartitionName()),
             QStringLiteral("Install on main hard drive replacing all partations 2728GB"));
    const qint64 okAt = run.clock.now();
    QVERIFY(run.clock.fireNext());
    QCOMPARE(run.clock.now() - okAt, qint64(50)); // not 500 or 1000
    // One tick after the OK ran step 8, so the counter is 9.
    QCOMPARE(form_003::instance().StepNumber(), int16_t(9));
}

void WindowsTest::wholeRunToQuit()
{
    TestRun run;
    runToPartitionWindow(run);
    widget(*form_004::instance().ui().cmd_001).click();
    // By nominalTimes, step 231 comes 76550 ms after the OK. One millisecond short of that, the
    // backdrop is still disabled and Quit is hidden with its "?" caption.
    run.clock.advance(76550 - 1);
    auto &background = form_Background::instance();
    QVERIFY(!background.Enabled());
    QVERIFY(!background.ui().cmd_Quit->Visible());
    QCOMPARE(q(background.ui().cmd_Quit->Caption()), QStringLiteral("?"));

    run.clock.advance(1);
    // Step 231 has now run: the last text is shown and Quit is revealed. No further tick is
    // pending.
    QCOMPARE(form_003::instance().StepNumber(), int16_t(232));
    QVERIFY(q(form_003::instance().ui().lab_001->Caption()).endsWith(
        QStringLiteral("move this window to the side and click on 'Quit'.")));
    QVERIFY(background.Enabled());
    toolkit::CommandButton &quit = *background.ui().cmd_Quit;
    QVERIFY(widget(quit).isVisible());
    QVERIFY(widget(quit).isEnabled());
    QCOMPARE(q(quit.Caption()), QStringLiteral("&Quit"));
    QVERIFY(!run.clock.fireNext());

    // Quit ends the program with exit code 0.
    widget(quit).click();
    QCOMPARE(run.exits, QList<int>{0});
    QVERIFY2(form_003::instance().isLoaded(), "Quit runs no close handler on the way out");
}

// boxes is the number of message boxes per press; ends says whether the presses end the program.
// Only Shift+Esc without other modifiers ends it, and only the left Windows key shows a box.
void WindowsTest::keys_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<bool>("ends");

    QTest::newRow("Esc alone") << Key::Esc << int(Qt::NoModifier) << 0 << false;
    QTest::newRow("Shift+Esc") << Key::Esc << int(Qt::ShiftModifier) << 0 << true;
    QTest::newRow("Shift+Ctrl+Esc") << Key::Esc << int(Qt::ShiftModifier | Qt::ControlModifier) << 0 << false;
    QTest::newRow("Shift+Alt+Esc") << Key::Esc << int(Qt::ShiftModifier | Qt::AltModifier) << 0 << false;
    QTest::newRow("left Windows key") << Key::LeftWindows << int(Qt::NoModifier) << 1 << false;
    QTest::newRow("right Windows key") << Key::RightWindows << int(Qt::NoModifier) << 0 << false;
}

void WindowsTest::keys()
{
    QFETCH(Key, key);
    QFETCH(int, modifiers);
    QFETCH(int, boxes);
    QFETCH(bool, ends);

    constexpr quint32 KeysymSuperL = 0xffeb, KeysymSuperR = 0xffec;
    TestRun run;
    startConfirming();
    clickInstall();
    form_003 &progress = form_003::instance();
    // Each row presses twice, so the expected box count is doubled.
    for (int press = 0; press < 2; ++press) {
        const auto mods = Qt::KeyboardModifiers(modifiers);
        switch (key) {
        case Key::Esc: pressKey(progress, Qt::Key_Escape, mods); break;
        case Key::LeftWindows: pressKey(progress, Qt::Key_Meta, mods, KeysymSuperL); break;
        case Key::RightWindows: pressKey(progress, Qt::Key_Meta, mods, KeysymSuperR); break;
        }
        toolkit::resetForTests(); // so that a second press is seen after an End
    }
    const QString box = QStringLiteral("ZELOR install interepted.|Please do not press that key.");
    // This builds boxes × 2 copies of the same box text; 0 gives an empty list.
    QCOMPARE(run.boxes, QStringList(QList<QString>(boxes * 2, box)));
    QCOMPARE(!run.exits.isEmpty(), ends);
    if (ends)
        QCOMPARE(run.exits.first(), 0);
}

void WindowsTest::disabledProgressWindowIgnoresShiftEsc()
{
    TestRun run;
    runToPartitionWindow(run);
    // Step 7 left the progress window disabled, so even a Shift+Esc sent straight to it does not
    // end the program.
    pressKey(form_003::instance(), Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(run.exits.isEmpty());
}

void WindowsTest::endRunsNoCloseHandler()
{
    TestRun run;
    startConfirming();
    toolkit::End();
    QCOMPARE(run.exits, QList<int>{0});
    // The confirmation window's close handler would have shown the progress window.
    QCOMPARE(form_003::instance().state(), State::NotLoaded);
    QVERIFY(!widget(form_002::instance()).isVisible());
}

// The backdrop covers the primary screen, with its image at the window origin. Quit is centred,
// and it stays hidden until the script reveals it.
void WindowsTest::backdropLayout()
{
    TestRun run;
    startConfirming();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget &window = widget(form_Background::instance());
    QCOMPARE(window.geometry(), screen);
    QVERIFY(window.isFullScreen());

    auto &ui = form_Background::instance().ui();
    QCOMPARE(widget(*ui.img_BackgroundImage).geometry(), QRect(QPoint(0, 0), screen.size()));
    const QPoint buttonCentre = widget(*ui.cmd_Quit).geometry().center();
    // QRect::center rounds down, so the centre may be one pixel off either way.
    QVERIFY2(qAbs(buttonCentre.x() - screen.width() / 2) <= 1 && qAbs(buttonCentre.y() - screen.height() / 2) <= 1,
             "the Quit button sits at the centre of the screen");
    QVERIFY(!ui.cmd_Quit->Visible());
    QCOMPARE(q(ui.lab_Info->Caption()), QStringLiteral("Main desktop screen monitor."));
}

// Each window shown while another on its screen is disabled is a dialog
// transient for the newest such window, which window managers keep it in
// front of, until that one is enabled again. A disabled window that gets the
// focus, or a window of ours that goes with it, hands it on to the newest
// enabled one.
void WindowsTest::windowsStayInFrontOfDisabledOnes()
{
    TestRun run;
    startConfirming();
    const auto handle = [](toolkit::Form &form) { return widget(form).windowHandle(); };
    const auto inFrontOf = [&](toolkit::Form &form) { return handle(form)->transientParent(); };
    QWindow *backdrop = handle(form_Background::instance());
    QVERIFY(!inFrontOf(form_Background::instance()));
    QCOMPARE(inFrontOf(form_002::instance()), backdrop);
    QCOMPARE(widget(form_002::instance()).windowType(), Qt::Dialog);
    backdrop->requestActivate();
    // Activating the disabled backdrop passes the focus to the confirmation window. The focus
    // change is asynchronous, hence QTRY.
    QTRY_COMPARE(QGuiApplication::focusWindow(), handle(form_002::instance()));
    QTest::mouseClick(&widget(form_Background::instance()), Qt::LeftButton);
    // A click on the disabled backdrop does not close the confirmation window.
    QCOMPARE(form_002::instance().state(), State::Visible);

    clickInstall();
    run.clock.advance(7500);
    QCOMPARE(inFrontOf(form_003::instance()), backdrop);
    // The progress window is disabled at this point, so the partition window is placed in front of
    // it rather than in front of the backdrop.
    QCOMPARE(inFrontOf(form_004::instance()), handle(form_003::instance()));
    handle(form_003::instance())->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), handle(form_004::instance()));

    // The focus goes with the partition window to the progress window.
    widget(*form_004::instance().ui().cmd_001).click();
    QTRY_COMPARE(QGuiApplication::focusWindow(), handle(form_003::instance()));
    // 76550 ms after the OK, step 231 enables the backdrop.
    run.clock.advance(76550);
    QVERIFY(form_Background::instance().Enabled());
    QVERIFY2(!inFrontOf(form_003::instance()), "once enabled the backdrop comes to the front when clicked");
    backdrop->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), backdrop);
}

void WindowsTest::captionsFitTheirLabels()
{
    TestRun run;
    runToPartitionWindow(run);
    // The language window is loaded as well, so that its labels are measured too.
    installer::form_001::instance().Load();
    // The one exception: at the size that keeps the language prompt on five
    // lines, the partition prompt needs three lines where its label has two.
    const QString partitionPrompt = widget(*form_004::instance().ui().lab_001).text();
    QStringList clipped;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            // Only labels whose control is a toolkit::Label are measured.
            if (!dynamic_cast<toolkit::Label *>(toolkit::qt::controlOf(label)) || label->text() == partitionPrompt)
                continue;
            const QRect room = label->contentsRect();
            // The 10000 px height never limits the wrapping, so the result is the height the
            // wrapped text needs at the label's width.
            const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000),
                                                                   Qt::TextWordWrap, label->text());
            if (needed.height() > room.height() || needed.width() > room.width())
                clipped << QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                               .arg(window->windowTitle(), label->text())
                               .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
        }
    }
    // All clipped labels are collected first, so that a single failure message lists every one of
    // them.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join('\n')));
}

void WindowsTest::uncaughtErrorShowsTheErrorBox()
{
    TestRun run;
    startConfirming();
    // A list index beyond the items is an error that no handler catches here.
    form_002::instance().ui().cmd_oo1[0]->onClick([](int16_t) {
        // The partition list has six entries, so index 99 is out of range. The override replaces
        // Install's own handler.
        form_004::instance().ui().Combo1->setListIndex(99);
    });
    clickInstall();
    QCOMPARE(run.boxes, QStringList{QStringLiteral("ZELOR os|Run-time error '380':\n\nInvalid property value")});
    // An uncaught error shows one box and ends the program with exit code 1, instead of 0.
    QCOMPARE(run.exits, QList<int>{1});
}

void WindowsTest::sessionEndUnloadsEveryWindow_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<int>("mode");
    // Four phases times two modes make eight rows.
    for (const char *phase : {"confirming", "installing", "choosing a partition", "revealed"}) {
        QTest::addRow("%s, session ends", phase) << phase << int(toolkit::SessionEnding);
        QTest::addRow("%s, told to close", phase) << phase << int(toolkit::OutsideRequest);
    }
}

void WindowsTest::sessionEndUnloadsEveryWindow()
{
    QFETCH(QString, phase);
    QFETCH(int, mode);
    TestRun run;
    startConfirming();
    if (phase != "confirming")
        clickInstall();
    // The partition window opens at 7500 ms. In the revealed phase, the last step then comes 76550
    // ms after the OK.
    if (phase == "choosing a partition" || phase == "revealed")
        run.clock.advance(7500);
    if (phase == "revealed") {
        widget(*form_004::instance().ui().cmd_001).click();
        run.clock.advance(76550);
    }
    // This tells a progress window that already existed apart from one shown during the unload. In
    // the confirming phase none may appear.
    const bool progressWasLoaded = form_003::instance().isLoaded();

    // The unload must leave every form unloaded, whatever the phase.
    toolkit::unloadAll(int16_t(mode));
    QVERIFY(toolkit::Form::loadedForms().empty());
    QCOMPARE(form_003::instance().isLoaded(), false);
    QVERIFY2(progressWasLoaded || visibleWindowsCaptioned(ProgressCaption).isEmpty(), "no new window is shown");
    // QTRY_COMPARE keeps processing events until the exit with code 0 has been recorded.
    QTRY_COMPARE(run.exits, QList<int>{0});
}

ZELOR_TEST_MAIN(WindowsTest)
#include "tst_windows.moc"
