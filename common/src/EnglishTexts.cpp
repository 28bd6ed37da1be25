/*
 * Looks up core texts in a build-time table of context, source and English entries, scanned in
 * order up to an entry with a null context; a text that is not found stays as its source.
 */
#include "common/Texts.h"

#include <cstring>

namespace plimo {

namespace {

#include <EnglishTexts.inc>  // written at build time from the translation

}  // namespace

const char* EnglishText(const char* context, const char* source) {
    for (const EnglishEntry* e = kEnglish; e->context; ++e) {
        if (std::strcmp(e->context, context) == 0 && std::strcmp(e->source, source) == 0) return e->english;
    }
    return source;
}

std::string EnglishTranslation(const char* context, const char* source) { return EnglishText(context, source); }

}  // namespace plimo
