/*
 * Tests WriteFileWhole, EditFileLocked and AbsolutePathBytes on real files in a private temporary
 * folder for each test. The cases cover whole replacement through links with the mode kept,
 * refusal of pipes and folders, new-file-only writes, leftovers of killed writes, a full disk
 * simulated by a file-size limit in a forked child, concurrent locked edits from several
 * processes, and names whose bytes are no UTF-8. Others checks that no temporary file was left
 * behind.
 */
#include "common/FileWriter.h"

#include "common/RegularFile.h"
#include "common/UserFolders.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using plimo::FileWriteFailure;
using Kind = plimo::FileWriteFailure::Kind;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs and tests apart; removing first clears what a
        // killed earlier run left.
        root_ = fs::temp_directory_path() /
                ("file-writer-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // The names in the folder besides `except`.
    std::vector<std::string> Others(const std::vector<std::string>& except) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_)) {
            const std::string name = entry.path().filename().string();
            if (std::find(except.begin(), except.end(), name) == except.end()) names.push_back(name);
        }
        return names;
    }

    fs::path root_;
};

TEST_F(FileWriterTest, ReplacesWholeKeepsModeAndFollowsLinks) {
    const fs::path file = root_ / "book.ini";
    Put(file, "old");
    ::chmod(file.c_str(), 0440);
    fs::create_symlink("book.ini", root_ / "link.ini");
    FileWriteFailure failure;
    // The write goes through the link: book.ini gets the text, the link itself stays a link, and
    // the read-only mode 0440 survives.
    ASSERT_TRUE(plimo::WriteFileWhole((root_ / "link.ini").string(), "new text", failure)) << failure.Describe();
    EXPECT_TRUE(fs::is_symlink(root_ / "link.ini"));
    EXPECT_EQ(Read(file), "new text");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0440u);
    EXPECT_TRUE(Others({"book.ini", "link.ini"}).empty());

    // A new file gets the umask's mode.
    const mode_t mask = ::umask(027);
    // Under umask 027 a new file gets 0666 without the masked bits, that is 0640.
    ASSERT_TRUE(plimo::WriteFileWhole((root_ / "fresh").string(), "x", failure));
    ::umask(mask);
    ASSERT_EQ(::stat((root_ / "fresh").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(FileWriterTest, RefusesWhatIsNoRegularFile) {
    ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0644), 0);
    fs::create_directory(root_ / "folder");
    fs::create_symlink("pipe", root_ / "to-pipe");
    for (const char* name : {"pipe", "folder", "to-pipe"}) {
        FileWriteFailure failure;
        // The link to the pipe counts as the pipe, so all three are refused and left as they were.
        EXPECT_FALSE(plimo::WriteFileWhole((root_ / name).string(), "x", failure)) << name;
        EXPECT_EQ(failure.kind, Kind::NotRegular) << name;
    }
    EXPECT_TRUE(fs::is_fifo(root_ / "pipe"));
    EXPECT_TRUE(fs::is_directory(root_ / "folder"));
    EXPECT_TRUE(fs::is_symlink(root_ / "to-pipe"));
    FileWriteFailure failure;
    plimo::WriteFileWhole((root_ / "pipe").string(), "x", failure);
    // Describe adds "(not replaced)" to the kind of the refused path.
    EXPECT_EQ(failure.Describe(), "is a named pipe, not a file (not replaced)");
}

TEST_F(FileWriterTest, NewFileOnlyNeverReplaces) {
    Put(root_ / "taken", "mine");
    fs::create_symlink("nowhere", root_ / "dangling");
    plimo::FileWriteOptions fresh;
    fresh.replace = false;
    for (const char* name : {"taken", "dangling"}) {
        FileWriteFailure failure;
        // With replace off, a dangling link counts as taken just like a real file, and it is not
        // followed to create its target.
        EXPECT_FALSE(plimo::WriteFileWhole((root_ / name).string(), "x", failure, fresh)) << name;
        EXPECT_EQ(failure.kind, Kind::Exists) << name;
    }
    EXPECT_EQ(Read(root_ / "taken"), "mine");
    EXPECT_FALSE(fs::exists(root_ / "nowhere"));
    FileWriteFailure failure;
    EXPECT_TRUE(plimo::WriteFileWhole((root_ / "new").string(), "x", failure, fresh));
    EXPECT_EQ(Read(root_ / "new"), "x");
    EXPECT_TRUE(Others({"taken", "dangling", "new"}).empty());
}

