/*
 * Checks the remover's Main against an in-memory store and a real temporary folder, and checks the
 * game's rename helper on its own. FakeStore keeps settings in a map, counts reads, can refuse to
 * delete, and keeps what it deleted so UndoDelete can put it back. RemoverTest gives each test an
 * empty folder of its own, and Put writes each file's name into it, so Files shows after a run
 * which original file ended under which name. Answers records every question asked and says No at
 * a chosen one.
 */
#include "modKiller.h"
#include "settings/UnlockFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <unistd.h>

namespace modKiller {
namespace {

namespace fs = std::filesystem;

class FakeStore : public SaveDataStore {
public:
    std::map<std::string, std::string> settings;
    // Counted so a test can show that declining reads no setting at all.
    int reads = 0;
    std::optional<std::string> ReadSetting(const std::string& key) override {
        ++reads;
        const auto found = settings.find(key);
        if (found == settings.end()) return std::nullopt;
        return found->second;
    }
    std::string refusal;  // DeleteAll fails with it when set
    std::map<std::string, std::string> deleted;
    std::string DeleteAll() override {
        if (!refusal.empty()) return refusal;
        // The settings move into `deleted`, leaving the map empty; UndoDelete copies them back, so
        // `deleted` still holds them afterwards.
        deleted = std::exchange(settings, {});
        return {};
    }
    void UndoDelete() override { settings = deleted; }
};

// The remover's folder with files named as given, each holding its own name.
class RemoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs and tests apart; removing first clears what an
        // interrupted run left.
        folder_ = fs::temp_directory_path() /
                  ("plimo-killer-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Put(const std::string& name, const std::string& content = "") {
        // An empty content writes the file's name, so a file cannot be made empty this way.
        std::ofstream(folder_ / name) << (content.empty() ? name : content);
    }
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            std::ifstream in(entry.path());
            std::string content;
            std::getline(in, content);
            files[entry.path().filename().string()] = content;
        }
        return files;
    }
    std::string Folder() const { return folder_.string(); }

    fs::path folder_;
};

// Answers Yes up to the question `noAt` (1 to 4), No there; 0 for four Yes.
struct Answers {
    int noAt = 0;
    std::vector<std::string> asked;
    Ask ask() {
        return [this](const std::string& question) {
            asked.push_back(question);
            // With noAt 2, the first call sees size 1 and says Yes, the second sees 2 and says No;
            // noAt 0 never matches, since the size is at least 1.
            return static_cast<int>(asked.size()) != noAt;
        };
    }
};

TEST_F(RemoverTest, NoAtAnyQuestionChangesNothing) {
    for (int noAt = 1; noAt <= 4; ++noAt) {
        Put("ZeroG.stg");
        Put("NonOil.bmp");
        FakeStore store;
        store.settings = {{"ZeroG Stage", "True"}, {"Get Total", "3000"}};
        Answers answers;
        answers.noAt = noAt;
        EXPECT_EQ(Main(answers.ask(), store, Folder()), Outcome::Declined);
        EXPECT_EQ(answers.asked.size(), static_cast<std::size_t>(noAt));
        EXPECT_EQ(store.settings.size(), 2u);
        // The questions come before any read, so a No leaves the store untouched.
        EXPECT_EQ(store.reads, 0);
        EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"NonOil.bmp", "NonOil.bmp"},
                                                              {"ZeroG.stg", "ZeroG.stg"}}));
    }
}

TEST_F(RemoverTest, FourYesAsksInOrderRenamesBackAndDeletes) {
    Put("ZeroG.stg");
    Put("NonOil.bmp");
    Put("other.stg");
    FakeStore store;
    store.settings = {{"ZeroG Stage", "True"}, {"Smile", "True"}};
    Answers answers;
    EXPECT_EQ(Main(answers.ask(), store, Folder()), Outcome::Deleted);
    EXPECT_EQ(answers.asked, std::vector<std::string>(kQuestions.begin(), kQuestions.end()));
    EXPECT_TRUE(store.settings.empty());
    // ZeroG.stg ends as plimo.myg and NonOil.bmp as plimo.sec, each keeping its content; other.stg
    // is not an unlock file and stays.
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"other.stg", "other.stg"},
                                                          {"plimo.myg", "ZeroG.stg"},
                                                          {"plimo.sec", "NonOil.bmp"}}));
}

