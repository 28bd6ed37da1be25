// Start-up speed: the system's font configuration takes tens of
// milliseconds to load, and the first window cannot be measured or drawn
// before it is. Loading it on a helper thread while the application connects
// to the display takes that off the way to the first window.
#pragma once

namespace plimo {

// Starts loading the font configuration in the background; call it first
// thing in main, before the application object. Does nothing when the
// font configuration library is not there.
void StartFontWarmUp();

}  // namespace plimo
