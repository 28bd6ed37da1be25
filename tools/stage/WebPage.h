// The browser player's side of plimo-stage: a stage set carried in an
// address (link) or inside a copy of the page (export-html).
#pragma once

#include <optional>
#include <string>

namespace plimo {

// RFC 4648 section 5 (the URL and file name alphabet), without padding.
std::string Base64Url(const std::string& bytes);

// The bytes compressed as raw DEFLATE (RFC 1951, no zlib or gzip framing).
std::string RawDeflate(const std::string& bytes);

// The DATA of an address "PAGE#set=DATA" for a stage file's bytes.
std::string SetLinkData(const std::string& stageFileBytes);

// The page's text with the stage set (its file name and bytes) placed in its
// set holder, the element <script id="plimo-set" ...></script>; none when the
// page has no empty holder.
std::optional<std::string> PageWithSet(const std::string& page, const std::string& fileName,
                                       const std::string& stageFileBytes);

// The built page beside the program in `programFolder` (ending in "/"): in
// the build tree "web/plimo.html" (the editor, in a folder of its own there:
// "../web/plimo.html"), installed "../share/games/plimo/web/plimo.html".
// "" when neither is there.
std::string FindWebPage(const std::string& programFolder);

// The page to write for a stage set: the built page beside the program in
// `programFolder` with the set (the bytes of the stage file at `path`,
// under its file name) inside. None, with `error` saying why, when the
// game's reader refuses the set or the page is missing (`program` names the
// program looked beside) or unfit.
std::optional<std::string> ExportedWebPage(const std::string& path, const std::string& stageFileBytes,
                                           const std::string& programFolder, const std::string& program,
                                           std::string& error);

}  // namespace plimo
