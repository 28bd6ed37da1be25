// Undo and redo of the document's edits.
#include "EditorTestSupport.h"

#include "stage/StageFile.h"

#include <random>

namespace plimo::mod1 {
namespace {

using namespace test_support;

// Banana slots are compared over a's whole array, and cells over their whole storage. Slots past
// bananaCount and cells outside the stage size therefore count too.
bool SameStage(const EditorStageInfo& a, const EditorStageInfo& b) {
    return a.title == b.title && a.startX == b.startX && a.startY == b.startY && a.maxX == b.maxX &&
           a.maxY == b.maxY && a.cells.cells == b.cells.cells && a.bananaCount == b.bananaCount &&
           std::equal(a.bananas.begin(), a.bananas.end(), b.bananas.begin(),
                      [](const BananaSlot& x, const BananaSlot& y) { return x.X == y.X && x.Y == y.Y; });
}

// Every field, the slots past the stage count and the cells outside a
// stage's size included.
bool SameSet(const EditorStageSet& a, const EditorStageSet& b) {
    return a.friction == b.friction && a.bitmapPath == b.bitmapPath && a.count == b.count &&
           a.lives == b.lives && a.backColour == b.backColour && a.endingType == b.endingType &&
           std::equal(a.stages.begin(), a.stages.end(), b.stages.begin(), SameStage);
}

class HistoryTest : public EditorTest {
protected:
    // The document as the stage-file writer writes it.
    std::string Bytes() {
        // The document is written with the stage-file writer, not the editor's save, to a probe
        // file of its own. It never overwrites start.stg or saved.stg. Comparing the returned
        // strings compares documents as they would be saved.
        StageFileError error;
        const std::string path = PathOf("probe.stg");
        EXPECT_TRUE(plimo::WriteStageFile(path, doc().set, doc().set.lives, error)) << error.message;
        return Slurp(path);
    }
    const History& history() { return doc().history; }
};

// A random edit, as the windows would make it.
class RandomEdits {
public:
    // A seeded mt19937 makes each seed replay the same edits. Only calls the windows would make
    // are used.
    RandomEdits(Editor& editor, FakeUi& ui, std::uint32_t seed, std::vector<std::string> bitmaps)
        : editor_(editor), ui_(ui), random_(seed), bitmaps_(std::move(bitmaps)) {}

    // Both ends are included. Chance(30) is true for 30 of the 100 values 1..100.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    // A point of the picture, now and then one outside it.
    std::pair<int, int> Point() {
        // Points may fall up to 8 pixels past each edge of the picture, so presses and moves
        // outside it are tried too.
        return {Pick(-8, editor_.PictureWidth() + 8), Pick(-8, editor_.PictureHeight() + 8)};
    }
    MouseButton Button() {
        // Values 2 and 3 both give the left button, so it comes half the time and the other two a
        // quarter each.
        const int b = Pick(0, 3);
        return b == 0 ? MouseButton::Right : b == 1 ? MouseButton::Middle : MouseButton::Left;
    }

