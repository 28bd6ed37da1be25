/*
 * Builds the two ways the browser player receives a stage set: link data (raw DEFLATE, then
 * unpadded base64url) and a copy of the built page with that same data placed in its set holder.
 * ExportedWebPage drives the export path. It first parses the bytes with the game's strict reader,
 * then finds and reads the page, then fills the holder through PageWithSet, which reuses
 * SetLinkData. Each failure stops at that step and leaves a message in `error`.
 */
#include "stage/WebPage.h"

#include "common/Misc.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "stage/StageFile.h"


#include <zlib.h>

namespace plimo {
namespace {

// The holder is searched for as these two pieces written together, with nothing between them. The
// filled element keeps the opening piece, so the page reads the set from the same element.
constexpr const char* kHolderOpen = "<script id=\"plimo-set\" type=\"text/plain\"";
constexpr const char* kHolderClose = "></script>";

// The text as an HTML attribute value between double quotes.
std::string AttributeText(const std::string& text) {
    // Escapes only the four characters that could end or break a double-quoted attribute. For
    // example, "a&b.stg" becomes "a&amp;b.stg".
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string Base64Url(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    // This is the padded length, an upper bound. Unpadded output is shorter whenever the size is
    // not a multiple of three.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Each full group of three bytes becomes a 24-bit value cut into four 6-bit indexes. For
    // example, 0xFB 0xFF gives v = 0xFBFF00, which yields 62 '-', 63 '_' and 60 '8'.
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes remain: they give two or three characters and no '='. For example, "f"
    // (0x66) gives v = 0x660000, so 25 'Z' and 32 'g', which is "Zg".
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (left == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[v >> 12 & 63];
        if (left == 2) out += kAlphabet[v >> 6 & 63];
    }
    return out;
}

std::string RawDeflate(const std::string& bytes) {
    z_stream z{};
    // A negative window size: raw DEFLATE, no zlib header or checksum.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the most output this input can need, so a single Z_FINISH call completes
    // the stream.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);  // the bound leaves room for all of it
    // Shrinks the string to the bytes actually produced.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string SetLinkData(const std::string& stageFileBytes) { return Base64Url(RawDeflate(stageFileBytes)); }

std::optional<std::string> PageWithSet(const std::string& page, const std::string& fileName,
                                       const std::string& stageFileBytes) {
    // Only the first empty holder is filled. A page already filled no longer holds the empty form,
    // so filling it again gives none.
    const std::string holder = std::string(kHolderOpen) + kHolderClose;
    const auto at = page.find(holder);
    if (at == std::string::npos) return std::nullopt;
    const std::string filled = std::string(kHolderOpen) + " data-name=\"" + AttributeText(fileName) + "\">" +
                               SetLinkData(stageFileBytes) + "</script>";
    return page.substr(0, at) + filled + page.substr(at + holder.size());
}

std::string FindWebPage(const std::string& programFolder) {
    // Tried in this order, and the first path that exists wins. An empty result from ExistingPath
    // means the path was not found.
    for (const char* place : {"web/plimo.html", "../web/plimo.html", "../share/games/plimo/web/plimo.html"}) {
        const std::string found = Misc::ExistingPath(programFolder + place);
        if (!found.empty()) return found;
    }
    return {};
}

std::optional<std::string> ExportedWebPage(const std::string& path, const std::string& stageFileBytes,
                                           const std::string& programFolder, const std::string& program,
                                           std::string& error) {
    StageFileContents contents;
    StageFileError readError;
    // The set is checked with the game's reader before any page is looked for. A set the game
    // would refuse therefore never produces a page.
    if (!ParseStageBytes(path, stageFileBytes, StageReader::Game, ReadMode::Strict, contents, readError)) {
        error = readError.text();
        return std::nullopt;
    }
    const std::string pagePath = FindWebPage(programFolder);
    if (pagePath.empty()) {
        error = TextArg(PLIMO_TR("StageTool", "ブラウザ版の plimo.html が %1 のそばにありません（%2 と %3 を探しました）"),
                        {program, programFolder + "web/plimo.html",
                         programFolder + "../share/games/plimo/web/plimo.html"});
        return std::nullopt;
    }
    // Read as every file is: a regular file, never waited on, size-limited.
    constexpr std::size_t kLargestPage = 16 * 1024 * 1024;
    std::string page;
    FileReadFailure failure;
    if (!ReadRegularFile(pagePath, kLargestPage, page, failure)) {
        error = pagePath + ": " + failure.Describe(kLargestPage);
        return std::nullopt;
    }
    // The holder gets only the file name after the last '/', for example "dir/a&b.stg" becomes
    // "a&b.stg". A path without '/' is used whole.
    const auto cut = path.find_last_of('/');
    auto filled = PageWithSet(page, cut == std::string::npos ? path : path.substr(cut + 1), stageFileBytes);
    if (!filled) {
        error = TextArg(PLIMO_TR("StageTool", "\"%1\" はブラウザ版ではありません（ステージセットを入れる場所がありません）"),
                        {pagePath});
        return std::nullopt;
    }
    return filled;
}

}  // namespace plimo
