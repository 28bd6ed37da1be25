// Shift_JIS (Windows code page 932) <-> UTF-8 through glibc's iconv "CP932".
#pragma once

#include <string>

namespace plimo {

// Converts CP932 bytes to UTF-8. Returns false when the bytes are not CP932.
bool SjisToUtf8(const std::string& sjis, std::string& utf8);

// Converts UTF-8 to CP932 so that it reads back as the same text. Returns
// false when a character has no CP932 form (or the text is not UTF-8), or
// when its CP932 form reads back as another character; `badCharacter` then
// holds that character.
bool Utf8ToSjis(const std::string& utf8, std::string& sjis, std::string* badCharacter = nullptr);

// The text as a stage file gives it back: each character whose CP932 form
// reads back as another character becomes that one; characters with no CP932
// form stay as they are.
std::string SjisReadBack(const std::string& utf8);

// Why Utf8ToSjis refused `badCharacter`, as a sentence for the user.
std::string SjisProblemText(const std::string& badCharacter);

}  // namespace plimo
