// The chain from the language window on, on the screens of the layout this
// test runs with (one, two or three offscreen screens, some at negative
// coordinates): which backdrops exist and where, in what order the windows
// appear, and every way the language window hands over or does not.
#include "TestRun.h"
#include "backdrop/form_Background.h"
#include "display/MonitorNumbers.h"
#include "ToolkitForms.h"
#include "display/clsMonitors.h"
#include "installer/form_001.h"
#include "installer/form_002.h"
#include "installer/form_003.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <QtTest>

using installer::form_001;
using installer::form_002;
using installer::form_003;
using State = toolkit::Form::State;

namespace {

// Windows are told apart by their captions: ShowRecorder records window titles, so the show order
// that handOver expects is built from these three strings.
const QString BackgroundCaption = QStringLiteral("Form1");
const QString ConfirmationCaption = QStringLiteral("Z.E.L.O.R. English UK installation.");
const QString OtherScreenCaption = QStringLiteral("Background wondow for other screens.");

// A secondary backdrop as it must appear. The geometry is the frame it must cover, and label is
// the caption of its single label, which secondaryBackdrops uses as the key to find the window.
struct Backdrop {
    QRect geometry; // Qt global pixels
    QString label;
};

// The secondary backdrops each layout must get.
QList<Backdrop> expectedBackdrops()
{
    // The primary gets none of these labels, so numbering starts at 2. The list is in
    // monitor-number order: with three screens, the monitor above (y -1080) is number 2 and the
    // one on the left is number 3.
    const QString number = QStringLiteral("Display screen monitor number %1.");
    // The layout is read from the screen count alone. The geometries are fixed to the test's
    // layouts, so any count above two is taken to be the three-screen layout.
    switch (QGuiApplication::screens().size()) {
    case 1:
        return {};
    case 2: // a monitor left of the primary, met first by the scan
        return {{QRect(-1280, 0, 1280, 1024), number.arg(2)}};
    default: // and one above, met before both
        return {{QRect(0, -1080, 1920, 1080), number.arg(2)}, {QRect(-1280, 0, 1280, 1024), number.arg(3)}};
    }
}

// Records the captions of top-level windows in the order they are shown.
class ShowRecorder : public QObject {
public:
    // Installed on the application, so it sees the Show event of every object. The destructor
    // removes it, so recording ends with the recorder's scope. Windows shown before the recorder
    // is built are not recorded.
    ShowRecorder() { qApp->installEventFilter(this); }
    ~ShowRecorder() override { qApp->removeEventFilter(this); }
    QStringList shown;

    // A window shown twice counts twice, which is how slowBackdropsHandOverOnce detects a second
    // hand-over.
    int count(const QString &caption) const { return int(shown.count(caption)); }

protected:
    // Only top-level widgets are recorded, so the Show events of child widgets are ignored.
    // Returning false passes every event on unchanged.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(object);
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            shown << widget->windowTitle();
        return false;
    }
};

// Every secondary backdrop has the same caption, so this finds all of them. Only their labels tell
// them apart.
QList<QWidget *> otherScreenBackdrops() { return visibleWindowsCaptioned(OtherScreenCaption); }

} // namespace

class ChainTest : public QObject {
    Q_OBJECT

private slots:
    void languageWindowAtStart();
    void promptShowsFiveLines();
    void handOver_data();
    void handOver();
    void outsideRequestsShowNoWindow_data();
    void outsideRequestsShowNoWindow();
    void secondaryBackdrops();
    void slowBackdropsHandOverOnce();
    void monitorNumbers_data();
    void monitorNumbers();
    void centringOnAMonitor();
};

// Combo1 holds 149 entries with index 37 selected, the same position as English (UK) in the
// comma-list test. OK has the focus. A single top-level widget means no backdrop exists before the
// hand-over.
void ChainTest::languageWindowAtStart()
{
    TestRun run;
    form_001 &language = form_001::instance();
    language.Show();
    auto &ui = language.ui();
    QCOMPARE(ui.Combo1->ListCount(), 149);
    QCOMPARE(ui.Combo1->ListIndex(), 37);
    QCOMPARE(q(ui.Combo1->Text()), QStringLiteral("English (UK)"));
    QCOMPARE(q(ui.Combo1->List(0)), QStringLiteral("Afrikaans"));
    QCOMPARE(q(ui.Combo1->List(148)), QStringLiteral("Zulu"));
    QCOMPARE(widget(language).focusWidget(), qw(*ui.cmd_oo1));
    QCOMPARE(QApplication::topLevelWidgets().size(), 1);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A Manhattan tolerance of 2 pixels allows for rounding when a window of odd size is centred.
    QVERIFY2((widget(language).frameGeometry().center() - screen.center()).manhattanLength() <= 2,
             "it opens at the centre of the screen");
}

