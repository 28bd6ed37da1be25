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

}  // namespace
}  // namespace plimo
