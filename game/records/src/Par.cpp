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

bool ParBook::Add(const std::string& text) {
    std::istringstream in(text);
    std::string line, set;
    std::optional<int> gravity;
    bool badGravity = false;  // pars proven at a gravity the file does not say right count for none
    std::vector<std::pair<int, std::int64_t>> stages;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first, second, rest;
        if (!(words >> first >> second) || (words >> rest)) continue;
        if (first == "set") {
            if (SetDigest("") != second && second.size() == 16) set = second;
        } else if (first == "gravity") {
            if (second.size() == 1 && second[0] >= '0' && second[0] <= '3')
                gravity = second[0] - '0';
            else
                badGravity = true;
        } else if (Digits(first, 2) && Digits(second, 9)) {
            const int stage = std::stoi(first);
            if (stage >= 1 && stage < 31) stages.emplace_back(stage, std::stoll(second));
        }
    }
    if (set.empty() || badGravity) return false;
    for (const auto& [stage, ticks] : stages) pars_[{set, stage}] = ticks;
    if (gravity) gravities_[set] = *gravity;
    return true;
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
