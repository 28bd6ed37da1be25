// One JSON object on one line, keys in the order they are added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plimo {

class JsonLine {
public:
    JsonLine& Number(std::string_view key, std::int64_t value);
    JsonLine& Text(std::string_view key, std::string_view value);
    // A value that is already JSON (a nested object).
    JsonLine& Raw(std::string_view key, std::string_view json);
    // The finished object, without the line end.
    std::string Close() const { return body_ + "}"; }

private:
    void Key(std::string_view key);
    std::string body_ = "{";
};

// The text as a JSON string, quotes included. Bytes that are not UTF-8 come
// out as U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace plimo
