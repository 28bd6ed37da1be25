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
// the build tree "web/plimo.html", installed "../share/games/plimo/web/plimo.html".
// "" when neither is there.
std::string FindWebPage(const std::string& programFolder);

}  // namespace plimo