// Lays out the caption at the label's content width with word wrap. The test passes only if each
// wrapped line starts at one of the five sentence markers, so each sentence takes one line.
void ChainTest::promptShowsFiveLines()
{
    TestRun run;
    QLabel &prompt = widget(*form_001::instance().ui().lab_02);
    const QString text = q(form_001::instance().ui().lab_02->Caption());
    // The length pins the caption, so a changed prompt fails here before the layout comparison.
    QCOMPARE(text.size(), 343);

    QTextLayout layout(text, prompt.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QList<int> lineStarts;
    layout.beginLayout();
    // createLine returns an invalid line once the text is used up, which ends the loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(prompt.contentsRect().width());
        lineStarts << line.textStart();
    }
    layout.endLayout();

    QList<int> sentenceStarts;
    // A missing marker gives -1, which can never equal a line start.
    for (const char *start : {"EN.", "FR.", "GR.", "IT.", "MT."})
        sentenceStarts << int(text.indexOf(QLatin1String(start)));
    QCOMPARE(lineStarts, sentenceStarts);
    // Five lines at the font's line spacing must fit in the label's height, or the last line would
    // be clipped.
    QVERIFY2(5 * QFontMetrics(prompt.font()).lineSpacing() <= prompt.height(), "the five lines fit the label");
}

void ChainTest::handOver_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK, then the pause's tick") << "ok";
    QTest::newRow("close command while ready") << "close ready";
    QTest::newRow("close command while pausing") << "close pausing";
}

void ChainTest::handOver()
{
    QFETCH(QString, how);
    TestRun run;
    form_001 &language = form_001::instance();
    language.Show();
    ShowRecorder recorder;

    // In the close-while-ready row, OK is never clicked, so there is no pause.
    if (how != "close ready") {
        language.ui().Combo1->setListIndex(5); // the choice is never read
        widget(*language.ui().cmd_oo1).click();
        // The click resets the index to 37 and disables both the list and the button for the
        // pause.
        QCOMPARE(language.ui().Combo1->ListIndex(), 37);
        QVERIFY(!language.ui().Combo1->Enabled());
        QVERIFY(!language.ui().cmd_oo1->Enabled());
        // 799 ms is one short of the pause, so the window must still be visible. The 1 ms that
        // follows brings the total to 800 and ends the pause.
        run.clock.advance(799);
        QCOMPARE(language.state(), State::Visible);
    }
    if (how == "ok")
        run.clock.advance(1);
    else
        closeFromWindowSystem(language);

    QCOMPARE(language.state(), State::NotLoaded);
    run.clock.advance(5000); // a pending tick would hand over a second time
    // Expected order: the main backdrop, then the confirmation, then one other-screen backdrop per
    // secondary monitor. The language window's own Show came before the recorder existed, so it is
    // not in the list.
    QStringList expected{BackgroundCaption, ConfirmationCaption};
    for (int i = 0; i < expectedBackdrops().size(); ++i)
        expected << OtherScreenCaption;
    QCOMPARE(recorder.shown, expected);
    QCOMPARE(form_002::instance().state(), State::Visible);
    // The main backdrop stays disabled while the confirmation is in front, and no exit code has
    // been recorded.
    QVERIFY(!backdrop::form_Background::instance().Enabled());
    QVERIFY(run.exits.isEmpty());
}

void ChainTest::outsideRequestsShowNoWindow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pausing");
    QTest::newRow("session ends, ready") << int(toolkit::SessionEnding) << false;
    QTest::newRow("told to close, pausing") << int(toolkit::OutsideRequest) << true;
}

