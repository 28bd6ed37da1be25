// A minimal JSON writer for the tools' one-line outputs.
#pragma once

#include <string>

namespace plimo::json {

// The string as a JSON string literal (UTF-8 kept, control characters escaped).
std::string Quote(const std::string& text);

}  // namespace plimo::json
