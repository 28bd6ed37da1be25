/*
 * Tests how the stage folder is chosen (beside the program or in the player's data folder) and how
 * it is prepared by copying the shipped stage sets into it, plus the rule for per-user folders.
 * Each test gets a fresh directory tree of its own under the system temp folder. Env places HOME
 * inside that tree, and Install lays out an installed copy there. The tests call ChooseStageFolder
 * first and hand its choice to PrepareStageFolder, whose report lists the names copied or an
 * error.
 */
#include "common/StageFolder.h"
#include "common/UserFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using plimo::ChooseStageFolder;
using plimo::PrepareStageFolder;
using plimo::StageFolderChoice;
using plimo::StageFolderEnvironment;

class StageFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep concurrent runs and separate tests from sharing a
        // tree; remove_all clears whatever an interrupted earlier run left behind.
        root_ = fs::temp_directory_path() /
                ("stage-folder-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // Owner permissions go back onto every entry first, since one test makes a folder
        // read-only and remove_all could not empty it otherwise.
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        }
        fs::remove_all(root_);
    }

    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories(fs::path(Path(relative)).parent_path());
        std::ofstream(Path(relative), std::ios::binary) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The portable flag is passed through as given; xdgDataHome keeps its default so each case can
    // set it.
    StageFolderEnvironment Env(const std::string& portable = "") const {
        StageFolderEnvironment environment;
        environment.portable = portable;
        environment.home = Path("home");
        return environment;
    }
    // An installed copy: PREFIX/games with PREFIX/share/games/plimo holding two sets.
    void Install() const {
        fs::create_directories(Path("usr/games"));
        Write("usr/share/games/plimo/basic.stg", "basic");
        Write("usr/share/games/plimo/plimo.myg", "zero");
    }

    fs::path root_;
};

TEST_F(StageFolderTest, ChoosesBesideTheProgramOrThePlayersDataFolder) {
    // The build tree: bin/plimo with the stage folder bin/plimoMaker/.
    fs::create_directories(Path("bin/plimoMaker"));
    Install();
    const std::string bin = Path("bin") + "/";
    const std::string games = Path("usr/games") + "/";
    const std::string own = Path("home") + "/.local/share/plimo/stages/";
    struct Case {
        const char* what;
        std::string program;
        std::string beside;
        std::string portable;
        std::string xdg;
        std::string folder;
        bool portableChoice;
    };
    // Program is the program's folder with a trailing slash, and beside names a stage folder next
    // to it. For example, bin/ with plimoMaker/ existing gives bin/plimoMaker/ as a portable
    // choice. usr/games/ has no plimoMaker/ beside it, so it falls back to
    // home/.local/share/plimo/stages/.
    const Case cases[] = {
        {"the game in the build tree", bin, "plimoMaker/", "", "", bin + "plimoMaker/", true},
        {"the editor in the stage folder", bin + "plimoMaker/", "", "", "", bin + "plimoMaker/", true},
        {"the installed game", games, "plimoMaker/", "", "", own, false},
        {"the installed editor, /usr/games writable", games, "", "", "", own, false},
        {"installed, asked to be portable", games, "", "1", "", games, true},
        {"PLIMO_PORTABLE=0 asks nothing", games, "", "0", "", own, false},
        {"XDG_DATA_HOME absolute", games, "", "", Path("data"), Path("data") + "/plimo/stages/", false},
        {"XDG_DATA_HOME relative is ignored", games, "", "", "data", own, false},
    };
    for (const Case& c : cases) {
        StageFolderEnvironment environment = Env(c.portable);
        environment.xdgDataHome = c.xdg;
        const StageFolderChoice choice = ChooseStageFolder(c.program, c.beside, environment);
        EXPECT_EQ(choice.folder, c.folder) << c.what;
        EXPECT_EQ(choice.portable, c.portableChoice) << c.what;
        // Only the player's-folder choices are checked for shippedFolder:
        // PREFIX/share/games/plimo/ for the installed PREFIX/games.
        if (!choice.portable) {
            EXPECT_EQ(choice.shippedFolder, Path("usr/share/games/plimo") + "/") << c.what;
        }
    }
}

