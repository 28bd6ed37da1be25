// A recorded game played again in the play window: an engine of its own
// run by a runner on the replay's own clock, fed the replay's events at
// their recorded times (the same playback and verdict as plimo-sim's),
// drawing on a play view through a play field. The driver keeps only its
// source of time: the replay's time is the wall time since the recorded game
// began. It takes no input, saves no progress, counts no unlock, plays no
// music and records nothing; its messages are answered as recorded.
#pragma once

#include "game/core/GameUi.h"
#include "game/host/GameHost.h"
#include "game/host/GameRunner.h"
#include "game/host/Playback.h"
#include "game/replay/Playback.h"
#include "game/replay/Verdict.h"
#include "game/view/PlayViewField.h"
#include "game/view/WallClock.h"

#include <QObject>
#include <QString>

#include <memory>

namespace plimo {

class PlayView;

class ReplayWatch final : public QObject,
                          private GameWindow,
                          private GameMessages,
                          private replay::EventDriver {
    Q_OBJECT

public:
    // Plays `replay` on `view`. The replay's stage files must be those
    // recorded (replay::ChangedStageFile).
    ReplayWatch(replay::LoadedReplay replay, PlayView& view, QObject* parent = nullptr);
    ~ReplayWatch() override;

    // The games before the recorded one (the lead-in) run as fast as they
    // go, in slices between which the event loop runs; then the recorded
    // game plays in step with the wall clock. Returns at once.
    void Start();
    // The lead-in is still running.
    bool LeadingIn() const;
    // The rest of the replay at once, with no waiting (tests).
    void RunToEnd();
    bool Done() const { return done_; }
    // Once done: the state the play ended in, and whether the play was the
    // recorded one (every check, then the end).
    const replay::GameEnd& Reached() const { return reached_; }
    bool MatchesRecording() const { return done_ && verdict_.Matches(); }
    const replay::Verdict& Verdict() const { return verdict_; }
    const QString& Caption() const { return caption_; }

signals:
    // The watched game's caption (its messages are shown there too).
    void CaptionChanged(const QString& caption);
    // The last event has been played, or the watched program has ended.
    void Finished();

private:
    void OnClock(std::int64_t now);
    bool RunLeadIn();  // a slice of the lead-in; true once it is over
    void Finish();
    void ShowCaption(const std::string& text);

    // GameWindow: nothing is asked of the player; the caption is shown.
    void SetCaption(const std::string& caption) override;
    std::optional<std::string> ChooseStageFile(const std::string&) override;
    // GameMessages: shown in the caption.
    void ShowMessage(const std::string& text, MessageFace face) override;
    void ShowDiagnostic(const std::string& text) override { ShowCaption(text); }
    void ShowError(const std::string& text) override { ShowCaption(text); }
    // EventDriver: the recorded choices.
    void SetDialogChoice(std::optional<std::string> choice) override { choice_ = std::move(choice); }
    void SetAnswerMode(replay::AnswerMode answer) override { answer_ = answer; }
    MessageAnswer AnswerMessage() override { return replay::AnswerFor(answer_, messageFace_); }

    replay::LoadedReplay replay_;
    PlayViewField field_;
    GameHost host_;
    GameRunner runner_;
    replay::Verdict verdict_;
    replay::Playback playback_;
    std::optional<std::string> choice_;
    replay::AnswerMode answer_ = replay::AnswerMode::Accept;
    MessageFace messageFace_ = FaceStanding;
    // The driver's time; once the lead-in is over the replay's time is the
    // recorded game's first time plus the wall time since. It wakes the
    // lead-in's slices meanwhile.
    std::int64_t ReplayTime(std::int64_t now) const { return replay_.file.game.time + now - gameBegan_; }
    WallClock clock_{[this]() -> std::optional<std::int64_t> {
                         if (done_ || leadingIn_) return std::nullopt;
                         return playback_.NextTime() - replay_.file.game.time + gameBegan_;
                     },
                     [this](std::int64_t now) { OnClock(now); }};
    std::int64_t gameBegan_ = 0;  // the driver's time the recorded game began
    QString caption_;
    std::string gameCaption_;  // the watched game's own
    replay::GameEnd reached_;
    bool done_ = false;
    bool leadingIn_ = false;
};

}  // namespace plimo
