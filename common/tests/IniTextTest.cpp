/*
 * Tests ReadIniSection, which turns INI text into the keys and values of one named section, and
 * ReadSettingsFile, which reads a settings file only when it is a regular file no larger than
 * kLargestSettingsFile. The tests also check that FileReadFailure tells why a file was refused.
 */
#include "common/IniText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {
namespace {

// Values as the INI writer of QSettings writes them, and the texts they stand for.
TEST(IniText, ValuesReadAsTheTextsTheyWereWrittenFrom) {
    // Cases by rule: outer spaces are trimmed, quotes keep spaces and commas, unquoted commas join
    // list items with no spaces around them, backslash escapes become their characters, @@ stands
    // for @, and ; starts a comment. The string with embedded NULs needs its length given.
    const std::pair<std::string, std::string> cases[] = {
        {"True", "True"},
        {"  4321  ", "4321"},
        {"\"/home/user/\xE9\x9F\xB3\xE6\xA5\xBD/play, loud.mid\"", "/home/user/\xE9\x9F\xB3\xE6\xA5\xBD/play, loud.mid"},
        {"\" spaced =;\\\"quoted\\\" @odd\\\\path.ogg \"", " spaced =;\"quoted\" @odd\\path.ogg "},
        {"a, b ,c", "a,b,c"},
        {"tab\\there\\nnext \\x263a", "tab\there\nnext \xE2\x98\xBA"},
        {"@@at", "@at"},
        {"value ; comment", "value"},
        {"", ""},
        // A typed value is never decoded: it stays text (and reads as a default).
        {"@Variant(\\0\\0\\0\\n\\x7f)", std::string("@Variant(\0\0\0\n\x7f)", 15)},
        {"@ByteArray(abc)", "@ByteArray(abc)"},
    };
    for (const auto& [written, text] : cases) {
        // An earlier [Other] section holds the same key, so its value would show that the wrong
        // section was read.
        const auto entries = ReadIniSection("[Other]\nKey=no\n[Settings]\nKey=" + written + "\n", "Settings");
        ASSERT_EQ(entries.count("Key"), 1u) << written;
        EXPECT_EQ(entries.at("Key"), text) << written;
    }
}

TEST(IniText, KeysSectionsAndLines) {
    // Lines end in CRLF. In keys, %20 reads as a space and %U with hex digits as a character in
    // UTF-8. Inside quotes, a backslash before the line end joins the next line.
    const std::string text =
        "; comment\r\n"
        "[General]\r\nGet%20Total=1\r\n"
        "[Settings]\r\n"
        "Get%20Total=5\r\n"
        "Music%20File%20Clear=\"a\\\r\nb\"\r\n"
        "%U97F3=sound\r\n"
        "no equals sign\r\n"
        "=empty key\r\n"
        "[Settings]\r\nReverse=True";
    const auto entries = ReadIniSection(text, "Settings");
    EXPECT_EQ(entries.at("Get Total"), "5");
    EXPECT_EQ(entries.at("Music File Clear"), "ab");
    EXPECT_EQ(entries.at("\xE9\x9F\xB3"), "sound");
    EXPECT_EQ(entries.at("Reverse"), "True");
    // Four keys: lines with no '=' or with an empty key are skipped, [General] is ignored, and the
    // second [Settings] adds to the first.
    EXPECT_EQ(entries.size(), 4u);
}

TEST(IniText, OnlyASmallRegularFileIsRead) {
    std::string pattern = (std::filesystem::temp_directory_path() / "plimo-ini-XXXXXX").string();
    // mkdtemp makes a folder of its own, so runs do not meet.
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::string file = (folder / "plimo.ini").string();
    std::ofstream(file) << "[Settings]\nSmile=True\n";
    EXPECT_EQ(ReadSettingsFile(file).value_or(""), "[Settings]\nSmile=True\n");
    EXPECT_FALSE(ReadSettingsFile((folder / "missing.ini").string()));
    EXPECT_FALSE(ReadSettingsFile(folder.string()));
    EXPECT_FALSE(ReadSettingsFile("/dev/zero"));
    const std::string pipe = (folder / "pipe.ini").string();
    ::mkfifo(pipe.c_str(), 0600);
    EXPECT_FALSE(ReadSettingsFile(pipe));
    // Why, as every reader of the programs says it.
    const struct {
        std::string path;
        const char* says;
    } refused[] = {
        {pipe, "is a named pipe, not a file"}, {"/dev/zero", "is a device, not a file"},
        {folder.string(), "is a folder, not a file"}, {(folder / "missing.ini").string(), "does not exist"},
    };
    for (const auto& c : refused) {
        FileReadFailure failure;
        EXPECT_FALSE(ReadSettingsFile(c.path, &failure));
        EXPECT_EQ(failure.Describe(kLargestSettingsFile), c.says) << c.path;
    }
    // A file whose size is known only by reading it to the end.
    EXPECT_EQ(ReadSettingsFile("/proc/self/status").value_or("").rfind("Name:", 0), 0u);
    // A file of exactly the largest size is read; one byte more is refused.
    std::filesystem::resize_file(file, kLargestSettingsFile);
    EXPECT_EQ(ReadSettingsFile(file).value_or("").size(), kLargestSettingsFile);
    std::filesystem::resize_file(file, kLargestSettingsFile + 1);
    FileReadFailure failure;
    EXPECT_FALSE(ReadSettingsFile(file, &failure));
    EXPECT_EQ(failure.Describe(kLargestSettingsFile), "is larger than 1 MB");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace plimo
