// The timer's real clock on Qt: a precise QTimer that the neutral rules start
// and stop.
#include "toolkit/Timer.h"

#include <QTimer>

namespace toolkit {

struct Timer::Native {
    QTimer timer;
};

Timer::Native *Timer::makeNative(Timer &owner)
{
    auto *native = new Native;
    native->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&native->timer, &QTimer::timeout, &native->timer, [&owner] { owner.tick(); });
    return native;
}

void Timer::startNative(Native &native, int milliseconds) { native.timer.start(milliseconds); }
void Timer::stopNative(Native &native) { native.timer.stop(); }
void Timer::destroyNative(Native *native) { delete native; }

} // namespace toolkit
