// The player's own keys: which keyboard keys and game-pad buttons make each
// game action, and which of them are held. Plain C++, no toolkit.
//
// Every action has kKeySlots key slots and kPadSlots pad slots; an empty
// slot has no input. An input (a key or a pad button) belongs to at most
// one slot of one action; `Conflicts` finds the slots that break this, as a
// hand-edited file or a half-done change in the dialog can.
//
// Keys are the key codes the play window reports (the toolkit's values, see
// `keys`). Pad buttons are named by their place on the pad (south is A on
// an Xbox pad, × on a PlayStation pad); the left stick's four directions
// count as buttons of their own.
//
// As text (the preferences file), each action has two lines:
//     Jump.Keys=Space,Up
//     Jump.Pad=South,DPadUp,LeftStickUp
// A key is a name of `KeyName` or 0x and its code in hexadecimal. A line
// that cannot be read keeps that line's defaults, and so does a line whose
// keys or buttons conflict with another's; the other lines stay as read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plimo::input {

enum class Action : std::uint8_t { Left, Right, Jump, Down, Smile, Pause, SelfDestruct };
constexpr int kActionCount = 7;
constexpr std::array<Action, kActionCount> kActions = {
    Action::Left, Action::Right, Action::Jump, Action::Down,
    Action::Smile, Action::Pause, Action::SelfDestruct};

// "左", "右", "ジャンプ", "しゃがむ", "スマイル", "ポーズ", "自爆" (UTF-8); the
// windows show them translated under the context "Input", as the pad captions.
const char* ActionCaption(Action action);
// "Left", "Right", "Jump", "Down", "Smile", "Pause", "SelfDestruct".
const char* ActionName(Action action);

// Pad buttons: the first fifteen in the order of SDL's game-controller
// buttons, then the left stick's directions and the triggers.
enum class PadButton : std::uint8_t {
    South, East, West, North, Back, Guide, Start, LeftStick, RightStick,
    LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight,
    LeftStickLeft, LeftStickRight, LeftStickUp, LeftStickDown, LeftTrigger, RightTrigger,
};
constexpr int kPadButtonCount = 21;
// "South", "DPadLeft", … (the text of the preferences file).
const char* PadButtonName(PadButton button);
// What the dialog shows: "下ボタン (A/×)", "十字キー←", … (UTF-8).
const char* PadButtonCaption(PadButton button);

// Key codes as the play window reports them.
namespace keys {
constexpr int Space = 0x20;
constexpr int Escape = 0x01000000;
constexpr int Return = 0x01000004;
constexpr int Enter = 0x01000005;  // the keypad's
constexpr int Delete = 0x01000007;
constexpr int Left = 0x01000012;
constexpr int Up = 0x01000013;
constexpr int Right = 0x01000014;
constexpr int Down = 0x01000015;
constexpr int F1 = 0x01000030;
}  // namespace keys
// "Space", "Left", "A", "F5", … or "" for a key with no name.
std::string KeyName(int key);

struct Input {
    enum class Device : std::uint8_t { None, Key, Pad };
    Device device = Device::None;
    int code = 0;

    static Input Key(int key) { return {Device::Key, key}; }
    static Input Pad(PadButton button) { return {Device::Pad, static_cast<int>(button)}; }
    // A touch button of the page, standing for its action (never bound).
    static Input Touch(Action action) { return {Device::None, static_cast<int>(action)}; }
    bool Empty() const { return device == Device::None; }
    bool operator==(const Input&) const = default;
};

constexpr int kKeySlots = 2;
constexpr int kPadSlots = 3;
constexpr int kSlots = kKeySlots + kPadSlots;  // keys first, then pad buttons
inline bool IsKeySlot(int slot) { return slot < kKeySlots; }

struct Place {
    Action action;
    int slot;
    bool operator==(const Place&) const = default;
};

class Bindings {
public:
    // Arrows steer, Space and Up jump, Down crouches, Enter (either) smiles;
    // on a pad the d-pad and the left stick are the arrows, south jumps,
    // west smiles, Start pauses. Self-destruct has no binding (its menu
    // shortcut stays).
    static Bindings Defaults();

    const Input& At(Place place) const;
    // False (nothing changes) when the slot is out of range or of the
    // other kind (a key into a pad slot).
    bool Set(Place place, Input input);
    void Clear(Place place) { Set(place, Input{}); }
    void RestoreDefaults() { *this = Defaults(); }

    // The action an input makes (the first, where it conflicts).
    std::optional<Action> ActionOf(Input input) const;
    // Another slot holding the same input.
    std::optional<Place> OtherPlaceOf(Input input, Place except) const;
    // Every slot whose input is also in another slot.
    std::vector<Place> Conflicts() const;

    // The lines of the preferences file, in the order of `kActions`.
    std::vector<std::pair<std::string, std::string>> ToEntries() const;
    // Reads one line; false when the key is not one of the table's or its
    // value cannot be read (the slots keep what they had).
    bool ReadEntry(std::string_view key, std::string_view value);
    // The defaults, then each line read; the lines in conflict go back to
    // their defaults.
    static Bindings FromEntries(const std::vector<std::pair<std::string, std::string>>& entries);

    bool operator==(const Bindings&) const = default;

private:
    std::array<std::array<Input, kSlots>, kActionCount> slots_{};
};

// The sources that hold each action: a key, a button of one pad, or a
// touch button count as one held action together. The engine is told of the
// first press and the last release only; a key's own repeats pass as
// repeats. A touch button is the source `Input::Touch(action)` on the device
// kTouch, and repeats as a pad button does.
class HeldActions {
public:
    static constexpr int kKeyboard = 0;  // pads are 1 and up
    static constexpr int kTouch = -1;     // the touch buttons of a page

    enum class Change : std::uint8_t { None, Press, Repeat, Release };
    struct Event {
        Change change = Change::None;
        Action action = Action::Left;
        bool operator==(const Event&) const = default;
    };

    // `input` on `device` went down; it makes `action`.
    Event Press(int device, Input input, Action action);
    // `input` on `device` went up; `boundTo` is the action it makes now.
    // A key released that was never seen down (its press went to another
    // window) releases its action when nothing else holds it.
    Event Release(int device, Input input, std::optional<Action> boundTo);
    // Every input of a device is up (a pad unplugged); the actions this
    // releases.
    std::vector<Action> ReleaseDevice(int device);
    // Forgets a device's inputs without releasing anything: their releases
    // went to another window.
    void ForgetDevice(int device);
    // Every input of every device is up (the window lost the focus, and
    // their releases go elsewhere); the actions this releases, in the order
    // of `kActions`.
    std::vector<Action> ReleaseAll();
    bool Held(Action action) const;
    bool Empty() const { return sources_.empty(); }

    // A pad button held repeats its action as a held key repeats: the
    // actions held by pads alone (a key held too repeats by itself) whose
    // repeat is due at `now` (milliseconds): the first `delay` after the
    // call that first saw them held, then every `interval`.
    std::vector<Action> DueRepeats(std::int64_t now, int delay, int interval);
    // When the next of those repeats is due; none while no action is held
    // by a pad or touch alone (or none has been seen by DueRepeats yet).
    std::optional<std::int64_t> NextRepeat() const;

private:
    struct Source {
        int device;
        Input input;
        Action action;
    };
    std::vector<Source> sources_;
    std::array<std::int64_t, kActionCount> repeatDue_ = MakeUnset();
    static std::array<std::int64_t, kActionCount> MakeUnset() {
        std::array<std::int64_t, kActionCount> unset;
        unset.fill(-1);
        return unset;
    }
};

}  // namespace plimo::input