// An unload requested from outside, while ready or while pausing, must show no window, unload
// every form, and end with exactly one exit code, 0.
void ChainTest::outsideRequestsShowNoWindow()
{
    QFETCH(int, mode);
    QFETCH(bool, pausing);
    TestRun run;
    form_001::instance().Show();
    // Clicking OK starts the pause, so the request arrives in the middle of it.
    if (pausing)
        widget(*form_001::instance().ui().cmd_oo1).click();
    ShowRecorder recorder;
    toolkit::unloadAll(int16_t(mode));
    // 1000 ms covers the 800 ms pause, so a tick left pending would show a window here.
    run.clock.advance(1000);
    QVERIFY(recorder.shown.isEmpty());
    QVERIFY(toolkit::Form::loadedForms().empty());
    // QTRY_COMPARE waits, since the exit may be recorded only after pending events run.
    QTRY_COMPARE(run.exits, QList<int>{0});
}

// On big monitors a backdrop can take longer to show than the language
// window's pause (six 4K monitors under Wine do): the pause's timer must not
// tick into the hand-over that is still showing them and hand over again.
void ChainTest::slowBackdropsHandOverOnce()
{
    TestRun run;
    form_001 &language = form_001::instance();
    language.Show();
    widget(*language.ui().cmd_oo1).click();
    // Built after the click, so it records only from the hand-over on. With a single screen no
    // backdrop is shown, and the slow path never runs.
    struct SlowShows : ShowRecorder {
        toolkit::TestClock *clock = nullptr;
        bool slow = true; // the first backdrop only: enough to show the fault
        // The clock is advanced from inside the filter, during the first other-screen backdrop's
        // Show. Timers then come due while the hand-over is still showing backdrops.
        bool eventFilter(QObject *object, QEvent *event) override
        {
            ShowRecorder::eventFilter(object, event);
            if (slow && event->type() == QEvent::Show && qobject_cast<QWidget *>(object)
                && static_cast<QWidget *>(object)->windowTitle() == OtherScreenCaption) {
                slow = false;
                clock->advance(1000); // longer than the pause
            }
            return false;
        }
    } recorder;
    // Must be set before the clock runs, because the filter dereferences it.
    recorder.clock = &run.clock;
    // 800 ms ends the pause and starts the hand-over. The extra 5000 ms lets any stray tick fire.
    run.clock.advance(800);
    run.clock.advance(5000);
    // Every caption must be shown once. A second hand-over would show the confirmation and each
    // backdrop again.
    QCOMPARE(recorder.count(OtherScreenCaption), int(expectedBackdrops().size()));
    QCOMPARE(recorder.count(ConfirmationCaption), 1);
    QCOMPARE(language.state(), toolkit::Form::State::NotLoaded);
    QCOMPARE(otherScreenBackdrops().size(), expectedBackdrops().size());
}

void ChainTest::secondaryBackdrops()
{
    TestRun run;
    form_001::instance().Show();
    // Unloading the language window hands over at once, without the pause.
    form_001::instance().Unload();

    // By label: the windows' own order among the top-level widgets is Qt's.
    QMap<QString, QWidget *> found;
    for (QWidget *window : otherScreenBackdrops()) {
        const auto labels = window->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 1);
        // controlOf maps the QLabel back to its toolkit Label, so the label's Caption is what keys
        // the map.
        found.insert(q(static_cast<toolkit::Label *>(toolkit::qt::controlOf(labels.first()))->Caption()), window);
    }
    const QList<Backdrop> expected = expectedBackdrops();
    QCOMPARE(found.size(), expected.size());
    for (const Backdrop &backdrop : expected) {
        QWidget *window = found.value(backdrop.label);
        QVERIFY2(window, qPrintable(backdrop.label));
        // The frame geometry must equal the monitor's geometry exactly. The next checks also
        // require full screen on that very monitor.
        QCOMPARE(window->frameGeometry(), backdrop.geometry);
        QVERIFY(!window->isEnabled());
        // Full screen on its monitor: over that monitor's panels too.
        QVERIFY(window->isFullScreen());
        QCOMPARE(window->screen()->geometry(), backdrop.geometry);
        QWidget *picture = nullptr;
        // The picture is the child whose toolkit control is an Image. It must fill the window from
        // the origin.
        for (QWidget *child : window->findChildren<QWidget *>())
            if (dynamic_cast<toolkit::Image *>(toolkit::qt::controlOf(child)))
                picture = child;
        QVERIFY(picture);
        QCOMPARE(picture->geometry(), QRect(QPoint(0, 0), backdrop.geometry.size()));
    }
    // The main backdrop covers the primary screen, and only it.
    QCOMPARE(widget(backdrop::form_Background::instance()).geometry(),
             QGuiApplication::primaryScreen()->geometry());
}

