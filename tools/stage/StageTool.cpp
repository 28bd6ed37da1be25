/*
 * Runs the plimo-stage command line. RunStageTool picks a command by its first argument and its
 * exact argument count, then calls one function per command with the output and error streams, and
 * returns its exit status. dump parses a file with the game's or the editor's reader and prints
 * one JSON object. new and resave write through the editor's stage set, and check prints the
 * checker's reports. link and export-html work on the file's raw bytes. solve parses its own
 * options, runs the solver stage by stage and prints one JSON line each. Usage and file errors
 * give 2, except in solve, where they give 3.
 */
#include "stage/StageTool.h"

#include "common/FileWriter.h"
#include "common/JsonLine.h"
#include "common/Misc.h"
#include "common/OneLine.h"
#include "common/Texts.h"
#include "stage/StageCheck.h"
#include "stage/StageFile.h"
#include "stage/WebPage.h"
#include "solver/Solver.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>

namespace plimo {
namespace {

constexpr const char* kUsage =
    "usage: plimo-stage dump [--editor] FILE | new FILE | resave IN OUT | check FILE\n"
    "       plimo-stage solve [--stage N] [--seconds S] [--fewest] [--script FILE] STAGEFILE\n"
    "       plimo-stage export-html IN OUT | link IN [PAGE]";

constexpr const char* kHelp =
    "plimo-stage: reads, checks and writes stage files, and proves stages clearable.\n"
    "\n"
    "  dump [--editor] FILE   the stage set as one JSON object (the game's or the editor's reader)\n"
    "  new FILE               writes the file of a new editor document\n"
    "  resave IN OUT          reads IN with the editor's reader and writes OUT\n"
    "  check FILE             reports values outside the limits and problems a player would meet\n"
    "  solve [--stage N] [--seconds S] [--fewest] [--script FILE] STAGEFILE\n"
    "                         searches every state the game's own engine reaches from each\n"
    "                         stage's start (or stage N's) for keys that take every banana\n"
    "                         without losing a life; one JSON line per stage:\n"
    "                           {\"stage\":N,\"result\":\"cleared\",\"ticks\":T,\"states\":S,\"ms\":M}\n"
    "                           {\"stage\":N,\"result\":\"impossible\",\"unreachable\":[[x,y],...],...}\n"
    "                           {\"stage\":N,\"result\":\"unknown\",\"reason\":R,\"states\":S,\"ms\":M}\n"
    "                         Each stage starts as a new game on it: the set's friction, normal\n"
    "                         gravity, a tick every 50 ms, no reverse controls. Between two ticks\n"
    "                         any sequence of key-downs and key-ups of Left, Right, Space and Down\n"
    "                         may come (a key-up needs no key-down before it), and the idle\n"
    "                         timer runs after every tenth tick. \"impossible\" means that no\n"
    "                         such input clears the stage: every reachable state was searched.\n"
    "                         The search stops at the first route it finds; T is the ticks of\n"
    "                         that route, and \"fewest\":true follows T when they are proven\n"
    "                         the fewest. R says why an answer is unknown: \"time\" (--seconds\n"
    "                         ran out), \"memory\" (the search's memory limit) or \"range\" (a\n"
    "                         state outside what the search can hold).\n"
    "                         --seconds S   time allowed per stage (default 60, at most 1000000);\n"
    "                                       then \"unknown\"\n"
    "                         --fewest      after the first route, looks for the fewest ticks in\n"
    "                                       the time left and reports the shortest route found\n"
    "                         --script FILE writes a plimo-sim script that plays the set from\n"
    "                                       stage 1 through each stage reported cleared, in order\n"
    "                                       (stage 1 by the very route of its line, a later one\n"
    "                                       from the state the previous clear leaves)\n"
    "                         exit status: 0 all cleared, 1 one impossible, 2 one unknown,\n"
    "                         3 bad argument or unreadable file\n"
    "  export-html IN OUT     writes OUT, one HTML file: the browser player with the set IN\n"
    "                         inside it, which plays that set when opened from disk or a server\n"
    "  link IN [PAGE]         prints the address that plays IN in the browser player:\n"
    "                         PAGE#set=DATA, PAGE by default plimo.html, DATA the file's bytes\n"
    "                         as raw DEFLATE in base64url without padding\n";

// Printed for no arguments, an unknown command or a wrong argument count; status 2, while solve's
// own argument errors give 3.
int Usage(std::ostream& err) {
    err << kUsage << "\n";
    return 2;
}

// The error text is flattened to one line before it is printed.
int Failed(std::ostream& err, const StageFileError& error) {
    err << "plimo-stage: " << OneLine(error.text()) << "\n";
    return 2;
}

// One stage as a JSON object. "rows" holds the texts as stored, while "cells" gives, per row, one
// digit for each column 0 through maxX as TileFromRowText decodes it. A row text shorter than the
// stage still gives maxX + 1 digits.
void DumpStage(std::ostream& out, const StageRecord& s) {
    out << "{\"title\":" << JsonString(s.title) << ",\"maxX\":" << s.maxX << ",\"maxY\":" << s.maxY
        << ",\"startX\":" << s.startX << ",\"startY\":" << s.startY << ",\"bananas\":[";
    for (std::size_t i = 0; i < s.bananas.size(); ++i) {
        out << (i ? "," : "") << "[" << s.bananas[i].X << "," << s.bananas[i].Y << "]";
    }
    out << "],\"rows\":[";
    for (std::size_t r = 0; r < s.rows.size(); ++r) out << (r ? "," : "") << JsonString(s.rows[r]);
    out << "],\"cells\":[";
    // Only rows present in the file get a cells entry, so cells and rows have the same length.
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
        std::string digits;
        for (int c = 0; c <= s.maxX; ++c) digits += static_cast<char>('0' + TileFromRowText(s.rows[r], c));
        out << (r ? "," : "") << JsonString(digits);
    }
    out << "]}";
}

// Strict mode: a file the reader rejects prints the error and gives 2. The ending type is written
// only for the game's reader.
int Dump(const std::string& path, StageReader reader, std::ostream& out, std::ostream& err) {
    StageFileContents c;
    StageFileError error;
    if (!ParseStageFile(path, reader, ReadMode::Strict, c, error)) return Failed(err, error);
    out << "{\"friction\":" << c.friction << ",\"bitmap\":" << JsonString(c.bitmapPath)
        << ",\"count\":" << c.count << ",\"lives\":" << c.lives << ",\"back\":" << c.backColour;
    if (reader == StageReader::Game) out << ",\"ending\":" << c.endingType;
    out << ",\"stages\":[";
    for (std::size_t i = 0; i < c.stages.size(); ++i) {
        if (i) out << ",";
        DumpStage(out, c.stages[i]);
    }
    out << "]}\n";
    return 0;
}

// Lives and background colour are set before NewDocumentData, which keeps them (as the editor
// tests show), so the new file holds 5 lives and colour 0.
int New(const std::string& path, std::ostream& err) {
    auto set = std::make_unique<EditorStageSet>();
    set->lives = 5;
    set->backColour = 0;
    NewDocumentData(*set);
    StageFileError error;
    if (!WriteStageFile(path, *set, set->lives, error)) return Failed(err, error);
    return 0;
}

// A round trip through the editor's reader and writer, so OUT holds what the editor would save for
// IN.
int Resave(const std::string& in, const std::string& outPath, std::ostream& err) {
    auto set = std::make_unique<EditorStageSet>();
    StageFileError error;
    if (!ReadEditorStageFile(in, *set, error)) return Failed(err, error);
    if (!WriteStageFile(outPath, *set, set->lives, error)) return Failed(err, error);
    return 0;
}

// The game's reader in checking mode; the status is 1 when any report is printed and 0 when none
// is.
int Check(const std::string& path, std::ostream& out, std::ostream& err) {
    StageFileContents c;
    StageFileError error;
    if (!ParseStageFile(path, StageReader::Game, ReadMode::Checking, c, error)) return Failed(err, error);
    const auto reports = CheckStageContents(path, c);
    for (const auto& r : reports) out << path << ":" << r.line << ": " << r.message << "\n";
    return reports.empty() ? 0 : 1;
}

// Solve's argument errors: the reason, then the usage, with status 3.
int SolveUsage(std::ostream& err, const std::string& what) {
    err << "plimo-stage: " << what << "\n" << kUsage << "\n";
    return 3;
}

// Accepts only a whole decimal int: "12" gives 12, while "12a", "" and out-of-range text are
// refused, since every character must be consumed and no error reported.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

// Text stod cannot read throws and returns false. Otherwise the whole text must be used and the
// value must be above 0 and at most 1000000. "nan" fails both comparisons.
bool ParseSeconds(const std::string& text, double& value) {
    try {
        std::size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size() && value > 0 && value <= 1e6;
    } catch (...) {
        return false;
    }
}

// Writes `text` as the file `path` through the one writer: whole or not at
// all, a target that is no regular file refused, a link followed, the old
// mode kept.
bool WriteWhole(const std::string& path, const std::string& text, std::ostream& err) {
    FileWriteFailure failure;
    if (WriteFileWhole(path, text, failure)) return true;
    std::string reason;
    // For a target that exists but is no regular file, the reason names its kind from the mode;
    // any other failure uses the system's error text.
    if (failure.kind == FileWriteFailure::Kind::NotRegular) {
        const mode_t mode = failure.mode;
        reason = S_ISDIR(mode)                    ? PLIMO_TR("Stage", "フォルダです")
                 : S_ISFIFO(mode)                 ? PLIMO_TR("Stage", "名前付きパイプです")
                 : S_ISCHR(mode) || S_ISBLK(mode) ? PLIMO_TR("Stage", "デバイスです")
                                                  : PLIMO_TR("Stage", "通常のファイルではありません");
    } else {
        reason = std::strerror(failure.error);
    }
    err << "plimo-stage: " << OneLine(TextArg(PLIMO_TR("StageTool", "\"%1\" に書き込めません"), {path}) + ": " + reason)
        << "\n";
    return false;
}

// The bytes of a stage file that the game's reader reads.
bool ReadPlayableSet(const std::string& path, std::string& bytes, StageFileError& error) {
    StageFileContents contents;
    return ReadStageFileBytes(path, bytes, error) &&
           ParseStageBytes(path, bytes, StageReader::Game, ReadMode::Strict, contents, error);
}

// Prints PAGE#set= followed by SetLinkData of the file's bytes.
int Link(const std::string& in, const std::string& page, std::ostream& out, std::ostream& err) {
    std::string bytes;
    StageFileError error;
    if (!ReadPlayableSet(in, bytes, error)) return Failed(err, error);
    out << page << "#set=" << SetLinkData(bytes) << "\n";
    return 0;
}

// Unlike link, the bytes are not parsed first. ExportedWebPage gives nothing on failure and fills
// why, which is printed with status 2.
int ExportHtml(const std::string& in, const std::string& outPath, const std::string& programFolder,
               std::ostream& err) {
    std::string bytes, why;
    StageFileError error;
    if (!ReadStageFileBytes(in, bytes, error)) return Failed(err, error);
    const auto page = ExportedWebPage(in, bytes, programFolder, "plimo-stage", why);
    if (!page) {
        err << "plimo-stage: " << OneLine(why) << "\n";
        return 2;
    }
    return WriteWhole(outPath, *page, err) ? 0 : 2;
}

// Whether a file could be made beside `path` (made and removed again);
// errno says why not.
bool CanWriteBeside(const std::string& path) {
    // The probe goes in the folder of the path WriteTargetOf gives, or the current folder when it
    // has no slash. mkostemp replaces XXXXXX with a unique name and creates that file itself, so
    // no existing file is touched.
    const std::string target = WriteTargetOf(path);
    const auto slash = target.rfind('/');
    std::string probe = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".plimo-stage.XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// The empty string is reached only for a value outside the three listed.
const char* ResultName(solver::Result result) {
    switch (result) {
        case solver::Result::Cleared: return "cleared";
        case solver::Result::Impossible: return "impossible";
        case solver::Result::Unknown: return "unknown";
    }
    return "";
}

// Range and None both print "range"; Solve calls this only for Unknown results.
const char* LimitName(solver::Limit limit) {
    switch (limit) {
        case solver::Limit::Time: return "time";
        case solver::Limit::Memory: return "memory";
        case solver::Limit::Range:
        case solver::Limit::None: break;
    }
    return "range";
}

int Solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int onlyStage = 0;
    bool fewest = false;
    solver::Options options;
    std::string script, path;
    // args[0] is "solve" itself. An option taking a value consumes the next argument. A lone "-"
    // counts as a path, since only arguments longer than one character that start with '-' are
    // options.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--stage") {
            // 0 and negative numbers are refused, because onlyStage 0 means every stage.
            if (!hasValue || !ParseInt(args[++i], onlyStage) || onlyStage < 1)
                return SolveUsage(err, PLIMO_TR("StageTool", "--stage には 1 以上のステージ番号が要ります"));
        } else if (a == "--seconds") {
            if (!hasValue || !ParseSeconds(args[++i], options.seconds))
                return SolveUsage(err, PLIMO_TR("StageTool", "--seconds には 0 より大きく 1000000 以下の秒数が要ります"));
        } else if (a == "--fewest") {
            fewest = true;
        } else if (a == "--script") {
            // An empty file name is refused here, because an empty script below means no script.
            if (!hasValue || args[i + 1].empty()) return SolveUsage(err, PLIMO_TR("StageTool", "--script にはファイル名が要ります"));
            script = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return SolveUsage(err, TextArg(PLIMO_TR("StageTool", "知らないオプションです: %1"), {a}));
        } else if (path.empty()) {
            path = a;
        } else {
            return SolveUsage(err, PLIMO_TR("StageTool", "ステージファイルが二つ以上あります"));
        }
    }
    if (path.empty()) return SolveUsage(err, PLIMO_TR("StageTool", "ステージファイルがありません"));
    // Without --fewest the solver stops at the first route it finds.
    options.anyRoute = !fewest;
    // A script that could not be written is said before the search, not after it.
    if (!script.empty() && !CanWriteBeside(script)) {
        // errno still holds the failure of the probe's mkostemp in CanWriteBeside.
        const std::string reason = std::strerror(errno);
        err << "plimo-stage: " << OneLine(TextArg(PLIMO_TR("StageTool", "\"%1\" に書き込めません"), {script}) + ": " + reason)
            << "\n";
        return 3;
    }

    auto set = std::make_unique<GameStageSet>();
    auto rows = std::make_unique<StageRows>();
    StageFileError error;
    if (!ReadGameStageFile(path, *set, *rows, error)) {
        err << "plimo-stage: " << OneLine(error.text()) << "\n";
        return 3;
    }
    // ClearCells first, so cells outside each stage's rectangle read 0 after DecodeRows, as the
    // stage-set tests check.
    ClearCells(*set);
    DecodeRows(*set, *rows);
    // A stage number above the count is an argument error with status 3; onlyStage 0 never trips
    // it.
    if (onlyStage > set->count) {
        err << "plimo-stage: "
            << TextArg(PLIMO_TR("StageTool", "\"%1\" のステージは %2 個で、ステージ %3 はありません"),
                       {path, std::to_string(set->count), std::to_string(onlyStage)})
            << "\n";
        return 3;
    }

    // E.g. --stage 2 gives first = last = 2; without it, every stage from 1 to the count.
    const int first = onlyStage ? onlyStage : 1, last = onlyStage ? onlyStage : set->count;
    bool impossible = false, unknown = false;
    std::map<int, solver::StageResult> found;
    for (int n = first; n <= last; ++n) {
        // Each result is kept in found, keyed by stage, for SolveGame below; a std::map keeps the
        // reference valid as later stages are added.
        const solver::StageResult& r = found[n] = solver::SolveStage(*set, n, options);
        JsonLine line;
        line.Number("stage", n).Text("result", ResultName(r.result));
        if (r.result == solver::Result::Cleared) {
            line.Number("ticks", r.ticks);
            if (r.fewest) line.Raw("fewest", "true");
        }
        if (r.result == solver::Result::Unknown) line.Text("reason", LimitName(r.limit));
        if (r.result == solver::Result::Impossible) {
            std::string list = "[";
            for (std::size_t i = 0; i < r.unreachable.size(); ++i)
                list += (i ? ",[" : "[") + std::to_string(r.unreachable[i].X) + "," +
                        std::to_string(r.unreachable[i].Y) + "]";
            line.Raw("unreachable", list + "]");
        }
        line.Number("states", static_cast<std::int64_t>(r.states)).Number("ms", r.ms);
        // Flushed after each stage, so a line appears as soon as its stage's search ends.
        out << line.Close() << "\n" << std::flush;
        // A solver error text goes to err after the stage's line and does not change the exit
        // status.
        if (!r.error.empty()) {
            err << "plimo-stage: " << TextArg(PLIMO_TR("Stage", "ステージ%1"), {std::to_string(n)}) << ": " << r.error
                << "\n";
        }
        impossible |= r.result == solver::Result::Impossible;
        unknown |= r.result == solver::Result::Unknown;
    }
    if (!script.empty()) {
        // The route is built from the last stage searched and the per-stage results, and it is
        // written only after every stage line has been printed.
        const solver::GameRoute game = solver::SolveGame(*set, last, options, found);
        if (!WriteWhole(script, solver::SimScript(game), err)) return 3;
    }
    // Unknown outranks impossible: one of each gives 2.
    return unknown ? 2 : impossible ? 1 : 0;
}

}  // namespace

