// The texts of the toolkit-free cores that a person reads. The cores write
// them in Japanese (the source texts); a front end that shows another
// language sets a translation, and the cores then compose their texts from
// translated pieces. Without one every text stays Japanese, as the tools'
// machine-read output needs.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for the translation tools without translating it (a constant
// that a window translates under `context` when it shows it).
#define PLIMO_TEXT(context, text) text
// The text in the language now set (see SetTextTranslation).
#define PLIMO_TR(context, text) ::plimo::TranslatedText(context, text)

namespace plimo {

// Gives the text `source` of `context` in the language shown; null: the source.
using TextTranslation = std::string (*)(const char* context, const char* source);
// For the whole process; null goes back to the source texts.
void SetTextTranslation(TextTranslation translation);
std::string TranslatedText(const char* context, const char* source);

// `pattern` with %1 ... %9 replaced by the arguments in order; a number with
// no argument, and every other %, stays as it is.
std::string TextArg(std::string_view pattern, std::initializer_list<std::string_view> args);

// The English of a core text, from the translation built into the programs;
// the source itself when it has none.
const char* EnglishText(const char* context, const char* source);
// The translation the command-line tools set for English.
std::string EnglishTranslation(const char* context, const char* source);

}  // namespace plimo
