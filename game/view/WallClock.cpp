/*
 * Turns a wall timer, or a test's source, into the driver's millisecond time since Start, and
 * after each wake-up it re-arms the one single-shot timer for whatever the driver names next.
 * Schedule does nothing before Start or after Stop, and a source turns the timer off.
 */
#include "WallClock.h"

namespace plimo {

WallClock::WallClock(NextWake nextWake, Run run) : nextWake_(std::move(nextWake)), run_(std::move(run)) {
    timer_.setObjectName(QStringLiteral("Clock"));
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Wake(); });
}

std::int64_t WallClock::Raw() const {
    if (source_) return source_();
    return wall_.isValid() ? wall_.elapsed() : 0;
}

void WallClock::Start() {
    if (!source_) wall_.start();
    base_ = Raw();
    started_ = true;
    Schedule();
}

void WallClock::Stop() {
    stopped_ = true;
    timer_.stop();
}

std::int64_t WallClock::Now() const { return started_ ? Raw() - base_ : 0; }

void WallClock::Schedule() {
    if (!started_ || stopped_ || source_) return;
    const std::optional<std::int64_t> due = nextWake_();
    if (!due) {
        timer_.stop();
        return;
    }
    const std::int64_t wait = *due - Now();
    // A time already past waits 0; for example, due 40 at now 55 wakes on the next turn of the
    // event loop.
    timer_.start(static_cast<int>(wait > 0 ? wait : 0));
}

void WallClock::WakeSoon() {
    if (stopped_ || source_) return;
    timer_.start(0);
}

void WallClock::Wake() {
    if (stopped_) return;
    run_(Now());
    Schedule();
}

void WallClock::SetSource(Source source) {
    source_ = std::move(source);
    timer_.stop();
    if (started_) base_ = 0;
}

}  // namespace plimo