void ChainTest::monitorNumbers_data()
{
    QTest::addColumn<QList<QRect>>("setOrder"); // the records as the scan met them
    QTest::addColumn<QList<int>>("numbered");   // their positions by monitor number

    // The record that holds the origin becomes number 1, and the rest keep their scan order. For
    // example, above, left, primary numbers as primary, above, left, which gives positions 2, 0,
    // 1. With no record at the origin, the scan order stands.
    QTest::newRow("primary met first") << QList<QRect>{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}} << QList<int>{0, 1};
    QTest::newRow("monitor left of primary covered twice")
        << QList<QRect>{{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}} << QList<int>{1, 0};
    QTest::newRow("monitor above, then left, then primary")
        << QList<QRect>{{0, -1080, 1920, 1080}, {-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}} << QList<int>{2, 0, 1};
    QTest::newRow("no record holds the origin")
        << QList<QRect>{{2000, 0, 800, 600}, {-800, 0, 800, 600}} << QList<int>{0, 1};
}

void ChainTest::monitorNumbers()
{
    QFETCH(QList<QRect>, setOrder);
    QFETCH(QList<int>, numbered);

    // Right and bottom are left plus width and top plus height: the left monitor gives right =
    // -1280 + 1280 = 0. Keys are "1", "2", … in scan order.
    toolkit::Collection<display::clsMonitor> monitors;
    QList<const display::clsMonitor *> records;
    for (const QRect &r : setOrder) {
        auto record = std::make_shared<display::clsMonitor>();
        record->setLeft(r.left());
        record->setTop(r.top());
        record->setRight(r.left() + r.width());
        record->setBottom(r.top() + r.height());
        records << record.get();
        monitors.Add(record, std::to_string(records.size()));
    }
    QList<int> positions;
    // indexOf turns each record that is returned back into its position in scan order.
    for (const display::clsMonitor *record : display::byMonitorNumber(monitors))
        positions << int(records.indexOf(record));
    QCOMPARE(positions, numbered);
}

// A window of the test's own as the reference: only its native id matters.
class WidgetReference : public display::ReferenceObject {
public:
    // Answers "hwnd" with the widget's native window id, as FormReference does for toolkit forms.
    explicit WidgetReference(QWidget &widget) : m_widget(widget) {}
    std::int64_t Property(std::string_view name) const override
    {
        if (name != "hwnd")
            throw toolkit::Error(toolkit::ErrPropertyNotFound, "no such property");
        return std::int64_t(m_widget.winId());
    }

private:
    QWidget &m_widget;
};

void ChainTest::centringOnAMonitor()
{
    TestRun run;
    form_001::instance().Show();
    form_001::instance().Unload();
    form_002 &confirmation = form_002::instance();
    display::CenteredForm centred(confirmation);
    display::clsMonitors set(display::defaultPlatform());

    // With no reference, the form is centred on the primary monitor.
    set.CenterFormOnMonitor(centred);
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    QVERIFY((widget(confirmation).frameGeometry().center() - primary.center()).manhattanLength() <= 2);

    for (QWidget *backdrop : otherScreenBackdrops()) {
        WidgetReference reference(*backdrop);
        // With a reference, the form goes to the centre of the monitor that holds the reference
        // window.
        set.CenterFormOnMonitor(centred, &reference);
        QVERIFY2((widget(confirmation).frameGeometry().center() - backdrop->frameGeometry().center())
                         .manhattanLength() <= 2,
                 "centred on the reference window's monitor");
    }

    const QRect before = widget(confirmation).frameGeometry();
    // A reference whose Property always throws. The centring call must still return, and the form
    // must not move.
    class NoHandle : public display::ReferenceObject {
        std::int64_t Property(std::string_view) const override
        {
            throw toolkit::Error(toolkit::ErrPropertyNotFound, "no such property");
        }
    } withoutHandle;
    set.CenterFormOnMonitor(centred, &withoutHandle);
    QCOMPARE(widget(confirmation).frameGeometry(), before);
}

ZELOR_TEST_MAIN(ChainTest)
#include "tst_chain.moc"
