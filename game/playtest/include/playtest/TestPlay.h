// Test-play for the stage editor: one stage of the set being edited, played
// at once in a play window of the editor by the game's own engine, from the
// bytes a save would write. Silent; touches none of the player's progress or
// settings; needs no running game and does not mind one.
#pragma once

#include "stage/StageSet.h"

#include <cstdint>
#include <string>

class QWidget;

namespace plimo::playtest {

enum class Ending {
    Cleared,   // the stage's last banana was taken
    GameOver,  // the last life was lost
    Stopped,   // Esc or the window's close box
    Failed,    // the set could not be written or read back
};

struct TestPlayResult {
    Ending ending = Ending::Stopped;
    std::int64_t milliseconds = 0;  // play time on the session's clock at the end
    std::string error;              // for Failed: what went wrong
    // For Cleared: the stage's clear time in ticks, counted as the game
    // counts a record (the stage's start to the clear; nothing is kept).
    std::int64_t ticks = -1;
};

// The short message that reports an outcome: "クリア！ (12.3 秒)",
// "ゲームオーバー", "中断 (4.0 秒)", or the error of a failure. With the
// stage's par (its proven fewest ticks) a clear shows its ticks beside it.
std::string ResultText(const TestPlayResult& outcome, std::int64_t par = -1);

// Plays stage `stage` (1-based) of `set` with `lives` lives in a modal play
// window owned by `owner`, and returns how it ended. The set goes through
// the stage file writer into a scratch file and the game reads it back, as
// it would read the file saved at `documentPath` (empty for a document not
// yet saved): a relative tile-bitmap path is found from that file's folder.
// `set` is not changed.
TestPlayResult TestPlay(QWidget* owner, const EditorStageSet& set, std::int16_t lives, int stage,
                 const std::string& documentPath);

}  // namespace plimo::playtest
