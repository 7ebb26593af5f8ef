// Monitors that come, go and change while the prank runs, on Qt's offscreen
// platform whose screens the test changes at run time: in every phase, after
// the layout has settled, every monitor is covered exactly once, the window
// in front lies on a monitor, in front, with the focus, and nothing disabled
// became enabled. Each transition is undone again, which is the plug-back
// case of the same transition, and checked the same way. The same holds on
// scaled monitors (125 % to 200 %, and monitors of different scales side by
// side), where the windows keep their size in device-independent pixels.
#include "TestRun.h"
#include "backdrop/form_Background.h"
#include "installer/MonitorChanges.h"
#include "toolkit/MonitorChanges.h"
#include "installer/form_001.h"
#include "installer/form_002.h"
#include "installer/form_003.h"
#include "installer/form_004.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>
#include <qpa/qplatformnativeinterface.h>

using backdrop::form_Background;
using installer::form_001;
using installer::form_002;
using installer::form_003;
using installer::form_004;

namespace {

const QString OtherScreenCaption = QStringLiteral("Background wondow for other screens.");

// A monitor as the platform reports it: its geometry in device pixels, its
// DPI, and the scale that Qt applies to it (logicalDpi / logicalBaseDpi).
struct Screen {
    const char *name;
    QRect geometry;
    int dpi = 96;
    qreal scale = 1;
};

constexpr int BaseDpi = 96;

// The layout the test starts from (screens-three.json): the primary, one
// left of it and one above it. Names sort as Qt's offscreen platform orders
// them; the first is the primary.
const QList<Screen> ThreeMonitors{
    {"0-main", {0, 0, 1920, 1080}},
    {"1-left", {-1280, 0, 1280, 1024}},
    {"2-above", {0, -1080, 1920, 1080}},
};

QJsonObject configuration(const QList<Screen> &screens)
{
    QJsonArray list;
    for (const Screen &screen : screens)
        list.append(QJsonObject{{"name", screen.name},
                                {"x", screen.geometry.x()},
                                {"y", screen.geometry.y()},
                                {"width", screen.geometry.width()},
                                {"height", screen.geometry.height()},
                                {"logicalDpi", qRound(screen.dpi * screen.scale)},
                                {"logicalBaseDpi", screen.dpi},
                                {"dpr", 1}});
    return {{"synchronousWindowSystemEvents", false}, {"windowFrameMargins", false}, {"screens", list}};
}

// The offscreen platform adds, removes and changes its screens as a desktop
// does, and reports each change to the program as Qt's screen signals.
void setScreens(const QList<Screen> &screens)
{
    using SetConfiguration = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto set = reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration"));
    QVERIFY(set);
    set(configuration(screens), native);
    QCoreApplication::processEvents();
}

QList<Screen> without(QList<Screen> screens, const char *name)
{
    screens.removeIf([name](const Screen &screen) { return qstrcmp(screen.name, name) == 0; });
    return screens;
}

QList<Screen> withDpi(QList<Screen> screens, const char *name, int dpi)
{
    for (Screen &screen : screens)
        if (qstrcmp(screen.name, name) == 0)
            screen.dpi = dpi;
    return screens;
}

// A monitor at SCALE: its device pixels grow about its top-left corner,
// where Qt keeps the origin of its device-independent ones.
QList<Screen> withScale(QList<Screen> screens, const char *name, qreal scale)
{
    for (Screen &screen : screens)
        if (qstrcmp(screen.name, name) == 0) {
            screen.geometry.setSize(screen.geometry.size() * scale / screen.scale);
            screen.scale = scale;
        }
    return screens;
}

// Every monitor at SCALE, laid out as they were: the one left of the primary
// and the one above it move away by their grown sizes.
QList<Screen> allAtScale(qreal scale)
{
    QList<Screen> screens;
    for (Screen screen : ThreeMonitors) {
        const QPoint at = screen.geometry.topLeft() * scale;
        screen.geometry = QRect(at, screen.geometry.size() * scale);
        screen.scale = scale;
        screens << screen;
    }
    return screens;
}

QList<Screen> withGeometry(QList<Screen> screens, const char *name, QRect geometry)
{
    for (Screen &screen : screens)
        if (qstrcmp(screen.name, name) == 0)
            screen.geometry = geometry;
    return screens;
}

enum class Phase { Language, Pausing, Confirming, Installing, Partition, Revealed };

// The window of ours that takes input in each phase.
toolkit::Form &inFront(Phase phase)
{
    switch (phase) {
    case Phase::Language:
    case Phase::Pausing:
        return form_001::instance();
    case Phase::Confirming:
        return form_002::instance();
    case Phase::Partition:
        return form_004::instance();
    default:
        return form_003::instance();
    }
}

void reach(Phase phase, TestRun &run)
{
    struct Settled {
        ~Settled() { QCoreApplication::processEvents(); } // the activation of the window in front
    } settled;
    form_001::instance().Show();
    if (phase == Phase::Language)
        return;
    widget(*form_001::instance().ui().cmd_oo1).click();
    if (phase == Phase::Pausing)
        return;
    run.clock.advance(800);
    if (phase == Phase::Confirming)
        return;
    widget(*form_002::instance().ui().cmd_oo1[0]).click();
    if (phase == Phase::Installing)
        return;
    run.clock.advance(7500);
    if (phase == Phase::Partition)
        return;
    widget(*form_004::instance().ui().cmd_001).click();
    run.clock.advance(76550);
}

bool onOneScreen(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](QScreen *s) { return s->geometry().contains(frame); });
}