// The settings go first; a failure there, or a rename that fails after it,
// leaves the settings and the files as they were, and is said.
TEST_F(RemoverTest, AFailureChangesNothingAndIsSaid) {
    Put("ZeroG.stg");
    Put("NonOil.bmp");
    const std::map<std::string, std::string> before = {{"NonOil.bmp", "NonOil.bmp"}, {"ZeroG.stg", "ZeroG.stg"}};
    FakeStore store;
    store.settings = {{"ZeroG Stage", "True"}, {"Get Total", "123"}};
    store.refusal = "plimo.ini cannot be deleted: Permission denied";
    Answers answers;
    std::string failure;
    EXPECT_EQ(Main(answers.ask(), store, Folder(), &failure), Outcome::Failed);
    // The refusal fails the run before any rename, and the message is kFailed, a blank line, then
    // the store's reason.
    EXPECT_EQ(failure, std::string(kFailed) + "\n\n" + store.refusal);
    EXPECT_EQ(store.settings.size(), 2u);
    EXPECT_EQ(Files(), before);

    // NonOil.bmp is a folder: ZeroG.stg's rename is taken back, and so is
    // the deletion.
    fs::remove(folder_ / "NonOil.bmp");
    fs::create_directory(folder_ / "NonOil.bmp");
    store.refusal.clear();
    // The same Answers is reused; its noAt of 0 answers Yes however many questions it has seen.
    EXPECT_EQ(Main(answers.ask(), store, Folder(), &failure), Outcome::Failed);
    EXPECT_NE(failure.find("NonOil.bmp cannot be renamed to plimo.sec"), std::string::npos) << failure;
    EXPECT_EQ(store.settings.size(), 2u);
    EXPECT_TRUE(fs::exists(folder_ / "ZeroG.stg"));
    EXPECT_FALSE(fs::exists(folder_ / "plimo.myg"));
}

TEST_F(RemoverTest, FlagDecidesTheRenames) {
    // Missing, false, zero and unreadable values keep the files; both spellings of true, -1 and a
    // padded 1 rename.
    const struct {
        std::optional<std::string> stored;
        bool renames;
    } cases[] = {{std::nullopt, false}, {"False", false}, {"0", false},     {"garbage", false},
                 {"True", true},        {"true", true},   {"-1", true},     {" 1 ", true}};
    for (const auto& c : cases) {
        Put("ZeroG.stg");
        FakeStore store;
        if (c.stored) store.settings["ZeroG Stage"] = *c.stored;
        Answers answers;
        Main(answers.ask(), store, Folder());
        EXPECT_EQ(fs::exists(folder_ / "plimo.myg"), c.renames) << c.stored.value_or("(missing)");
        // The settings are deleted whatever the flag says; the flag only decides the renames.
        EXPECT_TRUE(store.settings.empty());
        // Clears the hidden name so the next case starts from ZeroG.stg alone.
        fs::remove(folder_ / "plimo.myg");
    }
}

TEST_F(RemoverTest, RenameSkipsMissingFilesAndNeverOverwrites) {
    // The bitmap is missing; the stage file's hidden name is taken.
    Put("ZeroG.stg");
    Put("plimo.myg", "older");
    // Zero renames: the bitmap is skipped as missing, and the stage file because plimo.myg already
    // exists, whose content stays.
    EXPECT_EQ(plimo::RenameUnlockFilesBack(Folder()), 0);
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"ZeroG.stg", "ZeroG.stg"},
                                                          {"plimo.myg", "older"}}));
    // Only the bitmap is there: it is renamed on its own.
    fs::remove(folder_ / "ZeroG.stg");
    Put("NonOil.bmp");
    // A folder with a trailing slash gives the same paths; only the bitmap is renamed.
    EXPECT_EQ(plimo::RenameUnlockFilesBack(Folder() + "/"), 1);
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"plimo.myg", "older"},
                                                          {"plimo.sec", "NonOil.bmp"}}));
}

}  // namespace
}  // namespace modKiller