// Commands need exact argument counts; anything else, including no arguments, prints the usage
// with status 2. An empty programFolder falls back to Misc::ApplicationFolder for export-html.
int RunStageTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::string& programFolder) {
    if (args.empty()) return Usage(err);
    const std::string& command = args[0];
    // Help prints the long text to out with status 0, not to err like the usage.
    if (command == "--help" || command == "-h" || command == "help") {
        out << kHelp;
        return 0;
    }
    if (command == "solve") return Solve(args, out, err);
    if (command == "dump" && args.size() == 2) return Dump(args[1], StageReader::Game, out, err);
    if (command == "dump" && args.size() == 3 && args[1] == "--editor") {
        return Dump(args[2], StageReader::Editor, out, err);
    }
    if (command == "new" && args.size() == 2) return New(args[1], err);
    if (command == "resave" && args.size() == 3) return Resave(args[1], args[2], err);
    if (command == "check" && args.size() == 2) return Check(args[1], out, err);
    if (command == "link" && (args.size() == 2 || args.size() == 3)) {
        return Link(args[1], args.size() == 3 ? args[2] : "plimo.html", out, err);
    }
    if (command == "export-html" && args.size() == 3) {
        return ExportHtml(args[1], args[2], programFolder.empty() ? Misc::ApplicationFolder() : programFolder,
                          err);
    }
    return Usage(err);
}

}  // namespace plimo
