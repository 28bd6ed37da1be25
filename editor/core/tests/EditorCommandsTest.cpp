// The document commands against a recording stand-in for the windows.
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plimo::mod1 {
namespace {

using namespace test_support;

// The exact bytes Save must write for the untouched new document, CRLF line ends included; they
// are compared whole, so any layout change in the writer fails the save-as test.
constexpr const char* kNewDocumentFile =
    " 10 \r\n\r\n1,5\r\n 0 \r\n\x83X\x83" "e\x81[\x83W1\r\n"  // "ステージ1" in Shift_JIS
    "7,7,1,1\r\n 1 \r\n1,1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\nEnd\r\n";

// The state a fresh fixture starts from; later tests rely on it, such as stage one being 8 by 8
// cells of 32 pixels with tile 1 selected.
TEST_F(EditorTest, NewDocumentShowsStageOneUntitledAndClean) {
    EXPECT_EQ(doc().documentPath, "無題");
    EXPECT_FALSE(doc().dirty);
    EXPECT_EQ(doc().currentStage, 1);
    EXPECT_EQ(ui.titles, std::vector<std::string>{"ステージ1"});
    EXPECT_EQ(ui.selectedEntry, 0);
    EXPECT_EQ(ui.titleBox, "ステージ1");
    EXPECT_EQ(ui.mapCaption, "ステージ1");
    EXPECT_EQ(ui.startLabel, "スタート位置 1 , 1");
    EXPECT_EQ(ui.frictionBar, 10);
    EXPECT_EQ(ui.checkedFriction, 10);
    EXPECT_EQ(doc().selectedTile, 1);
    EXPECT_EQ(ui.preview, 1);
}

// With 32-pixel cells, (40, 40) is cell (1, 1). Only the press sets Dirty; of the moves, the
// repeat, the point outside, x = 0 and the erase of an open cell draw nothing, which leaves three
// drawn cells.
TEST_F(EditorTest, AStrokeSetsDirtyAtThePressAndPaintsEveryCellItCrosses) {
    editor.PressOnStage(40, 40, MouseButton::Left);  // cell (1, 1)
    EXPECT_TRUE(doc().dirty);
    doc().dirty = false;
    editor.MoveOnStage(50, 40, {true});    // same cell: no work
    editor.MoveOnStage(70, 40, {true});    // (2, 1)
    editor.MoveOnStage(300, 40, {true});   // outside the picture
    editor.MoveOnStage(0, 100, {true});    // first pixel column: ignored
    editor.MoveOnStage(100, 40, {true});   // back in: (3, 1)
    editor.MoveOnStage(100, 100, {true, true});  // two buttons erase (3, 3): already open
    editor.ReleaseOnStage();
    editor.MoveOnStage(200, 200, {true});  // no stroke any more
    EXPECT_FALSE(doc().dirty) << "moves never touch Dirty";
    EXPECT_EQ(ui.drawnCells, (std::vector<Cell>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(doc().current().cells.at(3, 1), 1);
    EXPECT_EQ(doc().current().cells.at(0, 3), 0);
}

// A quick drag: the mouse reports positions 40 px apart, more than a cell.
TEST_F(EditorTest, AQuickDragPaintsEveryCellOnItsLineAsOneStep) {
    // A 12 by 12 stage so the whole row fits; steps of 40 pixels skip cells, for example x = 56 is
    // column 1 and x = 96 is column 3, so column 2 is only painted if the line between them is
    // filled.
    editor.AcceptStageSize({12, 12, 1});
    const std::size_t steps = doc().history.Count();
    editor.PressOnStage(16, 48, MouseButton::Left);  // cell (0, 1)
    for (int x = 56; x < 12 * 32; x += 40) editor.MoveOnStage(x, 48, {true});
    // Down and to the left, steeper than a diagonal: (11, 1) to (5, 10).
    editor.MoveOnStage(5 * 32 + 8, 10 * 32 + 8, {true});
    editor.ReleaseOnStage();
    // Every column of row 1 is painted, from the press in column 0 to the end of the row.
    for (int column = 0; column < 12; ++column) EXPECT_EQ(doc().current().cells.at(column, 1), 1) << column;
    for (int row = 2; row <= 10; ++row) {
        int painted = 0;
        for (int column = 0; column < 12; ++column) painted += doc().current().cells.at(column, row) == 1;
        EXPECT_EQ(painted, 1) << "row " << row << ": one cell a row on the steep line";
    }
    // The end point of the steep line is painted too.
    EXPECT_EQ(doc().current().cells.at(5, 10), 1);
    EXPECT_EQ(doc().history.Count(), steps + 1) << "the drag is one step";
    editor.Undo();
    for (int column = 0; column < 12; ++column) EXPECT_EQ(doc().current().cells.at(column, 1), 0) << column;

    // Leaving the picture breaks the line: no cells across the outside.
    editor.PressOnStage(16, 48, MouseButton::Left);
    editor.MoveOnStage(-10, 48, {true});
    editor.MoveOnStage(16, 10 * 32 + 8, {true});  // back in at (0, 10)
    editor.ReleaseOnStage();
    // Rows 2 to 9 of column 0 stay open because the stroke left the picture between the two
    // points.
    for (int row = 2; row < 10; ++row) EXPECT_EQ(doc().current().cells.at(0, row), 0) << row;
    EXPECT_EQ(doc().current().cells.at(0, 10), 1);
}

TEST_F(EditorTest, APressThatChangesNothingStillSetsDirtyAndStartsAStroke) {
    // A right press on an open cell changes no cell, yet it still counts as a change and starts
    // painting.
    editor.PressOnStage(40, 40, MouseButton::Right);  // erasing an open cell
    EXPECT_TRUE(doc().dirty);
    EXPECT_TRUE(editor.painting());
    EXPECT_TRUE(ui.drawnCells.empty());
    editor.PressOnStage(40, 40, MouseButton::Left);
    editor.PressOnStage(40, 40, MouseButton::Middle);
    EXPECT_EQ(ui.sources, (std::vector<TileSource>{TileSource::Preview, TileSource::OpenSpace}));
}

TEST_F(EditorTest, StartDropsOnRefusedCellsChangeNothing) {
    const Marker start{Marker::Kind::Start, 0};
    // 7 * 32 + 3 = 227 lies in column 7, the last column of the 8-wide stage, which PlaceStart
    // refuses.
    editor.DropOnStage(start, 7 * 32 + 3, 100);  // column maxX
    EXPECT_EQ(ui.messages, std::vector<std::string>{"そこはダメです。"});
    EXPECT_FALSE(doc().dirty);
    EXPECT_EQ(doc().current().startX, 1);

    // (100, 190) is cell (3, 5); the label and one marker placement follow the drop.
    editor.DropOnStage(start, 3 * 32 + 4, 5 * 32 + 30);
    EXPECT_TRUE(doc().dirty);
    EXPECT_EQ(ui.startLabel, "スタート位置 3 , 5");
    EXPECT_EQ(ui.markerPlacements, 1);
}

TEST_F(EditorTest, DropsOnAMarkerLandInThatMarkersCell) {
    EditorStageInfo& stage = doc().current();
    stage.bananaCount = 2;
    stage.banana(2) = {0, 4};
    stage.startX = 3;
    stage.startY = 3;
    // Banana 1 dropped near the start marker's corner lands in the start cell.
    editor.DropOnStage({Marker::Kind::Banana, 0}, 3 * 32 + 31, 3 * 32 + 31);
    EXPECT_EQ(stage.banana(1).X, 3);
    EXPECT_EQ(stage.banana(1).Y, 3);
    // The start dropped onto banana 2 in column 0 is refused.
    editor.DropOnStage({Marker::Kind::Start, 0}, 10, 4 * 32 + 5);
    // Pixel x = 10 is column 0, which the start may never take, so one refusal message is shown.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(stage.startX, 3);
    // A marker dropped onto itself stays but sets Dirty.
    doc().dirty = false;
    editor.DropOnStage({Marker::Kind::Banana, 1}, 5, 4 * 32 + 5);
    EXPECT_TRUE(doc().dirty);
    EXPECT_EQ(stage.banana(2).X, 0);
    // Other controls are ignored.
    doc().dirty = false;
    editor.DropOnStage({}, 100, 100);
    EXPECT_FALSE(doc().dirty);
}

// One row per answer: what QueryClose returns, Dirty afterwards, and how many save dialogs were
// opened.
struct CloseCase {
    SaveAnswer answer;
    bool closes;
    bool dirtyAfter;
    int saveDialogs;
};

// Test listings name a case by its answer.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << (c.answer == SaveAnswer::Yes ? "Yes" : c.answer == SaveAnswer::No ? "No" : "Cancel");
}

class CloseQuestionTest : public EditorTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestionTest, AnswersDecideWhetherTheEditorCloses) {
    const CloseCase& c = GetParam();
    ui.answer = c.answer;
    // A press makes the document dirty, so closing asks.
    editor.PressOnStage(40, 40, MouseButton::Left);
    ui.saveChoices = {std::nullopt};  // Yes on an untitled document: save as, then no choice
    EXPECT_EQ(editor.QueryClose(), c.closes);
    EXPECT_EQ(doc().dirty, c.dirtyAfter);
    EXPECT_EQ(ui.saveDialogs, c.saveDialogs);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "\"無題\"の内容は変更されているらしいです。\r\n保存するんですか？");
    EXPECT_EQ(ui.questionTitle, "終了の前にちょっと確認させていただきたく存じ上げます");
}

// Yes on an untitled document opens save-as, which gets no choice, so the editor stays open and
// dirty; No closes without saving; Cancel stays open.
INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestionTest,
                         ::testing::Values(CloseCase{SaveAnswer::Yes, false, true, 1},
                                           CloseCase{SaveAnswer::No, true, true, 0},
                                           CloseCase{SaveAnswer::Cancel, false, true, 0}));

