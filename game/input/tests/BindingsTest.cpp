#include "game/input/Bindings.h"
#include "game/input/PreferencesText.h"

#include <gtest/gtest.h>

namespace plimo::input {
namespace {

using Change = HeldActions::Change;
using Event = HeldActions::Event;

const Input kSpace = Input::Key(keys::Space);
const Input kUp = Input::Key(keys::Up);
const Input kSouth = Input::Pad(PadButton::South);

TEST(BindingsTest, DefaultsAreTodaysKeysAndThePadLayout) {
    const Bindings b = Bindings::Defaults();
    const struct {
        Input input;
        std::optional<Action> action;
    } cases[] = {
        {Input::Key(keys::Left), Action::Left},
        {Input::Key(keys::Right), Action::Right},
        {kSpace, Action::Jump},
        {kUp, Action::Jump},
        {Input::Key(keys::Down), Action::Down},
        {Input::Key(keys::Return), Action::Smile},
        {Input::Key(keys::Enter), Action::Smile},
        {Input::Key(keys::Delete), std::nullopt},  // the menu's shortcut
        {Input::Key('P'), std::nullopt},
        {Input::Pad(PadButton::DPadLeft), Action::Left},
        {Input::Pad(PadButton::LeftStickLeft), Action::Left},
        {Input::Pad(PadButton::DPadRight), Action::Right},
        {Input::Pad(PadButton::LeftStickRight), Action::Right},
        {kSouth, Action::Jump},
        {Input::Pad(PadButton::DPadUp), Action::Jump},
        {Input::Pad(PadButton::DPadDown), Action::Down},
        {Input::Pad(PadButton::LeftStickDown), Action::Down},
        {Input::Pad(PadButton::West), Action::Smile},
        {Input::Pad(PadButton::Start), Action::Pause},
        {Input::Pad(PadButton::East), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(b.ActionOf(c.input), c.action) << c.input.code;
    }
    EXPECT_TRUE(b.Conflicts().empty());
}

TEST(BindingsTest, ConflictsNameTheOtherPlaceAndDefaultsComeBack) {
    Bindings b = Bindings::Defaults();
    // Space for self-destruct: now in two actions.
    ASSERT_TRUE(b.Set({Action::SelfDestruct, 0}, kSpace));
    EXPECT_EQ(b.OtherPlaceOf(kSpace, {Action::SelfDestruct, 0}), (Place{Action::Jump, 0}));
    EXPECT_EQ(b.Conflicts(), (std::vector<Place>{{Action::Jump, 0}, {Action::SelfDestruct, 0}}));
    // Resolved by clearing one of them.
    b.Clear({Action::Jump, 0});
    EXPECT_TRUE(b.Conflicts().empty());
    EXPECT_EQ(b.ActionOf(kSpace), Action::SelfDestruct);
    // A key never goes into a pad slot, nor a button into a key slot.
    EXPECT_FALSE(b.Set({Action::Left, kKeySlots}, Input::Key('A')));
    EXPECT_FALSE(b.Set({Action::Left, 0}, kSouth));
    EXPECT_FALSE(b.Set({Action::Left, kSlots}, Input::Key('A')));
    b.RestoreDefaults();
    EXPECT_EQ(b, Bindings::Defaults());
}

TEST(BindingsTest, TextRoundTripsAndBadLinesKeepTheirDefaults) {
    Bindings b = Bindings::Defaults();
    b.Set({Action::Jump, 0}, Input::Key('Z'));
    b.Clear({Action::Jump, 1});
    b.Set({Action::SelfDestruct, 0}, Input::Key(keys::F1 + 8));   // F9
    b.Set({Action::SelfDestruct, 1}, Input::Key(0x01001120));     // no name
    b.Set({Action::SelfDestruct, kKeySlots}, Input::Pad(PadButton::Back));
    const auto entries = b.ToEntries();
    ASSERT_EQ(entries.size(), 2u * kActionCount);
    EXPECT_EQ(entries[4], (std::pair<std::string, std::string>{"Jump.Keys", "Z"}));
    EXPECT_EQ(entries[5], (std::pair<std::string, std::string>{"Jump.Pad", "South,DPadUp,LeftStickUp"}));
    EXPECT_EQ(entries[12], (std::pair<std::string, std::string>{"SelfDestruct.Keys", "F9,0x1001120"}));
    EXPECT_EQ(Bindings::FromEntries(entries), b);

    // Each bad line keeps its own defaults; the good ones are read.
    const Bindings defaults = Bindings::Defaults();
    const struct {
        const char* key;
        const char* value;
    } bad[] = {
        {"Jump.Keys", "Space,NoSuchKey"}, {"Jump.Keys", "Space,Up,Z"},  // three keys
        {"Jump.Keys", "Space,"},          {"Jump.Keys", "0xZZ"},
        {"Jump.Pad", "Space"},            {"Jump.Keys", "South"},
        {"Jump.Keys", "F99"},             {"Jump.Keys", "a"},
    };
    for (const auto& c : bad) {
        const Bindings read = Bindings::FromEntries({{c.key, c.value}, {"Smile.Keys", "S"}});
        EXPECT_EQ(read.At({Action::Jump, 0}), defaults.At({Action::Jump, 0})) << c.key << "=" << c.value;
        EXPECT_EQ(read.At({Action::Jump, 1}), defaults.At({Action::Jump, 1})) << c.key << "=" << c.value;
        EXPECT_EQ(read.ActionOf(Input::Key('S')), Action::Smile) << c.key << "=" << c.value;
        EXPECT_EQ(read.ActionOf(Input::Key(keys::Return)), std::nullopt);
    }
    // An empty line takes every binding away; unknown lines are left alone.
    const Bindings none = Bindings::FromEntries({{"Smile.Pad", ""}, {"Hop.Keys", "Z"}, {"Jump", "Z"}});
    EXPECT_EQ(none.ActionOf(Input::Pad(PadButton::West)), std::nullopt);
    EXPECT_EQ(none.ActionOf(kSpace), Action::Jump);
}

// A hand-edited file with W on two actions: only the two lines in conflict
// fall back to their defaults; the player's other keys stay. A line put
// back that meets another of the player's sends that one back too.
TEST(BindingsTest, OnlyTheConflictingLinesFallBack) {
    const Bindings defaults = Bindings::Defaults();
    const Bindings read = Bindings::FromEntries({{"Left.Keys", "A"}, {"Right.Keys", "D"},
                                                 {"Down.Keys", "S"}, {"Pause.Keys", "P"},
                                                 {"Jump.Keys", "W"}, {"SelfDestruct.Keys", "W"}});
    EXPECT_TRUE(read.Conflicts().empty());
    EXPECT_EQ(read.ActionOf(Input::Key('A')), Action::Left);
    EXPECT_EQ(read.ActionOf(Input::Key('D')), Action::Right);
    EXPECT_EQ(read.ActionOf(Input::Key('S')), Action::Down);
    EXPECT_EQ(read.ActionOf(Input::Key('P')), Action::Pause);
    EXPECT_EQ(read.ActionOf(Input::Key('W')), std::nullopt);
    for (const Action action : {Action::Jump, Action::SelfDestruct})
        for (int slot = 0; slot < kSlots; ++slot)
            EXPECT_EQ(read.At({action, slot}), defaults.At({action, slot}));

    // Space on Down meets the default Jump: Down falls back, Left stays.
    const Bindings down = Bindings::FromEntries({{"Down.Keys", "Space"}, {"Left.Keys", "A"}});
    EXPECT_EQ(down.ActionOf(kSpace), Action::Jump);
    EXPECT_EQ(down.ActionOf(Input::Key(keys::Down)), Action::Down);
    EXPECT_EQ(down.ActionOf(Input::Key('A')), Action::Left);

    // Jump goes back to Space and Up, which Left had taken: Left goes back too.
    const Bindings chain = Bindings::FromEntries(
        {{"Left.Keys", "Space,A"}, {"Jump.Keys", "W"}, {"SelfDestruct.Keys", "W"}, {"Smile.Pad", "North"}});
    EXPECT_TRUE(chain.Conflicts().empty());
    EXPECT_EQ(chain.ActionOf(kSpace), Action::Jump);
    EXPECT_EQ(chain.ActionOf(Input::Key(keys::Left)), Action::Left);
    EXPECT_EQ(chain.ActionOf(Input::Pad(PadButton::North)), Action::Smile);
}

TEST(HeldActionsTest, AKeyAndAPadButtonHeldTogetherAreOneHeldAction) {
    HeldActions held;
    // Pad south, then Space: one press; releasing either keeps it held.
    EXPECT_EQ(held.Press(1, kSouth, Action::Jump), (Event{Change::Press, Action::Jump}));
    EXPECT_EQ(held.Press(HeldActions::kKeyboard, kSpace, Action::Jump), (Event{Change::None, Action::Jump}));
    EXPECT_EQ(held.Press(HeldActions::kKeyboard, kSpace, Action::Jump), (Event{Change::Repeat, Action::Jump}));
    EXPECT_EQ(held.Release(1, kSouth, Action::Jump), (Event{Change::None, Action::Jump}));
    EXPECT_TRUE(held.Held(Action::Jump));
    EXPECT_EQ(held.Release(HeldActions::kKeyboard, kSpace, Action::Jump),
              (Event{Change::Release, Action::Jump}));
    EXPECT_FALSE(held.Held(Action::Jump));

    // Space first, then the pad; the key goes up first.
    EXPECT_EQ(held.Press(HeldActions::kKeyboard, kSpace, Action::Jump).change, Change::Press);
    EXPECT_EQ(held.Press(2, kSouth, Action::Jump).change, Change::None);
    EXPECT_EQ(held.Release(HeldActions::kKeyboard, kSpace, Action::Jump).change, Change::None);
    EXPECT_EQ(held.Release(2, kSouth, Action::Jump).change, Change::Release);

    // Two pads with the same button are two sources.
    held.Press(1, kSouth, Action::Jump);
    held.Press(2, kSouth, Action::Jump);
    EXPECT_EQ(held.Release(1, kSouth, Action::Jump).change, Change::None);
    EXPECT_EQ(held.Release(2, kSouth, Action::Jump).change, Change::Release);
}

TEST(HeldActionsTest, UnpluggedPadsAndLostReleases) {
    HeldActions held;
    held.Press(1, kSouth, Action::Jump);
    held.Press(1, Input::Pad(PadButton::DPadLeft), Action::Left);
    held.Press(HeldActions::kKeyboard, Input::Key(keys::Left), Action::Left);
    // Unplugged: jump goes up; left is still held by the keyboard.
    EXPECT_EQ(held.ReleaseDevice(1), std::vector<Action>{Action::Jump});
    EXPECT_TRUE(held.Held(Action::Left));
    // A pad release never seen down (pressed while a message was shown)
    // releases nothing; a key's does, as the key alone always did.
    EXPECT_EQ(held.Release(1, kSouth, Action::Jump).change, Change::None);
    EXPECT_EQ(held.Release(HeldActions::kKeyboard, kUp, Action::Jump),
              (Event{Change::Release, Action::Jump}));
    // The keyboard's releases went to another window: forgotten, and the
    // next press is a press again.
    held.ForgetDevice(HeldActions::kKeyboard);
    EXPECT_FALSE(held.Held(Action::Left));
    EXPECT_EQ(held.Press(HeldActions::kKeyboard, Input::Key(keys::Left), Action::Left).change,
              Change::Press);
}

TEST(HeldActionsTest, APadButtonHeldRepeatsAsAHeldKey) {
    HeldActions held;
    held.Press(1, Input::Pad(PadButton::DPadRight), Action::Right);
    EXPECT_TRUE(held.DueRepeats(1000, 500, 40).empty());  // first seen
    EXPECT_TRUE(held.DueRepeats(1499, 500, 40).empty());
    EXPECT_EQ(held.DueRepeats(1500, 500, 40), std::vector<Action>{Action::Right});
    EXPECT_TRUE(held.DueRepeats(1539, 500, 40).empty());
    EXPECT_EQ(held.DueRepeats(1540, 500, 40), std::vector<Action>{Action::Right});
    // The key held too repeats by itself: the pad does not.
    held.Press(HeldActions::kKeyboard, Input::Key(keys::Right), Action::Right);
    EXPECT_TRUE(held.DueRepeats(3000, 500, 40).empty());
    held.Release(HeldActions::kKeyboard, Input::Key(keys::Right), Action::Right);
    EXPECT_TRUE(held.DueRepeats(3001, 500, 40).empty());  // the delay again
    EXPECT_EQ(held.DueRepeats(3501, 500, 40), std::vector<Action>{Action::Right});
    held.Release(1, Input::Pad(PadButton::DPadRight), Action::Right);
    EXPECT_TRUE(held.DueRepeats(5000, 500, 40).empty());
}

}  // namespace
}  // namespace plimo::input

namespace plimo::input {
namespace {

// The preferences file's text: written values read back, values that cannot
// be read are their defaults, and a conflict in the bindings keeps the
// player's other lines through the next write.
TEST(PreferencesTextTest, ReadsBackAndKeepsWhatThePlayerSet) {
    Preferences p;
    p.zoom = 3;
    p.pauseWhenLeft = true;
    p.showTime = true;
    p.bindings.Set({Action::Left, 0}, Input::Key('A'));
    p.place = Preferences::Place{-20, 700};
    EXPECT_EQ(ParsePreferences(PreferencesText(p)), p);
    // A place needs both coordinates, each a whole number within reach.
    for (const char* text : {"[Preferences]\nWindowX=5\n", "[Preferences]\nWindowX=5\nWindowY=1e3\n",
                             "[Preferences]\nWindowX=5\nWindowY=99999999999\n"}) {
        EXPECT_FALSE(ParsePreferences(text).place.has_value()) << text;
    }

    const Preferences odd = ParsePreferences(
        "[Preferences]\r\nZoom=9\r\nFullScreen=maybe\r\n  PauseWhenLeft = True \r\n[Other]\nZoom=2\n");
    EXPECT_EQ(odd, (Preferences{0, false, true}));
    EXPECT_EQ(ParsePreferences(std::string("Zoom=2\0[Preferences]", 20)), Preferences{});
    const Preferences ghostOnly = ParsePreferences("[Preferences]\nGhost=True\nShowTime=yes\n");
    EXPECT_TRUE(ghostOnly.ghost);
    EXPECT_FALSE(ghostOnly.showTime);
    // Truth values in any case, as a hand edit writes them.
    const Preferences lower = ParsePreferences("[Preferences]\nShowTime=true\nGhost=TRUE\nPauseWhenLeft=false\n");
    EXPECT_TRUE(lower.showTime);
    EXPECT_TRUE(lower.ghost);
    EXPECT_FALSE(lower.pauseWhenLeft);

    const Preferences conflicting = ParsePreferences(
        "[Bindings]\nLeft.Keys=A\nRight.Keys=D\nDown.Keys=S\nPause.Keys=P\nJump.Keys=W\nSelfDestruct.Keys=W\n");
    const Preferences again = ParsePreferences(PreferencesText(conflicting));
    EXPECT_EQ(again, conflicting);
    for (const char key : {'A', 'D', 'S', 'P'})
        EXPECT_TRUE(again.bindings.ActionOf(Input::Key(key)).has_value()) << key;
}

}  // namespace
}  // namespace plimo::input
