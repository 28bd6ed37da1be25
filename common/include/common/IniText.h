// Reads the values of an INI settings file (as QSettings writes it) as plain
// text. A value is never decoded as a typed value: "@Variant(...)" and the
// like stay that text, so no file can make the reader build a large object.
#pragma once

#include "common/RegularFile.h"

#include <map>
#include <optional>
#include <string>

namespace plimo {

// The settings file is a few hundred bytes; one far larger is not read.
inline constexpr std::size_t kLargestSettingsFile = 1u << 20;

// The entries of every [section] block of an INI text, keys and values
// unescaped. A value written as a list (unquoted commas) is its items joined
// by commas; a value written with a doubled "@" loses one.
std::map<std::string, std::string> ReadIniSection(const std::string& text, const std::string& section);

// The text of a settings file: nothing when it is missing, is no regular
// file or is larger than kLargestSettingsFile; `why` (when given) says which.
std::optional<std::string> ReadSettingsFile(const std::string& path, FileReadFailure* why = nullptr);

}  // namespace plimo
