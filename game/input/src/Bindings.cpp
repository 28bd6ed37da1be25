/*
 * Maps each action to key slots and pad-button slots, turns those slots into text lines and back,
 * and tracks which actions are held across devices. Bindings keeps one row of slots per action:
 * key slots come first, and pad slots start at kKeySlots. Set controls which kind of input each
 * slot takes. FromEntries reads the lines written by ToEntries onto the defaults, then settles any
 * input bound twice. HeldActions keeps one source for each device and input that is down, so an
 * action reports Press when its first source goes down and Release when its last one goes up;
 * DueRepeats makes repeats for actions held by pad buttons alone.
 */
#include "game/input/Bindings.h"

#include "common/Texts.h"

#include <algorithm>
#include <charconv>

namespace plimo::input {

namespace {

// Shown captions, one per action in the same order as kNames, indexed by the action's value.
constexpr std::array<const char*, kActionCount> kCaptions = {
    PLIMO_TEXT("Input", "左"),       PLIMO_TEXT("Input", "右"),     PLIMO_TEXT("Input", "ジャンプ"),
    PLIMO_TEXT("Input", "しゃがむ"), PLIMO_TEXT("Input", "スマイル"), PLIMO_TEXT("Input", "ポーズ"),
    PLIMO_TEXT("Input", "自爆")};
// These are the action part of a file key, as in Jump.Keys, and ReadEntry matches them exactly, so
// renaming one makes lines written with the old name unreadable.
constexpr std::array<const char*, kActionCount> kNames = {
    "Left", "Right", "Jump", "Down", "Smile", "Pause", "SelfDestruct"};

// Written after .Pad and read back by PadButtonOfName; each name's position is the PadButton
// value, so the order must follow that enum.
constexpr std::array<const char*, kPadButtonCount> kPadNames = {
    "South", "East", "West", "North", "Back", "Guide", "Start", "LeftStick", "RightStick",
    "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
    "LeftStickLeft", "LeftStickRight", "LeftStickUp", "LeftStickDown", "LeftTrigger", "RightTrigger"};
// Captions for the same buttons in the same order; some are plain text not passed through
// PLIMO_TEXT.
constexpr std::array<const char*, kPadButtonCount> kPadCaptions = {
    PLIMO_TEXT("Input", "下ボタン (A/×)"),
    PLIMO_TEXT("Input", "右ボタン (B/○)"),
    PLIMO_TEXT("Input", "左ボタン (X/□)"),
    PLIMO_TEXT("Input", "上ボタン (Y/△)"),
    "Back",
    "Guide",
    "Start",
    PLIMO_TEXT("Input", "左スティック押し込み"),
    PLIMO_TEXT("Input", "右スティック押し込み"),
    "LB/L1",
    "RB/R1",
    PLIMO_TEXT("Input", "十字キー↑"),
    PLIMO_TEXT("Input", "十字キー↓"),
    PLIMO_TEXT("Input", "十字キー←"),
    PLIMO_TEXT("Input", "十字キー→"),
    PLIMO_TEXT("Input", "左スティック←"),
    PLIMO_TEXT("Input", "左スティック→"),
    PLIMO_TEXT("Input", "左スティック↑"),
    PLIMO_TEXT("Input", "左スティック↓"),
    "LT/L2",
    "RT/R2"};

struct NamedKey {
    int code;
    const char* name;
};
// Searched both ways: KeyName takes the first entry with the code and KeyOfName the first with the
// name, so each code and each name should appear once. Comma and Equal get words here, and
// IsPlainCharacter excludes their codes, so they are never written as a bare character.
constexpr NamedKey kNamedKeys[] = {
    {keys::Space, "Space"}, {keys::Escape, "Escape"}, {0x01000001, "Tab"},
    {0x01000003, "Backspace"}, {keys::Return, "Return"}, {keys::Enter, "Enter"},
    {0x01000006, "Insert"}, {keys::Delete, "Delete"}, {0x01000008, "Pause"},
    {0x01000009, "Print"}, {0x01000010, "Home"}, {0x01000011, "End"}, {keys::Left, "Left"},
    {keys::Up, "Up"}, {keys::Right, "Right"}, {keys::Down, "Down"}, {0x01000016, "PageUp"},
    {0x01000017, "PageDown"}, {0x01000020, "Shift"}, {0x01000021, "Control"},
    {0x01000022, "Meta"}, {0x01000023, "Alt"}, {0x01000024, "CapsLock"},
    {0x01000025, "NumLock"}, {0x01000026, "ScrollLock"}, {0x01001103, "AltGr"},
    {0x2C, "Comma"}, {0x3D, "Equal"},
};

// A code written as its own single character: above 0x20 and below 0x7F, but not the two codes
// kNamedKeys names and not lowercase letters. So Z reads and writes as Z, a is refused, and a bare
// comma never splits a list in ReadEntry.
bool IsPlainCharacter(int key) {
    return key > 0x20 && key < 0x7F && key != 0x2C && key != 0x3D && !(key >= 'a' && key <= 'z');
}

// Tries, in order, a word name, one plain character, F with 1 to 35, and 0x with hex digits, and
// each form must use the whole text: F9 gives keys::F1 + 8, F99 fails the range, and 0xZZ fails
// the digits.
std::optional<int> KeyOfName(std::string_view name) {
    for (const NamedKey& k : kNamedKeys) {
        if (name == k.name) return k.code;
    }
    if (name.size() == 1 && IsPlainCharacter(static_cast<unsigned char>(name[0])))
        return static_cast<unsigned char>(name[0]);
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (error == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 35)
            return keys::F1 + n - 1;
    }
    // Reads unnamed codes as InputText writes them; hex digits of either case are read, while zero
    // and anything above the int range are refused.
    if (name.size() > 2 && name.substr(0, 2) == "0x") {
        unsigned code = 0;
        const auto [end, error] =
            std::from_chars(name.data() + 2, name.data() + name.size(), code, 16);
        if (error == std::errc() && end == name.data() + name.size() && code > 0 && code <= 0x7FFFFFFF)
            return static_cast<int>(code);
    }
    return std::nullopt;
}

std::optional<PadButton> PadButtonOfName(std::string_view name) {
    for (int i = 0; i < kPadButtonCount; ++i) {
        if (name == kPadNames[static_cast<std::size_t>(i)]) return static_cast<PadButton>(i);
    }
    return std::nullopt;
}

// Strips spaces and tabs only; the preferences reader has already trimmed carriage returns from
// each value it passes on.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Pad buttons are written by name and keys by KeyName; anything else becomes 0x plus lowercase hex
// that KeyOfName reads back, so 0x01001120 is written 0x1001120.
std::string InputText(const Input& input) {
    if (input.device == Input::Device::Pad) return PadButtonName(static_cast<PadButton>(input.code));
    std::string name = KeyName(input.code);
    if (!name.empty()) return name;
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, input.code, 16);
    return "0x" + std::string(buffer, result.ptr);
}

}  // namespace

