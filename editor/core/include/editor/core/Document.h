// The editor's document: the stage set being edited and the state around it.
// No toolkit.
#pragma once

#include "common/Texts.h"
#include "editor/core/History.h"
#include "stage/StageSet.h"

#include <string>

namespace plimo::mod1 {

// The document path of a document never saved under a name of its own.
inline constexpr const char* kUntitled = PLIMO_TEXT("EditorCore", "無題");
// The title of message boxes that have none of their own.
inline constexpr const char* kApplicationTitle = PLIMO_TEXT("EditorCore", "ぷりもステージメーカー（仮）");

// Where the tiles shown come from: the built-in picture the editor starts
// with, no picture (tiles in the palette's background colour), or a file.
struct TileBitmapSource {
    enum class Kind { BuiltIn, None, File } kind = Kind::BuiltIn;
    std::string file;  // for File: the path the picture was loaded from
    friend bool operator==(const TileBitmapSource&, const TileBitmapSource&) = default;
};

struct Document {
    // The stage set. `set.lives` mirrors the lives scroll bar of the settings
    // palette, which shows it.
    EditorStageSet set;
    std::string documentPath = kUntitled;
    // The file this document was last written to by save as ("" when none):
    // the name the next save as offers, also while the document stays
    // untitled.
    std::string savedAs;
    bool dirty = false;
    int currentStage = 1;  // 1-based
    int selectedTile = 0;  // 1 once the tool box has loaded
    TileBitmapSource tiles;
    // The changes since the document was made or opened; `dirty` follows it.
    History history;

    bool untitled() const { return documentPath == kUntitled; }
    EditorStageInfo& current();
    const EditorStageInfo& current() const;
};

}  // namespace plimo::mod1
