// Everything the game engine asks of the outside world, one interface per
// concern: what is drawn of the play field, the window's chrome, menus and
// dialogs, the messages, the music, and what is kept on disk. Every call has
// a default that does nothing, so a driver implements only what it shows:
// plimo-sim prints a few of them, the replay viewer draws the play field and
// a caption, the game window implements them all with Qt.
#pragma once

#include "game/core/Pictures.h"
#include "game/core/PlayState.h"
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
    virtual void SetCharacterPicture(Picture) {}       // Mine
    virtual void MoveCharacter(int /*x*/, int /*y*/) {}  // Mine inside Stage
    virtual void MoveStage(int /*x*/, int /*y*/) {}      // Stage inside the client area
    virtual void SetStageVisible(bool) {}
    virtual void SizeStage(int /*width*/, int /*height*/) {}
    // Block copy of tile `tile` from (tile * 32, 0) of the tile picture to (x, y) of Stage.
    virtual void CopyTile(int /*tile*/, int /*x*/, int /*y*/) {}
    // Loads a bitmap file as the tile picture; false (and the old picture kept)
    // when it is not a readable picture.
    virtual bool LoadTileBitmap(const std::string& /*path*/) { return true; }
    virtual void SetFoodVisible(int /*index*/, bool /*visible*/) {}  // Food(1 to 5)
    virtual void MoveFood(int /*index*/, int /*x*/, int /*y*/) {}
    virtual void SetBackColour(std::int32_t) {}
};

// The play window's chrome, its menus and its dialogs.
class GameWindow {
public:
    virtual ~GameWindow() = default;
    virtual void SetCaption(const std::string& /*caption*/) {}
    virtual void Beep() {}

    // Shows or hides the option menus by the unlock flags (start-up).
    virtual void SetOptionMenusVisible(bool /*speed*/, bool /*stageSelect*/, bool /*gravity*/,
                                       bool /*reverse*/) {}
    // Centres the play window on the screen and shows it.
    virtual void CentreAndShowPlayWindow() {}
    virtual void SetReverseChecked(bool) {}  // MenuReverse's check mark
    virtual void SetStageMenuItem(int /*index*/, const std::string& /*caption*/, bool /*visible*/) {}
    virtual void SetStageMenuItemVisible(int /*index*/, bool /*visible*/) {}
    virtual void MarkSpeedItem(int /*interval*/) {}  // 25, 50 or 100; unmarks the others
    virtual void MarkGravityItem(int /*level*/) {}   // 0 to 3; unmarks the others

    // The open-stage dialog; no value when it ends with no choice.
    virtual std::optional<std::string> ChooseStageFile(const std::string& /*initialFolder*/) {
        return std::nullopt;
    }
    // The music settings dialog, modal; edits the progress on OK (nothing
    // shown: closed by its cancel button).
    virtual void ShowMusicDialog(Progress&) {}
    virtual void ShowAbout() {}

    // The play window is unloaded: the program is to end, with `progress` as
    // the record of the run. The engine is in its ended state and takes no
    // more events; the driver closes.
    virtual void UnloadPlayWindow(const Progress& /*progress*/) {}
};

// The messages.
class GameMessages {
public:
    virtual ~GameMessages() = default;
    // Shows the message box and returns at once, never answering it: the
    // engine waits for the answer, which the driver gives after this call
    // has returned (when the box closes), through its host. Meanwhile the
    // engine takes no events and the session's clock stands still. For
    // FaceContinue the box shows the countdown.
    virtual void ShowMessage(const std::string& /*text*/, MessageFace) {}
    // A plain message box with an OK button and the application title.
    virtual void ShowDiagnostic(const std::string& /*text*/) {}
    // An error report (a stage file that cannot be read).
    virtual void ShowError(const std::string& /*text*/) {}
};

// The music layer.
class GameAudio {
public:
    virtual ~GameAudio() = default;
    // A play call: stop, then loop `file` when it is not empty (empty: music
    // off, no path, or no such file).
    virtual void PlayMusic(MusicSlot, const std::string& /*file*/) {}
    virtual void StopMusic() {}
};

// What the game keeps on disk.
class GameStore {
public:
    virtual ~GameStore() = default;
    // Renames the unlock-5 files in the stage folder.
    virtual void RenameUnlockFiles() {}
    // Writes the record of the run to the settings store. Called once, as
    // the program ends, and only when the session saves progress.
    virtual void SaveProgress(const Progress&) {}
};

// What the session that runs the engine allows and does with time.
class SessionPolicy {
public:
    virtual ~SessionPolicy() = default;

    // Switches for a run that must leave no trace, such as a test-play or a
    // replay being watched. Both are on unless the driver turns them off.
    bool progressSaved = true;  // the record is saved when the program ends
    bool unlocksCount = true;   // an all clear can earn an unlock (and rename files)

    // The tick's interval changed: Timer1 starts again.
    virtual void SetTickInterval(int /*milliseconds*/) {}
};

// What a keeper of stage times is told of the play. A stage start that
// enters play (the first, after a miss, after a continue) begins a run;
// while the mode is Playing each key, tick and idle event is told before
// the step runs it; the clear ends the run. Nothing is told in any other
// mode (paused, missed, the endings), so the events told are exactly those
// that moved the character.
class PlayWatch {
public:
    virtual ~PlayWatch() = default;
    // A stage set has been read: the file at `path` ("" for the built-in set).
    virtual void SetRead(const std::string& /*path*/) {}
    virtual void StageStarted(int /*index*/) {}
    virtual void KeyTaken(GameKey, bool /*down*/) {}
    virtual void TickTaken() {}
    virtual void IdleTaken() {}
    // The stage's last banana was taken (before "Clear!").
    virtual void StageCleared(int /*index*/) {}
};

// The interfaces an engine talks through. A null one is a quiet one: its
// calls do nothing.
struct GameOutside {
    PlayField* field = nullptr;
    GameWindow* window = nullptr;
    GameMessages* messages = nullptr;
    GameAudio* audio = nullptr;
    GameStore* store = nullptr;
    SessionPolicy* policy = nullptr;
    PlayWatch* watch = nullptr;
};

// All of it in one object, as a test double provides it.
class GameUi : public PlayField,
               public GameWindow,
               public GameMessages,
               public GameAudio,
               public GameStore,
               public SessionPolicy {
public:
    GameOutside Outside() { return {this, this, this, this, this, this}; }
};

}  // namespace plimo