const char* ActionCaption(Action action) { return kCaptions[static_cast<std::size_t>(action)]; }
const char* ActionName(Action action) { return kNames[static_cast<std::size_t>(action)]; }
const char* PadButtonName(PadButton button) { return kPadNames[static_cast<std::size_t>(button)]; }
const char* PadButtonCaption(PadButton button) {
    return kPadCaptions[static_cast<std::size_t>(button)];
}

// Empty when the key has none of the three readable forms; InputText then falls back to hex.
std::string KeyName(int key) {
    for (const NamedKey& k : kNamedKeys) {
        if (k.code == key) return k.name;
    }
    if (IsPlainCharacter(key)) return std::string(1, static_cast<char>(key));
    if (key >= keys::F1 && key < keys::F1 + 35) return "F" + std::to_string(key - keys::F1 + 1);
    return {};
}

// --- The table -----------------------------------------------------------------------

Bindings Bindings::Defaults() {
    Bindings b;
    // Fills key slots from 0 and pad slots from kKeySlots in list order; Set refuses an entry that
    // runs past the slots of its kind. The defaults bind no input twice, which the fallback in
    // FromEntries relies on.
    auto set = [&b](Action action, std::initializer_list<int> keyCodes,
                    std::initializer_list<PadButton> buttons) {
        int slot = 0;
        for (int key : keyCodes) b.Set({action, slot++}, Input::Key(key));
        slot = kKeySlots;
        for (PadButton button : buttons) b.Set({action, slot++}, Input::Pad(button));
    };
    set(Action::Left, {keys::Left}, {PadButton::DPadLeft, PadButton::LeftStickLeft});
    set(Action::Right, {keys::Right}, {PadButton::DPadRight, PadButton::LeftStickRight});
    set(Action::Jump, {keys::Space, keys::Up},
        {PadButton::South, PadButton::DPadUp, PadButton::LeftStickUp});
    set(Action::Down, {keys::Down}, {PadButton::DPadDown, PadButton::LeftStickDown});
    set(Action::Smile, {keys::Return, keys::Enter}, {PadButton::West});
    set(Action::Pause, {}, {PadButton::Start});
    set(Action::SelfDestruct, {}, {});
    return b;
}

