/*
 * Drives RunStageTool the way the command line does: captured output and error streams, and files
 * in a temporary folder. The tests check exit statuses, output text and what is left on disk for
 * new, dump, resave, check, solve, link and export-html. The link and export tests decode the
 * produced data with Unpack, which mirrors the page's own decoding. This shows that the data
 * round-trips to the exact stage-file bytes.
 */
#include "TestFiles.h"
#include "stage/ShiftJis.h"
#include "stage/StageTool.h"
#include "stage/WebPage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {
namespace {

using testing::Lines;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Shared fixture: a temporary folder plus two string streams that stand in for standard output and
// standard error.
struct ToolTest : ::testing::Test {
    TempFolder folder;
    std::ostringstream out, err;
    int Run(std::vector<std::string> args) {
        // Clearing both streams before each call lets every assertion see only the latest
        // command's text.
        out.str("");
        err.str("");
        return RunStageTool(args, out, err);
    }
};

TEST_F(ToolTest, NewThenDumpBothReaders) {
    const std::string path = folder.File("new.stg");
    ASSERT_EQ(Run({"new", path}), 0) << err.str();
    ASSERT_EQ(Run({"dump", path}), 0) << err.str();
    // The default reader's JSON includes "ending", and the --editor reader's JSON leaves it out.
    EXPECT_EQ(out.str(),
              "{\"friction\":10,\"bitmap\":\"\",\"count\":1,\"lives\":5,\"back\":0,\"ending\":0,\"stages\":"
              "[{\"title\":\"ステージ1\",\"maxX\":7,\"maxY\":7,\"startX\":1,\"startY\":1,\"bananas\":[[1,1]],"
              "\"rows\":[\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"],\"cells\":[\"00000000\",\"00000000\","
              "\"00000000\",\"00000000\",\"00000000\",\"00000000\",\"00000000\",\"00000000\"]}]}\n");
    ASSERT_EQ(Run({"dump", "--editor", path}), 0);
    EXPECT_EQ(out.str().find("\"ending\""), std::string::npos);
}

TEST_F(ToolTest, ResaveKeepsTheFile) {
    std::string title;
    // The title holds a comma, so it is stored in Shift_JIS and quoted. The odd spacing in lines
    // such as " 5 " and "1  2" must also survive byte for byte.
    Utf8ToSjis("クォート,あり", title);
    const std::string in = folder.File("in.stg");
    WriteBytes(in, Lines({" 5 ", "tiles.bmp", "1,9", " 255 ", "\"" + title + "\"", "3,2,1,1", " 1 ", "1,1",
                          "1  2", "0", "0111", "End"}));
    const std::string outPath = folder.File("out.stg");
    ASSERT_EQ(Run({"resave", in, outPath}), 0) << err.str();
    EXPECT_EQ(ReadBytes(outPath), ReadBytes(in));
}

// A set whose last line starts the ending demo keeps it through the editor.
TEST_F(ToolTest, ResaveKeepsTheEnding) {
    const std::string in = folder.File("demo.stg");
    WriteBytes(in, Lines({" 10 ", "", "1,5", " 0 ", "t", "2,2,1,1", " 1 ", "1,1", "0", "0", "0", "1"}));
    const std::string outPath = folder.File("out.stg");
    ASSERT_EQ(Run({"resave", in, outPath}), 0) << err.str();
    ASSERT_EQ(Run({"dump", outPath}), 0) << err.str();
    EXPECT_NE(out.str().find("\"ending\":1,"), std::string::npos) << out.str();
    // The ending value is written as " 1 " followed by CRLF, so it takes the last five bytes of
    // the saved file.
    EXPECT_EQ(ReadBytes(outPath).substr(ReadBytes(outPath).size() - 5), " 1 \r\n");
    ASSERT_EQ(Run({"dump", "--editor", outPath}), 0);
    EXPECT_EQ(out.str().find("\"ending\""), std::string::npos);
}

