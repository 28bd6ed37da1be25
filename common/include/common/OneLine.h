// Error lines of the command-line tools: one error, one line, whatever the
// file names in it hold. No toolkit.
#pragma once

#include <string>
#include <string_view>

namespace plimo {

// `text` on one line, as an error line shows it: a newline, a carriage
// return, a tab and other control characters (a file name may hold them)
// written as \n, \r, \t and \xHH.
std::string OneLine(std::string_view text);

}  // namespace plimo
