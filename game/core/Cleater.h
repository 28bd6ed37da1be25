// Cleater: the game's engine. The character tick and its Action state
// machine, collision and placement, the keys, and the course of a game
// (stage start, miss, game over, clear, all clear, endings, unlocks), on one
// StageSet, talking to the outside only through the interfaces of GameUi.h.
// The rules of the course themselves are plain functions (Course.h); the
// engine runs them and shows what they lead to.
//
// Every public event method is one event of the window thread. Events that
// arrive while one of the engine's modal windows is open (dialog, about box)
// or while a message waits for its answer are ignored, except GameExit (and
// Answer), and so is everything after the play window has been unloaded.
// GameExit while a modal window is open ends the program: once that window
// returns, nothing more runs; while a message waits, the course that showed
// it is dropped.
//
// Messages: a course of the game that reaches a message ("Miss!", "Clear!",
// ...) shows it (GameMessages::ShowMessage, which does not wait) and stops
// there; the event that ran it returns with MessagePending() true. The
// driver answers with Answer() once ShowMessage has returned (through its
// host's session), and the course goes on exactly where it stopped.
#pragma once

#include "game/core/Flow.h"
#include "game/core/GameUi.h"
#include "game/core/PlayState.h"
#include "settings/Progress.h"
#include "stage/StageSet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace plimo {

class Cleater {
public:
    // `stageFolder` ends in "/"; it is where the open dialog starts and where
    // unlock 5 renames its files.
    Cleater(GameUi& ui, std::string stageFolder);
    Cleater(const GameOutside& outside, std::string stageFolder);

    // The client area the camera centres the character in (kPlayAreaWidth
    // by kPlayAreaHeight unless set).
    void SetPlayArea(int width, int height) {
        playWidth_ = width;
        playHeight_ = height;
    }

    // Start-up steps after the single-instance test: progress loaded, gravity 2,
    // menus by the unlocks, NewGame, window centred and shown, the greeting.
    // The caller seeds the random numbers (Seed) once start-up has run.
    void StartUp(const Progress& progress);

    // A game of the stage file `path` that begins at stage `index` with full
    // lives, on `progress` and normal gravity, as the stage menu would begin
    // it, but without the start-up's menus, window and greeting and without
    // playing any other stage first. A file that cannot be read is reported
    // through ShowError and nothing starts; an index outside the set starts
    // nothing.
    void PlayFromStage(const Progress& progress, const std::string& path, int index);

    // --- Events ---------------------------------------------------------------
    void CharacterTick();  // Timer1
    void IdleTick();       // Timer2
    void KeyDown(GameKey key);
    void KeyUp(GameKey key);

    // --- Menu commands ----------------------------------------------------------
    void MenuStart();                 // F2
    void MenuStageItem(int index);    // stage item i (1 to StageMenuItemCount)
    void MenuSpeed(int interval);     // 25, 50, 100; other values do nothing
    void MenuGravity(int level);      // 0 to 3; other values do nothing
    void MenuReverse();
    void MenuMusic();
    void MenuPause();                 // Ctrl+P
    void Death();                     // Del
    void MenuOpen();                  // the open-stage dialog
    void OpenStageFile(const std::string& path);  // MenuOpen with the dialog's choice
    void GameExit();                  // also while a modal window is open
    void MenuAbout();
    void Minimized();
    void CharacterDoubleClicked();    // the diagnostic line

    // --- Messages -----------------------------------------------------------------
    // Whether a message is shown and waits for its answer; its text and face.
    bool MessagePending() const { return messagePending_; }
    const std::string& MessageText() const { return messageText_; }
    MessageFace MessageFaceShown() const { return messageFace_; }
    // Answers the message shown: the course that showed it goes on where it
    // stopped (it may show another message). Does nothing when no message
    // waits or the program has ended, or when called from inside
    // ShowMessage (a message is answered after it has been shown).
    void Answer(MessageAnswer answer);

