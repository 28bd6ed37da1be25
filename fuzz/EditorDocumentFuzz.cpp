// The editor's document operations on whatever the editor's reader returns:
// the first line of the input says which operations to run (one byte each,
// with its arguments), the rest is the stage file. The document must stay
// writable, and its file must read back.
#include "editor/core/StageEdits.h"
#include "editor/core/StageList.h"
#include "editor/core/StageSettings.h"
#include "stage/StageFile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace plimo;
using namespace plimo::mod1;

class Bytes {
public:
    explicit Bytes(const std::string& text) : text_(text) {}
    bool empty() const { return pos_ >= text_.size(); }
    int Next() { return empty() ? 0 : static_cast<unsigned char>(text_[pos_++]); }
    int Signed16() { return static_cast<std::int16_t>((Next() << 8) | Next()); }

private:
    const std::string& text_;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Only the first newline splits the input, so later newlines stay in the stage file; input
    // with no newline runs no operations and is read whole as the file.
    const std::size_t split = input.find('\n');
    const std::string ops = split == std::string::npos ? std::string() : input.substr(0, split);
    const std::string file = split == std::string::npos ? input : input.substr(split + 1);

    StageFileContents contents;
    StageFileError error;
    // Input that the editor's reader rejects in strict mode ends the run as uninteresting, not as
    // a failure.
    if (!ParseStageBytes("fuzz.stg", file, StageReader::Editor, ReadMode::Strict, contents, error)) return 0;
    auto set = std::make_unique<EditorStageSet>();
    ApplyToEditor(contents, *set);
    // Edits start on stage 1; only operations 3 and 8 move to another stage.
    int current = 1;
    Bytes in(ops);
    // Every pass takes at least the selector byte, so the loop always ends; arguments that run
    // past the end read as zero.
    while (!in.empty()) {
        EditorStageInfo& stage = set->stages[current];
        // The byte picks one of nine operations by its remainder; for example, 0x0C is 12, and 12
        // % 9 = 3, which adds a stage.
        switch (in.Next() % 9) {
            case 0: PaintCell(stage, in.Signed16(), in.Signed16(), in.Next() % 10); break;
            case 1: PlaceBanana(stage, in.Next() % kBananaSlots, in.Signed16(), in.Signed16()); break;
            case 2: PlaceStart(stage, in.Signed16(), in.Signed16(), ShownColumns(stage) * 32); break;
            case 3:
                // AddStage may give no stage back, and the current one stays unchanged then;
                // `stage` still refers to the stage that was current when this pass began.
                if (const auto added = AddStage(*set, current)) current = *added;
                break;
            // The third size field comes out from -1 to 6, so an out-of-range value reaches
            // ApplyStageSize too.
            case 4: ApplyStageSize(stage, StageSize{in.Signed16(), in.Signed16(), in.Next() % 8 - 1}); break;
            case 5: ApplyStageSize(stage, StageSizeOf(stage)); break;
            case 6: {
                // This appends 0 to 7 copies of one byte to the title, and the result is stored
                // only when SanitiseTitle accepts it.
                const std::string typed(static_cast<std::size_t>(in.Next() % 8), static_cast<char>(in.Next()));
                const TitleCheck check = SanitiseTitle(stage.title + typed);
                if (check.accepted) stage.title = check.text;
                break;
            }
            case 7:
                if (const auto marker = MarkerAt(stage, in.Signed16(), in.Signed16())) {
                    MarkerCell(stage, *marker);
                }
                break;
            // The count is capped at kMaxStages and floored at 1, so the modulus is never zero;
            // with 3 stages and byte 7, current becomes 1 + 7 % 3 = 2.
            case 8: current = 1 + in.Next() % std::max<int>(1, std::min<int>(set->count, kMaxStages)); break;
        }
        // The derived rows and bananas are worked out after every edit, and the results are
        // dropped.
        ShownRows(stage);
        ShownBananas(stage);
    }
    std::string written;
    // The lives are clamped into range before writing, so the file records a valid count.
    const std::int16_t lives = static_cast<std::int16_t>(ClampLives(set->lives));
    // The writer may refuse a document, and that is no failure; only a file it did write must
    // parse back.
    if (!ComposeStageFile("fuzz.stg", *set, lives, written, error)) return 0;
    StageFileContents again;
    if (!ParseStageBytes("again.stg", written, StageReader::Editor, ReadMode::Strict, again, error)) {
        std::abort();  // a file the writer made must read back
    }
    return 0;
}
