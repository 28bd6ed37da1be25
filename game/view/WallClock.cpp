#include "WallClock.h"

namespace plimo {

WallClock::WallClock(NextDue nextDue, Run run) : nextDue_(std::move(nextDue)), run_(std::move(run)) {
    timer_.setObjectName(QStringLiteral("Clock"));
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Wake(); });
}

std::int64_t WallClock::Raw() const {
    if (source_) return source_();
    return wall_.isValid() ? wall_.elapsed() : 0;
}

void WallClock::Start(std::int64_t origin) {
    if (!source_) wall_.start();
    base_ = Raw();
    origin_ = origin;
    excluded_ = 0;
    started_ = true;
    heldSince_ = 0;
    Schedule();
}

void WallClock::Stop() {
    stopped_ = true;
    timer_.stop();
}

std::int64_t WallClock::Wall() const { return started_ ? Raw() - base_ : 0; }

std::int64_t WallClock::Now() const {
    const std::int64_t wall = Wall();
    const std::int64_t held = holds_ > 0 ? wall - heldSince_ : 0;
    return origin_ + wall - excluded_ - held;
}

void WallClock::Hold() {
    if (holds_++ > 0) return;
    heldSince_ = Wall();
    timer_.stop();
}

void WallClock::Release() {
    if (holds_ == 0 || --holds_ > 0) return;
    excluded_ += Wall() - heldSince_;
    Schedule();
}

std::int64_t WallClock::CaughtUp() {
    const std::int64_t now = Now();
    if (maxLag_ <= 0) return now;
    const std::optional<std::int64_t> due = nextDue_();
    if (!due || now - *due <= maxLag_) return now;
    Shift(*due - now);
    return *due;
}

void WallClock::Schedule() {
    if (!started_ || stopped_ || holds_ > 0 || source_) return;
    const std::optional<std::int64_t> due = nextDue_();
    if (!due) {
        timer_.stop();
        return;
    }
    const std::int64_t wait = *due - Now();
    timer_.start(static_cast<int>(wait > 0 ? wait : 0));
}

void WallClock::WakeSoon() {
    if (stopped_ || source_) return;
    timer_.start(0);
}

void WallClock::Wake() {
    if (stopped_ || holds_ > 0) return;
    run_(CaughtUp());
    Schedule();
}

void WallClock::SetSource(Source source) {
    source_ = std::move(source);
    timer_.stop();
    if (started_) base_ = 0;
}

}  // namespace plimo