    void Edit() {
        const Document& doc = editor_.document();
        // Fifteen cases. Plain strokes have two values (0 and 1), so they come twice as often as
        // any other edit.
        switch (Pick(0, 14)) {
            case 0:
            case 1: {
                auto [x, y] = Point();
                editor_.PressOnStage(x, y, Button());
                for (int moves = Pick(0, 6); moves > 0; --moves) {
                    auto [mx, my] = Point();
                    editor_.MoveOnStage(mx, my, {Chance(80), Chance(20), false});
                }
                editor_.ReleaseOnStage();
                break;
            }
            case 2: {
                auto [x, y] = Point();
                editor_.PressOnStage(x, y, Button(), PressKind::Rectangle);
                auto [mx, my] = Point();
                editor_.MoveOnStage(mx, my, {true});
                auto [rx, ry] = Point();
                editor_.ReleaseOnStage(rx, ry);
                break;
            }
            case 3: {
                auto [x, y] = Point();
                editor_.PressOnStage(x, y, Button(), PressKind::Flood);
                editor_.ReleaseOnStage(x, y);
                break;
            }
            case 4: {
                auto [x, y] = Point();
                const Marker marker = Chance(50) ? Marker{Marker::Kind::Start, 0}
                                                 : Marker{Marker::Kind::Banana, Pick(0, 4)};
                editor_.DropOnStage(marker, x, y);
                break;
            }
            case 5:
                // Adding happens 40% of the time. Removing happens 60% × 30% = 18%, and moving 60%
                // × 70% × 30% = 12.6%. The remaining 29.4% does nothing, so some of these edits
                // make no step.
                if (Chance(40))
                    editor_.AddStageCommand();
                else if (Chance(30))
                    editor_.RemoveStageCommand();
                else if (Chance(30))
                    editor_.MoveStageCommand(Chance(50) ? -1 : 1);
                break;
            case 6:
                editor_.AcceptStageSize({Pick(3, 40), Pick(3, 40), Pick(1, 5)});
                break;
            case 7: {
                // A key typed into the title box: a character added or taken away.
                std::string title = doc.current().title;
                if (!title.empty() && Chance(30)) {
                    title.pop_back();
                    while (!title.empty() && (static_cast<unsigned char>(title.back()) & 0xC0) == 0x80) {
                        title.pop_back();
                    }
                } else {
                    // Adds either a lowercase ASCII letter or a character of several bytes, so
                    // titles are not only ASCII.
                    title += Chance(50) ? std::string(1, static_cast<char>('a' + Pick(0, 25))) : "ぷ";
                }
                editor_.EditTitle(title);
                break;
            }
            case 8:
                if (Chance(50)) {
                    const int presets[] = {0, 1, 5, 10, 20};
                    editor_.SetFriction(presets[Pick(0, 4)]);
                } else {
                    editor_.FrictionBarMoved(Pick(0, 20), Chance(70));
                }
                break;
            case 9:
                // A thumb held now and then, so that changes merge.
                editor_.LivesChanged(Pick(1, 100), Chance(70));
                break;
            case 10:
                // One time in five the colour dialog is cancelled. Otherwise it returns a colour
                // from 0 to 0xFFFFFF.
                ui_.colourChoice = Chance(20) ? std::nullopt : std::optional<std::int32_t>(Pick(0, 0xFFFFFF));
                editor_.ChooseBackColor();
                break;
            case 11:
                editor_.AcceptTileBitmapPath(bitmaps_[Pick(0, static_cast<int>(bitmaps_.size()) - 1)]);
                break;
            case 12:
                // Picks a stage-list entry; entries count from 0.
                editor_.SelectStage(Pick(0, doc.set.count - 1));
                break;
            case 13:
                editor_.PressOnPalette(Pick(0, 9), Chance(80) ? MouseButton::Left : MouseButton::Right);
                break;
            case 14:
                // The focus leaves the title box, or a thumb is let go.
                editor_.EndMerging();
                break;
        }
    }

private:
    Editor& editor_;
    FakeUi& ui_;
    std::mt19937 random_;
    std::vector<std::string> bitmaps_;
};

// Random edits, undos, redos and saves, checked against a model of the
// history: the file the document would write at every position, and the
// position last saved.
class HistoryPropertyTest : public HistoryTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(HistoryPropertyTest, UndoAndRedoGiveBackEveryStateByteForByte) {
    // Start from an opened file of three stages.
    editor.AddStageCommand();
    editor.AddStageCommand();
    editor.PressOnStage(70, 70, MouseButton::Left);
    editor.ReleaseOnStage();
    // Saving and reopening leaves a history with nothing to undo, as the next line checks.
    // Position 0 is therefore the opened file, and it is clean.
    ASSERT_TRUE(editor.WriteStageFile(PathOf("start.stg")));
    ASSERT_TRUE(editor.ReadStageFile(PathOf("start.stg")));
    ASSERT_FALSE(history().CanUndo());
    // Each bitmap file holds one byte, so the bitmap paths offered to the random edits name files
    // that exist.
    for (const char* name : {"a.bmp", "b.bmp"}) std::ofstream(PathOf(name)) << "x";