QString labelOf(QWidget *backdrop)
{
    const auto labels = backdrop->findChildren<QLabel *>();
    return labels.size() == 1 ? labels.first()->text() : QString();
}

// Every monitor covered exactly once, the window in front where it should
// be, and the enabled states of the phase. A window in front that lay on a
// monitor stays where it was (frameBefore); one that lay on none is centred
// on the primary (the partition window: where a new window would go).
void checkCovered(Phase phase, const QRect &frameBefore)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    const QList<QWidget *> further = visibleWindowsCaptioned(OtherScreenCaption);
    QWidget &front = widget(inFront(phase));

    QVERIFY2(front.isVisible() && onOneScreen(front.frameGeometry()), "the window in front lies on a monitor");
    QTRY_COMPARE(QApplication::activeWindow(), &front);
    if (onOneScreen(frameBefore))
        QCOMPARE(front.frameGeometry(), frameBefore);
    else
        QVERIFY2((front.frameGeometry().center() - primary->geometry().center()).manhattanLength() <= 2,
                 "centred on the primary monitor");
    if (phase == Phase::Language || phase == Phase::Pausing) {
        QVERIFY(further.isEmpty());
        QVERIFY(!form_Background::instance().isLoaded());
        return;
    }

    QWidget &main = widget(form_Background::instance());
    QVERIFY(main.isFullScreen());
    QCOMPARE(main.screen(), primary);
    QCOMPARE(main.geometry(), primary->geometry());
    const auto &ui = form_Background::instance().ui();
    QCOMPARE(qw(*ui.img_BackgroundImage)->geometry(), QRect(QPoint(0, 0), primary->geometry().size()));
    QVERIFY2((qw(*ui.cmd_Quit)->geometry().center() - QRect(QPoint(0, 0), primary->size()).center())
                     .manhattanLength() <= 2,
             "Quit stays at the primary's centre");
    QCOMPARE(main.isEnabled(), phase == Phase::Revealed);
    QCOMPARE(widget(form_003::instance()).isEnabled(), phase != Phase::Partition);

    QStringList labels, expectedLabels;
    QList<QRect> covered, expectedCovered;
    for (QWidget *backdrop : further) {
        QVERIFY(!backdrop->isEnabled());
        QVERIFY(backdrop->isFullScreen());
        labels << labelOf(backdrop);
        covered << backdrop->geometry();
    }
    for (QScreen *screen : QGuiApplication::screens())
        if (screen != primary) {
            expectedCovered << screen->geometry();
            expectedLabels << QStringLiteral("Display screen monitor number %1.").arg(expectedLabels.size() + 2);
        }
    const auto byPosition = [](const QRect &a, const QRect &b) {
        return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
    };
    std::sort(covered.begin(), covered.end(), byPosition);
    std::sort(expectedCovered.begin(), expectedCovered.end(), byPosition);
    labels.sort();
    QCOMPARE(covered, expectedCovered);
    QCOMPARE(labels, expectedLabels);
}

} // namespace

Q_DECLARE_METATYPE(Phase)

class MonitorChangesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { toolkit::onMonitorsChanged(installer::coverMonitorsAgain); }
    void cleanup() { toolkit::onMonitorsChanged(nullptr); }
    void everyMonitorStaysCovered_data();
    void everyMonitorStaysCovered();
    void aBurstOfReportsIsOneReaction();
    void aChangeDueWhileBackdropsAreShownWaitsForThem();
    void messageBoxComesBackOntoAMonitor();
    void aChangeWhileAHandlerWaitsIsFollowed();
    void placedAtEveryScale_data();
    void placedAtEveryScale();
};

void MonitorChangesTest::everyMonitorStaysCovered_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QList<Screen>>("layout");

    const QList<std::pair<const char *, QList<Screen>>> transitions{
        {"the left monitor unplugged", without(ThreeMonitors, "1-left")},
        {"the monitor above unplugged", without(ThreeMonitors, "2-above")},
        {"a fourth monitor plugged in", ThreeMonitors + QList<Screen>{{"3-right", {1920, 0, 1600, 900}}}},
        {"the primary's mode changed", withGeometry(ThreeMonitors, "0-main", {0, 0, 1280, 1024})},
        {"a further monitor's mode changed", withGeometry(ThreeMonitors, "1-left", {-1600, 0, 1600, 900})},
        {"the primary unplugged, another one primary", without(ThreeMonitors, "0-main")},
        {"all but the primary gone", {ThreeMonitors.first()}},
        {"all but one further monitor gone", {ThreeMonitors.last()}},
        {"the primary's DPI changed", withDpi(ThreeMonitors, "0-main", 144)},
        {"the primary's scale changed to 200 %", withScale(ThreeMonitors, "0-main", 2)},
        {"a further monitor's scale changed to 150 %", withScale(ThreeMonitors, "1-left", 1.5)},
        {"every monitor's scale changed to 125 %", allAtScale(1.25)},
    };
    const QList<std::pair<const char *, Phase>> phases{
        {"language", Phase::Language},   {"pausing", Phase::Pausing},     {"confirming", Phase::Confirming},
        {"installing", Phase::Installing}, {"partition", Phase::Partition}, {"revealed", Phase::Revealed},
    };
    for (const auto &[phaseName, phase] : phases)
        for (const auto &[change, layout] : transitions)
            QTest::addRow("%s: %s", phaseName, change) << phase << layout;
}

void MonitorChangesTest::everyMonitorStaysCovered()
{
    QFETCH(Phase, phase);
    QFETCH(QList<Screen>, layout);
    TestRun run;
    reach(phase, run);
    QWidget &front = widget(inFront(phase));

    QRect before = front.frameGeometry();
    setScreens(layout);
    run.clock.advance(toolkit::MonitorsSettleDelay);
    checkCovered(phase, before);
    if (QTest::currentTestFailed())
        return setScreens(ThreeMonitors);

    before = front.frameGeometry();
    setScreens(ThreeMonitors);
    run.clock.advance(toolkit::MonitorsSettleDelay);
    checkCovered(phase, before);
    QVERIFY(run.exits.isEmpty());

    if (phase == Phase::Pausing) { // the pause ends on the layout of now
        setScreens(layout);
        run.clock.advance(800);
        checkCovered(Phase::Confirming, widget(form_002::instance()).frameGeometry());
        setScreens(ThreeMonitors);
        run.clock.advance(toolkit::MonitorsSettleDelay);
    }
}

void MonitorChangesTest::aBurstOfReportsIsOneReaction()
{
    TestRun run;
    reach(Phase::Confirming, run);
    int reactions = 0;
    toolkit::onMonitorsChanged([&] {
        ++reactions;
        installer::coverMonitorsAgain();
    });

    setScreens(without(ThreeMonitors, "1-left"));
    run.clock.advance(toolkit::MonitorsSettleDelay - 1);
    setScreens(without(ThreeMonitors, "2-above")); // the count starts again
    run.clock.advance(toolkit::MonitorsSettleDelay - 1);
    QCOMPARE(reactions, 0);
    run.clock.advance(1);
    QCOMPARE(reactions, 1);
    checkCovered(Phase::Confirming, widget(form_002::instance()).frameGeometry());

    setScreens(ThreeMonitors);
    run.clock.advance(toolkit::MonitorsSettleDelay);
    QCOMPARE(reactions, 2);
}

