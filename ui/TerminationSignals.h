// The end of the desktop session or a polite kill (SIGTERM, SIGINT, SIGHUP)
// as an ordinary event of the window thread.
#pragma once

#include <functional>

class QObject;

namespace plimo {

// From now on these signals no longer end the program at once: `handler`
// runs on the window thread instead, once per signal, while `context` lives.
// Returns false when the signals could not be caught.
bool OnTerminationSignal(QObject* context, std::function<void()> handler);

}  // namespace plimo
