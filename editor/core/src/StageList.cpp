/*
 * Edits the stage list of a set and checks typed titles and paths against what the stage file can
 * hold. Stages sit at one-based indices 1..count in set.stages; adding shifts later stages up one
 * place, and removing shifts them down and clears the freed slot. SanitiseTitle limits a title to
 * kMaxTitleLength characters, swaps double quotes for full-width ones and keeps the form that
 * reading back gives.
 */
#include "editor/core/StageList.h"

#include "common/Texts.h"
#include "stage/ShiftJis.h"

#include <algorithm>

namespace plimo::mod1 {

std::optional<int> AddStage(EditorStageSet& set, int after) {
    if (set.count >= kMaxStages) return std::nullopt;
    const int count = std::max<int>(set.count, 0);
    // Example: count 3 and after 1 give n = 2; the loop copies stage 3 to 4, then 2 to 3, top down
    // so nothing is overwritten before it moves. An after past count appends, and 0 or less
    // inserts as stage 1.
    const int n = std::clamp(after, 0, count) + 1;
    for (int s = count; s >= n; --s) set.stages[s + 1] = set.stages[s];
    EditorStageInfo& stage = set.stages[n];
    stage = EditorStageInfo{};
    ApplyNewStageDefaults(stage);
    stage.title = NewStageTitle(n);
    set.count = static_cast<std::int16_t>(count + 1);
    return n;
}

bool RemoveStage(EditorStageSet& set, int stage) {
    const int count = std::clamp<int>(set.count, 0, kMaxStages);
    // The only stage is never removed.
    if (count <= 1 || stage < 1 || stage > count) return false;
    for (int s = stage; s < count; ++s) set.stages[s] = set.stages[s + 1];
    set.stages[count] = EditorStageInfo{};
    set.count = static_cast<std::int16_t>(count - 1);
    return true;
}

std::vector<std::string> StageTitles(const EditorStageSet& set) {
    std::vector<std::string> titles;
    const int count = std::clamp<int>(set.count, 0, kMaxStages);
    for (int n = 1; n <= count; ++n) titles.push_back(set.stages[n].title);
    return titles;
}

std::string CaptionForTitle(const std::string& title) { return title.empty() ? " " : title; }

namespace {

// The byte length of the UTF-8 character that starts with `lead`.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // Continuation bytes or invalid lead bytes count as one byte, so the scan still advances.
    return 1;
}

}  // namespace

TitleCheck SanitiseTitle(const std::string& typed) {
    TitleCheck check;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < typed.size() && characters < kMaxTitleLength; ++characters) {
        const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(typed[i])),
                                            typed.size() - i);
        if (typed[i] == '"') {
            check.text += "＂";
        } else {
            // What the file will give back, so the box shows what is saved.
            check.text += SjisReadBack(typed.substr(i, length));
        }
        i += length;
    }
    std::string sjis, bad;
    // The whole result must convert; on failure the check carries the offending character.
    if (!Utf8ToSjis(check.text, sjis, &bad)) {
        check.accepted = false;
        check.badCharacter = bad;
    }
    return check;
}

std::optional<std::string> TextFieldProblem(const std::string& text) {
    if (text.find_first_of("\r\n") != std::string::npos) return PLIMO_TR("EditorCore", "改行を含んでいます");
    if (!text.empty() && text.front() == '"') return PLIMO_TR("EditorCore", "\" で始まっています");
    // Text with a comma or a space at either end may not also hold a double quote.
    const bool quoted = text.find(',') != std::string::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (quoted && text.find('"') != std::string::npos) {
        return PLIMO_TR("EditorCore", "\" と「,」または前後の空白を一緒に含んでいます");
    }
    std::string sjis, bad;
    if (!Utf8ToSjis(text, sjis, &bad)) return SjisProblemText(bad);
    return std::nullopt;
}

}  // namespace plimo::mod1