    const EditorStageSet start = doc().set;
    std::vector<std::string> states{Bytes()};
    std::size_t position = 0;
    std::optional<std::size_t> saved = 0;
    RandomEdits edits(editor, ui, GetParam(), {"", PathOf("a.bmp"), PathOf("b.bmp")});

    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // The odds are 15% undo, 10% redo, 3% save and 72% an edit.
        const int what = edits.Pick(1, 100);
        if (what <= 15) {
            editor.Undo();
            // Undo at position 0 and redo at the last position change nothing, so the model stays
            // where it is.
            if (position > 0) --position;
            ASSERT_EQ(Bytes(), states[position]);
        } else if (what <= 25) {
            editor.Redo();
            if (position + 1 < states.size()) ++position;
            ASSERT_EQ(Bytes(), states[position]);
        } else if (what <= 28) {
            ASSERT_TRUE(editor.WriteStageFile(PathOf("saved.stg")));
            saved = position;
        } else {
            const std::size_t before = history().Index();
            edits.Edit();
            const std::string now = Bytes();
            // The index rose by one, so a new step was pushed. The model drops the redo states
            // past position. If the saved position was among them, it is forgotten, since that
            // state can no longer be reached.
            if (history().Index() == before + 1) {  // a new step; the steps undone are gone
                states.resize(position + 1);
                if (saved && *saved > position) saved.reset();
                states.push_back(now);
                ++position;
            } else if (history().Index() + 1 == before) {  // a merged step that came to nothing
                // A merged step that came to nothing, such as a title typed back to where it
                // began, leaves the history one step shorter. The model drops its current state,
                // and the document must now equal the one before.
                states.resize(position);
                --position;
                ASSERT_EQ(now, states[position]);
            } else {
                ASSERT_EQ(history().Index(), before);
                // No step, or one merged into the last: the start and the
                // saved state never change without a step of their own.
                if (position == 0 || saved == position) {
                    ASSERT_EQ(now, states[position]);
                }
                // A merge changes what the current step leads to, so the model's state at this
                // position is replaced by the new bytes.
                states[position] = now;
            }
        }
        // An unset saved compares unequal to every position, so after the saved state is cut off
        // the document stays dirty for the rest of the run.
        ASSERT_EQ(doc().dirty, saved != position);
        ASSERT_EQ(history().CanUndo(), position > 0);
        ASSERT_EQ(history().CanRedo(), position + 1 < states.size());
        // The Edit menu shows an undo name exactly when there is a step to undo, and a redo name
        // exactly when there is one to redo.
        ASSERT_EQ(ui.undoName.has_value(), position > 0);
        ASSERT_EQ(ui.redoName.has_value(), position + 1 < states.size());
    }

