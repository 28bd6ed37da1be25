#include "stage/ShiftJis.h"

#include "common/Texts.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace plimo {
namespace {

// One conversion through iconv; false on an invalid or unconvertible sequence,
// with `failedAt` the offset of the input where it stopped.
bool Convert(const char* to, const char* from, const std::string& in, std::string& out,
             std::size_t* failedAt) {
    out.clear();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (failedAt) *failedAt = 0;
        return false;
    }
    std::string buffer(in.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                const std::size_t used = static_cast<std::size_t>(outPtr - buffer.data());
                buffer.resize(buffer.size() * 2);
                outPtr = buffer.data() + used;
                outLeft = buffer.size() - used;
                continue;
            }
            ok = false;
            if (failedAt) *failedAt = static_cast<std::size_t>(inPtr - in.data());
            break;
        }
    }
    iconv_close(cd);
    if (ok) out.assign(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
    return ok;
}

// The UTF-8 character starting at `offset`.
std::string Utf8CharacterAt(const std::string& text, std::size_t offset) {
    if (offset >= text.size()) return {};
    const auto lead = static_cast<unsigned char>(text[offset]);
    std::size_t length = 1;
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    return text.substr(offset, length);
}

// ASCII bytes are the same characters in CP932 and UTF-8.
bool IsAscii(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

bool SjisToUtf8(const std::string& sjis, std::string& utf8) {
    if (IsAscii(sjis)) {
        utf8 = sjis;
        return true;
    }
    return Convert("UTF-8", "CP932", sjis, utf8, nullptr);
}

bool Utf8ToSjis(const std::string& utf8, std::string& sjis, std::string* badCharacter) {
    if (IsAscii(utf8)) {
        sjis = utf8;
        return true;
    }
    std::size_t failedAt = 0;
    if (!Convert("CP932", "UTF-8", utf8, sjis, &failedAt)) {
        if (badCharacter) *badCharacter = Utf8CharacterAt(utf8, failedAt);
        return false;
    }
    std::string back;
    if (SjisToUtf8(sjis, back) && back == utf8) return true;
    // Some characters share a code with another one and come back as that
    // (WAVE DASH as FULLWIDTH TILDE, MINUS SIGN as FULLWIDTH HYPHEN-MINUS...).
    for (std::size_t i = 0; i < utf8.size();) {
        const std::string character = Utf8CharacterAt(utf8, i);
        if (SjisReadBack(character) != character) {
            if (badCharacter) *badCharacter = character;
            break;
        }
        i += character.size();
    }
    sjis.clear();
    return false;
}

std::string SjisReadBack(const std::string& utf8) {
    if (IsAscii(utf8)) return utf8;
    std::string sjis, back;
    if (Convert("CP932", "UTF-8", utf8, sjis, nullptr) && SjisToUtf8(sjis, back)) return back;
    // Some character has no Shift_JIS form: go character by character and
    // keep those as they are.
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::string character = Utf8CharacterAt(utf8, i);
        if (IsAscii(character) || !Convert("CP932", "UTF-8", character, sjis, nullptr) ||
            !SjisToUtf8(sjis, back)) {
            out += character;
        } else {
            out += back;
        }
        i += character.size();
    }
    return out;
}

std::string SjisProblemText(const std::string& badCharacter) {
    const std::string back = SjisReadBack(badCharacter);
    if (back != badCharacter) {
        return TextArg(PLIMO_TR("Stage", "文字「%1」は Shift_JIS で保存すると「%2」に変わります"), {badCharacter, back});
    }
    return TextArg(PLIMO_TR("Stage", "文字「%1」は Shift_JIS で表せません"), {badCharacter});
}

}  // namespace plimo
