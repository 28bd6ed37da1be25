/*
 * Tests writing stage files: the exact bytes of a new document, row and number forms, and texts
 * that must be quoted or refused. Each test starts from NewDocumentData in a fresh temporary
 * folder. The replacement tests check that a failed save leaves the old file and no temporary file
 * behind, and that links are followed and kept. They also check that a target which is no regular
 * file is refused, and that stale temporary files of the same name are removed.
 */
#include "TestFiles.h"
#include "stage/ShiftJis.h"
#include "stage/StageFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <algorithm>
#include <filesystem>
#include <vector>

namespace plimo {
namespace {

using testing::Lines;
using testing::Sjis;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;


struct WriterTest : ::testing::Test {
    TempFolder folder;
    std::unique_ptr<EditorStageSet> set = std::make_unique<EditorStageSet>();
    void SetUp() override { NewDocumentData(*set); }
};

// Seventeen lines: friction, the empty path, "1,5" for one stage and 5 lives, colour 0, the title,
// "7,7,1,1", one banana and its "1,1", eight row lines for maxY 7, and End.
TEST_F(WriterTest, NewDocumentIsTheSeventeenLines) {
    const std::string path = folder.File("new.stg");
    StageFileError error;
    ASSERT_TRUE(WriteStageFile(path, *set, 5, error)) << error.text();
    const std::string expected = Lines({" 10 ", "", "1,5", " 0 ", Sjis("ステージ1"), "7,7,1,1", " 1 ",
                                        "1,1", "0", "0", "0", "0", "0", "0", "0", "0", "End"});
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(WriterTest, EndingTypeIsWrittenBack) {
    const std::pair<int, std::string> cases[] = {{0, "End"}, {1, " 1 "}, {2, " 2 "}, {-3, "-3 "}};
    const std::string path = folder.File("end.stg");
    for (const auto& [type, last] : cases) {
        set->endingType = static_cast<std::int16_t>(type);
        StageFileError error;
        ASSERT_TRUE(WriteStageFile(path, *set, 5, error)) << error.text();
        const std::string bytes = ReadBytes(path);
        // rfind lands on the last row line "0\r\n", since no ending line tried here holds that
        // sequence, so what follows must be the ending line alone.
        EXPECT_EQ(bytes.substr(bytes.rfind("0\r\n") + 3), last + "\r\n") << type;
        auto back = std::make_unique<EditorStageSet>();
        ASSERT_TRUE(ReadEditorStageFile(path, *back, error)) << error.text();
        EXPECT_EQ(back->endingType, type);
    }
    NewDocumentData(*set);
    EXPECT_EQ(set->endingType, 0);
}

TEST_F(WriterTest, RowLines) {
    EditorStageInfo& s = set->stages[1];
    struct Case {
        std::vector<int> tiles;
        std::string line;
    };
    // With maxX 7 each case sets eight columns; for example, seven zeros and then 9 give "0", six
    // spaces and "9".
    const Case cases[] = {
        {{1, 0, 0, 2, 0, 0, 0, 0}, "1  2"},
        {{0, 0, 0, 0, 0, 0, 0, 0}, "0"},
        {{0, 1, 1, 0, 0, 0, 0, 0}, "011"},
        {{3, 0, 0, 0, 0, 0, 0, 0}, "3"},
        {{0, 0, 0, 0, 0, 0, 0, 9}, "0      9"},
    };
    for (const Case& c : cases) {
        for (int col = 0; col < 8; ++col) s.cells.set(col, 0, static_cast<std::int16_t>(c.tiles[col]));
        EXPECT_EQ(EncodeRow(s, 0), c.line);
    }
}

TEST_F(WriterTest, NegativeNumbersAndBananaLines) {
    set->backColour = -1;
    set->friction = 20;
    EditorStageInfo& s = set->stages[1];
    s.bananaCount = 2;
    s.banana(1) = {6, 1};
    s.banana(2) = {2, 3};
    const std::string path = folder.File("a.stg");
    StageFileError error;
    ASSERT_TRUE(WriteStageFile(path, *set, 7, error));
    const std::string bytes = ReadBytes(path);
    // The first 18 bytes are " 20 \r\n" (6), "\r\n" (2), "1,7\r\n" (5) and "-1 \r\n" (5); the
    // lives of 7 come from the call's argument.
    EXPECT_EQ(bytes.substr(0, 18), Lines({" 20 ", "", "1,7", "-1 "}));
    // The banana count line is followed directly by the banana lines in slot order.
    EXPECT_NE(bytes.find("\r\n 2 \r\n6,1\r\n2,3\r\n"), std::string::npos);
}

TEST_F(WriterTest, TextsThatNeedQuotesRoundTrip) {
    // A comma or an edge space forces quotes, mid"quote goes bare, "ふつう" is plain Shift_JIS, and
    // "" becomes an empty line. The bitmap path holds both a comma and backslashes.
    const std::string titles[] = {"a,b", " lead", "trail ", "mid\"quote", "ふつう", ""};
    set->count = 6;
    for (int i = 0; i < 6; ++i) {
        ApplyNewStageDefaults(set->stages[i + 1]);
        set->stages[i + 1].title = titles[i];
    }
    set->bitmapPath = "C:\\tiles, new.bmp";
    const std::string path = folder.File("q.stg");
    StageFileError error;
    ASSERT_TRUE(WriteStageFile(path, *set, 5, error)) << error.text();
    auto back = std::make_unique<EditorStageSet>();
    ASSERT_TRUE(ReadEditorStageFile(path, *back, error)) << error.text();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back->stages[i + 1].title, titles[i]);
    EXPECT_EQ(back->bitmapPath, "C:\\tiles, new.bmp");
    // A wrongly quoted field would shift every later line, so stage 6's startX still reading 1
    // shows that none moved.
    EXPECT_EQ(back->stages[6].startX, 1);  // nothing shifted
}

TEST_F(WriterTest, RefusesTextsThatCannotBeHeld) {
    struct Case {
        std::string title;
        std::string mention;
    };
    const Case cases[] = {
        {"\"quoted", "二重引用符"},
        {"a,\"b", "二重引用符"},
        {"emoji 😀", "😀"},
        {"line\nbreak", "改行"},
        {"波〜線", "〜"},
        {"−1", "−"},
    };
    // The old file must survive each refusal, because these texts are refused while the bytes are
    // being composed, before any file work starts.
    const std::string path = folder.File("old.stg");
    WriteBytes(path, "old contents");
    for (const Case& c : cases) {
        set->stages[1].title = c.title;
        StageFileError error;
        EXPECT_FALSE(WriteStageFile(path, *set, 5, error)) << c.title;
        EXPECT_NE(error.message.find("ステージ1"), std::string::npos) << error.message;
        EXPECT_NE(error.message.find(c.mention), std::string::npos) << error.message;
        EXPECT_EQ(ReadBytes(path), "old contents");
    }
}

// A save that fails part way leaves the old file whole and no temporary file
// behind: a file size limit stops the write for every user, root included; a
// folder that takes no new files stops it for everyone else.
TEST_F(WriterTest, FailedWriteKeepsTheOldFileWhole) {
    const std::string path = folder.File("keep.stg");
    WriteBytes(path, "old contents");
    // Exactly one folder entry means the old file is still there and no temporary file was left
    // behind.
    const auto expectOldFileOnly = [&](bool written, const StageFileError& error) {
        EXPECT_FALSE(written);
        EXPECT_NE(error.text().find("keep.stg"), std::string::npos) << error.text();
        EXPECT_EQ(ReadBytes(path), "old contents");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    };
    {
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // A 20-byte limit stops the write part way. SIGXFSZ is ignored so that the write fails
        // with an error instead of ending the process, and both settings are restored before the
        // checks.
        small.rlim_cur = 20;
        ::setrlimit(RLIMIT_FSIZE, &small);
        StageFileError error;
        const bool written = WriteStageFile(path, *set, 5, error);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        expectOldFileOnly(written, error);
    }
    // Mode 0500 lets the folder be read but not written, so no new file can be made beside the
    // target; write permission is given back before the checks.
    if (::geteuid() != 0) {  // root ignores folder permissions
        ::chmod(folder.Path().c_str(), 0500);
        StageFileError error;
        const bool written = WriteStageFile(path, *set, 5, error);
        ::chmod(folder.Path().c_str(), 0700);
        expectOldFileOnly(written, error);
    }
}

// Saving over a link writes the file the link names and keeps the link; the
// old file's mode stays.
TEST_F(WriterTest, SaveOverALinkWritesItsTargetAndKeepsTheMode) {
    namespace fs = std::filesystem;
    fs::create_directory(folder.File("real"));
    const std::string target = folder.File("real/set.stg");
    WriteBytes(target, "old contents");
    ::chmod(target.c_str(), 0640);
    // Relative link targets resolve from the link's folder, and chain is a link to a link. After
    // each save the test checks the link itself, mode 0640 and a single entry in real, then resets
    // the target.
    const std::string link = folder.File("link.stg");
    fs::create_symlink("real/set.stg", link);
    const std::string chain = folder.File("chain.stg");
    fs::create_symlink(link, chain);
    for (const std::string& path : {link, chain}) {
        StageFileError error;
        ASSERT_TRUE(WriteStageFile(path, *set, 5, error)) << error.text();
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(ReadBytes(target).substr(0, 4), " 10 ");
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("real")), {}), 1);
        WriteBytes(target, "old contents");
    }
    // A link to a file not yet there creates it.
    const std::string dangling = folder.File("dangling.stg");
    fs::create_symlink("real/new.stg", dangling);
    StageFileError error;
    ASSERT_TRUE(WriteStageFile(dangling, *set, 5, error)) << error.text();
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_TRUE(fs::is_regular_file(folder.File("real/new.stg")));
}

