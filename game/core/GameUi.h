// Everything the game engine asks of the outside world, by concern: what is
// drawn, the window and its dialogs, the music, and the session's policy.
// The windowed game implements them with Qt windows; plimo-sim by printing.
#pragma once

#include "game/core/Pictures.h"
#include "settings/Progress.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plimo {

// The face of the message box.
enum MessageFace : std::int16_t {
    FaceStanding = 0,
    FaceHappy = 1,
    FaceDying = 99,
    FaceContinue = 100,  // dying face, "Continue? 10" and the countdown
};

// How a message box was closed.
enum class MessageAnswer {
    Accepted,  // Enter, Space, left click: the window's accept action
    Declined,  // Esc, another mouse button
    TimedOut,  // the continue countdown ran out
};

// The size of the play window's client area: the camera keeps the
// character's centre in its middle.
constexpr int kPlayAreaWidth = 341;
constexpr int kPlayAreaHeight = 224;

// What is drawn: the stage picture, the character and the bananas.
class PlayField {
public:
    virtual ~PlayField() = default;
    virtual void SetCharacterPicture(Picture picture) = 0;      // Mine
    virtual void MoveCharacter(int x, int y) = 0;               // Mine inside Stage
    virtual void MoveStage(int x, int y) = 0;                   // Stage inside the client area
    virtual void SetStageVisible(bool visible) = 0;
    virtual void SizeStage(int width, int height) = 0;
    // Block copy of tile `tile` from (tile * 32, 0) of the tile picture to (x, y) of Stage.
    virtual void CopyTile(int tile, int x, int y) = 0;
    // Loads a bitmap file as the tile picture; false (and the old picture kept)
    // when it is not a readable picture.
    virtual bool LoadTileBitmap(const std::string& path) = 0;
    virtual void SetFoodVisible(int index, bool visible) = 0;  // Food(1 to 5)
    virtual void MoveFood(int index, int x, int y) = 0;
    virtual void SetBackColour(std::int32_t colour) = 0;
};

// The play window's chrome, its menus and its modal windows.
class GameWindow {
public:
    virtual ~GameWindow() = default;
    virtual void SetCaption(const std::string& caption) = 0;

    // Shows the message box and returns at once: the engine waits for the
    // answer, which the driver gives when the box closes, through
    // Session::Answer (or Cleater::Answer). Meanwhile the engine takes no
    // events and the session's clock stands still. For FaceContinue the box
    // shows the countdown.
    virtual void ShowMessage(const std::string& text, MessageFace face) = 0;
    // A plain message box with an OK button and the application title.
    virtual void ShowDiagnostic(const std::string& text) = 0;
    // An error report (a stage file that cannot be read).
    virtual void ShowError(const std::string& text) = 0;
    virtual void Beep() = 0;

    // Shows or hides the option menus by the unlock flags (start-up).
    virtual void SetOptionMenusVisible(bool speed, bool stageSelect, bool gravity,
                                       bool reverse) = 0;
    // Centres the play window on the screen and shows it.
    virtual void CentreAndShowPlayWindow() = 0;
    virtual void SetReverseChecked(bool checked) = 0;  // MenuReverse's check mark
    virtual void SetStageMenuItem(int index, const std::string& caption, bool visible) = 0;
    virtual void SetStageMenuItemVisible(int index, bool visible) = 0;
    virtual void MarkSpeedItem(int interval) = 0;  // 25, 50 or 100; unmarks the others
    virtual void MarkGravityItem(int level) = 0;   // 0 to 3; unmarks the others

    // The open-stage dialog; no value when it ends with no choice.
    virtual std::optional<std::string> ChooseStageFile(const std::string& initialFolder) = 0;
    // The music settings dialog, modal; edits the progress on OK.
    virtual void ShowMusicDialog(Progress& progress) = 0;
    virtual void ShowAbout() = 0;
};

// The music layer.
class GameAudio {
public:
    virtual ~GameAudio() = default;
    // A play call: stop, then loop `file` when it is not empty (empty: music
    // off, no path, or no such file).
    virtual void PlayMusic(MusicSlot slot, const std::string& file) = 0;
    virtual void StopMusic() = 0;
};

// What the session that runs the engine does with time, files and the end
// of the program.
class SessionPolicy {
public:
    virtual ~SessionPolicy() = default;

    // Switches for a run that must leave no trace, such as a test-play or a
    // replay being watched. Both are on unless the driver turns them off.
    bool progressSaved = true;  // the record is saved when the program ends
    bool unlocksCount = true;   // an all clear can earn an unlock (and rename files)

    // The tick's interval changed: Timer1 starts again.
    virtual void SetTickInterval(int milliseconds) = 0;
    // Renames the unlock-5 files in the stage folder.
    virtual void RenameUnlockFiles() = 0;
    // Writes the record of the run to the settings store. Called once, as
    // the program ends, and only when progressSaved is on.
    virtual void SaveProgress(const Progress& progress) = 0;
    // Unloads the play window: the program is to end, with `progress` as the
    // record of the run. The engine is in its ended state and takes no more
    // events; the driver closes.
    virtual void UnloadPlayWindow(const Progress& progress) = 0;
};

// All of it in one object, as the game window and plimo-sim provide it.
class GameUi : public PlayField, public GameWindow, public GameAudio, public SessionPolicy {};

}  // namespace plimo
