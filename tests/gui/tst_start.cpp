// The start of the prank at once or after --after's delay, on the test clock:
// nothing is shown before the delay is over, and during the wait another
// start of the program or a request from outside ends the process with
// status 0, while a prank already shown is left alone.
#include "TestRun.h"
#include "installer/form_001.h"
#include "program/Start.h"

#include <QtTest>

using installer::form_001;
using State = toolkit::Form::State;

namespace {

constexpr int64_t Delay = 90 * 60 * 1000; // --after 1h30m

int visibleWindows()
{
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += w->isVisible() ? 1 : 0;
    return shown;
}

} // namespace

class StartTest : public QObject {
    Q_OBJECT
private slots:
    void atOnce();
    void afterTheDelayAndNotBefore();
    void endedDuringTheWait_data();
    void endedDuringTheWait();
    void anotherStartLeavesAShownPrankAlone();
};

void StartTest::atOnce()
{
    TestRun run;
    program::Start start;
    start.begin(0);
    QVERIFY(!start.waiting());
    QCOMPARE(form_001::instance().state(), State::Visible);
}

void StartTest::afterTheDelayAndNotBefore()
{
    TestRun run;
    int ticks = 0;
    toolkit::Timer::tickProbe = [&](const toolkit::Timer &) { ++ticks; };
    program::Start start;
    start.begin(Delay);
    QVERIFY(start.waiting());
    run.clock.advance(Delay - 1);
    QCOMPARE(visibleWindows(), 0);
    QCOMPARE(form_001::instance().state(), State::NotLoaded);
    run.clock.advance(1);
    QCOMPARE(form_001::instance().state(), State::Visible);
    QVERIFY(!start.waiting());
    // The wait's timer ticked once and is done.
    run.clock.advance(3 * Delay);
    QCOMPARE(ticks, 1);
    QVERIFY(run.exits.isEmpty());
}

void StartTest::endedDuringTheWait_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("another start") << QStringLiteral("another start");
    QTest::newRow("SIGTERM, SIGINT") << QStringLiteral("outside");
    QTest::newRow("session end") << QStringLiteral("session");
}

void StartTest::endedDuringTheWait()
{
    QFETCH(QString, how);
    TestRun run;
    program::Start start;
    start.begin(Delay);
    run.clock.advance(Delay / 2);
    if (how == QLatin1String("another start"))
        toolkit::runHandler([&] { start.anotherStart(); });
    else
        toolkit::unloadAll(how == QLatin1String("session") ? toolkit::SessionEnding : toolkit::OutsideRequest);
    QCOMPARE(run.exits, QList<int>{0});
    run.clock.advance(Delay);
    QCOMPARE(form_001::instance().state(), State::NotLoaded);
    QCOMPARE(visibleWindows(), 0);
    QCOMPARE(run.exits, QList<int>{0});
}

void StartTest::anotherStartLeavesAShownPrankAlone()
{
    TestRun run;
    program::Start start;
    start.begin(Delay);
    run.clock.advance(Delay);
    toolkit::runHandler([&] { start.anotherStart(); });
    QCOMPARE(form_001::instance().state(), State::Visible);
    // Also once the language window has handed over to the next ones.
    widget(*form_001::instance().ui().cmd_oo1).click();
    run.clock.advance(1000);
    QCOMPARE(form_001::instance().state(), State::NotLoaded);
    const int shown = visibleWindows();
    QVERIFY(shown > 0);
    toolkit::runHandler([&] { start.anotherStart(); });
    run.clock.advance(1000);
    QCOMPARE(visibleWindows(), shown);
    QVERIFY(run.exits.isEmpty());
}

ZELOR_TEST_MAIN(StartTest)
#include "tst_start.moc"
