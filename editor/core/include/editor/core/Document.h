// The editor's document: the stage set being edited and the state around it.
// No toolkit.
#pragma once

#include "stage/StageSet.h"

#include <string>

namespace plimo::mod1 {

// The document path of a document never saved under a name of its own.
inline constexpr const char* kUntitled = "無題";
// The title of message boxes that have none of their own.
inline constexpr const char* kApplicationTitle = "ぷりもステージメーカー（仮）";

struct Document {
    // The stage set. `set.lives` mirrors the lives scroll bar of the settings
    // palette, which shows it.
    EditorStageSet set;
    std::string documentPath = kUntitled;
    bool dirty = false;
    int currentStage = 1;  // 1-based
    int selectedTile = 0;  // 1 once the tool box has loaded

    bool untitled() const { return documentPath == kUntitled; }
    EditorStageInfo& current();
    const EditorStageInfo& current() const;
};

}  // namespace plimo::mod1