// Links planted where a temporary file may be looked for are never written
// through nor removed; a temporary file that no write holds is a leftover
// of a killed write and goes, one still held stays.
TEST_F(FileWriterTest, PlantedLinksStayAndLeftoversGo) {
    Put(root_ / "victim", "precious");
    Put(root_ / "out.html", "old");
    // Links named like a hidden temporary file of out.html and like one carrying the process id; a
    // write through either would overwrite victim.
    fs::create_symlink("victim", root_ / ".out.html.AAAAAA");
    fs::create_symlink("victim", root_ / ("out.html.tmp" + std::to_string(::getpid())));
    // An unlocked hidden temporary file stands for the leftover of a killed write; the next one is
    // held under an exclusive flock, as a write in progress holds it.
    Put(root_ / ".out.html.k1lled", "half");
    Put(root_ / ".out.html.inuse1", "busy");
    const int held = ::open((root_ / ".out.html.inuse1").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    FileWriteFailure failure;
    // The lock is kept until after the write, so the held file must still be seen as in use.
    ASSERT_TRUE(plimo::WriteFileWhole((root_ / "out.html").string(), "page", failure)) << failure.Describe();
    ::close(held);
    EXPECT_EQ(Read(root_ / "out.html"), "page");
    EXPECT_EQ(Read(root_ / "victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(root_ / ".out.html.AAAAAA"));
    EXPECT_FALSE(fs::exists(root_ / ".out.html.k1lled"));
    EXPECT_TRUE(fs::exists(root_ / ".out.html.inuse1"));
}

// A child whose files may grow to `limit` bytes: a longer write fails as on
// a full disk (SIGXFSZ ignored, the write gives EFBIG). Runs `body` there and
// gives its exit status.
template <typename Body>
int InSmallDisk(off_t limit, Body body) {
    const pid_t child = ::fork();
    // In the child, a write past the limit returns EFBIG instead of killing the process, because
    // SIGXFSZ is ignored. Soft and hard limits are both set, and _exit leaves without running
    // atexit handlers or static destructors in the copy.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit small { static_cast<rlim_t>(limit), static_cast<rlim_t>(limit) };
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 100 lies outside the codes the bodies return and marks a child that did not exit normally,
    // such as one killed by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(FileWriterTest, AFullDiskLeavesTheOldFileWhole) {
    const fs::path file = root_ / "preferences.ini";
    Put(file, "[Keys]\nJump=Space\n");
    const std::string path = file.string();
    // The old file is 18 bytes, over the 10-byte limit, but only growth is limited, so the
    // 4096-byte write fails. The child returns 0 for the expected EFBIG write error, 1 if the
    // write succeeded and 2 for any other failure.
    const int status = InSmallDisk(10, [&] {
        FileWriteFailure failure;
        if (plimo::WriteFileWhole(path, std::string(4096, 'x'), failure)) return 1;
        return failure.kind == Kind::WriteError && failure.error == EFBIG ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(file), "[Keys]\nJump=Space\n");
    // No temporary file of the failed write remains.
    EXPECT_TRUE(Others({"preferences.ini"}).empty());
}

// Writers in several processes each add a line under the lock: none is lost.
TEST_F(FileWriterTest, LockedEditsOfManyWritersAllStay) {
    const std::string path = (root_ / "records.ini").string();
    // Four processes each append 25 lines, each edit reading the current text and returning it
    // with one more line, so 100 lines must be found.
    constexpr int kWriters = 4, kEdits = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int e = 0; e < kEdits; ++e) {
                FileWriteFailure failure;
                const bool ok = plimo::EditFileLocked(
                    path, 1 << 20,
                    [&](const std::optional<std::string>& old) {
                        // A missing file reads as no value and starts from empty text.
                        return std::optional<std::string>(old.value_or("") + std::to_string(w) + ":" +
                                                          std::to_string(e) + "\n");
                    },
                    failure);
                // Exit status 1 marks a failed edit for the parent's check.
                if (!ok) ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string text = Read(path);
    // An edit lost to a race would leave fewer lines; each writer's last line must also be there.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kWriters * kEdits);
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_NE(text.find(std::to_string(w) + ":" + std::to_string(kEdits - 1) + "\n"), std::string::npos);
    }

    // A file the reader refuses is left alone.
    ::unlink(path.c_str());
    // With a pipe in the file's place, the edit fails with NotRegular and the pipe stays.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    FileWriteFailure failure;
    EXPECT_FALSE(plimo::EditFileLocked(
        path, 1 << 20, [](const std::optional<std::string>&) { return std::optional<std::string>("x"); }, failure));
    EXPECT_EQ(failure.kind, Kind::NotRegular);
    EXPECT_TRUE(fs::is_fifo(path));
}

// A file name that is no UTF-8 (Shift_JIS from an old Japanese disk) is
// used as its bytes: written, and made absolute, unchanged.
TEST_F(FileWriterTest, ShiftJisNamesKeepTheirBytes) {
    const std::string name = "\x83X\x83" "e\x81[\x83W\x83\x5C.stg";  // ステージソ.stg
    FileWriteFailure failure;
    ASSERT_TRUE(plimo::WriteFileWhole((root_ / name).string(), "set", failure)) << failure.Describe();
    EXPECT_EQ(Read(root_ / name), "set");
    const fs::path before = fs::current_path();
    // Relative paths now resolve in root_. The expected path is built from the working folder as
    // the system reports it, which AbsolutePathBytes also starts from.
    fs::current_path(root_);
    const std::string expected = (fs::current_path() / name).string();
    EXPECT_EQ(plimo::AbsolutePathBytes("./" + name), expected);
    // The folder sub does not exist, so ".." is folded as text.
    EXPECT_EQ(plimo::AbsolutePathBytes("sub/../" + name), expected);
    // Restored so that later tests do not run in a folder that TearDown removes.
    fs::current_path(before);
}

}  // namespace
