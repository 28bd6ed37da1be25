// The per-user folders of every program, by one rule: $XDG_DATA_HOME and
// $XDG_CONFIG_HOME only when they are absolute paths (a relative one is
// ignored, as the XDG base directory rules say); otherwise under
// the home folder: $HOME when it is absolute, else the account's home from
// the password database. No toolkit.
#pragma once

#include <string>

namespace plimo {

// The home folder ending in "/", or "" when there is none at all.
std::string UserHome();
// $XDG_DATA_HOME/ or ~/.local/share/ ("" when there is no home).
std::string UserDataHome();
// $XDG_CONFIG_HOME/ or ~/.config/ ("" when there is no home).
std::string UserConfigHome();

// A file named on the command line as an absolute path of the same bytes:
// the current folder before a relative one, "." and ".." taken out. The bytes
// are never converted (a Shift_JIS name stays as it is on disk).
std::string AbsolutePathBytes(const std::string& path);

}  // namespace plimo
