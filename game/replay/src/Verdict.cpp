/*
 * Judges a play against a recording. AfterTick is called after each tick with rising tick counts,
 * and keeps the first recorded check whose digest the play misses. End, called once the play
 * stops, builds the end it reached from the recorded time and timers. Result ranks a tick
 * difference above the end, and Describe turns the outcome into a text.
 */
#include "game/replay/Verdict.h"

#include "common/Texts.h"

namespace plimo::replay {

Verdict::Verdict(const ReplayFile& recorded) : checks_(recorded.checks), recorded_(recorded.end) {}

void Verdict::AfterTick(std::int64_t ticks, const PlayState& state) {
    while (next_ < checks_.size() && checks_[next_].tick < ticks) ++next_;
    if (next_ == checks_.size() || checks_[next_].tick != ticks) return;
    if (!firstDiffering_ && Digest(state) != checks_[next_].digest) firstDiffering_ = checks_[next_];
}

void Verdict::End(const PlayState& state) {
    reached_ = GameEnd::Of(recorded_.time, recorded_.timers, state);
    reached_->message = recorded_.message;
}

Verdict::Outcome Verdict::Result() const {
    if (firstDiffering_) return Outcome::DiffersAtTick;
    if (!reached_) return Outcome::Playing;
    return reached_->Matches(recorded_) ? Outcome::Matches : Outcome::DiffersAtEnd;
}

std::string Verdict::Describe() const {
    switch (Result()) {
        case Outcome::Playing: return {};
        case Outcome::Matches: return PLIMO_TR("Replay", "リプレイは記録のとおりに終わりました");
        case Outcome::DiffersAtTick:
            return TextArg(PLIMO_TR("Replay", "プレイはティック %1 (t=%2) で初めて記録と違います"),
                           {std::to_string(firstDiffering_->tick), std::to_string(firstDiffering_->time)});
        case Outcome::DiffersAtEnd:
            return TextArg(PLIMO_TR("Replay", "プレイの終わりは %1 で、記録の終わりは %2 です"),
                           {reached_->Describe(), recorded_.Describe()});
    }
    return {};
}

}  // namespace plimo::replay