TEST_F(EditorTest, ClosingACleanDocumentAsksNothing) {
    EXPECT_TRUE(editor.QueryClose());
    EXPECT_TRUE(ui.questions.empty());
}

// Writing and reading back gives the document a path, so Yes saves without a dialog and clears
// Dirty.
TEST_F(EditorTest, YesSavesANamedDocumentAndCloses) {
    ASSERT_TRUE(editor.WriteStageFile(PathOf("named.stg")));
    ASSERT_TRUE(editor.ReadStageFile(PathOf("named.stg")));
    editor.PressOnStage(40, 40, MouseButton::Left);
    ui.answer = SaveAnswer::Yes;
    EXPECT_TRUE(editor.QueryClose());
    EXPECT_FALSE(doc().dirty);
    EXPECT_EQ(ui.saveDialogs, 0);
}

TEST_F(EditorTest, SaveAsWritesANewDocumentButKeepsItUntitled) {
    ui.saveChoices = {PathOf("new.stg")};
    doc().dirty = true;
    // Save on an untitled document goes through the save-as dialog.
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(Slurp(PathOf("new.stg")), kNewDocumentFile);
    // The document keeps its untitled name after saving, so the second Save asks again and the
    // empty choice makes it fail.
    EXPECT_EQ(doc().documentPath, "無題");
    EXPECT_FALSE(doc().dirty);
    ui.saveChoices = {std::nullopt};
    EXPECT_FALSE(editor.Save());
    EXPECT_EQ(ui.saveDialogs, 2) << "the next save asks for a name again";
}

