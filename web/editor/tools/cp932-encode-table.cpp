// Writes the table of the editor page's Shift_JIS encoder: every character
// up to U+FFFF that the desktop's encoder (glibc's iconv "CP932") writes,
// with the bytes it writes for it. Usage: cp932-encode-table OUT.inc
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cp932-encode-table OUT.inc\n");
        return 2;
    }
    iconv_t cd = iconv_open("CP932", "UTF-32BE");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::perror("cp932-encode-table: iconv_open CP932");
        return 1;
    }
    std::vector<std::uint32_t> codes;
    std::vector<unsigned> bytes;
    for (std::uint32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        char in[4] = {0, 0, static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
        char out[8];
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 4, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) continue;
        const auto* u = reinterpret_cast<const unsigned char*>(out);
        const long length = outPtr - out;
        if (length == 1)
            bytes.push_back(u[0]);
        else if (length == 2)
            bytes.push_back(static_cast<unsigned>(u[0]) << 8 | u[1]);
        else
            continue;
        codes.push_back(c);
    }
    iconv_close(cd);

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by cp932-encode-table from glibc's iconv \"CP932\": do not edit.\n"
           "// The characters from U+0080 on, in order, and their bytes (one byte\n"
           "// below 0x100, else lead byte and trail byte).\n"
           "constexpr std::size_t kCp932Encoded = " << codes.size() << ";\n"
           "constexpr std::uint16_t kCp932Codes[kCp932Encoded] = {";
    for (std::size_t i = 0; i < codes.size(); ++i) out << (i == 0 ? "\n" : i % 16 ? "," : ",\n") << codes[i];
    out << "};\nconstexpr std::uint16_t kCp932Bytes[kCp932Encoded] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) out << (i == 0 ? "\n" : i % 16 ? "," : ",\n") << bytes[i];
    out << "};\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "cp932-encode-table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
