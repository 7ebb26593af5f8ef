// The timer on the real clock of the Qt back end. The restart rules
// themselves, on the test clock, are in the toolkit's contract tests.
#include "TestRun.h"
#include "toolkit/Timer.h"

#include <QtTest>

class TimerTest : public QObject {
    Q_OBJECT

private slots:
    void realClockRestartsInsideItsOwnTick();
};

void TimerTest::realClockRestartsInsideItsOwnTick()
{
    toolkit::resetForTests();
    toolkit::Timer timer;
    int ticks = 0;
    timer.onTick([&] {
        ++ticks;
        timer.setInterval(1); // a restart from inside the tick keeps it going
        if (ticks == 3)
            timer.setEnabled(false);
    });
    timer.setInterval(5);
    QTRY_COMPARE(ticks, 3);
    QCOMPARE(timer.Interval(), 1);
}

ZELOR_TEST_MAIN(TimerTest)
#include "tst_timer.moc"