// An out-of-range slot reads as one shared empty input rather than indexing past the row; the
// action must be one of kActions.
const Input& Bindings::At(Place place) const {
    static const Input none;
    if (place.slot < 0 || place.slot >= kSlots) return none;
    return slots_[static_cast<std::size_t>(place.action)][static_cast<std::size_t>(place.slot)];
}

// Refuses, and leaves the slot as it was, for a slot outside the table, a key in a pad slot, a
// button in a key slot, or a pad code outside the named buttons. An empty input clears any slot.
// Other slots are never checked, so one input can be bound twice until Conflicts reports it.
bool Bindings::Set(Place place, Input input) {
    if (place.slot < 0 || place.slot >= kSlots) return false;
    if (!input.Empty() &&
        (input.device == Input::Device::Key) != IsKeySlot(place.slot))
        return false;
    if (input.device == Input::Device::Pad && (input.code < 0 || input.code >= kPadButtonCount))
        return false;
    slots_[static_cast<std::size_t>(place.action)][static_cast<std::size_t>(place.slot)] = input;
    return true;
}

// Returns the first action in kActions order with a slot equal to the input; an empty input never
// matches, so cleared slots are not bindings.
std::optional<Action> Bindings::ActionOf(Input input) const {
    if (input.Empty()) return std::nullopt;
    for (Action action : kActions) {
        for (const Input& bound : slots_[static_cast<std::size_t>(action)]) {
            if (bound == input) return action;
        }
    }
    return std::nullopt;
}

// Scans actions in kActions order, then slots, for the first place other than except with the same
// input: Space on SelfDestruct 0 finds Jump 0.
std::optional<Place> Bindings::OtherPlaceOf(Input input, Place except) const {
    if (input.Empty()) return std::nullopt;
    for (Action action : kActions) {
        for (int slot = 0; slot < kSlots; ++slot) {
            const Place place{action, slot};
            if (place != except && At(place) == input) return place;
        }
    }
    return std::nullopt;
}

// Each end of a duplicate finds the other, so both are listed in table order: Space on Jump 0 and
// SelfDestruct 0 gives both places.
std::vector<Place> Bindings::Conflicts() const {
    std::vector<Place> places;
    for (Action action : kActions) {
        for (int slot = 0; slot < kSlots; ++slot) {
            const Place place{action, slot};
            if (OtherPlaceOf(At(place), place)) places.push_back(place);
        }
    }
    return places;
}

