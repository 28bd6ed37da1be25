// Writes the table of the page's Shift_JIS decoder: every code of Windows
// code page 932 as the desktop's decoder (glibc's iconv "CP932") reads it.
// Usage: cp932-table OUT.inc
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The one character `bytes` decode to; -1 when they are not exactly one.
long Decode(iconv_t cd, const std::string& bytes) {
    char out[16];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size(), outLeft = sizeof out;
    char* outPtr = out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return -1;
    if (outPtr - out != 4) return -1;
    const auto* u = reinterpret_cast<const unsigned char*>(out);
    return static_cast<long>(u[0]) << 24 | u[1] << 16 | u[2] << 8 | u[3];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cp932-table OUT.inc\n");
        return 2;
    }
    iconv_t cd = iconv_open("UTF-32BE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::perror("cp932-table: iconv_open CP932");
        return 1;
    }
    std::vector<long> single(256), pair;
    std::vector<int> row(256, 0xFF);  // a lead byte's row of `pair`
    int rows = 0;
    for (int b = 0; b < 256; ++b) single[b] = Decode(cd, std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (single[lead] >= 0) continue;  // a character of its own: no lead byte
        row[lead] = rows++;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const long c = Decode(cd, {static_cast<char>(lead), static_cast<char>(trail)});
            if (c > 0xFFFF) {
                std::fprintf(stderr, "cp932-table: a character beyond U+FFFF\n");
                return 1;
            }
            pair.push_back(c);
        }
    }
    iconv_close(cd);

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by cp932-table from glibc's iconv \"CP932\": do not edit.\n"
           "// 0xFFFF: no character.\n"
           "constexpr std::uint16_t kCp932Single[256] = {";
    for (int b = 0; b < 256; ++b) out << (b == 0 ? "\n" : b % 16 ? "," : ",\n") << (single[b] < 0 ? 0xFFFF : single[b]);
    out << "};\n// The row of kCp932Pair for each lead byte (0x81 to 0xFC, no character\n"
           "// alone); 0xFF: none.\n"
           "constexpr std::uint8_t kCp932Row[256] = {";
    for (int b = 0; b < 256; ++b) out << (b == 0 ? "\n" : b % 16 ? "," : ",\n") << row[b];
    out << "};\n// A row for each lead byte, trail bytes 0x40 to 0xFC.\n"
           "constexpr std::uint16_t kCp932Pair[" << rows << " * 189] = {";
    for (std::size_t i = 0; i < pair.size(); ++i) out << (i == 0 ? "\n" : i % 16 ? "," : ",\n") << (pair[i] < 0 ? 0xFFFF : pair[i]);
    out << "};\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "cp932-table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
