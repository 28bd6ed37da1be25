#include "common/OneLine.h"
#include "common/Texts.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

TEST(Texts, ArgumentsTakeTheirPlaces) {
    const struct {
        const char* pattern;
        std::initializer_list<std::string_view> args;
        const char* expected;
    } cases[] = {
        {"%1 %2 が 1～30 の範囲外です", {"ステージ数", "31"}, "ステージ数 31 が 1～30 の範囲外です"},
        {"%2 of %1", {"stage 3", "row 4"}, "row 4 of stage 3"},
        {"%1%1", {"ab"}, "abab"},
        // An argument is not read again for numbers of its own.
        {"%1 and %2", {"%2", "x"}, "%2 and x"},
        // A number without an argument and a lone % stay.
        {"%1 %3 100%", {"a", "b"}, "a %3 100%"},
        {"%", {}, "%"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextArg(c.pattern, c.args), c.expected) << c.pattern;
}

std::string Marked(const char* context, const char* source) { return std::string("[") + context + "|" + source + "]"; }

TEST(Texts, TheCoresComposeFromTheTranslationSet) {
    EXPECT_EQ(PLIMO_TR("Stage", "摩擦力"), "摩擦力");
    SetTextTranslation(&Marked);
    EXPECT_EQ(PLIMO_TR("Stage", "摩擦力"), "[Stage|摩擦力]");
    SetTextTranslation(&EnglishTranslation);
    EXPECT_EQ(TextArg(PLIMO_TR("Stage", "ファイルが途中で終わっています（%1がありません）"), {PLIMO_TR("Stage", "摩擦力")}),
              "the file ends early (friction is missing)");
    SetTextTranslation(nullptr);
    EXPECT_EQ(PLIMO_TR("Stage", "摩擦力"), "摩擦力");
}

// The built-in English comes from the windows' translation, entities and
// line breaks as the translation holds them; a text it lacks stays.
TEST(Texts, EnglishOfTheTranslation) {
    const struct {
        const char* context;
        const char* source;
        const char* english;
    } cases[] = {
        {"Engine", "%1(残り%2)", "%1 (%2 left)"},
        {"Engine", "\"%1\" を読み込めません。\n%2", "Cannot read \"%1\".\n%2"},
        {"StageTool", "\"%1\" はブラウザ版ではありません（ステージセットを入れる場所がありません）",
         "\"%1\" is not the browser player (no place for a stage set)"},
        {"Sim", "--ms: \"%1\" はミリ秒の整数ではありません", "--ms: \"%1\" is not a whole number of milliseconds"},
        {"Stage", "no such text", "no such text"},
        {"NoSuchContext", "摩擦力", "摩擦力"},
    };
    for (const auto& c : cases) EXPECT_STREQ(EnglishText(c.context, c.source), c.english) << c.source;
}

TEST(Texts, OneLineEscapesControlCharacters) {
    EXPECT_EQ(OneLine("/tmp/a\nb\r\tc\x01\x7f.stg: 3 行目"), "/tmp/a\\nb\\r\\tc\\x01\\x7f.stg: 3 行目");
    EXPECT_EQ(OneLine("plain \\ path"), "plain \\ path");
}

}  // namespace
}  // namespace plimo
