// Friction, lives and the background colour.
#include "editor/core/Editor.h"

#include "common/Misc.h"

namespace plimo::mod1 {

// Stores the friction directly, with no command pushed, then updates the controls; a value outside
// the bar range gives nullopt, so the bar stays where it was and no menu item is checked.
void Editor::ApplyFriction(int friction) {
    doc_.set.friction = static_cast<std::int16_t>(friction);
    ui_.ShowFriction(FrictionBarValue(friction), FrictionMenuItem(friction));
}

// Every friction the user sets is a step, also the value it already has.
void Editor::ChangeFriction(int friction, bool dragging) {
    Push(std::make_unique<FrictionCommand>(kFrictionCommand, PLIMO_TEXT("EditorCore", "摩擦力の変更"), &EditorStageSet::friction,
                                           doc_.set.friction, static_cast<std::int16_t>(friction)),
         dragging);
    ui_.ShowFriction(FrictionBarValue(friction), FrictionMenuItem(friction));
}

void Editor::SetFriction(int friction) { ChangeFriction(friction, false); }

void Editor::FrictionBarMoved(int value, bool dragging) { ChangeFriction(value, dragging); }

void Editor::LivesChanged(int lives, bool dragging) {
    // Clamping comes first, so a value that clamps to the current lives pushes nothing and leaves
    // Dirty alone, as LivesChanged(5) on a new document shows in the tests.
    lives = ClampLives(lives);
    const std::int16_t before = doc_.set.lives;
    if (lives == before) return;
    Push(std::make_unique<LivesCommand>(kLivesCommand, PLIMO_TEXT("EditorCore", "残り人数の変更"), &EditorStageSet::lives, before,
                                        static_cast<std::int16_t>(lives)),
         dragging);
    ui_.ShowLives(lives);
}

void Editor::ChooseBackColor() {
    const auto colour = ui_.ChooseColour(doc_.set.backColour);
    // A cancelled colour dialog gives no value and changes nothing.
    if (!colour) return;
    Push(std::make_unique<BackColourCommand>(kBackColourCommand, PLIMO_TEXT("EditorCore", "背景色の変更"), &EditorStageSet::backColour,
                                             doc_.set.backColour, *colour));
    // Reads the colour back from the document, so it has to run after Push has applied the new
    // one.
    ApplyBackColor();
}

void Editor::ApplyBackColor() {
    // The label colour contrasts with the background: in the tests 0x808181 gives black, and
    // 0x808080, whose channels average exactly 128, gives white.
    ui_.ApplyBackColor(doc_.set.backColour, Misc::ContrastLabelColour(doc_.set.backColour));
}

}  // namespace plimo::mod1
