// The progress script run without a window: the texts it leaves and the
// times at which its steps come, from the intervals it sets.
#include "TestRun.h"
#include "installer/ProgressScript.h"
#include "toolkit/Timer.h"

#include <QtTest>

namespace {

// The script's captions break lines with CR LF, so every expected multi-line label below is joined
// with it.
const QString CRLF = QStringLiteral("\r\n");
// The text runThrough puts into partitionName when choosePartition is set; it is also the
// partition window's default list entry, which tst_windows.cpp checks.
const QString DefaultPartition = QStringLiteral("Install in partation 1 replacing old o.s. 682GB");

// Plays the progress window's part: a label, a frame and the script's timer.
class ScriptRunner : public installer::script::Target {
public:
    // Each tick records the clock time for the current step, runs that step, then counts up. So
    // after step N has run, step holds N+1, which labelAfterStep and lastStepStopsForGood both
    // rely on.
    explicit ScriptRunner(toolkit::TestClock &clock) : m_clock(clock)
    {
        m_timer.onTick([this] {
            // This is recorded before runStep because the step may change the interval or stop the
            // timer, and the time wanted is when the tick came.
            stepTimes[step] = m_clock.now();
            // partitionName is read afresh on every tick, so a name set when OK is played reaches
            // every later step that shows it.
            installer::script::runStep(step, *this, partitionName.toStdU16String());
            ++step;
        });
        // The interval is set before enabling, so the first tick comes at 1000 ms; nominalTimes
        // expects step 0 at 1000.
        m_timer.setInterval(1000); // as the window's load does
        m_timer.setEnabled(true);
    }

    // Runs until the step with this number has run (or the timer stops).
    void runThrough(int lastStep)
    {
        // The loop checks the counter first. So runThrough(7) returns as soon as step 7 has run,
        // before the OK below is played, and the partition window is left open.
        while (step <= lastStep) {
            // This flag is set from inside a step through showPartitionWindow. With it set,
            // fireNext would find nothing to fire, so the OK is played before the next fire.
            if (waitingForPartition) {
                // The partition window's OK, some time after it opened.
                m_clock.advance(okDelay);
                okAt = m_clock.now();
                waitingForPartition = false;
                if (choosePartition)
                    partitionName = DefaultPartition;
                // Enabling restarts the timer from okAt, so the next step comes one interval after
                // the OK; nominalTimes expects 50 ms.
                m_timer.setEnabled(true);
            }
            // This returns false when no tick is pending, as after the last step stops the timer.
            // The counter can then stay below lastStep + 1.
            if (!m_clock.fireNext())
                return;
        }
    }

    // These three texts match the progress window's captions before its first tick.
    QString label = QStringLiteral("Checking your hardware system...");
    QString frame = QStringLiteral(" Checking hardware: ");
    // This is what steps 11 and 227 show when choosePartition is false.
    QString partitionName = QStringLiteral("Main drive");
    bool choosePartition = true;
    // The OK delay is arbitrary: nominalTimes measures the later steps from okAt, so this value
    // does not affect them.
    int okDelay = 3000;
    int16_t step = 0;
    // okAt stays -1 until runThrough has played the OK.
    qint64 okAt = -1;
    bool waitingForPartition = false;
    bool windowEnabled = true;
    bool revealed = false;
    // Maps a step number to the clock time at which its tick began.
    QMap<int, qint64> stepTimes;

private:
    toolkit::Text labelCaption() override { return label.toStdU16String(); }
    void setLabelCaption(const toolkit::Text &caption) override { label = q(caption); }
    void setFrameCaption(const toolkit::Text &caption) override { frame = q(caption); }
    void setTimerInterval(int milliseconds) override { m_timer.setInterval(milliseconds); }
    void setTimerEnabled(bool enabled) override { m_timer.setEnabled(enabled); }
    void setWindowEnabled(bool enabled) override { windowEnabled = enabled; }
    // Only the flag is set here, since there is no window to open; runThrough answers it with the
    // OK.
    void showPartitionWindow() override { waitingForPartition = true; }
    // There is no event loop to run here, so this does nothing.
    void doEvents() override {}
    void revealQuit() override { revealed = true; }

    toolkit::TestClock &m_clock;
    toolkit::Timer m_timer;
};

// Builds the runs of periods that the steps add to the label, e.g. dots(26) gives 26 of them.
QString dots(int n) { return QString(n, QLatin1Char('.')); }

} // namespace

class ScriptTest : public QObject {
    Q_OBJECT

private slots:
    void labelAfterStep_data();
    void labelAfterStep();
    void partitionTextWithoutChoice();
    void pauseAtPartitionStep();
    void nominalTimes();
    void lastStepStopsForGood();
};

