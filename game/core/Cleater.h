// Cleater: the game's engine. The character tick and its Action state
// machine, collision and placement, the keys, and the course of a game
// (stage start, miss, game over, clear, all clear, endings, unlocks), on one
// StageSet, talking to the outside only through GameUi.
//
// Every public event method is one event of the window thread. Events that
// arrive while one of the engine's modal windows is open (message, dialog,
// about box) are ignored, except GameExit, and so is everything after the
// play window has been unloaded. GameExit while a modal window is open ends
// the program: once that window returns, nothing more runs.
#pragma once

#include "game/core/GameUi.h"
#include "game/core/Progress.h"
#include "game/core/RandomSource.h"
#include "stage/StageSet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace plimo {

// GameMode values.
enum : std::int16_t {
    ModePlaying = 0,
    ModePaused = 1,
    ModeFinished = 100,
    ModeEndingDemo = 200,
    ModeFreeMode = 300,
    ModeMissed = 1000,
    ModeGameOver = 2000,
};

// Action values.
enum : std::int16_t {
    ActStanding = 0,
    ActCrouching = 1,
    ActCharging = 2,
    ActRising = 3,
    ActFalling = 4,
    ActRunningLeft = 5,
    ActRunningRight = 6,
    ActSlidingLeft = 7,
    ActSlidingRight = 8,
    ActCrawlingLeft = 9,
    ActCrawlingRight = 10,
    ActAsleep = 99,
    ActSmiling = 100,
};

// HeldDirection values (the numbers of the running Actions).
enum : std::int16_t {
    HeldNone = 0,
    HeldLeft = 5,
    HeldRight = 6,
};

// Key codes the play window hands to the key handlers.
enum : int {
    KeyEnter = 13,
    KeySpace = 32,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
};

struct PlayerBody {
    std::int16_t X = 0, Y = 0;
    std::int16_t CentreX = 0, CentreY = 0, RightX = 0, BottomY = 0;
    std::int16_t CellX = 0, CellY = 0;
    std::int16_t Action = 0;
    std::int16_t StageIndex = 0;
    std::int16_t Lives = 0;
    std::int16_t Friction = 10;
};

class Cleater {
public:
    // `stageFolder` ends in "/"; it is where the open dialog starts and where
    // unlock 5 renames its files.
    Cleater(GameUi& ui, std::string stageFolder);

    // Start-up steps after the single-instance test: progress loaded, gravity 2,
    // menus by the unlocks, NewGame, window centred and shown, the greeting.
    // The caller seeds the random numbers (Seed) once start-up has run.
    void StartUp(const Progress& progress);

    // --- Events ---------------------------------------------------------------
    void CharacterTick();  // Timer1
    void IdleTick();       // Timer2
    void KeyDown(int keyCode);
    void KeyUp(int keyCode);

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

    // --- State, read-only for the windows and the sim ---------------------------
    std::int16_t GameMode() const { return gameMode_; }
    const PlayerBody& Body() const { return body_; }
    std::int16_t VSpeed() const { return vSpeed_; }
    std::int16_t HSpeed() const { return hSpeed_; }
    std::int16_t HeldDirection() const { return heldDirection_; }
    bool DownHeld() const { return downHeld_; }
    bool JumpHeld() const { return jumpHeld_; }
    std::int16_t ChargeTicks() const { return chargeTicks_; }
    std::int16_t IdleTicks() const { return idleTicks_; }
    std::int16_t DemoTicks() const { return demoTicks_; }
    std::int16_t RunFrame() const { return runFrame_; }
    std::int16_t BananasLeft() const { return bananasLeft_; }
    std::int16_t GravityLevel() const { return gravityLevel_; }
    int TickInterval() const { return tickInterval_; }
    const Progress& CurrentProgress() const { return progress_; }
    const GameStageSet& Stages() const { return set_; }
    const std::string& StagePath() const { return stagePath_; }
    const std::string& StageFolder() const { return stageFolder_; }
    bool Ended() const { return ended_; }  // the play window has been unloaded
    bool ModalOpen() const { return modalDepth_ > 0; }
    // Whether banana i (1 to 5) is on the stage.
    bool BananaPresent(int index) const;
    // Stage item i exists for i from 1 to the stage count of the last new game.
    int StageMenuItemCount() const { return stageMenuCount_; }
    // The diagnostic line's text.
    std::string DiagnosticLine() const;

