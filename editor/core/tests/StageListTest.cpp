/*
 * Tests the stage-list helpers: adding stages to an EditorStageSet up to a limit of thirty, the
 * defaults a new stage gets, and how existing stages shift down. It also checks how a title
 * becomes a caption, which typed titles SanitiseTitle keeps, maps or refuses, and which text
 * fields TextFieldProblem rejects. SetOf builds each fixture from a fresh document by appending,
 * so every test starts from known stages numbered from 1.
 */
#include "editor/core/StageList.h"

#include <gtest/gtest.h>

#include <ostream>

namespace plimo::mod1 {
namespace {

// NewDocumentData leaves one stage, and each AddStage(set, n - 1) inserts after the current last
// one; SetOf(4) adds after 1, 2 and 3 and ends with count 4.
EditorStageSet SetOf(int count) {
    EditorStageSet set;
    NewDocumentData(set);
    for (int n = 2; n <= count; ++n) AddStage(set, n - 1);
    return set;
}

TEST(AddStageTest, RefusesAThirtyFirstStage) {
    EditorStageSet set = SetOf(29);
    ASSERT_EQ(AddStage(set, 29), 30) << "the 30th stage is accepted";
    // A copy taken before the refused add shows that the refusal changes neither the count nor
    // stage 30.
    const EditorStageSet before = set;
    EXPECT_EQ(AddStage(set, 30), std::nullopt);
    EXPECT_EQ(set.count, 30);
    EXPECT_EQ(set.stages[30].title, before.stages[30].title);
}

// Adding after stage 2 gives a new stage 3 with defaults: a numbered title, a 7 by 7 size, one
// banana at X 1 and start Y 1. Old stages 3 and 4 become 4 and 5 with their titles, cells and
// size.
TEST(AddStageTest, InsertsAfterTheGivenStageAndMovesTheRestDown) {
    EditorStageSet set = SetOf(4);
    set.stages[3].title = "three";
    set.stages[3].cells.set(2, 2, 5);
    set.stages[4].title = "four";
    set.stages[4].maxX = 20;

    ASSERT_EQ(AddStage(set, 2), 3);
    EXPECT_EQ(set.count, 5);
    EXPECT_EQ(set.stages[3].title, "ステージ3");
    EXPECT_EQ(set.stages[3].maxX, 7);
    EXPECT_EQ(set.stages[3].maxY, 7);
    EXPECT_EQ(set.stages[3].cells.at(2, 2), 0) << "the new stage is empty";
    EXPECT_EQ(set.stages[3].bananaCount, 1);
    EXPECT_EQ(set.stages[3].banana(1).X, 1);
    EXPECT_EQ(set.stages[3].startY, 1);
    EXPECT_EQ(set.stages[4].title, "three");
    EXPECT_EQ(set.stages[4].cells.at(2, 2), 5);
    EXPECT_EQ(set.stages[5].title, "four");
    EXPECT_EQ(set.stages[5].maxX, 20);
}

TEST(AddStageTest, AfterTheLastStageAppends) {
    EditorStageSet set;
    NewDocumentData(set);
    for (int n = 1; n <= 3; ++n) ASSERT_EQ(AddStage(set, n), n + 1);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(set.stages[n].title, "ステージ" + std::to_string(n));
}

// Only the empty title is changed (to one space); a title that is already a space passes
// unchanged.
TEST(CaptionForTitleTest, AnEmptyTitleIsASingleSpace) {
    EXPECT_EQ(CaptionForTitle(""), " ");
    EXPECT_EQ(CaptionForTitle("ステージ1"), "ステージ1");
    EXPECT_EQ(CaptionForTitle(" "), " ");
}

// The kept text is compared only for accepted cases, so refused cases leave it empty.
struct TitleCase {
    const char* typed;
    bool accepted;
    const char* kept;
};

// Test listings name a case by the title typed.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.typed; }

class SanitiseTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(SanitiseTitleTest, KeepsOnlyTitlesAStageFileCanHold) {
    const TitleCase& c = GetParam();
    const TitleCheck check = SanitiseTitle(c.typed);
    EXPECT_EQ(check.accepted, c.accepted) << c.typed;
    if (c.accepted) {
        EXPECT_EQ(check.text, c.kept) << c.typed;
    }
}

// Commas and spaces are kept, ASCII double quotes become full-width ones, and the listed
// characters map one for one; the last two titles are refused as a whole.
INSTANTIATE_TEST_SUITE_P(
    Titles, SanitiseTitleTest,
    ::testing::Values(TitleCase{"ｽﾃｰｼﾞ, 1", true, "ｽﾃｰｼﾞ, 1"},
                      TitleCase{"\"quoted\"", true, "＂quoted＂"},
                      TitleCase{" edge ", true, " edge "},
                      TitleCase{"", true, ""},
                      TitleCase{"〜−‖¢¬—", true, "～－∥￠￢―"},
                      TitleCase{"Banana 🍌", false, ""},
                      TitleCase{"한국어", false, ""}));

// Three hundred three-byte characters are cut to 255 characters, so 765 bytes, showing that the
// cut counts characters, not bytes.
TEST(SanitiseTitleTest, CutsAtTwoHundredFiftyFiveCharacters) {
    std::string typed;
    for (int i = 0; i < 300; ++i) typed += "あ";
    const TitleCheck check = SanitiseTitle(typed);
    ASSERT_TRUE(check.accepted);
    EXPECT_EQ(check.text.size(), 255u * 3);
}

// badCharacter holds the refused character itself, not its position.
TEST(SanitiseTitleTest, NamesTheCharacterItRefuses) {
    EXPECT_EQ(SanitiseTitle("ab🍌c").badCharacter, "🍌");
}

// A comma or a lone inner quote passes, but a leading quote, a comma followed by a quote, or the
// encoded character before ".bmp" is refused.
TEST(TextFieldProblemTest, RefusesWhatTheReadersWouldChange) {
    EXPECT_EQ(TextFieldProblem("/home/u/tiles.bmp"), std::nullopt);
    EXPECT_EQ(TextFieldProblem("/home/u/a,b.bmp"), std::nullopt) << "written between quotes";
    EXPECT_EQ(TextFieldProblem("/home/u/a\"b.bmp"), std::nullopt) << "an inner quote reads back";
    EXPECT_NE(TextFieldProblem("\"/home/u/x.bmp"), std::nullopt);
    EXPECT_NE(TextFieldProblem("/home/u/a,\"b.bmp"), std::nullopt);
    EXPECT_NE(TextFieldProblem("/home/u/\xF0\x9F\x8D\x8C.bmp"), std::nullopt);
}

}  // namespace
}  // namespace plimo::mod1