TEST_F(EditorTest, AFailedWriteSaysSoAndKeepsTheChanges) {
    doc().dirty = true;
    // The folder does not exist, so the write fails; the message names the path and Dirty stays
    // set.
    ui.saveChoices = {PathOf("missing-folder/x.stg")};
    EXPECT_FALSE(editor.SaveAs());
    EXPECT_TRUE(doc().dirty);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("missing-folder/x.stg"), std::string::npos);
}

TEST_F(EditorTest, AnUnreadableFileLeavesTheDocumentAsItWas) {
    {
        std::ofstream bad(PathOf("bad.stg"), std::ios::binary);
        bad << " 10 \r\n\r\n3,5\r\n 0 \r\nonly one stage\r\n";
    }
    doc().current().cells.set(2, 2, 4);
    doc().dirty = true;
    // No lets Open go ahead without saving; the failed read must leave the edited cell, the stage
    // count and the untitled name as they were, and report the file once.
    ui.openChoices = {PathOf("bad.stg")};
    ui.answer = SaveAnswer::No;
    editor.Open();
    EXPECT_EQ(doc().documentPath, "無題");
    EXPECT_TRUE(doc().dirty);
    EXPECT_EQ(doc().set.count, 1);
    EXPECT_EQ(doc().current().cells.at(2, 2), 4);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("bad.stg"), std::string::npos);
}