// Writes two entries per action, Keys then Pad, in kActions order, so Jump's entries sit at 4 and
// 5. A value joins the non-empty slots with commas and is empty when none is set, which ReadEntry
// reads back as clearing that line.
std::vector<std::pair<std::string, std::string>> Bindings::ToEntries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    for (Action action : kActions) {
        for (const bool pad : {false, true}) {
            std::string value;
            const int first = pad ? kKeySlots : 0;
            const int end = pad ? kSlots : kKeySlots;
            for (int slot = first; slot < end; ++slot) {
                const Input& input = At({action, slot});
                if (input.Empty()) continue;
                if (!value.empty()) value += ',';
                value += InputText(input);
            }
            entries.emplace_back(std::string(ActionName(action)) + (pad ? ".Pad" : ".Keys"), value);
        }
    }
    return entries;
}

// Any bad item, a trailing comma or more items than the kind has slots returns false before
// anything is set, so a bad line leaves its slots as they were. The kind chooses the name table,
// so Space under Pad is refused. A good line replaces every slot of its kind and clears those past
// its items.
bool Bindings::ReadEntry(std::string_view key, std::string_view value) {
    const std::size_t dot = key.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view name = key.substr(0, dot);
    const std::string_view kind = key.substr(dot + 1);
    const auto found = std::find_if(kActions.begin(), kActions.end(),
                                    [name](Action a) { return name == ActionName(a); });
    if (found == kActions.end() || (kind != "Keys" && kind != "Pad")) return false;
    const bool pad = kind == "Pad";
    std::vector<Input> inputs;
    value = Trim(value);
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        const std::string_view item = Trim(value.substr(0, comma));
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
        if (pad) {
            const std::optional<PadButton> button = PadButtonOfName(item);
            if (!button) return false;
            inputs.push_back(Input::Pad(*button));
        } else {
            const std::optional<int> code = KeyOfName(item);
            if (!code) return false;
            inputs.push_back(Input::Key(*code));
        }
        // An empty item between two commas already fails the name lookup above; this catches the
        // empty item after a last comma, which the loop never visits.
        if (comma != std::string_view::npos && Trim(value).empty()) return false;  // "A,"
    }
    if (static_cast<int>(inputs.size()) > (pad ? kPadSlots : kKeySlots)) return false;
    const int first = pad ? kKeySlots : 0;
    const int count = pad ? kPadSlots : kKeySlots;
    for (int i = 0; i < count; ++i) {
        Set({*found, first + i},
            i < static_cast<int>(inputs.size()) ? inputs[static_cast<std::size_t>(i)] : Input{});
    }
    return true;
}

// Starting from the defaults means missing or refused lines keep them; lines apply in order, so a
// repeated key takes its last good value.
Bindings Bindings::FromEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    const Bindings defaults = Defaults();
    Bindings b = defaults;
    for (const auto& [key, value] : entries) b.ReadEntry(key, value);
    // A line in conflict falls back to its defaults; the others stay as the
    // player set them. A line put back can meet another that still differs
    // from the defaults, so this goes on until no conflict is left (the
    // defaults hold none).
    for (;;) {
        // Each round resets the key half or pad half of every conflicting action to its defaults.
        // Slots only ever move to default values, so each round changes at least one slot or ends.
        // For Left.Keys=Space,A with Jump.Keys=W and SelfDestruct.Keys=W, round one restores Jump
        // and SelfDestruct, the restored Space then meets Left, and Left falls back in round two.
        const std::vector<Place> conflicts = b.Conflicts();
        if (conflicts.empty()) return b;
        bool changed = false;
        for (const Place& place : conflicts) {
            const int first = IsKeySlot(place.slot) ? 0 : kKeySlots;
            const int end = IsKeySlot(place.slot) ? kKeySlots : kSlots;
            for (int slot = first; slot < end; ++slot) {
                const Place at{place.action, slot};
                if (b.At(at) == defaults.At(at)) continue;
                b.Set(at, defaults.At(at));
                changed = true;
            }
        }
        // Conflicts remain but every conflicting half already holds its defaults, so the whole
        // default table is returned.
        if (!changed) return defaults;
    }
}

// --- Held actions -------------------------------------------------------------------------