TEST_F(ToolTest, FailuresNameTheFileAndLeaveNoOutput) {
    const std::string bad = folder.File("bad.stg");
    WriteBytes(bad, Lines({" 10 ", "", "1,5"}));
    const std::string outPath = folder.File("out.stg");
    EXPECT_EQ(Run({"resave", bad, outPath}), 2);
    EXPECT_NE(err.str().find("bad.stg:4:"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(outPath));
    EXPECT_EQ(Run({"dump", bad}), 2);
    EXPECT_EQ(Run({"check", bad}), 2);
    // A name with a line break still gives one error line.
    const std::string broken = folder.File("two\nlines.stg");
    WriteBytes(broken, Lines({" 10 ", "", "1,5"}));
    EXPECT_EQ(Run({"dump", broken}), 2);
    // The line break in the name is shown as backslash and n, which keeps the message to one line.
    EXPECT_NE(err.str().find("two\\nlines.stg:4:"), std::string::npos) << err.str();
    const std::string message = err.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    // A target in a folder that does not exist fails, and so do an unknown command and an empty
    // argument list.
    EXPECT_EQ(Run({"new", folder.File("missing/x.stg")}), 2);
    EXPECT_EQ(Run({"frobnicate"}), 2);
    EXPECT_EQ(Run({}), 2);
}

// A count past its limit is reported as such, also where the file then holds
// fewer stages, bananas or rows than the count says.
TEST_F(ToolTest, CheckReportsCountsOutsideTheirLimits) {
    // A shared five-line head: friction, bitmap, the stage and life counts, the ending line and
    // the first stage's title.
    const std::string head = Lines({" 10 ", "", "1,5", " 0 ", "t"});
    const std::pair<std::string, std::string> cases[] = {
        {Lines({" 10 ", "", "31,5", " 0 ", "t", "2,2,1,1", " 1 ", "1,1", "0", "0", "0", "End"}),
         ":3: ステージ数 31 が 1～30 の範囲外です"},
        {Lines({" 10 ", "", "32767,5", " 0 "}), ":3: ステージ数 32767"},
        {head + Lines({"2,2,1,1", " 9 ", "1,1", "0"}), ":7: ステージ1 のバナナの数 9 が 0～5 の範囲外です"},
        {head + Lines({"2,300,1,1", " 1 ", "1,1", "0"}), ":6: ステージ1 の maxY 300"},
    };
    for (const auto& [bytes, report] : cases) {
        const std::string path = folder.File("count.stg");
        WriteBytes(path, bytes);
        // check returns 1 and reports on standard output. The count error must appear without a
        // truncation report, even though the file holds fewer items than the count says. dump
        // refuses the same file with status 2.
        EXPECT_EQ(Run({"check", path}), 1) << err.str();
        EXPECT_NE(out.str().find(path + report), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find("途中で終わって"), std::string::npos) << out.str();
        EXPECT_EQ(Run({"dump", path}), 2);
    }
}

// new refuses a target that is no regular file and leave it be.
TEST_F(ToolTest, NewOnANamedPipeIsRefused) {
    const std::string pipe = folder.File("mynull");
    // A named pipe sits at the target name and must still be a pipe afterwards.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(Run({"new", pipe}), 2);
    EXPECT_NE(err.str().find("名前付きパイプです"), std::string::npos) << err.str();
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

// solve checks its options before searching: --seconds names its real
// limit, and a --script path that cannot be written is said at once.
TEST_F(ToolTest, SolveChecksItsOptionsBeforeSearching) {
    const std::string stage = folder.File("new.stg");
    ASSERT_EQ(Run({"new", stage}), 0);
    // 1e7 is 10,000,000, above the 1,000,000 cap. Zero and -1 are not above zero, and "x" is no
    // number. solve refuses each with status 3.
    for (const char* seconds : {"1e7", "0", "-1", "x"}) {
        EXPECT_EQ(Run({"solve", "--seconds", seconds, stage}), 3) << seconds;
        EXPECT_NE(err.str().find("--seconds には 0 より大きく 1000000 以下の秒数が要ります"),
                  std::string::npos)
            << err.str();
    }
    EXPECT_EQ(Run({"solve", "--script", folder.File("no/such/folder/out.script"), stage}), 3);
    EXPECT_NE(err.str().find("に書き込めません"), std::string::npos) << err.str();
    // Empty output shows the option errors were found before any search began.
    EXPECT_EQ(out.str(), "") << "no stage was searched";
}

TEST_F(ToolTest, CheckOfAnEndlessDeviceStopsAtOnce) {
    // A device or a folder is refused by its file type before any read, so /dev/zero cannot be
    // read forever.
    EXPECT_EQ(Run({"check", "/dev/zero"}), 2);
    EXPECT_NE(err.str().find("/dev/zero: デバイスです"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"check", folder.Path().string()}), 2);
    EXPECT_NE(err.str().find("フォルダです"), std::string::npos) << err.str();
}

TEST_F(ToolTest, CheckReportsWhatAPlayerWouldMeet) {
    const std::string path = folder.File("c.stg");
    ASSERT_EQ(Run({"new", path}), 0);
    EXPECT_EQ(Run({"check", path}), 0) << out.str();
    EXPECT_EQ(out.str(), "");

    // One set crafted with a problem on each reported line, including a second stage with no
    // bananas and a start on spikes. Each expected report is looked for anywhere in the output, so
    // their order is not checked.
    WriteBytes(path, Lines({" 30 ", "nowhere.bmp", "2,0", " 0 ",
                            "a", "3,3,0,1", " 1 ", "9,9", "0", "0", "0", "0",
                            "b", "4,3,2,2", " 0 ", "0", "0", "0 5x", "0123456", "3"}));
    EXPECT_EQ(Run({"check", path}), 1);
    const std::string report = out.str();
    const char* expected[] = {
        ":1: 摩擦力 30",
        ":2: ビットマップ「nowhere.bmp」",
        ":3: ライフ数 0",
        ":6: ステージ1 のスタート位置 (0, 1) がステージの端",
        ":8: ステージ1 のバナナ1 (9, 9) がステージの外",
        ":15: ステージ2 にはバナナがない",
        ":14: ステージ2 のスタート位置 (2, 2) がトゲの上",
        ":18: ステージ2 の 2 行目 の 3 列目に数字でない文字",
        ":19: ステージ2 の 3 行目 がステージの幅",
        ":20: エンディングの種類 3",
    };
    for (const char* e : expected) EXPECT_NE(report.find(path + e), std::string::npos) << e << "\n" << report;
}

// What the page does with a link's DATA: base64url without padding, then raw
// DEFLATE inflated.
std::optional<std::string> Unpack(const std::string& data) {
    // The page's alphabet; any other character makes the data invalid.
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string packed;
    unsigned bits = 0, count = 0;
    for (const char c : data) {
        const auto value = alphabet.find(c);
        if (value == std::string::npos) return std::nullopt;
        // Each character adds 6 bits, and a byte is emitted once 8 or more are waiting. For
        // example, "Zg" is 25 then 32, so the 12 bits 1632 give 1632 >> 4 = 102, which is 'f'. The
        // 4 leftover bits are dropped, which matches output without padding.
        bits = bits << 6 | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            packed += static_cast<char>(bits >> count & 0xFF);
        }
    }
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return std::nullopt;
    // The output is capped at 16 MiB. Data that does not end within it does not reach Z_STREAM_END
    // and gives none.
    std::string out(16 << 20, '\0');
    z.next_in = reinterpret_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

TEST(WebPage, Base64UrlHasNoPaddingAndTheUrlAlphabet) {
    // The cases cover zero, one, two and three trailing bytes, plus the two URL-specific
    // characters from 0xFB 0xFF.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"},
        {"\xfb\xff", "-_8"}, {std::string(3, '\0'), "AAAA"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(Base64Url(bytes), text) << text;
}

TEST_F(ToolTest, LinkCarriesTheFileBytes) {
    std::string title;
    // Half-width and full-width katakana and a comma in the title, plus a space in the file name,
    // all have to reach the link intact.
    Utf8ToSjis("ﾘﾝｸ,リンク", title);
    const std::string path = folder.File("link me.stg");
    const std::string bytes = Lines({" 5 ", "", "1,9", " 255 ", "\"" + title + "\"", "3,2,1,1", " 1 ", "1,1",
                                     "1  2", "0", "0111", "End"});
    WriteBytes(path, bytes);
    // The first form uses the default page name; the second names a page address given on the
    // command line.
    for (const auto& [args, page] : {std::pair{std::vector<std::string>{"link", path}, std::string("plimo.html")},
                                     {{"link", path, "https://example.org/p/plimo.html"},
                                      "https://example.org/p/plimo.html"}}) {
        ASSERT_EQ(Run(args), 0) << err.str();
        const std::string line = out.str();
        ASSERT_EQ(line.rfind(page + "#set=", 0), 0u) << line;
        ASSERT_EQ(line.back(), '\n');
        // Drops the page, the five characters of "#set=" and the final newline, leaving only DATA.
        const std::string data = line.substr(page.size() + 5, line.size() - page.size() - 6);
        EXPECT_EQ(data.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos) << data;
        EXPECT_EQ(Unpack(data), bytes);
    }
}

TEST_F(ToolTest, ExportHtmlFillsThePagesSetHolder) {
    // A fake program folder holding web/plimo.html, passed as the fourth argument so FindWebPage
    // looks there.
    const std::string program = folder.File("bin") + "/";
    std::filesystem::create_directories(program + "web");
    WriteBytes(program + "web/plimo.html",
               "<html><script id=\"plimo-set\" type=\"text/plain\"></script><p>player</p></html>");
    const std::string in = folder.File("a&b.stg");
    ASSERT_EQ(Run({"new", in}), 0);
    ASSERT_EQ(Run({"link", in}), 0);
    // "plimo.html#set=" is 15 characters; the trailing newline is dropped as well.
    const std::string data = out.str().substr(15, out.str().size() - 16);

    const std::string outPath = folder.File("out.html");
    ASSERT_EQ(RunStageTool({"export-html", in, outPath}, out, err, program), 0) << err.str();
    // The file name is escaped inside the attribute, and the data is the same as the link's data.
    EXPECT_EQ(ReadBytes(outPath), "<html><script id=\"plimo-set\" type=\"text/plain\" data-name=\"a&amp;b.stg\">" +
                                      data + "</script><p>player</p></html>");
    EXPECT_EQ(Unpack(data), ReadBytes(in));
}

TEST_F(ToolTest, LinkAndExportRefuseWhatTheGameCannotPlay) {
    const std::string program = folder.File("bin") + "/";
    const std::string bad = folder.File("bad.stg");
    WriteBytes(bad, Lines({" 10 ", "", "1,5"}));
    const std::string good = folder.File("good.stg");
    ASSERT_EQ(Run({"new", good}), 0);
    const std::string outPath = folder.File("out.html");

    struct Case {
        std::vector<std::string> args;
        bool pageThere;
        const char* message;
    };
    // pageThere decides whether the fake page exists for that case. Every case must fail with
    // status 2, write nothing to standard output and create no output file.
    const Case cases[] = {
        {{"link", bad}, false, "bad.stg:4:"},
        {{"link", folder.File("missing.stg")}, false, "missing.stg"},
        {{"link"}, false, "usage:"},
        {{"export-html", bad, outPath}, true, "bad.stg:4:"},
        {{"export-html", good, outPath}, false, "plimo.html が plimo-stage のそばにありません"},
        {{"export-html", good, folder.File("no/such/folder/out.html")}, true, "に書き込めません"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(program);
        if (c.pageThere) {
            std::filesystem::create_directories(program + "web");
            WriteBytes(program + "web/plimo.html", "<script id=\"plimo-set\" type=\"text/plain\"></script>");
        }
        out.str("");
        err.str("");
        EXPECT_EQ(RunStageTool(c.args, out, err, program), 2) << c.message;
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        const std::string message = err.str();
        // The usage case is expected to print three lines; every other failure prints one.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), c.args.size() == 1 ? 3 : 1) << message;
        EXPECT_FALSE(std::filesystem::exists(outPath)) << c.message;
    }
    // A page without a place for the set is not the player.
    WriteBytes(program + "web/plimo.html", "<html></html>");
    EXPECT_EQ(RunStageTool({"export-html", good, outPath}, out, err, program), 2);
    EXPECT_NE(err.str().find("はブラウザ版ではありません"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(outPath));
    // Afterwards the folder holds only the two inputs and bin, with no page and no temporary file
    // left over.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"bad.stg", "bin", "good.stg"}));
}

// The page is written as every file of the suite is: a pipe at the name is
// refused and stays, a link is followed and stays, the old mode is kept, a
// link planted at the name the writer once used is never written through,
// and nothing is left beside the page.
TEST_F(ToolTest, ExportHtmlWritesThroughTheOneWriter) {
    namespace fs = std::filesystem;
    const std::string program = folder.File("bin") + "/";
    fs::create_directories(program + "web");
    WriteBytes(program + "web/plimo.html", "<script id=\"plimo-set\" type=\"text/plain\"></script>");
    const std::string in = folder.File("set.stg");
    ASSERT_EQ(Run({"new", in}), 0);
    fs::create_directories(folder.File("out"));
    const auto page = [&](const std::string& name) { return folder.File("out/" + name); };

    // A pipe at the target name is refused and left in place.
    ASSERT_EQ(::mkfifo(page("pipe.html").c_str(), 0644), 0);
    EXPECT_EQ(RunStageTool({"export-html", in, page("pipe.html")}, out, err, program), 2);
    EXPECT_NE(err.str().find("名前付きパイプです"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::is_fifo(page("pipe.html")));

    WriteBytes(page("victim"), "precious");
    WriteBytes(page("page.html"), "old");
    ::chmod(page("page.html").c_str(), 0444);
    fs::create_symlink("page.html", page("link.html"));
    fs::create_symlink("victim", page("link.html.tmp" + std::to_string(::getpid())));
    err.str("");
    // The export succeeds even though page.html is mode 0444.
    ASSERT_EQ(RunStageTool({"export-html", in, page("link.html")}, out, err, program), 0) << err.str();
    // The link stays a link and its target gets the new page. The mode stays 0444 and the victim
    // keeps its bytes.
    EXPECT_TRUE(fs::is_symlink(page("link.html")));
    EXPECT_NE(ReadBytes(page("page.html")).find("data-name=\"set.stg\""), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(page("page.html").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(ReadBytes(page("victim")), "precious");
    std::vector<std::string> left;
    // The same five names as before: the planted link is still there and nothing new was added.
    for (const auto& entry : fs::directory_iterator(folder.File("out"))) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"link.html", "link.html.tmp" + std::to_string(::getpid()), "page.html",
                                              "pipe.html", "victim"}));
}

}  // namespace
}  // namespace plimo
