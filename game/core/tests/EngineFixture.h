// A recording GameUi, small stage files written on the fly, and an engine
// started on them: the fixture of the engine's tests.
#pragma once

#include "common/Misc.h"
#include "game/core/Cleater.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace plimo::test {

// The play window's keys as the tests press them.
constexpr GameKey KeyEnter = GameKey::Smile;
constexpr GameKey KeySpace = GameKey::Jump;
constexpr GameKey KeyUp = GameKey::Jump;
constexpr GameKey KeyLeft = GameKey::Left;
constexpr GameKey KeyRight = GameKey::Right;
constexpr GameKey KeyDown = GameKey::Down;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plimo-engine-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Folder() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// One stage: rows of tile digits, row 0 first; maxX and maxY come from them.
struct TestStage {
    std::vector<std::string> rows;
    int startX = 1, startY = 1;
    std::vector<std::pair<int, int>> bananas;  // (column, row)
    std::string title = "T";
};

struct TestSet {
    TestSet() = default;
    TestSet(std::vector<TestStage> s) : stages(std::move(s)) {}

    std::vector<TestStage> stages;
    int friction = 10;
    int lives = 5;
    std::string ending = "End";
    std::string bitmap;
    int backColour = 0;
};

inline std::string StageFileText(const TestSet& set) {
    std::string out;
    auto line = [&](const std::string& text) { out += text + "\r\n"; };
    auto value = [](int v) { return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " "; };
    line(value(set.friction));
    line(set.bitmap);
    line(std::to_string(set.stages.size()) + "," + std::to_string(set.lives));
    line(value(set.backColour));
    for (const TestStage& s : set.stages) {
        line(s.title);
        const int maxX = static_cast<int>(s.rows.front().size()) - 1;
        const int maxY = static_cast<int>(s.rows.size()) - 1;
        line(std::to_string(maxX) + "," + std::to_string(maxY) + "," + std::to_string(s.startX) +
             "," + std::to_string(s.startY));
        line(value(static_cast<int>(s.bananas.size())));
        for (const auto& [x, y] : s.bananas) line(std::to_string(x) + "," + std::to_string(y));
        for (const std::string& row : s.rows) line(row);
    }
    line(set.ending);
    return out;
}

// Everything the engine asks of the outside world, recorded.
class FakeUi : public GameUi {
public:
    struct Message {
        std::string text;
        MessageFace face;
        std::int16_t mode;  // GameMode while the box is open
        std::string caption;
    };

    Cleater* engine = nullptr;  // the engine whose mode each message records
    bool answerLater = false;   // the test answers the messages itself
    Picture picture = Picture::Standing;
    std::vector<Picture> pictures;  // every picture set, in order
    std::string caption;
    std::vector<Message> messages;
    std::deque<MessageAnswer> answers;  // empty: accept
    std::function<void(const std::string&)> onMessage;
    int messageDepth = 0, deepestMessage = 0;
    std::vector<std::string> music;  // "Playing", "Clear", ..., "stop"; "Playing=FILE" when heard
    std::vector<std::string> errors, diagnostics;
    std::optional<std::string> choice;
    std::string choiceFolder;
    bool reverse = false;
    int tickInterval = 50, markedSpeed = 50, markedGravity = 2;
    int clientWidth = 320, clientHeight = 240;
    int mineX = 0, mineY = 0, stageX = 0, stageY = 0, stageWidth = 0, stageHeight = 0;
    bool stageVisible = true;
    std::array<bool, 5> food{};
    std::vector<std::string> bitmaps;
    std::int32_t backColour = -1;
    std::vector<std::pair<int, std::string>> stageItems;
    int beeps = 0, renames = 0, musicDialogs = 0, abouts = 0;
    bool unloaded = false;
    int saves = 0;
    int callsAfterUnload = 0;
    Progress saved;
    std::string renameFolder;

    void Touch() const {
        if (unloaded) ++const_cast<FakeUi*>(this)->callsAfterUnload;
    }

