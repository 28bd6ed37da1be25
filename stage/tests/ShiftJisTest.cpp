#include "stage/ShiftJis.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

TEST(ShiftJis, CodePage932Characters) {
    // Backslash stays a backslash, and the wave dash and circled digits exist.
    const std::string texts[] = {"C:\\stages\\a.bmp", "～", "①", "ﾄﾋﾟｯｸ", "ステージ1"};
    for (const auto& text : texts) {
        std::string sjis, back;
        ASSERT_TRUE(Utf8ToSjis(text, sjis)) << text;
        ASSERT_TRUE(SjisToUtf8(sjis, back)) << text;
        EXPECT_EQ(back, text);
    }
    std::string sjis;
    ASSERT_TRUE(Utf8ToSjis("\\", sjis));
    EXPECT_EQ(sjis, "\\");
}

TEST(ShiftJis, BadBytesAndUnencodableCharacters) {
    std::string out, bad;
    EXPECT_FALSE(SjisToUtf8(std::string("\x82", 1), out));  // a lead byte alone
    EXPECT_FALSE(Utf8ToSjis("ok 😀", out, &bad));
    EXPECT_EQ(bad, "😀");
}

// Characters that Shift_JIS stores under the code of another and gives back
// as that one: refused when written, turned into what reads back when typed.
TEST(ShiftJis, CharactersThatReadBackAsOthers) {
    const std::pair<std::string, std::string> cases[] = {
        {"〜", "～"}, {"−", "－"}, {"‖", "∥"}, {"¢", "￠"}, {"¬", "￢"}, {"—", "―"}, {"£", "￡"},
    };
    for (const auto& [typed, readBack] : cases) {
        std::string sjis, bad;
        EXPECT_FALSE(Utf8ToSjis("a" + typed + "b", sjis, &bad)) << typed;
        EXPECT_EQ(bad, typed);
        EXPECT_NE(SjisProblemText(bad).find(readBack), std::string::npos) << SjisProblemText(bad);
        EXPECT_EQ(SjisReadBack("ス" + typed + "😀"), "ス" + readBack + "😀");
        EXPECT_TRUE(Utf8ToSjis(readBack, sjis)) << readBack;
    }
    EXPECT_EQ(SjisReadBack("ascii"), "ascii");
}

}  // namespace
}  // namespace plimo
