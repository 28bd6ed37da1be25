#include "stage/StageTool.h"

#include "common/JsonLine.h"
#include "stage/StageCheck.h"
#include "stage/StageFile.h"

#include <memory>
#include <ostream>

namespace plimo {
namespace {

constexpr const char* kUsage =
    "usage: plimo-stage dump [--editor] FILE | new FILE | resave IN OUT | check FILE";

int Usage(std::ostream& err) {
    err << kUsage << "\n";
    return 2;
}

int Failed(std::ostream& err, const StageFileError& error) {
    err << "plimo-stage: " << error.text() << "\n";
    return 2;
}

void DumpStage(std::ostream& out, const StageRecord& s) {
    out << "{\"title\":" << JsonString(s.title) << ",\"maxX\":" << s.maxX << ",\"maxY\":" << s.maxY
        << ",\"startX\":" << s.startX << ",\"startY\":" << s.startY << ",\"bananas\":[";
    for (std::size_t i = 0; i < s.bananas.size(); ++i) {
        out << (i ? "," : "") << "[" << s.bananas[i].X << "," << s.bananas[i].Y << "]";
    }
    out << "],\"rows\":[";
    for (std::size_t r = 0; r < s.rows.size(); ++r) out << (r ? "," : "") << JsonString(s.rows[r]);
    out << "],\"cells\":[";
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
        std::string digits;
        for (int c = 0; c <= s.maxX; ++c) digits += static_cast<char>('0' + TileFromRowText(s.rows[r], c));
        out << (r ? "," : "") << JsonString(digits);
    }
    out << "]}";
}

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

int New(const std::string& path, std::ostream& err) {
    auto set = std::make_unique<EditorStageSet>();
    set->lives = 5;
    set->backColour = 0;
    NewDocumentData(*set);
    StageFileError error;
    if (!WriteStageFile(path, *set, set->lives, error)) return Failed(err, error);
    return 0;
}

int Resave(const std::string& in, const std::string& outPath, std::ostream& err) {
    auto set = std::make_unique<EditorStageSet>();
    StageFileError error;
    if (!ReadEditorStageFile(in, *set, error)) return Failed(err, error);
    if (!WriteStageFile(outPath, *set, set->lives, error)) return Failed(err, error);
    return 0;
}

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
    StageFileContents c;
    StageFileError error;
    if (!ParseStageFile(path, StageReader::Game, ReadMode::Checking, c, error)) return Failed(err, error);
    const auto reports = CheckStageContents(path, c);
    for (const auto& r : reports) out << path << ":" << r.line << ": " << r.message << "\n";
    return reports.empty() ? 0 : 1;
}

}  // namespace

int RunStageTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err);
    const std::string& command = args[0];
    if (command == "dump" && args.size() == 2) return Dump(args[1], StageReader::Game, out, err);
    if (command == "dump" && args.size() == 3 && args[1] == "--editor") {
        return Dump(args[2], StageReader::Editor, out, err);
    }
    if (command == "new" && args.size() == 2) return New(args[1], err);
    if (command == "resave" && args.size() == 3) return Resave(args[1], args[2], err);
    if (command == "check" && args.size() == 2) return Check(args[1], out, err);
    return Usage(err);
}

}  // namespace plimo
