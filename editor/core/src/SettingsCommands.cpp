// Friction, lives and the background colour.
#include "editor/core/Editor.h"

#include "common/Misc.h"

namespace plimo::mod1 {

void Editor::SetFriction(int friction) {
    doc_.dirty = true;
    doc_.set.friction = static_cast<std::int16_t>(friction);
    ui_.ShowFriction(FrictionBarValue(friction), FrictionMenuItem(friction));
}

void Editor::FrictionBarMoved(int value) { SetFriction(value); }

void Editor::LivesChanged(int lives) {
    lives = ClampLives(lives);
    if (lives == doc_.set.lives) return;
    doc_.set.lives = static_cast<std::int16_t>(lives);
    doc_.dirty = true;
    ui_.ShowLives(lives);
}

void Editor::ChooseBackColor() {
    const auto colour = ui_.ChooseColour(doc_.set.backColour);
    if (!colour) return;
    doc_.dirty = true;
    doc_.set.backColour = *colour;
    ApplyBackColor();
}

void Editor::ApplyBackColor() {
    ui_.ApplyBackColor(doc_.set.backColour, Misc::ContrastLabelColour(doc_.set.backColour));
}

}  // namespace plimo::mod1
