// A recording stand-in for the editor's windows and a fixture with a fresh
// document in a scratch folder, for the tests of the document commands.
#pragma once

#include "editor/core/Editor.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plimo::mod1::test_support {

namespace fs = std::filesystem;

// Every EditorUi call is recorded in a public field, as a counter, the last value given or an
// appended list, so a test can read back what the editor showed. Dialogs and questions return
// answers the test set beforehand.
class FakeUi : public EditorUi {
public:
    void DrawStage() override { ++stageDrawings; }
    void DrawCell(int column, int row, TileSource source) override {
        drawnCells.push_back({column, row});
        sources.push_back(source);
    }
    void PlaceMarkers() override { ++markerPlacements; }
    void SetMapCaption(const std::string& caption) override { mapCaption = caption; }
    void RefreshPalette() override { ++paletteRefreshes; }
    void ShowSelectedTile(int tile) override { preview = tile; }
    void ShowStageList(const std::vector<std::string>& t, int selected) override {
        titles = t;
        selectedEntry = selected;
    }
    void SetStageEntry(int entry, const std::string& title) override { titles.at(entry) = title; }
    void ShowTitle(const std::string& title) override { titleBox = title; }
    void ShowStartPosition(const std::string& text) override { startLabel = text; }
    void ShowFriction(std::optional<int> bar, std::optional<int> item) override {
        if (bar) frictionBar = *bar;
        checkedFriction = item;
    }
    void ShowLives(int lives) override { livesBar = lives; }
    void ApplyBackColor(std::int32_t colour, std::int32_t label) override {
        paletteColour = colour;
        labelColour = label;
    }
    // Only the path is recorded; no file is read. Success depends on the name alone (only names
    // ending in ".bmp" succeed), so a test picks success or failure by the name it passes.
    bool LoadTileBitmap(const std::string& path) override {
        loadedBitmap = path;
        return path.ends_with(".bmp");
    }
    void ClearTileBitmap() override { loadedBitmap = "(none)"; }
    void ShowBuiltInTileBitmap() override { loadedBitmap = "(built-in)"; }
    void ShowHistory(const std::optional<std::string>& undo, const std::optional<std::string>& redo) override {
        undoName = undo;
        redoName = redo;
    }
    // Both file dialogs take their answers from queues in order, and act as cancelled once their
    // queue runs dry. Save dialogs are also counted, so a test can tell whether a save asked for a
    // name.
    std::optional<std::string> ChooseStageFileToOpen() override { return Next(openChoices); }
    std::optional<std::string> ChooseStageFileToSave() override {
        ++saveDialogs;
        return Next(saveChoices);
    }
    std::optional<std::int32_t> ChooseColour(std::int32_t) override { return colourChoice; }
    void ShowTileBitmapDialog() override { ++bitmapDialogs; }
    // Each question text is appended and the last title kept. The preset answer is returned, and
    // it is Cancel unless the test changes it.
    SaveAnswer Ask(const std::string& text, const std::string& title) override {
        questions.push_back(text);
        questionTitle = title;
        return answer;
    }
    void ShowMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }

    // Takes the front answer off the queue, or nullopt when the queue is empty. A queued nullopt
    // comes back as is, so a test can script a cancel between real answers.
    template <typename T>
    static std::optional<T> Next(std::deque<std::optional<T>>& queue) {
        if (queue.empty()) return std::nullopt;
        auto value = queue.front();
        queue.pop_front();
        return value;
    }

    // The -1 starting values let a test tell "never shown" from a shown value of 0.
    int stageDrawings = 0, markerPlacements = 0, paletteRefreshes = 0, preview = -1;
    int saveDialogs = 0, bitmapDialogs = 0, frictionBar = -1, livesBar = -1, selectedEntry = -1;
    std::vector<Cell> drawnCells;
    std::vector<TileSource> sources;
    std::string mapCaption, titleBox, startLabel, loadedBitmap, questionTitle;
    std::vector<std::string> titles, questions, messages;
    std::optional<int> checkedFriction;
    std::optional<std::string> undoName, redoName;
    std::int32_t paletteColour = -1, labelColour = -1;
    std::optional<std::int32_t> colourChoice;
    std::deque<std::optional<std::string>> openChoices, saveChoices;
    SaveAnswer answer = SaveAnswer::Cancel;
};

// Each test gets its own scratch folder and an editor wired to its own FakeUi.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so separate tests and separate
        // runs never share files. TearDown deletes the folder with everything in it.
        folder = fs::temp_directory_path() /
                 ("editor_core_test_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        // A fresh document, then palette entry 1 pressed with the left button. The paint tests
        // below expect left-button strokes to leave tile 1.
        editor.NewDocument();
        editor.PressOnPalette(1, MouseButton::Left);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string PathOf(const std::string& name) const { return (folder / name).string(); }
    // Returns the whole file as raw bytes, which the history tests compare as strings.
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    Document& doc() { return editor.document(); }

    fs::path folder;
    // ui is declared before editor, so it is built first and is alive when the editor takes it.
    FakeUi ui;
    Editor editor{ui};
};

}  // namespace plimo::mod1::test_support
