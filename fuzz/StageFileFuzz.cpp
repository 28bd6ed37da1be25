// Both stage file readers on any bytes, in both modes; what the editor's
// reader takes is written again, and the writer's file must read back the same.
#include "stage/StageFile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace plimo;

// Aborting makes the fuzzer record the input as a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

// This compares the set fields, then each stage from 1 to count, its bananas from 1 to
// bananaCount, and its cells over the inclusive ranges 0..maxX and 0..maxY.
void RequireSameSet(const EditorStageSet& a, const EditorStageSet& b) {
    Require(a.friction == b.friction && a.bitmapPath == b.bitmapPath && a.count == b.count &&
            a.backColour == b.backColour && a.endingType == b.endingType);
    for (int n = 1; n <= a.count; ++n) {
        const EditorStageInfo& s = a.stages[n];
        const EditorStageInfo& t = b.stages[n];
        Require(s.title == t.title && s.maxX == t.maxX && s.maxY == t.maxY && s.startX == t.startX &&
                s.startY == t.startY && s.bananaCount == t.bananaCount);
        for (int i = 1; i <= s.bananaCount; ++i) {
            Require(s.banana(i).X == t.banana(i).X && s.banana(i).Y == t.banana(i).Y);
        }
        for (int r = 0; r <= s.maxY; ++r) {
            for (int c = 0; c <= s.maxX; ++c) {
                // Tiles past 9 have no digit of their own; the file holds what
                // the row text gives.
                const int tile = s.cells.at(c, r);
                if (tile >= 0 && tile <= 9) Require(tile == t.cells.at(c, r));
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    StageFileContents contents;
    StageFileError error;
    // Checking mode is run on both readers with the result ignored; formatting the error text runs
    // that path as well.
    for (const StageReader reader : {StageReader::Game, StageReader::Editor}) {
        ParseStageBytes("fuzz.stg", bytes, reader, ReadMode::Checking, contents, error);
        error.text();
    }
    // Only the game reader's strict acceptance is decoded into rows; nothing is compared here.
    if (ParseStageBytes("fuzz.stg", bytes, StageReader::Game, ReadMode::Strict, contents, error)) {
        auto game = std::make_unique<GameStageSet>();
        auto rows = std::make_unique<StageRows>();
        ApplyToGame(contents, *game, *rows);
        DecodeRows(*game, *rows);
    }
    if (!ParseStageBytes("fuzz.stg", bytes, StageReader::Editor, ReadMode::Strict, contents, error)) {
        return 0;
    }
    auto set = std::make_unique<EditorStageSet>();
    ApplyToEditor(contents, *set);
    std::string written;
    // The writer may refuse the set; from here on, everything it writes must survive a round trip.
    if (!ComposeStageFile("fuzz.stg", *set, set->lives, written, error)) return 0;
    StageFileContents again;
    Require(ParseStageBytes("again.stg", written, StageReader::Editor, ReadMode::Strict, again, error));
    auto back = std::make_unique<EditorStageSet>();
    ApplyToEditor(again, *back);
    // Besides the fields in RequireSameSet, the lives count must also survive.
    RequireSameSet(*set, *back);
    Require(again.lives == set->lives);
    // The same bytes again: writing is stable.
    std::string rewritten;
    Require(ComposeStageFile("again.stg", *back, back->lives, rewritten, error));
    Require(rewritten == written);
    return 0;
}
