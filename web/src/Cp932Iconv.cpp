// iconv for the stage reader in the page: wasi-libc's iconv has no Windows
// code page 932 as glibc has it, so the module brings the one conversion the
// reader needs, CP932 to UTF-8, from a table written at build time by
// glibc's own "CP932" (tools/cp932-table.cpp). The same bytes give the same
// characters as on the desktop. Other conversions are refused (EINVAL).
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

#include <Cp932Table.inc>  // written at build time, in the build tree

constexpr std::uint16_t kNone = 0xFFFF;
constexpr std::uint8_t kNoRow = 0xFF;
int decoder;  // the one conversion's handle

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

}  // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    if ((Same(to, "UTF-8") || Same(to, "UTF8")) && Same(from, "CP932")) return &decoder;
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

extern "C" int iconv_close(iconv_t) { return 0; }

extern "C" std::size_t iconv(iconv_t cd, char** __restrict in, std::size_t* __restrict inLeft,
                             char** __restrict out, std::size_t* __restrict outLeft) {
    if (cd != &decoder) {
        errno = EBADF;
        return static_cast<std::size_t>(-1);
    }
    if (in == nullptr || *in == nullptr) return 0;  // no shift state to reset
    while (*inLeft > 0) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(*in);
        std::uint16_t c = kCp932Single[bytes[0]];
        std::size_t used = 1;
        if (c == kNone) {
            const std::uint8_t row = kCp932Row[bytes[0]];
            if (row == kNoRow) {
                errno = EILSEQ;
                return static_cast<std::size_t>(-1);
            }
            if (*inLeft < 2) {
                errno = EINVAL;  // a lead byte at the end of the input
                return static_cast<std::size_t>(-1);
            }
            if (bytes[1] >= 0x40 && bytes[1] <= 0xFC) c = kCp932Pair[row * 189 + (bytes[1] - 0x40)];
            if (c == kNone) {
                errno = EILSEQ;
                return static_cast<std::size_t>(-1);
            }
            used = 2;
        }
        char encoded[3];
        const std::size_t length = Utf8(c, encoded);
        if (length > *outLeft) {
            errno = E2BIG;
            return static_cast<std::size_t>(-1);
        }
        std::memcpy(*out, encoded, length);
        *out += length;
        *outLeft -= length;
        *in += used;
        *inLeft -= used;
    }
    return 0;
}