    void SetCharacterPicture(Picture p) override { Touch(); picture = p; pictures.push_back(p); }
    void MoveCharacter(int x, int y) override { Touch(); mineX = x; mineY = y; }
    void MoveStage(int x, int y) override { Touch(); stageX = x; stageY = y; }
    void SetStageVisible(bool v) override { Touch(); stageVisible = v; }
    void SizeStage(int w, int h) override { Touch(); stageWidth = w; stageHeight = h; }
    void CopyTile(int, int, int) override { Touch(); }
    bool LoadTileBitmap(const std::string& path) override { bitmaps.push_back(path); return true; }
    void SetFoodVisible(int i, bool v) override { Touch(); food[static_cast<std::size_t>(i - 1)] = v; }
    void MoveFood(int, int, int) override { Touch(); }
    void SetBackColour(std::int32_t c) override { Touch(); backColour = c; }
    void SetCaption(const std::string& c) override { Touch(); caption = c; }
    void ShowMessage(const std::string& text, MessageFace face) override {
        Touch();
        ++messageDepth;
        deepestMessage = std::max(deepestMessage, messageDepth);
        messages.push_back({text, face, engine ? engine->GameMode() : std::int16_t(-1), caption});
        if (onMessage) onMessage(text);
        --messageDepth;
    }
    // The answer a message waiting gets (the next of `answers`, else accept).
    MessageAnswer NextAnswer() {
        if (answers.empty()) return MessageAnswer::Accepted;
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowDiagnostic(const std::string& text) override { diagnostics.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void Beep() override { ++beeps; }
    void SetReverseChecked(bool c) override { reverse = c; }
    void SetStageMenuItem(int i, const std::string& c, bool) override { stageItems.push_back({i, c}); }
    void MarkSpeedItem(int i) override { markedSpeed = i; }
    void MarkGravityItem(int i) override { markedGravity = i; }
    void SetTickInterval(int ms) override { tickInterval = ms; }
    std::optional<std::string> ChooseStageFile(const std::string& folder) override {
        choiceFolder = folder;
        return choice;
    }
    void ShowMusicDialog(Progress&) override { ++musicDialogs; }
    void ShowAbout() override { ++abouts; }
    void PlayMusic(MusicSlot slot, const std::string& file) override {
        Touch();
        music.push_back(file.empty() ? MusicSlotName(slot) : std::string(MusicSlotName(slot)) + "=" + file);
    }
    void StopMusic() override { Touch(); music.push_back("stop"); }
    void RenameUnlockFiles() override { ++renames; }
    void SaveProgress(const Progress& p) override {
        Touch();
        ++saves;
        saved = p;
    }
    void UnloadPlayWindow(const Progress&) override { Touch(); unloaded = true; }

    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : messages) texts.push_back(m.text);
        return texts;
    }
    void ClearLogs() {
        pictures.clear();
        messages.clear();
        music.clear();
        errors.clear();
        diagnostics.clear();
        deepestMessage = 0;
    }
};

// Stages used by several tests. '0' open, '1' block, '2' hazard.
// A room 7 wide and 13 high with a floor at row 12; the start at (3, 11).
inline TestStage TallRoom() {
    TestStage s;
    s.rows = {"0000000", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000",
              "0000000", "0000000", "0000000", "0000000", "0000000", "1111111"};
    s.startX = 3;
    s.startY = 11;
    s.bananas = {{5, 5}};
    return s;
}

// A long floor: 30 wide, 8 high, the floor at row 7, the start at (2, 6).
inline TestStage LongFloor() {
    TestStage s;
    s.rows.assign(7, std::string(30, '0'));
    s.rows.push_back(std::string(30, '1'));
    s.startX = 2;
    s.startY = 6;
    s.bananas = {{28, 1}};
    return s;
}

// The engine as a test drives it: when a call made by the test returns (not
// one made from inside the double's ShowMessage), the messages it left
// waiting are answered from the double's answers, as a driver answers once
// the box has closed; unless the double's answerLater is set.
class DrivenEngine {
public:
    explicit DrivenEngine(FakeUi& ui) : ui_(ui) {}

    class Call {
    public:
        explicit Call(const DrivenEngine& driven) : driven_(driven) { ++driven_.depth_; }
        ~Call() {
            if (--driven_.depth_ == 0) driven_.AnswerWaiting();
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        Cleater* operator->() const { return driven_.engine_.get(); }

    private:
        const DrivenEngine& driven_;
    };

    Call operator->() const { return Call(*this); }
    Cleater& operator*() const { return *engine_; }
    Cleater* get() const { return engine_.get(); }
    DrivenEngine& operator=(std::unique_ptr<Cleater> engine) {
        engine_ = std::move(engine);
        return *this;
    }

    void AnswerWaiting() const {
        if (ui_.answerLater || !engine_) return;
        while (engine_->MessagePending() && !engine_->Ended()) engine_->Answer(ui_.NextAnswer());
    }

private:
    FakeUi& ui_;
    std::unique_ptr<Cleater> engine_;
    mutable int depth_ = 0;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Misc::PingPongDirection() = 0;
        ui.engine = nullptr;
    }

    // Starts the game (sample set, greeting) and then opens `set` as a file.
    void Start(const TestSet& set, Progress progress = {}) {
        engine = std::make_unique<Cleater>(ui, folder.Folder());
        engine->SetPlayArea(ui.clientWidth, ui.clientHeight);
        ui.engine = engine.get();
        engine->StartUp(progress);
        Open(set);
    }

    void Open(const TestSet& set) {
        const std::string path = folder.File("stage" + std::to_string(++files_) + ".stg");
        WriteText(path, StageFileText(set));
        ui.ClearLogs();
        engine->OpenStageFile(path);
    }

    // Ticks until the character stands (landed on its start floor).
    void Settle(int limit = 40) {
        for (int i = 0; i < limit && engine->Body().Action != ActStanding; ++i) engine->CharacterTick();
    }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i) engine->CharacterTick();
    }

    const PlayerBody& Body() const { return engine->Body(); }

    TempFolder folder;
    FakeUi ui;
    DrivenEngine engine{ui};

private:
    int files_ = 0;
};

}  // namespace plimo::test
