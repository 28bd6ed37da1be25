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
    std::vector<std::pair<std::string, std::vector<std::pair<int, std::int64_t>>>> sets(1);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first, second, rest;
        if (!(words >> first >> second) || (words >> rest)) continue;
        if (first == "set") {
            const std::string set = IsSetDigest(second) ? second : std::string();
            if (sets.size() == 1 && sets[0].first.empty() && !sets[0].second.empty() && !set.empty()) {
                sets[0].first = set;  // the first set line owns the lines above it
            } else {
                sets.push_back({set, {}});
            }
        } else if (Digits(first, 2) && Digits(second, 9)) {
            const int stage = std::stoi(first);
            if (stage >= 1 && stage < 31) sets.back().second.emplace_back(stage, std::stoll(second));
        }
    }
    bool named = false;
    for (const auto& [set, stages] : sets) {
        if (set.empty()) continue;
        named = true;
        for (const auto& [stage, ticks] : stages) pars_[{set, stage}] = ticks;
    }
    return named;
}

std::optional<std::int64_t> ParBook::Find(const std::string& set, int stage) const {
    const auto it = pars_.find({set, stage});
    if (it == pars_.end()) return std::nullopt;
    return it->second;
}

}  // namespace plimo::records