TEST_F(EditorTest, OpeningAChangedDocumentAsksFirst) {
    doc().dirty = true;
    ui.answer = SaveAnswer::Cancel;
    // Cancel must stop before the open dialog takes this choice, so it is still queued afterwards.
    ui.openChoices = {PathOf("never-asked.stg")};
    editor.Open();
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.openChoices.size(), 1u) << "cancel stops before the open dialog";
    editor.NewDocumentCommand();
    EXPECT_TRUE(doc().dirty) << "new is refused the same way";
}

// A file that names no tile bitmap (a new document saved) is drawn with the
// tiles the game draws it with, opened as well as new.
TEST_F(EditorTest, AFileWithoutABitmapShowsTheGamesTiles) {
    editor.NewDocument();
    EXPECT_EQ(ui.loadedBitmap, "(built-in)");
    ASSERT_TRUE(editor.WriteStageFile(PathOf("plain.stg")));
    ui.loadedBitmap.clear();
    ASSERT_TRUE(editor.ReadStageFile(PathOf("plain.stg")));
    EXPECT_EQ(doc().set.bitmapPath, "");
    EXPECT_EQ(ui.loadedBitmap, "(built-in)");
    // Reading a file with an empty bitmap path also selects the built-in tiles, with no warning.
    EXPECT_EQ(doc().tiles.kind, TileBitmapSource::Kind::BuiltIn);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditorTest, OpeningAFileWithAMissingBitmapKeepsItsPath) {
    std::ofstream(PathOf("tiles.bmp")) << "x";
    doc().set.bitmapPath = "tiles.bmp";  // relative: found beside the stage file
    ASSERT_TRUE(editor.WriteStageFile(PathOf("a.stg")));
    ASSERT_TRUE(editor.ReadStageFile(PathOf("a.stg")));
    // The relative name resolves beside a.stg, and the loaded path is the full one.
    EXPECT_EQ(ui.loadedBitmap, PathOf("tiles.bmp"));
    EXPECT_TRUE(ui.messages.empty());

    // An absolute path to a missing file: nothing loads, the path is kept for the next save, one
    // warning names it, and reading still leaves the document clean and named after b.stg.
    doc().set.bitmapPath = "C:\\gone\\lost.bmp";
    ASSERT_TRUE(editor.WriteStageFile(PathOf("b.stg")));
    ASSERT_TRUE(editor.ReadStageFile(PathOf("b.stg")));
    EXPECT_EQ(ui.loadedBitmap, "(none)");
    EXPECT_EQ(doc().set.bitmapPath, "C:\\gone\\lost.bmp");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("lost.bmp"), std::string::npos);
    EXPECT_FALSE(doc().dirty);
    EXPECT_EQ(doc().documentPath, PathOf("b.stg"));
}

