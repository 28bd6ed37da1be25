#include "common/Texts.h"

#include <atomic>

namespace plimo {

namespace {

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

}  // namespace plimo
