// Cleater: the game's engine. The character tick and its Action state
// machine, collision and placement, the keys, and the course of a game
// (stage start, miss, game over, clear, all clear, endings, unlocks), on one
// StageSet, talking to the outside only through GameUi.
#pragma once

#include "game/core/GameUi.h"
#include "game/core/Progress.h"
#include "stage/StageSet.h"

#include <cstdint>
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
    // (The random seed is given to the constructor of the random source.)
    void StartUp(const Progress& progress);

    // --- Events ---------------------------------------------------------------
    void CharacterTick();  // Timer1
    void IdleTick();       // Timer2
    void KeyDown(int keyCode);
    void KeyUp(int keyCode);

    // --- Menu commands ----------------------------------------------------------
    void MenuStart();                 // F2
    void MenuStageItem(int index);    // stage item i (shown items only)
    void MenuSpeed(int interval);     // 25, 50, 100
    void MenuGravity(int level);      // 0 to 3
    void MenuReverse();
    void MenuMusic();
    void MenuPause();                 // Ctrl+P
    void Death();                     // Del
    void MenuOpen();                  // the open-stage dialog
    void OpenStageFile(const std::string& path);  // MenuOpen with the dialog's choice
    void GameExit();
    void MenuAbout();
    void Minimized();
    void CharacterDoubleClicked();    // the diagnostic line

    // --- State, read-only for the windows and the sim ---------------------------
    std::int16_t GameMode() const { return gameMode_; }
    const PlayerBody& Body() const { return body_; }
    std::int16_t VSpeed() const { return vSpeed_; }
    std::int16_t HSpeed() const { return hSpeed_; }
    std::int16_t BananasLeft() const { return bananasLeft_; }
    std::int16_t GravityLevel() const { return gravityLevel_; }
    int TickInterval() const { return tickInterval_; }
    const Progress& CurrentProgress() const { return progress_; }
    const GameStageSet& Stages() const { return set_; }
    const std::string& StagePath() const { return stagePath_; }
    const std::string& StageFolder() const { return stageFolder_; }
    bool Ended() const { return ended_; }  // the play window has been unloaded
    // Stage item i exists for i from 1 to the stage count of the last new game.
    int StageMenuItemCount() const;

    // Seeds the random numbers (they choose the wink picture).
    void Seed(std::uint32_t seed);

private:
    GameUi& ui_;
    std::string stageFolder_;
    Progress progress_;
    GameStageSet set_;
    StageRows rows_;
    PlayerBody body_;
    std::string stagePath_;
    std::int16_t gameMode_ = ModePlaying;
    std::int16_t vSpeed_ = 0, hSpeed_ = 0;
    std::int16_t bananasLeft_ = 0;
    std::int16_t gravityLevel_ = 2;
    int tickInterval_ = 50;
    bool ended_ = false;
};

}  // namespace plimo
