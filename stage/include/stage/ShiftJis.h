// Shift_JIS (Windows code page 932) <-> UTF-8 through glibc's iconv "CP932".
#pragma once

#include <string>

namespace plimo {

// Converts CP932 bytes to UTF-8. Returns false when the bytes are not CP932.
bool SjisToUtf8(const std::string& sjis, std::string& utf8);

// Converts UTF-8 to CP932. Returns false when a character has no CP932 form
// (or the text is not UTF-8); `badCharacter` then holds that character.
bool Utf8ToSjis(const std::string& utf8, std::string& sjis, std::string* badCharacter = nullptr);

}  // namespace plimo