TEST_F(EditorTest, ReadingSetsFrictionLivesAndColourFromTheFile) {
    doc().set.friction = 7;
    doc().set.lives = 42;
    doc().set.backColour = 0x808181;  // average above 128
    ASSERT_TRUE(editor.WriteStageFile(PathOf("c.stg")));
    editor.NewDocument();
    ASSERT_TRUE(editor.ReadStageFile(PathOf("c.stg")));
    EXPECT_EQ(ui.frictionBar, 7);
    // 7 is not one of the menu frictions, so no item is checked.
    EXPECT_EQ(ui.checkedFriction, std::nullopt);
    EXPECT_EQ(ui.livesBar, 42);
    EXPECT_EQ(ui.paletteColour, 0x808181);
    // Channel values 128, 129 and 129 average about 128.7, above 128, so the label turns black.
    EXPECT_EQ(ui.labelColour, 0x000000);
    EXPECT_FALSE(doc().dirty);
}

TEST_F(EditorTest, AHandMadeStageOutsideTheLimitsOpensSafely) {
    {
        // A 1 by 2 stage with its start cell and banana far outside it, and
        // friction and lives past their scroll bars.
        std::ofstream file(PathOf("odd.stg"), std::ios::binary);
        file << " 99 \r\n\r\n1,500\r\n 0 \r\nodd\r\n0,1,50,-3\r\n 1 \r\n100,100\r\n9\r\n12\r\nEnd\r\n";
    }
    ASSERT_TRUE(editor.ReadStageFile(PathOf("odd.stg"))) << (ui.messages.empty() ? "" : ui.messages[0]);
    // A 1 by 2 stage of 32-pixel cells gives a 32 by 64 picture.
    EXPECT_EQ(editor.PictureWidth(), 32);
    EXPECT_EQ(editor.PictureHeight(), 64);
    // The dialog clamps the size up to its minimum of 3 by 3.
    EXPECT_EQ(editor.StageSizeDialogValues(), (StageSize{3, 3, 1}));
    EXPECT_EQ(doc().set.lives, 100);
    EXPECT_EQ(ui.frictionBar, 10) << "a friction past the bar leaves it where it was";
    EXPECT_EQ(ui.checkedFriction, std::nullopt);
    EXPECT_EQ(ui.startLabel, "スタート位置 50 , -3");
    // (5, 40) and (31, 63) both lie in cell (0, 1); (40, 70) is past the 32 by 64 picture and
    // paints nothing.
    editor.PressOnStage(5, 40, MouseButton::Left);
    editor.MoveOnStage(31, 63, {true});
    editor.MoveOnStage(40, 70, {true});  // outside the picture
    EXPECT_EQ(doc().current().cells.at(0, 1), 1);
    // (10, 10) is cell (0, 0), inside the grid, so banana 1 moves to column 0.
    editor.DropOnStage({Marker::Kind::Banana, 0}, 10, 10);
    EXPECT_EQ(doc().current().banana(1).X, 0);
}

TEST_F(EditorTest, TitlesSetDirtyOnlyWhenTheyChange) {
    editor.SelectStage(0);
    EXPECT_FALSE(doc().dirty) << "selecting shows the title without changing it";
    // An empty title is accepted and gives a one-space caption.
    EXPECT_EQ(editor.EditTitle(""), "");
    EXPECT_TRUE(doc().dirty);
    EXPECT_EQ(ui.mapCaption, " ");
    EXPECT_EQ(ui.titles[0], "");
    EXPECT_EQ(editor.EditTitle("a\"b"), "a＂b");
    EXPECT_EQ(doc().current().title, "a＂b");
    // The emoji has no Shift_JIS form, so the title is refused, the old one is returned, and the
    // only message of the test is shown.
    EXPECT_EQ(editor.EditTitle("a＂b🍌"), "a＂b") << "refused: the box goes back";
    EXPECT_EQ(editor.EditTitle("波〜"), "波～") << "the box shows what the file gives back";
    EXPECT_EQ(doc().current().title, "波～");
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(EditorTest, AddingAStageSelectsItAndStopsAtThirty) {
    editor.AddStageCommand();
    EXPECT_EQ(doc().currentStage, 2);
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"ステージ1", "ステージ2"}));
    EXPECT_EQ(ui.selectedEntry, 1);
    EXPECT_EQ(ui.mapCaption, "ステージ2");
    EXPECT_TRUE(doc().dirty);
    while (doc().set.count < 30) editor.AddStageCommand();
    doc().dirty = false;
    // Adding stops once count reaches 30; the refused add changes neither the count nor Dirty.
    editor.AddStageCommand();
    EXPECT_EQ(doc().set.count, 30);
    EXPECT_FALSE(doc().dirty);
}