void ScriptTest::labelAfterStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("frame");

    const QString checking = QStringLiteral(" Checking hardware: ");
    const QString formatting = QStringLiteral(" Formatting hard drive partition: ");
    const QString installing = QStringLiteral(" Installing ZELOR os: ");
    // The first lines left in place by the formatting steps that follow step 11, shared by the
    // rows for steps 37 and 121.
    const QString formatted = "Formatting hard drive." + CRLF + CRLF + DefaultPartition + CRLF + CRLF;

    QTest::newRow("after step 6: four lines")
        << 6
        << "Checking Internet access." + CRLF + CRLF + "Internet connection established." + CRLF
               + "Software updates will be downloaded during installation."
        << checking;
    QTest::newRow("step 11 names the chosen partition")
        << 11 << "Formatting hard drive." + CRLF + CRLF + DefaultPartition << formatting;
    QTest::newRow("after step 37") << 37 << formatted + "Formatting" + dots(26) << formatting;
    QTest::newRow("after step 121")
        << 121 << formatted + "Formatting" + dots(26) + CRLF + dots(42) + CRLF + dots(42) << formatting;
    QTest::newRow("after step 211")
        << 211
        << "Installing ZELOR os pre-release version 1" + CRLF + dots(15) + CRLF + dots(42) + CRLF + dots(32)
        << installing;
    QTest::newRow("after step 224")
        << 224 << "Downloading and installing applications from the Internet." + CRLF + dots(15) << installing;
    QTest::newRow("step 227 names the partition")
        << 227 << "Z.E.L.O.R. installed." + CRLF + "Installed at; " + DefaultPartition << installing;
    // The empty strings in this list become blank lines once it is joined with CR LF.
    QTest::newRow("final text: nine lines")
        << 231
        << QStringList{"Installed ZELOR os Pre-release version 1.", "", "Zelor Pre-Release 1", "", "APR 1", "", "",
                       "To close this April Fools Joke,", "move this window to the side and click on 'Quit'."}
               .join(CRLF)
        << installing;
}

void ScriptTest::labelAfterStep()
{
    QFETCH(int, step);
    QFETCH(QString, label);
    QFETCH(QString, frame);

    TestRun run;
    ScriptRunner script(run.clock);
    script.runThrough(step);
    // runThrough(step) stops right after that step, so the counter is one higher: 6 gives 7.
    QCOMPARE(script.step, step + 1);
    QCOMPARE(script.label, label);
    QCOMPARE(script.frame, frame);
}

void ScriptTest::partitionTextWithoutChoice()
{
    TestRun run;
    ScriptRunner script(run.clock);
    script.choosePartition = false; // nothing ever calls SetPartitionName
    script.runThrough(11);
    QCOMPARE(script.label, "Formatting hard drive." + CRLF + CRLF + "Main drive");
    // This continues from step 12 on the same runner; the runner never resets itself.
    script.runThrough(227);
    QCOMPARE(script.label, "Z.E.L.O.R. installed." + CRLF + "Installed at; Main drive");
}

void ScriptTest::pauseAtPartitionStep()
{
    TestRun run;
    ScriptRunner script(run.clock);
    // Step 7 opens the partition window. The counter is then 8, so the loop returns with the
    // window still waiting and the OK not yet played.
    script.runThrough(7);
    QVERIFY(script.waitingForPartition);
    QVERIFY(!script.windowEnabled);
    QCOMPARE(script.step, int16_t(8));
    QCOMPARE(script.label, QStringLiteral("PLEASE SELECT HARD DRIVE PARTITION IN THE INSTALL TO WINDOW."));
    // This shows that step 7 disabled the timer, not merely that a tick is late.
    QVERIFY2(!run.clock.fireNext(), "no tick may come while the partition window is open");
}

// Steps 0 to 6 tick every 1000 ms, so step n comes at (n + 1) × 1000 and step 6 at 7000. Step 7
// comes 500 ms later, at 7500.
void ScriptTest::nominalTimes()
{
    TestRun run;
    ScriptRunner script(run.clock);
    script.runThrough(231);

    QCOMPARE(script.stepTimes.value(0), qint64(1000));
    QCOMPARE(script.stepTimes.value(6), qint64(7000));
    QCOMPARE(script.stepTimes.value(7), qint64(7500));
    // Counted from the partition window's OK: the first tick 50 ms later.
    const QList<QPair<int, qint64>> afterOk{{8, 50},       {12, 4050},    {122, 26050},  {212, 27850},
                                            {213, 29850},  {225, 31050},  {226, 36550},  {227, 44550},
                                            {228, 52550},  {229, 60550},  {230, 68550},  {231, 76550}};
    // Later times are taken relative to the OK, so they do not depend on okDelay. For example,
    // steps 8 to 12 take 4050 − 50 = 4000 ms in all.
    for (const auto &[step, at] : afterOk)
        QCOMPARE(script.stepTimes.value(step) - script.okAt, at);
}

void ScriptTest::lastStepStopsForGood()
{
    TestRun run;
    ScriptRunner script(run.clock);
    script.runThrough(231);
    QVERIFY(script.revealed);
    // Step 231 was the last to run, and afterwards no timer is pending at all.
    QCOMPARE(script.step, int16_t(232));
    QVERIFY(!run.clock.fireNext());
}

ZELOR_TEST_MAIN(ScriptTest)
#include "tst_script.moc"