TEST_F(WriterTest, FailedRenameLeavesNoTemporaryFile) {
    // A folder in the way of the file: refused before anything is written.
    const std::string path = folder.File("taken.stg");
    // A directory with a file inside sits where the stage file would go. After the refusal it is
    // still the only entry, and its content is unchanged.
    std::filesystem::create_directory(path);
    WriteBytes(folder.File("taken.stg/inside"), "x");
    StageFileError error;
    EXPECT_FALSE(WriteStageFile(path, *set, 5, error));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(ReadBytes(folder.File("taken.stg/inside")), "x");
}

// A target that exists and is no regular file is refused, never replaced by
// a file: a named pipe, a link to one, a device (made here only where the
// rights allow it: as root, which could otherwise replace a real device).
TEST_F(WriterTest, WhatIsNoRegularFileIsNeverReplaced) {
    namespace fs = std::filesystem;
    const std::string pipe = folder.File("pipe.stg"), link = folder.File("link.stg");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("pipe.stg", link);
    std::vector<std::pair<std::string, std::string>> cases = {{pipe, "名前付きパイプです"}, {link, "名前付きパイプです"}};
    const std::string device = folder.File("null.stg");
    // Making a character device needs rights, so the device case is added only when mknod
    // succeeds.
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) cases.emplace_back(device, "デバイスです");
    for (const auto& [path, says] : cases) {
        StageFileError error;
        EXPECT_FALSE(WriteStageFile(path, *set, 5, error)) << path;
        EXPECT_NE(error.text().find(says), std::string::npos) << error.text();
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_symlink(link));
    if (fs::exists(device)) {
        EXPECT_TRUE(fs::is_character_file(device));
    }
    // The entry count must equal the number of cases (the pipe, the link and, when made, the
    // device), so no file is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), static_cast<long>(cases.size()));
}