TEST_F(EditorTest, RemovingAndMovingStagesKeepTheirDataAndSelection) {
    editor.AddStageCommand();
    editor.AddStageCommand();  // stages 1, 2, 3; stage 3 selected
    editor.EditTitle("C");
    editor.SelectStage(0);
    editor.EditTitle("A");
    // Painting cell (1, 1) of stage A lets the later check see the cells travel with the stage.
    editor.PressOnStage(40, 40, MouseButton::Left);
    editor.ReleaseOnStage();

    editor.MoveStageCommand(-1);  // the first stage goes nowhere
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"A", "ステージ2", "C"}));
    editor.MoveStageCommand(1);
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"ステージ2", "A", "C"}));
    EXPECT_EQ(doc().currentStage, 2);
    EXPECT_EQ(ui.selectedEntry, 1);
    EXPECT_EQ(doc().current().cells.at(1, 1), doc().selectedTile) << "the cells go with the stage";

    editor.SelectStage(2);
    editor.RemoveStageCommand();  // the last stage: the one before it is selected
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"ステージ2", "A"}));
    EXPECT_EQ(doc().currentStage, 2);
    EXPECT_EQ(doc().set.stages[3].title, "") << "the slot left behind is empty";
    editor.SelectStage(0);
    editor.RemoveStageCommand();  // the stage after it takes its place
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"A"}));
    EXPECT_EQ(doc().currentStage, 1);
    // With one stage left, removal is refused and pushes nothing.
    editor.RemoveStageCommand();
    EXPECT_EQ(doc().set.count, 1) << "the only stage stays";

    // Two undos reverse the two removals, since the refused third pushed nothing; the last undo
    // restores stage C in slot 3 and selects it.
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(doc().set.count, 3);
    EXPECT_EQ(doc().set.stages[3].title, "C");
    EXPECT_EQ(doc().currentStage, 3) << "undo shows the stage it gave back";
}

TEST_F(EditorTest, StageSizeOkResizesAndRedraws) {
    EXPECT_EQ(editor.StageSizeDialogValues(), (StageSize{8, 8, 1}));
    const int drawings = ui.stageDrawings;
    // Width 3 gives maxX 2 and a 96-pixel picture; 2 bananas fit the limits.
    editor.AcceptStageSize({3, 8, 2});
    EXPECT_EQ(doc().current().maxX, 2);
    EXPECT_EQ(doc().current().bananaCount, 2);
    EXPECT_EQ(editor.PictureWidth(), 96);
    EXPECT_GT(ui.stageDrawings, drawings);
    EXPECT_TRUE(doc().dirty);
}

TEST_F(EditorTest, FrictionByBarAndByMenu) {
    // 7 lies on the bar but has no menu item.
    editor.FrictionBarMoved(7);
    EXPECT_TRUE(doc().dirty);
    EXPECT_EQ(doc().set.friction, 7);
    EXPECT_EQ(ui.checkedFriction, std::nullopt);
    editor.SetFriction(20);
    EXPECT_EQ(ui.frictionBar, 20);
    EXPECT_EQ(ui.checkedFriction, 20);
    editor.SetFriction(33);  // from a hand-made file: stored, the bar stays
    EXPECT_EQ(doc().set.friction, 33);
    EXPECT_EQ(ui.frictionBar, 20);
    EXPECT_EQ(ui.checkedFriction, std::nullopt);
}