TEST_F(StageFolderTest, AReadOnlyPortableCopyKeepsItsSetsInThePlayersFolder) {
    Write("cd/plimoMaker/basic.stg", "basic");
    fs::permissions(Path("cd/plimoMaker"), fs::perms::owner_read | fs::perms::owner_exec);
    // With root's rights the permission bits are ignored and the folder stays writable, so the
    // case cannot be shown.
    if (::access(Path("cd/plimoMaker").c_str(), W_OK) == 0) GTEST_SKIP() << "running with root's rights";
    const StageFolderChoice choice = ChooseStageFolder(Path("cd"), "plimoMaker/", Env());
    EXPECT_FALSE(choice.portable);
    EXPECT_EQ(choice.shippedFolder, Path("cd/plimoMaker") + "/");
    // The read-only folder's own sets become shipped sets, copied into the player's folder.
    EXPECT_EQ(PrepareStageFolder(choice).copied, std::vector<std::string>{"basic.stg"});
}

TEST_F(StageFolderTest, FirstStartCopiesTheShippedSetsAndLaterStartsOnlyNewOnes) {
    Install();
    const StageFolderChoice choice = ChooseStageFolder(Path("usr/games"), "plimoMaker/", Env());
    const std::string stages = "home/.local/share/plimo/stages/";

    // The player already has a basic.stg of their own: it stays.
    Write(stages + "basic.stg", "mine");
    // The player's existing basic.stg is left alone, so only plimo.myg is copied and reported.
    auto report = PrepareStageFolder(choice);
    EXPECT_EQ(report.error, "");
    EXPECT_EQ(report.copied, std::vector<std::string>{"plimo.myg"});
    EXPECT_EQ(Read(stages + "basic.stg"), "mine");
    EXPECT_EQ(Read(stages + "plimo.myg"), "zero");
    struct stat info {};
    ASSERT_EQ(::stat(Path(stages + "plimo.myg").c_str(), &info), 0);
    // Checks that the owner-write bit is set on the copied file.
    EXPECT_TRUE(info.st_mode & S_IWUSR) << "the player's copy can be written";

    // The unlock renames plimo.myg and the player deletes basic.stg: neither
    // comes back. A later package ships a new set: only it is copied.
    fs::rename(Path(stages + "plimo.myg"), Path(stages + "ZeroG.stg"));
    fs::remove(Path(stages + "basic.stg"));
    Write("usr/share/games/plimo/new.stg", "new");
    // Names copied by the first run are not copied again even though they are gone; only the newly
    // shipped new.stg is.
    report = PrepareStageFolder(choice);
    EXPECT_EQ(report.error, "");
    EXPECT_EQ(report.copied, std::vector<std::string>{"new.stg"});
    EXPECT_FALSE(fs::exists(Path(stages + "plimo.myg")));
    EXPECT_FALSE(fs::exists(Path(stages + "basic.stg")));
    EXPECT_EQ(Read(stages + "new.stg"), "new");
    // No temporary file is left behind.
    for (const auto& entry : fs::directory_iterator(Path(stages))) {
        // A name starting with '.' would be a temporary file left from copying.
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}

// A portable copy whose folder cannot be written: only its stage sets, their
// tile bitmaps and pars and the unlock's files are copied to the player's
// folder, never the programs or anything else that lies beside them.
TEST_F(StageFolderTest, OnlyTheFilesOfStageSetsAreCopied) {
    const std::string shipped = "copy/";
    for (const char* name : {"basic.stg", "NonOil.BMP", "basic.par", "plimo.myg", "plimo.sec", "plimoKiller",
                             "plimoMaker", "plimo-stage", "readme.txt", "libplimo.so.1"})
        Write(shipped + name, name);
    // A directory is not copied even when its name ends in .stg, as the expected list shows.
    fs::create_directories(Path(shipped + "help.stg"));  // a folder, whatever its name
    StageFolderChoice choice;
    choice.folder = Path("home/.local/share/plimo/stages") + "/";
    choice.shippedFolder = Path(shipped) + "/";
    // The choice is built by hand here, so the record of shipped names needs an explicit path.
    choice.shippedRecord = Path("home/.local/share/plimo/shipped-files");
    const auto report = PrepareStageFolder(choice);
    EXPECT_EQ(report.error, "");
    // The copied names come in byte order, which puts the upper-case "NonOil.BMP" before the
    // lower-case names.
    EXPECT_EQ(report.copied, (std::vector<std::string>{"NonOil.BMP", "basic.par", "basic.stg", "plimo.myg", "plimo.sec"}));
    std::vector<std::string> present;
    for (const auto& entry : fs::directory_iterator(Path("home/.local/share/plimo/stages")))
        present.push_back(entry.path().filename().string());
    std::sort(present.begin(), present.end());
    // The stages folder holds exactly the reported copies and nothing else.
    EXPECT_EQ(present, report.copied);
    // The record of shipped names does not list the programs that lay beside the sets.
    EXPECT_EQ(Read("home/.local/share/plimo/shipped-files").find("plimoKiller"), std::string::npos);
}

// A record that is a pipe, a link to a device or no list of names is never
// waited on or read without end, and copies nothing: a name it fails to
// list would bring back a set the player deleted.
TEST_F(StageFolderTest, ARecordThatCannotBeReadCopiesNothing) {
    Install();
    const StageFolderChoice choice = ChooseStageFolder(Path("usr/games"), "plimoMaker/", Env());
    const std::string record = "home/.local/share/plimo/shipped-files";
    const std::string stages = "home/.local/share/plimo/stages/";
    const struct {
        const char* name;
        std::function<void()> make;
        const char* says;
    } cases[] = {
        {"named pipe", [&] { ::mkfifo(Path(record).c_str(), 0600); }, "is a named pipe"},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", Path(record)); }, "is a device"},
        {"garbage", [&] { Write(record, std::string("basic.stg\n\x01\x02/..\n", 16)); },
         "is not a list of file names"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty home so the previous case's record or copies cannot
        // affect it.
        fs::remove_all(Path("home"));
        fs::create_directories(Path("home/.local/share/plimo"));
        c.make();
        const auto report = PrepareStageFolder(choice);
        EXPECT_NE(report.error.find(c.says), std::string::npos) << c.name << ": " << report.error;
        EXPECT_TRUE(report.copied.empty()) << c.name;
        // basic.stg being absent confirms that no set was copied despite the error.
        EXPECT_FALSE(fs::exists(Path(stages + "basic.stg"))) << c.name;
    }
}

// One rule for every per-user folder: the XDG variables when absolute, else
// under HOME when absolute, else the password database's home.
TEST(UserFolders, XdgWhenAbsoluteElseTheHome) {
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto home = saved("HOME"), data = saved("XDG_DATA_HOME"), config = saved("XDG_CONFIG_HOME");
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    // The account's home with a trailing slash added, unless it is "/" itself, to match the form
    // the folder functions return.
    const std::string account = std::string(entry->pw_dir) + (std::string(entry->pw_dir) == "/" ? "" : "/");

    ::setenv("HOME", "/h/me", 1);
    ::setenv("XDG_DATA_HOME", "/d", 1);
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
    // An absolute XDG_DATA_HOME is used as given.
    EXPECT_EQ(plimo::UserDataHome(), "/d/");
    // A relative XDG_CONFIG_HOME is ignored, so the path falls back to HOME plus .config.
    EXPECT_EQ(plimo::UserConfigHome(), "/h/me/.config/");
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    // With HOME unset, the home comes from the password database entry.
    EXPECT_EQ(plimo::UserHome(), account);
    EXPECT_EQ(plimo::UserDataHome(), account + ".local/share/");
    EXPECT_EQ(StageFolderEnvironment::FromProcess().home, account);
    ::setenv("HOME", "relative-home", 1);
    // A relative HOME is ignored just as a missing one is.
    EXPECT_EQ(plimo::UserConfigHome(), account + ".config/");

    // Each variable is set back to its saved value, or removed if it had none.
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    };
    restore("HOME", home);
    restore("XDG_DATA_HOME", data);
    restore("XDG_CONFIG_HOME", config);
}

TEST_F(StageFolderTest, AFolderThatCannotBeMadeIsReported) {
    Install();
    // A plain file sits where the player's plimo folder must be made, so making the stage folder
    // fails.
    Write("home/.local/share/plimo", "a file where the folder belongs");
    // An empty beside name with the installed program leads to the player's folder.
    const StageFolderChoice choice = ChooseStageFolder(Path("usr/games"), "", Env());
    EXPECT_NE(PrepareStageFolder(choice).error.find("cannot make the stage folder"), std::string::npos);
}

}  // namespace