    // --- State, read-only for the windows and the sim ---------------------------
    // The play state and the current stage's view, as the step sees them.
    const PlayState& State() const { return state_; }
    const StageView& View() const { return view_; }
    std::int16_t GameMode() const { return state_.gameMode; }
    const PlayerBody& Body() const { return state_.body; }
    std::int16_t VSpeed() const { return state_.vSpeed; }
    std::int16_t HSpeed() const { return state_.hSpeed; }
    std::int16_t HeldDirection() const { return state_.heldDirection; }
    bool DownHeld() const { return state_.DownHeld(); }
    bool JumpHeld() const { return state_.JumpHeld(); }
    std::int16_t ChargeTicks() const { return state_.chargeTicks; }
    std::int16_t IdleTicks() const { return state_.idleTicks; }
    std::int16_t DemoTicks() const { return state_.demoTicks; }
    std::int16_t BananasLeft() const { return state_.bananasLeft; }
    std::int16_t GravityLevel() const { return state_.gravityLevel; }
    bool ReverseControls() const { return state_.Reverse(); }
    int TickInterval() const { return tickInterval_; }
    const Progress& CurrentProgress() const { return progress_; }
    const GameStageSet& Stages() const { return set_; }
    const std::string& StagePath() const { return stagePath_; }
    const std::string& StageFolder() const { return stageFolder_; }
    bool Ended() const { return ended_; }  // the play window has been unloaded
    // A modal window is open or a message waits: events are ignored.
    bool ModalOpen() const { return modalDepth_ > 0 || messagePending_; }
    // Whether banana i (1 to 5) is on the stage.
    bool BananaPresent(int index) const;
    // Stage item i exists for i from 1 to the stage count of the last new game.
    int StageMenuItemCount() const { return stageMenuCount_; }
    // The diagnostic line's text.
    std::string DiagnosticLine() const;

    // Seeds the random numbers (they choose the wink picture).
    void Seed(std::uint32_t seed) { SeedRandom(state_, seed); }

private:
    class ModalScope;
    struct MessageWait;

    // Shows one of the modal windows; the program may end while it is open:
    // the caller checks ended_ after it.
    template <class Show>
    decltype(auto) Modal(Show&& show);

    template <class Handler>
    void HandleEvent(Handler&& handler) {
        if (ended_ || ModalOpen()) return;
        handler();
        if (!ended_ && !messagePending_) Present();
    }

    // Runs `flow` as the event's course: to its end, or until it stops at
    // a message (it is kept then, to go on at the answer).
    void Run(Flow flow);
    // Goes on with the course at `where`, until it ends or stops again.
    void Continue(std::coroutine_handle<> where);

    // --- The step and what the windows show of it (Present.cpp) ---
    // Runs the outcomes a step left pending, each followed by the rest of
    // the interrupted step.
    Flow RunOutcomes();
    void RefreshStageView();
    // Shows the state: picture, character and stage positions, bananas.
    void Present();
    const GameStageInfo& CurrentStage() const;

    // --- The course of a game (GameFlow.cpp) ---
    // The courses that can reach a message are flows.
    Flow NewGame(const std::string* pathBeforeOpen = nullptr);
    void BuildStageSet(const std::string* pathBeforeOpen);
    Flow StartStage(std::int16_t n);
    void DrawStage(const GameStageInfo& stage);
    Flow LoseLife();
    Flow ClearStage();
    Flow AllClear();
    Flow StartEndingDemo();
    // Shows the message and waits for its answer.
    Flow ShowMessage(std::string text, MessageFace face);
    Flow AcceptContinue();
    void SetPlayCaption();

    // --- Unlocks and the end of the program (Unlocks.cpp) ---
    Flow CheckUnlocks();
    void UnloadPlayWindow();

    // --- Menus, pause and the open command (Menus.cpp) ---
    void PauseGame();
    void ResumeGame();
    void FillStageMenu();
    Flow OpenStage(std::optional<std::string> choice);
    Flow StartUpFlow(Progress progress);
    Flow StageItemFlow(int index);
    Flow PlayFromStageFlow(Progress progress, std::string path, int index);

    // --- Music (Music.cpp) ---
    void PlayMusic(MusicSlot slot);
    void StopMusic();

    void SetPicture(Picture picture);

    PlayField& field_;
    GameWindow& window_;
    GameMessages& messages_;
    GameAudio& audio_;
    GameStore& store_;
    SessionPolicy& policy_;
    PlayWatch& watch_;
    std::string stageFolder_;
    int playWidth_ = kPlayAreaWidth, playHeight_ = kPlayAreaHeight;
    Progress progress_;  // its total is the state's, copied back by Present
    GameStageSet set_;
    StageRows rows_;
    std::string stagePath_;
    PlayState state_;
    StageView view_;
    int stageMenuCount_ = 0;
    int tickInterval_ = 50;
    int modalDepth_ = 0;
    bool ended_ = false;

    // The course of the event that stopped at a message, and the message.
    Flow flow_;
    std::coroutine_handle<> waiting_;  // the part of it that waits for the answer
    Flow dropped_;  // the course a message waited in when the program ended
    bool messagePending_ = false;
    std::string messageText_;
    MessageFace messageFace_ = FaceStanding;
    MessageAnswer answer_ = MessageAnswer::Declined;

    // What the windows show now.
    struct Shown {
        int picture = -1;
        int mineX = 0, mineY = 0, stageX = 0, stageY = 0;
        bool placed = false;
        std::uint8_t bananas = 0;
    } shown_;
};

}  // namespace plimo