TEST_F(EditorTest, LivesAndColourChangesSetDirty) {
    // A new document already has 5 lives, so this pushes nothing.
    editor.LivesChanged(5);
    EXPECT_FALSE(doc().dirty) << "the value it already has";
    editor.LivesChanged(9);
    EXPECT_TRUE(doc().dirty);
    EXPECT_EQ(doc().set.lives, 9);

    doc().dirty = false;
    // With no colour chosen, nothing changes.
    ui.colourChoice = std::nullopt;
    editor.ChooseBackColor();
    EXPECT_FALSE(doc().dirty);
    ui.colourChoice = 0x808080;
    editor.ChooseBackColor();
    EXPECT_TRUE(doc().dirty);
    EXPECT_EQ(ui.labelColour, 0xFFFFFF) << "an average of exactly 128 gives white";
}

TEST_F(EditorTest, TileBitmapDialogOk) {
    const std::string bitmap = PathOf("tiles.bmp");
    std::ofstream(bitmap) << "x";

    // A missing file is refused before anything is pushed, with the path quoted in the message.
    EXPECT_FALSE(editor.AcceptTileBitmapPath(PathOf("nothing.bmp")));
    EXPECT_EQ(ui.messages.back(), "\"" + PathOf("nothing.bmp") + "\"は存在しません。");
    EXPECT_FALSE(doc().dirty);

    EXPECT_TRUE(editor.AcceptTileBitmapPath(bitmap));
    // An existing path pushes a command: Dirty is set, the path is stored and the bitmap is
    // loaded.
    EXPECT_TRUE(doc().dirty);
    EXPECT_EQ(doc().set.bitmapPath, bitmap);
    EXPECT_EQ(ui.loadedBitmap, bitmap);

    doc().dirty = false;
    EXPECT_TRUE(editor.AcceptTileBitmapPath(""));
    EXPECT_EQ(doc().set.bitmapPath, "");
    EXPECT_EQ(ui.loadedBitmap, bitmap) << "the tiles shown stay";
    EXPECT_TRUE(doc().dirty) << "the file will no longer name the bitmap";

    const std::string quoted = PathOf("a,\"q.bmp");
    std::ofstream(quoted) << "x";
    // A comma together with a double quote is one of the rules TextFieldProblem refuses.
    EXPECT_FALSE(editor.AcceptTileBitmapPath(quoted)) << "a path the writer cannot hold";

    // Read back, this name would be "波～.bmp": a file that does not exist.
    const std::string wave = PathOf("波〜.bmp");
    std::ofstream(wave) << "x";
    // Refused, and the message shows the ～ of the read-back name.
    EXPECT_FALSE(editor.AcceptTileBitmapPath(wave));
    EXPECT_NE(ui.messages.back().find("～"), std::string::npos) << ui.messages.back();
}

TEST_F(EditorTest, TheTileBitmapCommandRefreshesAfterTheDialog) {
    const int refreshes = ui.paletteRefreshes, drawings = ui.stageDrawings;
    // The dialog opens once, then the palette refresh and the redraw follow it.
    editor.TileBitmapCommand();
    EXPECT_EQ(ui.bitmapDialogs, 1);
    EXPECT_EQ(ui.paletteRefreshes, refreshes + 1);
    EXPECT_EQ(ui.stageDrawings, drawings + 1);
}

TEST_F(EditorTest, OnlyTheLeftButtonSelectsATile) {
    // A right press leaves tile 1 selected and the preview unchanged.
    editor.PressOnPalette(4, MouseButton::Right);
    EXPECT_EQ(doc().selectedTile, 1);
    EXPECT_EQ(ui.preview, 1);
    editor.PressOnPalette(4, MouseButton::Left);
    EXPECT_EQ(doc().selectedTile, 4);
    EXPECT_EQ(ui.preview, 4);
}

}  // namespace
}  // namespace plimo::mod1
