// iconv for the editor page's module: the stage reader's CP932 to UTF-8 and
// the stage writer's UTF-8 to CP932, both from tables written at build time
// by glibc's own "CP932", so that the page reads and writes the very bytes
// the desktop does. Other conversions are refused (EINVAL).
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

#include <Cp932Table.inc>        // decoding: the player's table
#include <Cp932EncodeTable.inc>  // encoding

constexpr std::uint16_t kNone = 0xFFFF;
constexpr std::uint8_t kNoRow = 0xFF;
int decoder, encoder;  // the two conversions' handles

std::size_t Utf8(std::uint32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | c >> 6);
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | c >> 12);
    out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
bool IsUtf8(const char* name) { return Same(name, "UTF-8") || Same(name, "UTF8"); }

std::size_t Fail(int error) {
    errno = error;
    return static_cast<std::size_t>(-1);
}

std::size_t Decode(char** in, std::size_t* inLeft, char** out, std::size_t* outLeft) {
    while (*inLeft > 0) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(*in);
        std::uint16_t c = kCp932Single[bytes[0]];
        std::size_t used = 1;
        if (c == kNone) {
            const std::uint8_t row = kCp932Row[bytes[0]];
            if (row == kNoRow) return Fail(EILSEQ);
            if (*inLeft < 2) return Fail(EINVAL);  // a lead byte at the end of the input
            if (bytes[1] >= 0x40 && bytes[1] <= 0xFC) c = kCp932Pair[row * 189 + (bytes[1] - 0x40)];
            if (c == kNone) return Fail(EILSEQ);
            used = 2;
        }
        char encoded[3];
        const std::size_t length = Utf8(c, encoded);
        if (length > *outLeft) return Fail(E2BIG);
        std::memcpy(*out, encoded, length);
        *out += length;
        *outLeft -= length;
        *in += used;
        *inLeft -= used;
    }
    return 0;
}

// The character at the start of UTF-8 text and its length; 0 when the
// bytes there are no character (or one past U+FFFF, which CP932 lacks).
std::size_t NextCharacter(const unsigned char* s, std::size_t left, std::uint32_t& c) {
    const unsigned lead = s[0];
    std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || length > left) return 0;
    c = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
    for (std::size_t i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;
        c = c << 6 | (s[i] & 0x3F);
    }
    if ((length == 2 && c < 0x80) || (length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)))) return 0;
    return length;
}

std::size_t Encode(char** in, std::size_t* inLeft, char** out, std::size_t* outLeft) {
    while (*inLeft > 0) {
        std::uint32_t c = 0;
        const std::size_t used = NextCharacter(reinterpret_cast<const unsigned char*>(*in), *inLeft, c);
        if (used == 0) return Fail(EILSEQ);
        unsigned bytes = c;
        if (c >= 0x80) {
            const auto* end = kCp932Codes + kCp932Encoded;
            const auto* at = std::lower_bound(kCp932Codes, end, c);
            if (at == end || *at != c) return Fail(EILSEQ);
            bytes = kCp932Bytes[at - kCp932Codes];
        }
        const std::size_t length = bytes > 0xFF ? 2 : 1;
        if (length > *outLeft) return Fail(E2BIG);
        if (length == 2) *(*out)++ = static_cast<char>(bytes >> 8);
        *(*out)++ = static_cast<char>(bytes & 0xFF);
        *outLeft -= length;
        *in += used;
        *inLeft -= used;
    }
    return 0;
}

}  // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    if (IsUtf8(to) && Same(from, "CP932")) return &decoder;
    if (Same(to, "CP932") && IsUtf8(from)) return &encoder;
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

extern "C" int iconv_close(iconv_t) { return 0; }

extern "C" std::size_t iconv(iconv_t cd, char** __restrict in, std::size_t* __restrict inLeft,
                             char** __restrict out, std::size_t* __restrict outLeft) {
    if (cd != &decoder && cd != &encoder) return Fail(EBADF);
    if (in == nullptr || *in == nullptr) return 0;  // no shift state to reset
    return cd == &decoder ? Decode(in, inLeft, out, outLeft) : Encode(in, inLeft, out, outLeft);
}