// A save killed halfway leaves its temporary file; the next save of the same
// file removes those that no running save holds (locked), and no other file.
TEST_F(WriterTest, StaleTemporaryFilesOfTheSameFileGo) {
    namespace fs = std::filesystem;
    // Of these leftovers, the expected listing drops only .set.stg.a1B2c3. The locked one, the
    // other base name, the longer suffix, the suffix with a dash and the name without a leading
    // dot all stay.
    for (const char* name : {".set.stg.a1B2c3", ".set.stg.held00", ".other.stg.a1B2c3", ".set.stg.toolong",
                             ".set.stg.ab-123", "set.stg.a1B2c3"})
        WriteBytes(folder.File(name), "left over");
    const int held = ::open(folder.File(".set.stg.held00").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // The lock is held on an open descriptor throughout the save and released by close afterwards.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);  // a save still running
    StageFileError error;
    ASSERT_TRUE(WriteStageFile(folder.File("set.stg"), *set, 5, error)) << error.text();
    ::close(held);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder.Path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".other.stg.a1B2c3", ".set.stg.ab-123", ".set.stg.held00",
                                               ".set.stg.toolong", "set.stg", "set.stg.a1B2c3"}));
}

TEST_F(WriterTest, MissingFolderIsAnError) {
    StageFileError error;
    // The error text must still name the file.
    EXPECT_FALSE(WriteStageFile(folder.File("no/such/folder.stg"), *set, 5, error));
    EXPECT_NE(error.text().find("folder.stg"), std::string::npos);
}

TEST_F(WriterTest, RefusesSetsOutsideTheModel) {
    StageFileError error;
    // Thirty-one stages and then six bananas each fail CheckLimits, so no file is ever created.
    set->count = 31;
    EXPECT_FALSE(WriteStageFile(folder.File("x.stg"), *set, 5, error));
    set->count = 1;
    set->stages[1].bananaCount = 6;
    EXPECT_FALSE(WriteStageFile(folder.File("x.stg"), *set, 5, error));
    EXPECT_FALSE(std::filesystem::exists(folder.File("x.stg")));
}

}  // namespace
}  // namespace plimo
