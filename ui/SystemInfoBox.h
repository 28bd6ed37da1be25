// What a bug report needs about this machine (system, Qt and SDL versions,
// audio driver, screen size and scale), with a button that copies it.
#pragma once

class QWidget;

namespace plimo {

void ShowSystemInfoBox(QWidget* owner);

}  // namespace plimo