    // Seeds the random numbers (they choose the wink picture).
    void Seed(std::uint32_t seed) { random_.Seed(seed); }

private:
    // Thrown after the play window has been unloaded, to leave every nested
    // flow at once: the program has ended.
    struct ProgramEnded {};
    class ModalScope;

    // Shows one of the modal windows; the program may end while it is open.
    template <class Show>
    decltype(auto) Modal(Show&& show);

    template <class Handler>
    void HandleEvent(Handler&& handler) {
        if (ended_ || modalDepth_ > 0) return;
        try {
            handler();
        } catch (const ProgramEnded&) {
        }
    }

    // --- The tick (CharacterTick.cpp) ---
    void ActionStep();
    void StandingStep();
    void ChargingStep();
    void RisingStep();
    void FallingStep();
    void GroundStep();
    void DemoScript();
    std::int16_t ActionClass() const;
    void ClampHSpeed(int value, int limit);
    int ReverseSign() const;

    // --- Collision and placement (Placement.cpp) ---
    void PlaceCharacter(int x, int y);
    void ShowPlacedPicture();
    void ResolveWalls();
    bool HitLeft() const;
    bool HitAbove() const;
    bool HitBelow() const;
    bool HitRight() const;
    void CheckCell();
    bool TakeBananaInCell();
    bool OnDeadlyCell() const;
    const GameStageInfo& CurrentStage() const;
    std::int16_t TileAt(int column, int row) const;

    // --- Keys and the idle timer (Keys.cpp) ---
    void KeyDownInAir(int keyCode);
    void KeyDownOnGround(int keyCode);
    void KeyUpOnGround(int keyCode);
    void KeyUpCharging(int keyCode);
    void ReleaseHeldFlags(int keyCode);
    void IdleStep();

    // --- The course of a game (GameFlow.cpp) ---
    void NewGame(const std::string* pathBeforeOpen = nullptr);
    void BuildStageSet(const std::string* pathBeforeOpen);
    void StartStage(std::int16_t n);
    void DrawStage(const GameStageInfo& stage);
    void PlaceBananas(const GameStageInfo& stage);
    void LoseLife();
    void ClearStage();
    void AllClear();
    void StartEndingDemo();
    void ShowMessage(const std::string& text, MessageFace face);
    void AcceptContinue();
    void SetPlayCaption();

    // --- Unlocks and the end of the program (Unlocks.cpp) ---
    void CheckUnlocks();
    [[noreturn]] void UnloadPlayWindow();

    // --- Menus, pause and the open command (Menus.cpp) ---
    void PauseGame();
    void ResumeGame();
    void FillStageMenu();
    void OpenStage(const std::optional<std::string>& choice);

    // --- Music (Music.cpp) ---
    void PlayMusic(MusicSlot slot);
    void StopMusic();

    void SetPicture(Picture picture);

    GameUi& ui_;
    std::string stageFolder_;
    Progress progress_;
    GameStageSet set_;
    StageRows rows_;
    PlayerBody body_;
    std::string stagePath_;
    std::int16_t gameMode_ = ModePlaying;
    std::int16_t vSpeed_ = 0, hSpeed_ = 0;
    std::int16_t heldDirection_ = HeldNone;
    bool downHeld_ = false, jumpHeld_ = false;
    std::int16_t gravityLevel_ = 2;
    std::int16_t chargeTicks_ = 0;
    std::int16_t runFrame_ = 0;
    std::int16_t demoTicks_ = 0;
    std::int16_t idleTicks_ = 0;
    std::int16_t bananasLeft_ = 0;
    std::array<bool, kBananaSlots> bananaShown_{};  // Food(1) to Food(5)
    int stageMenuCount_ = 0;
    int tickInterval_ = 50;
    int modalDepth_ = 0;
    bool ended_ = false;
    RandomSource random_;
};

}  // namespace plimo
