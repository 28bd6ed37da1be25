/*
 * Keeps one process-wide translation hook and builds display text. TranslatedText hands a context
 * and a source text to the hook set by SetTextTranslation, or returns the source unchanged while
 * none is set. TextArg fills numbered placeholders, and OneLine escapes control characters so any
 * text fits on one line.
 */
#include "common/Texts.h"
#include "common/OneLine.h"

#include <atomic>

namespace plimo {

namespace {

// Atomic, so a hook set on one thread is read whole by another; null means no translation.
std::atomic<TextTranslation> theTranslation{nullptr};

}  // namespace

void SetTextTranslation(TextTranslation translation) { theTranslation.store(translation); }

std::string TranslatedText(const char* context, const char* source) {
    const TextTranslation translation = theTranslation.load();
    return translation ? translation(context, source) : std::string(source);
}

std::string TextArg(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only %1 to %9 are placeholders: "%2 of %1" with {"3","5"} gives "5 of 3". %0, a number
        // past the arguments, or a % at the end stays as written, and %10 becomes the first
        // argument followed by 0.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out.append(args.begin()[n]);
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

std::string OneLine(std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) {
            // Other control bytes and DEL become \x and two lowercase hex digits, so byte 0x1B
            // gives \x1b; bytes from 0x80 up pass unchanged, which keeps UTF-8 intact.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace plimo
