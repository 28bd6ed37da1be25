// The music settings dialog.
#pragma once

#include "game/core/Progress.h"

#include <QString>

class QWidget;

namespace plimo {

// Shows FormMusic modally, owned by `owner`; OK copies the five paths and the
// music switch into `progress`, cancel changes nothing.
void ShowMusicDialog(QWidget* owner, Progress& progress, const QString& stageFolder);

}  // namespace plimo
