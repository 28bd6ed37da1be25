/*
 * Sits between the engine and the driver. Every input, timer run and message answer reaches the
 * engine through Call, which counts nesting: an answer given while the engine is still inside a
 * call is queued, then delivered once the outermost call returns. When recording is on, Input and
 * the Outside adapter report each input, new game, message, tick and chosen stage file to the
 * recorder, and KeepGame hands each finished game's text to the keep callback. RunTimers and
 * InputAt place inputs on the session clock so that an input always comes after the timer events
 * due before it.
 */
#include "game/host/GameHost.h"

#include <algorithm>

#include <utility>

namespace plimo {

// What the engine sees of the outside: the driver's interfaces, with the
// host between them where a game is recorded (the messages shown, the
// open dialog's choice, the end of the program), and the host's policy.
class GameHost::Outside final : public GameWindow, public GameMessages, public SessionPolicy, public PlayWatch {
public:
    Outside(GameHost& host, const GameOutside& driver) : host_(host), driver_(driver) {}

    // Starts from the driver's outside and puts this object in place of its four interfaces, so
    // each engine callback passes through the host first.
    GameOutside ForEngine() {
        GameOutside outside = driver_;
        outside.window = this;
        outside.messages = this;
        outside.policy = this;
        outside.watch = this;
        return outside;
    }

    // GameWindow
    void SetCaption(const std::string& caption) override { Window().SetCaption(caption); }
    void Beep() override { Window().Beep(); }
    void SetOptionMenusVisible(bool speed, bool select, bool gravity, bool reverse) override {
        Window().SetOptionMenusVisible(speed, select, gravity, reverse);
    }
    void CentreAndShowPlayWindow() override { Window().CentreAndShowPlayWindow(); }
    void SetReverseChecked(bool checked) override { Window().SetReverseChecked(checked); }
    void SetStageMenuItem(int index, const std::string& caption, bool visible) override {
        Window().SetStageMenuItem(index, caption, visible);
    }
    void SetStageMenuItemVisible(int index, bool visible) override { Window().SetStageMenuItemVisible(index, visible); }
    void MarkSpeedItem(int interval) override { Window().MarkSpeedItem(interval); }
    void MarkGravityItem(int level) override { Window().MarkGravityItem(level); }
    std::optional<std::string> ChooseStageFile(const std::string& folder) override {
        std::optional<std::string> choice = Window().ChooseStageFile(folder);
        // Only a chosen file is recorded, as the argument of the input now in progress; a
        // cancelled dialog leaves that input as it was.
        if (choice && host_.settings_.record) host_.recorder_.SetInputArgument(*choice);
        return choice;
    }
    void ShowMusicDialog(Progress& progress) override { Window().ShowMusicDialog(progress); }
    void ShowAbout() override { Window().ShowAbout(); }
    void UnloadPlayWindow(const Progress& progress) override {
        // Closing the play window closes the pending input and keeps the current game with the end
        // flag true, unlike the false that a new game or a snapshot passes.
        if (host_.settings_.record) {
            host_.recorder_.InputDone();
            host_.KeepGame(replay::GameEnd::Of(host_.session_.Now(), true, host_.engine_.State()));
        }
        Window().UnloadPlayWindow(progress);
    }

    // GameMessages
    void ShowMessage(const std::string& text, MessageFace face) override {
        // The recorder counts each message shown; Snapshot later uses that count to say which
        // message a recording ended at.
        if (host_.settings_.record) host_.recorder_.MessageShown();
        if (host_.onMessageShown_) host_.onMessageShown_(text, face);
        Messages().ShowMessage(text, face);
    }
    void ShowDiagnostic(const std::string& text) override { Messages().ShowDiagnostic(text); }
    void ShowError(const std::string& text) override { Messages().ShowError(text); }

    // SessionPolicy: a speed command restarts the tick at the present time.
    void SetTickInterval(int milliseconds) override {
        // The session's tick restarts from its present time, and then the clock-changed callback
        // is told, because the next due time has moved.
        host_.session_.RestartTick(milliseconds);
        if (host_.onClockChanged_) host_.onClockChanged_();
    }

    // PlayWatch: told to the driver's watch, when one is set.
    void SetRead(const std::string& path) override {
        if (host_.watch_) host_.watch_->SetRead(path);
    }
    void StageStarted(int index) override {
        if (host_.watch_) host_.watch_->StageStarted(index);
    }
    void KeyTaken(GameKey key, bool down) override {
        if (host_.watch_) host_.watch_->KeyTaken(key, down);
    }
    void TickTaken() override {
        if (host_.watch_) host_.watch_->TickTaken();
    }
    void IdleTaken() override {
        if (host_.watch_) host_.watch_->IdleTaken();
    }
    void StageCleared(int index) override {
        if (host_.watch_) host_.watch_->StageCleared(index);
    }

private:
    // Without a driver window or message box, the engine talks to a default instance instead of a
    // null pointer.
    GameWindow& Window() { return driver_.window ? *driver_.window : quietWindow_; }
    GameMessages& Messages() { return driver_.messages ? *driver_.messages : quietMessages_; }

