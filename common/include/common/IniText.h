// Reads the values of an INI settings file (as QSettings writes it) as plain
// text. A value is never decoded as a typed value: "@Variant(...)" and the
// like stay that text, so no file can make the reader build a large object.
#pragma once

#include "common/RegularFile.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plimo {

// The settings file is a few hundred bytes; one far larger is not read.
inline constexpr std::size_t kLargestSettingsFile = 1u << 20;

// The entries of every [section] block of an INI text, keys and values
// unescaped. A value written as a list (unquoted commas) is its items joined
// by commas; a value written with a doubled "@" loses one.
std::map<std::string, std::string> ReadIniSection(const std::string& text, const std::string& section);

// `text` with the keys of `values` set in its [section] block, in the order
// given, at the block's start (a block is added at the end when there is
// none); every other line stays as it is, comments and other sections too.
// Keys and values are written as QSettings writes plain text values, so
// ReadIniSection (and QSettings) read them back unchanged.
std::string IniWithValues(const std::string& text, const std::string& section,
                          const std::vector<std::pair<std::string, std::string>>& values);

// The text of a settings file: nothing when it is missing, is no regular
// file or is larger than kLargestSettingsFile; `why` (when given) says which.
std::optional<std::string> ReadSettingsFile(const std::string& path, FileReadFailure* why = nullptr);

}  // namespace plimo
