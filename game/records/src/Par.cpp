#include "game/records/Par.h"

#include "common/RegularFile.h"
#include "game/records/Records.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace plimo::records {

namespace {

constexpr std::size_t kParFileLimit = 1u << 20;

bool Digits(const std::string& text, std::size_t most) {
    return !text.empty() && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digest a set line names: sixteen lower-case hex digits, as SetDigest
// writes it.
bool IsSetDigest(const std::string& text) {
    return text.size() == 16 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

ParBook ParBook::Load(const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    ParBook book;
    for (const std::string& folder : folders) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
            if (entry.path().extension() != ".par") continue;
            std::string text;
            FileReadFailure failure;
            if (ReadRegularFile(entry.path().string(), kParFileLimit, text, failure)) book.Add(text);
        }
    }
    return book;
}

// Each stage line belongs to the set line above it (the lines before the
// first set line to that first set). A set line that is no digest (sixteen
// lower-case hex digits) owns no lines: its stages are passed over, never
// given to another set.
bool ParBook::Add(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    // Each set's stages, and the gravity its lines name (a gravity the file
    // does not say right makes its pars count for none).
    struct SetLines {
        std::string set;
        std::vector<std::pair<int, std::int64_t>> stages;
        std::optional<int> gravity;
        bool badGravity = false;
    };
    std::vector<SetLines> sets(1);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first, second, rest;
        if (!(words >> first >> second) || (words >> rest)) continue;
        if (first == "set") {
            const std::string set = IsSetDigest(second) ? second : std::string();
            if (sets.size() == 1 && sets[0].set.empty() && !sets[0].stages.empty() && !set.empty()) {
                sets[0].set = set;  // the first set line owns the lines above it
            } else {
                sets.push_back({set, {}, {}, false});
            }
        } else if (first == "gravity") {
            if (second.size() == 1 && second[0] >= '0' && second[0] <= '3')
                sets.back().gravity = second[0] - '0';
            else
                sets.back().badGravity = true;
        } else if (Digits(first, 2) && Digits(second, 9)) {
            const int stage = std::stoi(first);
            if (stage >= 1 && stage < 31) sets.back().stages.emplace_back(stage, std::stoll(second));
        }
    }
    bool named = false;
    for (const SetLines& lines : sets) {
        if (lines.set.empty()) continue;
        named = true;
        if (lines.badGravity) continue;
        for (const auto& [stage, ticks] : lines.stages) pars_[{lines.set, stage}] = ticks;
        if (lines.gravity) gravities_[lines.set] = *lines.gravity;
    }
    return named;
}

int ParBook::Gravity(const std::string& set) const {
    const auto it = gravities_.find(set);
    return it == gravities_.end() ? 2 : it->second;
}

std::optional<std::int64_t> ParBook::Find(const std::string& set, int stage) const {
    const auto it = pars_.find({set, stage});
    if (it == pars_.end()) return std::nullopt;
    return it->second;
}

}  // namespace plimo::records
