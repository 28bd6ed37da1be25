// The game's version box with the animated character.
#pragma once

class QWidget;

namespace plimo {

void ShowAboutBox(QWidget* owner);

}  // namespace plimo