HeldActions::Event HeldActions::Press(int device, Input input, Action action) {
    // Taken before the source is added, so only the action's first source reports Press.
    const bool held = Held(action);
    const auto same = std::find_if(sources_.begin(), sources_.end(), [&](const Source& s) {
        return s.device == device && s.input == input;
    });
    // The same device and input again, as auto-repeat sends, adds no second source: it reports
    // Repeat for the same action and None otherwise. Two pads with the same button are different
    // devices and so two sources.
    if (same != sources_.end()) return {same->action == action ? Change::Repeat : Change::None, action};
    sources_.push_back({device, input, action});
    return {held ? Change::None : Change::Press, action};
}

HeldActions::Event HeldActions::Release(int device, Input input, std::optional<Action> boundTo) {
    const auto same = std::find_if(sources_.begin(), sources_.end(), [&](const Source& s) {
        return s.device == device && s.input == input;
    });
    // No such source: a keyboard release still reports Release when the bound action is not held,
    // as for a key whose press was not seen. A pad release without a press reports nothing.
    if (same == sources_.end()) {
        if (device == kKeyboard && boundTo && !Held(*boundTo)) return {Change::Release, *boundTo};
        return {};
    }
    // The source goes, and Release is reported only when no other source still holds the action.
    const Action action = same->action;
    sources_.erase(same);
    return {Held(action) ? Change::None : Change::Release, action};
}

// Reports the actions this device held that no other source still holds, each once and in kActions
// order, however many of its buttons held it.
std::vector<Action> HeldActions::ReleaseDevice(int device) {
    std::vector<Action> released;
    std::vector<Action> had;
    for (const Source& s : sources_) {
        if (s.device == device) had.push_back(s.action);
    }
    ForgetDevice(device);
    for (Action action : kActions) {
        if (std::find(had.begin(), had.end(), action) != had.end() && !Held(action))
            released.push_back(action);
    }
    return released;
}

// Drops the device's sources with no release events, so its next press counts as Press again.
void HeldActions::ForgetDevice(int device) {
    std::erase_if(sources_, [device](const Source& s) { return s.device == device; });
}

// The repeat schedule is left as it is; the next DueRepeats call clears it for actions no longer
// held.
std::vector<Action> HeldActions::ReleaseAll() {
    std::vector<Action> released;
    for (Action action : kActions) {
        if (Held(action)) released.push_back(action);
    }
    sources_.clear();
    return released;
}

// Returns the earliest due time among actions held by pads and by no key, as DueRepeats last set
// it; a negative time means nothing is scheduled.
std::optional<std::int64_t> HeldActions::NextRepeat() const {
    std::optional<std::int64_t> next;
    for (Action action : kActions) {
        const std::int64_t due = repeatDue_[static_cast<std::size_t>(action)];
        if (due < 0 || (next && due >= *next)) continue;
        bool byPad = false;
        bool byKey = false;
        for (const Source& s : sources_) {
            if (s.action == action) (s.device == kKeyboard ? byKey : byPad) = true;
        }
        if (byPad && !byKey) next = due;
    }
    return next;
}

bool HeldActions::Held(Action action) const {
    return std::any_of(sources_.begin(), sources_.end(),
                       [action](const Source& s) { return s.action == action; });
}

// For each action: held by a key, or not held, clears the schedule, since a held key repeats by
// itself. When first seen held by pads alone, it is armed at now + delay. Once now reaches that
// time, the action is reported and re-armed at now + interval. With delay 500 and interval 40,
// first seen at 1000 it fires at 1500 and then 1540.
std::vector<Action> HeldActions::DueRepeats(std::int64_t now, int delay, int interval) {
    std::vector<Action> due;
    for (Action action : kActions) {
        std::int64_t& next = repeatDue_[static_cast<std::size_t>(action)];
        bool byPad = false;
        bool byKey = false;
        for (const Source& s : sources_) {
            if (s.action != action) continue;
            (s.device == kKeyboard ? byKey : byPad) = true;
        }
        if (!byPad || byKey) {
            next = -1;
        } else if (next < 0) {
            next = now + delay;
        } else if (now >= next) {
            due.push_back(action);
            next = now + interval;
        }
    }
    return due;
}

}  // namespace plimo::input
