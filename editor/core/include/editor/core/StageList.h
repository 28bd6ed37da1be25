// The stage list's operations on the set, and what a title may hold.
// No toolkit.
#pragma once

#include "stage/StageSet.h"

#include <optional>
#include <string>
#include <vector>

namespace plimo::mod1 {

// Inserts a new empty stage right after stage `after` with the new-stage
// defaults and the title "ステージ" + its number; the stages behind it move
// one place down. Returns the new stage's number, or nothing when the set
// already holds 30 stages.
std::optional<int> AddStage(EditorStageSet& set, int after);

// Takes stage `stage` out of the set: the stages behind it move one place
// up and the slot the last one leaves becomes an empty record. False (and
// nothing changes) for the only stage or a stage the set does not hold.
bool RemoveStage(EditorStageSet& set, int stage);

// The titles of stages 1 to the stage count, in order.
std::vector<std::string> StageTitles(const EditorStageSet& set);

// What the map window's caption shows for a title: the title, or a single
// space for an empty one.
std::string CaptionForTitle(const std::string& title);

inline constexpr int kMaxTitleLength = 255;  // characters

struct TitleCheck {
    bool accepted = true;
    std::string text;          // the title to keep (typed double quotes made full-width)
    std::string badCharacter;  // when refused: the first character Shift_JIS cannot hold
};
// Checks a typed title: a double quote becomes the full-width "＂", a title
// is cut to 255 characters, a character that Shift_JIS gives back as another
// (〜 as ～) becomes that one, and a character Shift_JIS cannot hold refuses it.
TitleCheck SanitiseTitle(const std::string& typed);

// Why a text field (title, tile-bitmap path) could not be written to a stage
// file so that it reads back the same; nothing when it can.
std::optional<std::string> TextFieldProblem(const std::string& text);

}  // namespace plimo::mod1