    GameHost& host_;
    GameOutside driver_;
    GameWindow quietWindow_;
    GameMessages quietMessages_;
};

template <class Run>
void GameHost::Call(Run&& call) {
    // depth_ counts nested Calls, since the engine may call back into the host. Only the outermost
    // Call delivers a queued answer.
    ++depth_;
    call();
    if (--depth_ > 0) return;
    // Answers given while the engine was still inside its call (a box that
    // answers at once) are taken now that it has returned.
    while (queued_ && engine_.MessagePending() && !engine_.Ended()) {
        const MessageAnswer answer = *std::exchange(queued_, std::nullopt);
        Answer(answer);
    }
    queued_.reset();
}

// engine_ is built from outside_->ForEngine(), so outside_ has to exist before it; session_ wraps
// the built engine.
GameHost::GameHost(const GameOutside& outside, HostSettings settings)
    : settings_(std::move(settings)),
      outside_(std::make_unique<Outside>(*this, outside)),
      engine_(outside_->ForEngine(), settings_.stageFolder),
      session_(engine_) {
    // The saved-progress flag and the unlock count are copied onto the Outside; SetProgressSaved
    // keeps the settings and that copy in step.
    outside_->progressSaved = settings_.progressSaved;
    outside_->unlocksCount = settings_.unlocksCount;
}

GameHost::~GameHost() = default;

void GameHost::SetProgressSaved(bool saved) {
    settings_.progressSaved = saved;
    outside_->progressSaved = saved;
}

void GameHost::Start(const Progress& progress, std::uint32_t seed) {
    // A recorded run begins with the seed and the starting progress and opens its first game
    // before the session starts, so anything the start shows falls within that game.
    if (settings_.record) {
        recorder_.BeginRun(seed, progress);
        replay::GameStart start;
        start.progress = progress;
        recorder_.StartGame(start);
    }
    Call([&] { session_.Start(progress, seed); });
}

void GameHost::PlayFromStage(const Progress& progress, const std::string& path, int index, std::uint32_t seed) {
    // Seeds the engine directly and records nothing.
    engine_.Seed(seed);
    Call([&] { engine_.PlayFromStage(progress, path, index); });
}

void GameHost::RunDue(std::int64_t now) {
    Call([&] {
        // Every timer event the session runs at now is followed by AfterTimer before the next one.
        session_.RunDue(now, [this](TimerEvent event) {
            AfterTimer(event);
            return true;
        });
    });
}

void GameHost::AfterTimer(TimerEvent event) {
    // Only Tick events advance ticks_, the count since start-up that the recorder and onTimer_ are
    // given.
    if (event == TimerEvent::Tick) {
        ++ticks_;
        if (settings_.record) recorder_.Ticked(session_.Now(), ticks_, engine_.State());
    }
    if (onTimer_) onTimer_(event, ticks_);
}

void GameHost::RunTimers(std::int64_t end, bool inclusive) {
    // Runs due timer events one at a time and stops when the engine ends or shows a message, so a
    // message halts the clock until it is answered. With end 100, a timer due at 100 runs when
    // inclusive and not otherwise. lastTimer_ keeps the time of the last one run, for InputAt.
    while (!engine_.Ended() && !engine_.MessagePending()) {
        const std::int64_t due = session_.NextDue();
        if (inclusive ? due > end : due >= end) return;
        RunDue(due);
        lastTimer_ = due;
    }
}

std::int64_t GameHost::InputAt(std::int64_t now, bool runTimers) {
    if (runTimers) RunTimers(now, false);
    // An input lands at the requested time, but never on or before the last timer event run, nor
    // before the session's present time. Example: now 50 with a timer run at 50 gives 51, so the
    // input follows that timer.
    const std::int64_t t = std::max({now, lastTimer_ + 1, session_.Now()});
    session_.SetNow(t);
    return t;
}

template <class Command>
void GameHost::Input(const char* verb, const std::string& arg, bool newGame, Command&& command) {
    // Inputs after the engine has ended are dropped. An input is recorded only at the outer level
    // with no modal window open.
    if (engine_.Ended()) return;
    const bool recorded = settings_.record && !engine_.ModalOpen() && depth_ == 0;
    if (recorded) {
        const std::int64_t t = session_.Now();
        // A command that can start a new game first closes the current game at time t with the end
        // flag false. It then records the input and a GameStart taken from the engine's settings
        // before the command runs.
        if (newGame) {
            KeepGame(replay::GameEnd::Of(t, false, engine_.State()));
            replay::GameStart start;
            start.time = t;
            start.stagePath = engine_.StagePath();
            start.progress = engine_.CurrentProgress();
            start.speed = engine_.TickInterval();
            start.gravity = engine_.GravityLevel();
            start.reverse = engine_.ReverseControls();
            recorder_.Input(t, verb, arg);
            recorder_.StartGame(start);
        } else {
            recorder_.Input(t, verb, arg);
        }
    }
    Call(command);
    if (!settings_.record) return;
    recorder_.InputDone();
    // After a new game, the stage the engine now has is recorded as read and as the game's stage;
    // an ended engine records nothing more.
    if (recorded && newGame && !engine_.Ended()) {
        recorder_.StageFileRead(engine_.StagePath());
        recorder_.SetGameStage(engine_.StagePath());
    }
}

namespace {

// The names that inputs are recorded under; an unlisted key gives an empty argument.
const char* KeyName(GameKey key) {
    switch (key) {
        case GameKey::Left: return "Left";
        case GameKey::Right: return "Right";
        case GameKey::Jump: return "Space";
        case GameKey::Down: return "Down";
        case GameKey::Smile: return "Enter";
    }
    return "";
}

}  // namespace

void GameHost::KeyDown(GameKey key) { Input("down", KeyName(key), false, [&] { engine_.KeyDown(key); }); }
void GameHost::KeyUp(GameKey key) { Input("up", KeyName(key), false, [&] { engine_.KeyUp(key); }); }
void GameHost::MenuStart() { Input("start", {}, true, [&] { engine_.MenuStart(); }); }
void GameHost::MenuStageItem(int index) {
    Input("stage", std::to_string(index), true, [&] { engine_.MenuStageItem(index); });
}
void GameHost::MenuSpeed(int interval) {
    Input("speed", std::to_string(interval), false, [&] { engine_.MenuSpeed(interval); });
}
void GameHost::MenuGravity(int level) {
    Input("gravity", std::to_string(level), false, [&] { engine_.MenuGravity(level); });
}
void GameHost::MenuReverse() { Input("reverse", {}, false, [&] { engine_.MenuReverse(); }); }
void GameHost::MenuMusic() { Input("music", {}, false, [&] { engine_.MenuMusic(); }); }
void GameHost::MenuPause() { Input("pause", {}, false, [&] { engine_.MenuPause(); }); }
void GameHost::Death() { Input("death", {}, false, [&] { engine_.Death(); }); }
void GameHost::MenuOpen() { Input("open", {}, true, [&] { engine_.MenuOpen(); }); }
void GameHost::OpenStageFile(const std::string& path) {
    Input("open", path, true, [&] { engine_.OpenStageFile(path); });
}
void GameHost::GameExit() { Input("exit", {}, false, [&] { engine_.GameExit(); }); }
void GameHost::MenuAbout() { Input("about", {}, false, [&] { engine_.MenuAbout(); }); }
void GameHost::Minimized() { Input("minimize", {}, false, [&] { engine_.Minimized(); }); }
void GameHost::CharacterDoubleClicked() { Input("diag", {}, false, [&] { engine_.CharacterDoubleClicked(); }); }

void GameHost::Answer(MessageAnswer answer) {
    if (engine_.Ended() || !engine_.MessagePending()) return;
    if (depth_ > 0) {  // the engine has not yet returned from showing it
        queued_ = answer;
        return;
    }
    // Only the continue message's answer is recorded, with the session time.
    if (settings_.record && engine_.MessageFaceShown() == FaceContinue)
        recorder_.ContinueAnswered(session_.Now(), answer);
    recorder_.SetAnswering(true);
    Call([&] { session_.Answer(answer); });
    recorder_.SetAnswering(false);
}

// FinishGame gives the game's text. Only non-empty text reaches keep_, along with the time the
// recorder reports for the game.
void GameHost::KeepGame(const replay::GameEnd& end) {
    const std::string text = recorder_.FinishGame(end);
    if (!text.empty() && keep_) keep_(text, recorder_.GameRecordedAt());
}

// Describes the play up to now as a recording without ending the game; being const, it leaves the
// recorder unchanged.
std::string GameHost::Snapshot() const {
    replay::GameEnd end = replay::GameEnd::Of(session_.Now(), false, engine_.State());
    // At an open message the replay's player leaves that one unanswered.
    if (engine_.MessagePending() && !engine_.Ended()) end.message = recorder_.MessagesShown();
    return recorder_.Snapshot(end);
}

}  // namespace plimo