    while (history().CanRedo()) editor.Redo();
    // The set is kept at the end of the history. The replay then walks to the start and back to
    // the end, checking bytes and, with SameSet, every field, including those a file might not
    // hold.
    const EditorStageSet final = doc().set;
    while (history().CanUndo()) editor.Undo();
    EXPECT_EQ(Bytes(), states.front());
    EXPECT_TRUE(SameSet(doc().set, start));
    EXPECT_EQ(doc().dirty, saved != std::size_t{0});
    while (history().CanRedo()) editor.Redo();
    EXPECT_EQ(Bytes(), states.back());
    EXPECT_TRUE(SameSet(doc().set, final));
    EXPECT_EQ(doc().dirty, saved != states.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HistoryPropertyTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

// A press, its moves and the release make a single step, and the Edit menu shows its name.
TEST_F(HistoryTest, AStrokeIsOneStepNamedInTheEditMenu) {
    EXPECT_EQ(ui.undoName, std::nullopt);
    editor.PressOnStage(40, 40, MouseButton::Left);
    editor.MoveOnStage(70, 40, {true});
    editor.MoveOnStage(100, 40, {true});
    editor.ReleaseOnStage();
    editor.PressOnStage(40, 70, MouseButton::Right);  // erasing an open cell: a step all the same
    editor.ReleaseOnStage();
    EXPECT_EQ(ui.undoName, "消去");
    EXPECT_EQ(ui.redoName, std::nullopt);

    editor.Undo();
    EXPECT_EQ(ui.undoName, "ペイント");
    EXPECT_EQ(ui.redoName, "消去");
    EXPECT_TRUE(doc().dirty);
    editor.Undo();
    EXPECT_FALSE(doc().dirty) << "back where the document was made";
    // At 32 pixels a cell, x = 40, 70 and 100 fall in columns 1, 2 and 3, and y = 40 falls in row
    // 1.
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(doc().current().cells.at(c, 1), 0);
    EXPECT_EQ(ui.undoName, std::nullopt);
    editor.Redo();
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(doc().current().cells.at(c, 1), 1);
}

// Undo and redo switch to the stage the step was made on before applying it.
TEST_F(HistoryTest, UndoShowsTheStageTheStepWasMadeOn) {
    editor.AddStageCommand();  // stage 2, shown
    editor.PressOnStage(40, 40, MouseButton::Left);
    editor.ReleaseOnStage();
    editor.SelectStage(0);
    const int drawings = ui.stageDrawings;
    editor.Undo();
    EXPECT_EQ(doc().currentStage, 2);
    // List entries count from 0 while currentStage counts from 1, so stage 2 is entry 1.
    EXPECT_EQ(ui.selectedEntry, 1);
    EXPECT_EQ(ui.titleBox, "ステージ2");
    EXPECT_GT(ui.stageDrawings, drawings);
    // stages is indexed by stage number, so stages[2] is stage 2.
    EXPECT_EQ(doc().set.stages[2].cells.at(1, 1), 0);
    editor.Undo();  // the added stage goes; its predecessor is shown
    EXPECT_EQ(doc().set.count, 1);
    EXPECT_EQ(doc().currentStage, 1);
    EXPECT_EQ(ui.titles, std::vector<std::string>{"ステージ1"});
    editor.Redo();
    EXPECT_EQ(doc().currentStage, 2);
    EXPECT_EQ(ui.titles, (std::vector<std::string>{"ステージ1", "ステージ2"}));
}

TEST_F(HistoryTest, TypingMergesPerStageUntilTheFocusLeaves) {
    editor.EditTitle("ステージ1a");
    editor.EditTitle("ステージ1ab");
    // The two keystrokes merge into one step, because no EndMerging came between them.
    EXPECT_EQ(history().Count(), 1u);
    editor.EndMerging();
    editor.EditTitle("ステージ1abc");
    EXPECT_EQ(history().Count(), 2u);
    editor.AddStageCommand();
    editor.EditTitle("x");
    editor.SelectStage(0);
    editor.EditTitle("y");  // another stage: a step of its own
    // The five steps are the merged "a"/"ab", then "abc", the added stage, "x" on stage 2 and "y"
    // on stage 1.
    EXPECT_EQ(history().Count(), 5u);
    EXPECT_EQ(ui.undoName, "タイトルの変更");

    editor.Undo();
    EXPECT_EQ(doc().set.stages[1].title, "ステージ1abc");
    EXPECT_EQ(ui.titleBox, "ステージ1abc");
    EXPECT_EQ(ui.mapCaption, "ステージ1abc");

    // Typed back to where it began, a merged step comes to nothing.
    editor.SelectStage(1);
    // After the undo the history is at step 4, whose title edit on stage 2 is still open for
    // merging. "xy" and "x" merge into it and cut off the redo of "y".
    editor.EditTitle("xy");
    editor.EditTitle("x");
    EXPECT_EQ(history().Count(), 4u) << "the redo of \"y\" is gone; \"x\" merged";
    editor.EndMerging();
    // After EndMerging this starts a new step. Typed back to "x", its start and end agree, so it
    // is dropped and the count returns to 4.
    editor.EditTitle("ステージ2");
    editor.EditTitle("x");
    EXPECT_EQ(history().Count(), 4u);
}

TEST_F(HistoryTest, SavingMarksTheCleanStepAndNewClearsTheHistory) {
    // A change without the thumb held is a step of its own; the document starts at 5 lives.
    editor.LivesChanged(9);
    ASSERT_TRUE(editor.WriteStageFile(PathOf("s.stg")));
    EXPECT_FALSE(doc().dirty);
    editor.LivesChanged(10, true);
    editor.LivesChanged(11, true);  // a thumb drag: one step
    // The 9 step was saved, and 10 and 11 merged into a single step after it.
    EXPECT_EQ(history().Count(), 2u);
    // Undo lands on the saved step, so the document is clean and the bar shows 9 again.
    editor.Undo();
    EXPECT_FALSE(doc().dirty);
    EXPECT_EQ(ui.livesBar, 9);
    editor.Undo();
    EXPECT_TRUE(doc().dirty) << "before the save";
    EXPECT_EQ(doc().set.lives, 5);
    editor.Redo();
    EXPECT_FALSE(doc().dirty);

    // A merge never reaches into the saved step.
    editor.LivesChanged(12, true);
    ASSERT_TRUE(editor.WriteStageFile(PathOf("s.stg")));
    // With the thumb held, 13 would merge into the 12 step, but that step was just saved. It
    // becomes a new step instead, so one undo gives back the saved 12 and a clean document.
    editor.LivesChanged(13, true);
    editor.Undo();
    EXPECT_EQ(doc().set.lives, 12);
    EXPECT_FALSE(doc().dirty);

    editor.NewDocument();
    EXPECT_FALSE(history().CanUndo());
    EXPECT_FALSE(history().CanRedo());
    EXPECT_EQ(ui.undoName, std::nullopt);
    EXPECT_EQ(ui.redoName, std::nullopt);
}

TEST_F(HistoryTest, UndoingATileBitmapShowsThePictureBefore) {
    std::ofstream(PathOf("tiles.bmp")) << "x";
    ASSERT_TRUE(editor.AcceptTileBitmapPath(PathOf("tiles.bmp")));
    EXPECT_EQ(ui.loadedBitmap, PathOf("tiles.bmp"));
    editor.Undo();
    // With the path undone to empty, the built-in tile picture is shown again.
    EXPECT_EQ(ui.loadedBitmap, "(built-in)");
    EXPECT_EQ(doc().set.bitmapPath, "");
    const int refreshes = ui.paletteRefreshes;
    editor.Redo();
    EXPECT_EQ(ui.loadedBitmap, PathOf("tiles.bmp"));
    EXPECT_EQ(doc().set.bitmapPath, PathOf("tiles.bmp"));
    EXPECT_GT(ui.paletteRefreshes, refreshes);
}

// An undo in the middle of a stroke ends the stroke. The cells it had painted are put back and the
// document is clean. Later moves paint nothing, because no stroke is open.
TEST_F(HistoryTest, UndoDuringAStrokeEndsIt) {
    editor.PressOnStage(40, 40, MouseButton::Left);
    editor.MoveOnStage(70, 40, {true});
    editor.Undo();
    EXPECT_FALSE(editor.painting());
    editor.MoveOnStage(100, 40, {true});
    EXPECT_EQ(doc().current().cells.at(1, 1), 0);
    EXPECT_EQ(doc().current().cells.at(2, 1), 0);
    EXPECT_EQ(doc().current().cells.at(3, 1), 0);
    EXPECT_FALSE(doc().dirty);
}

TEST_F(HistoryTest, FillsAreOneStepEachAndNoneWhenNothingChanges) {
    // Pixel (36, 68) lies in cell (1, 2).
    editor.PressOnStage(1 * 32 + 4, 2 * 32 + 4, MouseButton::Left, PressKind::Rectangle);
    editor.MoveOnStage(9 * 32, 2 * 32, {true});  // past the right edge: held at column 7
    // Column 7 is the last column of the new document's 8 × 8 stage.
    EXPECT_EQ(editor.PendingRectangle(), (CellRange{1, 2, 7, 2}));
    // The release at pixel (100, 132), cell (3, 4), closes the range at columns 1..3 and rows
    // 2..4. These nine cells all change from 0 to 1.
    editor.ReleaseOnStage(3 * 32 + 4, 4 * 32 + 4);
    EXPECT_EQ(editor.PendingRectangle(), std::nullopt);
    EXPECT_EQ(ui.undoName, "矩形塗りつぶし");
    EXPECT_EQ(ui.drawnCells.size(), 9u);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(doc().current().cells.at(c, r), c >= 1 && c <= 3 && r >= 2 && r <= 4 ? 1 : 0);
        }
    }
    // The open area around the rectangle, flooded with tile 2.
    editor.PressOnPalette(2, MouseButton::Left);
    // Pixel (5, 5) is cell (0, 0), in the open area of 0s around the rectangle. The flood stays
    // within the stage, so column 8 keeps its 0.
    editor.PressOnStage(5, 5, MouseButton::Left, PressKind::Flood);
    EXPECT_EQ(ui.undoName, "塗りつぶし");
    EXPECT_EQ(doc().current().cells.at(7, 7), 2);
    EXPECT_EQ(doc().current().cells.at(2, 3), 1);
    EXPECT_EQ(doc().current().cells.at(8, 0), 0) << "outside the stage";
    // Flooding tile 2 with tile 2 changes nothing and is no step.
    doc().history.SetClean();
    editor.PressOnStage(5, 5, MouseButton::Left, PressKind::Flood);
    EXPECT_EQ(history().Count(), 2u);
    // The right button erases the rectangle.
    editor.PressOnStage(2 * 32, 3 * 32, MouseButton::Right, PressKind::Rectangle);
    editor.ReleaseOnStage(2 * 32, 3 * 32);
    EXPECT_EQ(doc().current().cells.at(2, 3), 0);
    EXPECT_EQ(ui.undoName, "矩形消去");
    // The two undos remove the erase and the flood; the flood that changed nothing left no step
    // between them.
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(doc().current().cells.at(7, 7), 0);
    EXPECT_EQ(doc().current().cells.at(2, 3), 1);
}

}  // namespace
}  // namespace plimo::mod1