// Showing each further backdrop runs pending events; a change that comes due
// among them must not cover the monitors a second time beside the covering
// under way. Regression: the monitors left of and above the primary each got
// two backdrops.
void MonitorChangesTest::aChangeDueWhileBackdropsAreShownWaitsForThem()
{
    TestRun run;
    reach(Phase::Language, run);
    toolkit::monitorsReported(); // a change whose layout is the one of now
    QTimer::singleShot(0, [&] { run.clock.advance(toolkit::MonitorsSettleDelay); }); // runs inside the hand-over
    form_001::instance().Unload();
    run.clock.advance(toolkit::MonitorsSettleDelay);
    checkCovered(Phase::Confirming, widget(form_002::instance()).frameGeometry());
}

// A message box whose monitor is gone comes back to the primary's centre.
void MonitorChangesTest::messageBoxComesBackOntoAMonitor()
{
    TestRun run;
    reach(Phase::Installing, run);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("box"), QStringLiteral("box"), QMessageBox::Ok,
                    &widget(form_003::instance()));
    box.show();
    box.move(-1000, 100); // on the left monitor
    QCoreApplication::processEvents();

    setScreens(without(ThreeMonitors, "1-left"));
    run.clock.advance(toolkit::MonitorsSettleDelay);
    QVERIFY(onOneScreen(box.frameGeometry()));
    QVERIFY((box.frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center())
                .manhattanLength() <= 2);
    QTRY_COMPARE(QApplication::activeWindow(), &box);
    box.close();
    setScreens(ThreeMonitors);
    run.clock.advance(toolkit::MonitorsSettleDelay);
}

// A handler waiting in a message box runs the box's own loop, not DoEvents:
// the windows follow a change of the monitors meanwhile. Regression: a
// reaction that waited for every handler to end left the monitors uncovered
// and the box where its monitor had been.
void MonitorChangesTest::aChangeWhileAHandlerWaitsIsFollowed()
{
    TestRun run;
    reach(Phase::Installing, run);
    const QRect before = widget(form_003::instance()).frameGeometry();
    toolkit::runHandler([&] {
        setScreens(without(ThreeMonitors, "1-left"));
        run.clock.advance(toolkit::MonitorsSettleDelay);
        checkCovered(Phase::Installing, before);
    });
    setScreens(ThreeMonitors);
    run.clock.advance(toolkit::MonitorsSettleDelay);
}

void MonitorChangesTest::placedAtEveryScale_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QList<Screen>>("layout");

    const QList<std::pair<const char *, QList<Screen>>> layouts{
        {"100 %", ThreeMonitors},
        {"125 %", allAtScale(1.25)},
        {"150 %", allAtScale(1.5)},
        {"175 %", allAtScale(1.75)},
        {"200 %", allAtScale(2)},
        {"a 200 % primary beside 100 % monitors", withScale(ThreeMonitors, "0-main", 2)},
        {"a 100 % primary beside a 200 % monitor", withScale(allAtScale(2), "0-main", 1)},
        {"150 % primary, 125 % left, 175 % above",
         withScale(withScale(allAtScale(1.25), "0-main", 1.5), "2-above", 1.75)},
    };
    const QList<std::pair<const char *, Phase>> phases{
        {"language", Phase::Language},     {"confirming", Phase::Confirming}, {"installing", Phase::Installing},
        {"partition", Phase::Partition},
    };
    for (const auto &[scale, layout] : layouts)
        for (const auto &[phaseName, phase] : phases)
            QTest::addRow("%s: %s", scale, phaseName) << phase << layout;
}

// Started on scaled monitors, every window stands where it stands at 100 %
// in device-independent pixels, and is as large: centred on the primary
// (the partition window only on a monitor, where a new window goes), every
// monitor covered once.
void MonitorChangesTest::placedAtEveryScale()
{
    QFETCH(Phase, phase);
    QFETCH(QList<Screen>, layout);
    setScreens(layout);
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), layout.first().scale);
    TestRun run;
    reach(phase, run);
    QWidget &front = widget(inFront(phase));
    checkCovered(phase, phase == Phase::Partition ? front.frameGeometry() : QRect());
    QCOMPARE(front.width(), 304); // 4560 twips at 15 twips a device-independent pixel
    setScreens(ThreeMonitors);
}

ZELOR_TEST_MAIN(MonitorChangesTest)
#include "tst_monitor_changes.moc"
