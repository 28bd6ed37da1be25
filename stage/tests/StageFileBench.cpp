// Reading and writing a full stage file: 30 stages of 40 by 40 cells.
#include "stage/StageFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace plimo;

// Thirty stages of 40 by 40 cells with five bananas each; the cell values (r*7+c)%10 put every
// digit from 0 to 9 in each row.
std::unique_ptr<EditorStageSet> FullSet() {
    auto set = std::make_unique<EditorStageSet>();
    NewDocumentData(*set);
    set->count = 30;
    for (int n = 1; n <= 30; ++n) {
        EditorStageInfo& s = set->stages[n];
        s.title = NewStageTitle(n);
        s.maxX = 39;
        s.maxY = 39;
        s.startX = 1;
        s.startY = 1;
        s.bananaCount = 5;
        for (int b = 1; b <= 5; ++b) s.banana(b) = {static_cast<std::int16_t>(b * 3), 2};
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 40; ++c) s.cells.set(c, r, static_cast<std::int16_t>((r * 7 + c) % 10));
    }
    return set;
}

// Computed once; every benchmark here reads and writes this one file in the system temp folder.
const std::string& BenchPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / "plimo-bench-full.stg").string();
    return path;
}

// Each iteration composes and replaces the whole file, so the timing includes the file-system work
// of a save.
void BM_WriteFullFile(benchmark::State& state) {
    auto set = FullSet();
    StageFileError error;
    for (auto _ : state) {
        if (!WriteStageFile(BenchPath(), *set, 5, error)) state.SkipWithError(error.text().c_str());
    }
}
BENCHMARK(BM_WriteFullFile)->Unit(benchmark::kMicrosecond);

// The file is written once before timing, and the loop times only the reading, into the same game
// set and rows each time.
void BM_ReadFullFileGame(benchmark::State& state) {
    auto set = FullSet();
    StageFileError error;
    WriteStageFile(BenchPath(), *set, 5, error);
    auto game = std::make_unique<GameStageSet>();
    auto rows = std::make_unique<StageRows>();
    for (auto _ : state) {
        if (!ReadGameStageFile(BenchPath(), *game, *rows, error)) state.SkipWithError(error.text().c_str());
    }
}
BENCHMARK(BM_ReadFullFileGame)->Unit(benchmark::kMicrosecond);

// The same measurement with the editor reader, which also decodes the rows into cells.
void BM_ReadFullFileEditor(benchmark::State& state) {
    auto set = FullSet();
    StageFileError error;
    WriteStageFile(BenchPath(), *set, 5, error);
    auto editor = std::make_unique<EditorStageSet>();
    for (auto _ : state) {
        if (!ReadEditorStageFile(BenchPath(), *editor, error)) state.SkipWithError(error.text().c_str());
    }
}
BENCHMARK(BM_ReadFullFileEditor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
