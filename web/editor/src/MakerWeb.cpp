/*
 * Runs one editor document behind the page's exported C functions. The Editor is built on first
 * use with a PageUi, which draws nothing and keeps only the messages, the label colour and the
 * colour the page has picked. Each call forwards to an Editor command. Afterwards the page reads
 * the whole state back: StateJson gives everything as JSON, maker_cells gives the current stage's
 * cells and maker_messages drains the queued messages. Handed-out strings share one buffer and
 * composed stage files another, so a returned pointer lasts only until the next call that fills
 * the same buffer. maker_solve reads a stage file separately from the document and reports the
 * solver's progress through two imported functions.
 */
#include "MakerWeb.h"

#include "common/Texts.h"
#include "editor/core/Editor.h"
#include "editor/core/MapZoom.h"
#include "editor/core/StageList.h"
#include "solver/Solver.h"
#include "stage/StageFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#if defined(__wasm__)
// Under WebAssembly these two functions come from the page's "maker" import module and are called
// only from the solver callbacks set up in maker_solve.
extern "C" __attribute__((import_module("maker"), import_name("progress"))) void maker_progress_out(
    std::int32_t ticks, double states, double ms);
extern "C" __attribute__((import_module("maker"), import_name("first"))) void maker_first_out(std::int32_t ticks);
#else
// Outside WebAssembly the progress and first-route reports go nowhere.
extern "C" void maker_progress_out(std::int32_t, double, double) {}
extern "C" void maker_first_out(std::int32_t) {}
#endif

namespace plimo::web {
namespace {

using namespace plimo::mod1;

void Escaped(std::string& out, const std::string& text) {
    out += '"';
    for (const unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", c);
                    out += code;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// What the editor tells its windows, kept for the page: the page draws
// everything again from the document after each call, so only what the
// document does not hold is kept here.
class PageUi final : public EditorUi {
public:
    // One ShowMessage call, kept until maker_messages hands it out.
    struct Message {
        std::string text;
        MessageIcon icon;
    };
    // Messages are kept in the order they were shown and cleared only by maker_messages.
    std::vector<Message> messages;
    // maker_back_colour stores the page's pick here just before ChooseBackColor, so ChooseColour
    // answers with it instead of asking.
    std::int32_t chosenColour = 0;

    void DrawStage() override {}
    void DrawCell(int, int, TileSource) override {}
    void PlaceMarkers() override {}
    void SetMapCaption(const std::string&) override {}
    void RefreshPalette() override {}
    void ShowSelectedTile(int) override {}
    void ShowStageList(const std::vector<std::string>&, int) override {}
    void SetStageEntry(int, const std::string&) override {}
    void ShowTitle(const std::string&) override {}
    void ShowStartPosition(const std::string& text) override { startText = text; }
    void ShowFriction(std::optional<int>, std::optional<int>) override {}
    void ShowLives(int) override {}
    // The label colour is kept because StateJson's "label" field reads it from here; the back
    // colour is read from doc.set.backColour instead.
    void ApplyBackColor(std::int32_t, std::int32_t labelColour) override { labelColour_ = labelColour; }
    // The page puts a tile bitmap in its files only once the browser has
    // read it as a picture: a file there is a picture.
    bool LoadTileBitmap(const std::string& path) override {
        // The file is only opened and closed again; success means the path exists and can be
        // opened for reading.
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return false;
        std::fclose(file);
        return true;
    }
    void ClearTileBitmap() override {}
    void ShowBuiltInTileBitmap() override {}
    void ShowHistory(const std::optional<std::string>&, const std::optional<std::string>&) override {}
    // Neither dialog ever answers: paths reach the editor through maker_open and maker_set_path
    // instead.
    std::optional<std::string> ChooseStageFileToOpen() override { return std::nullopt; }
    std::optional<std::string> ChooseStageFileToSave() override { return std::nullopt; }
    std::optional<std::int32_t> ChooseColour(std::int32_t) override { return chosenColour; }
    void ShowTileBitmapDialog() override {}
    // The page asks its own questions before it calls.
    SaveAnswer Ask(const std::string&, const std::string&) override { return SaveAnswer::No; }
    // Messages accumulate across calls until the page drains them with maker_messages.
    void ShowMessage(const std::string& text, MessageIcon icon) override { messages.push_back({text, icon}); }

    std::string startText;
    std::int32_t labelColour_ = 0;
};

// `ui` is declared before `editor`, so it is fully built when Editor's constructor receives it.
struct Maker {
    PageUi ui;
    Editor editor{ui};
    Maker() {
        // Tile 1 is chosen on the palette before the first NewDocument, so the first document
        // starts with that tile selected.
        editor.PressOnPalette(1, MouseButton::Left);
        editor.NewDocument();
    }
};

Maker& TheMaker() {
    // The Maker is never deleted, so no destructor runs when the module ends.
    static Maker* maker = new Maker;  // one document for the module's life
    return *maker;
}

std::string returned;  // the string handed out last
// maker_compose clears this before each compose; maker_bytes points into it.
std::string bytes;     // the stage file composed last

// Moves `text` into `returned` and hands out its buffer. The next Hand replaces the string, so the
// page must copy the text before it makes another call that returns one.
const char* Hand(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}


// An absent name, such as when there is nothing to undo, gives an empty string, which appears as
// "" in the JSON.
std::string Translated(const char* context, const std::optional<std::string>& name) {
    return name ? TranslatedText(context, name->c_str()) : std::string();
}

// The document as the page shows it.
std::string StateJson() {
    Maker& m = TheMaker();
    const Document& doc = m.editor.document();
    const EditorStageInfo& stage = doc.current();
    // Numbers and flags go first, built with to_string. String fields are then appended one at a
    // time through Escaped so that quotes and control characters in them stay valid JSON.
    std::string out = "{\"count\":" + std::to_string(doc.set.count) +
                      ",\"current\":" + std::to_string(doc.currentStage) +
                      ",\"tile\":" + std::to_string(doc.selectedTile) +
                      ",\"friction\":" + std::to_string(doc.set.friction) +
                      ",\"lives\":" + std::to_string(doc.set.lives) +
                      ",\"back\":" + std::to_string(doc.set.backColour) +
                      ",\"label\":" + std::to_string(m.ui.labelColour_) +
                      ",\"dirty\":" + (doc.dirty ? "true" : "false") + ",\"bitmapPath\":";
    Escaped(out, doc.set.bitmapPath);
    out += ",\"tiles\":";
    // BuiltIn maps to "builtin" and None to "none"; every other kind is reported as "file".
    Escaped(out, doc.tiles.kind == TileBitmapSource::Kind::BuiltIn ? "builtin"
                 : doc.tiles.kind == TileBitmapSource::Kind::None  ? "none"
                                                                    : "file");
    out += ",\"tileFile\":";
    Escaped(out, doc.tiles.file);
    out += ",\"path\":";
    Escaped(out, doc.documentPath);
    out += ",\"untitled\":";
    out += doc.untitled() ? "true" : "false";
    out += ",\"untitledName\":";
    Escaped(out, TranslatedText("EditorCore", kUntitled));
    out += ",\"undo\":";
    Escaped(out, Translated("EditorCore", doc.history.UndoName()));
    out += ",\"redo\":";
    Escaped(out, Translated("EditorCore", doc.history.RedoName()));
    out += ",\"titles\":[";
    const auto titles = StageTitles(doc.set);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i) out += ',';
        Escaped(out, titles[i]);
    }
    out += "],\"title\":";
    Escaped(out, stage.title);
    // "columns" and "rows" come from ShownColumns and ShownRows, while "width" and "height" below
    // come from StageSizeOf; both pairs are sent.
    out += ",\"columns\":" + std::to_string(ShownColumns(stage)) + ",\"rows\":" + std::to_string(ShownRows(stage)) +
           ",\"startX\":" + std::to_string(stage.startX) + ",\"startY\":" + std::to_string(stage.startY) +
           ",\"startText\":";
    Escaped(out, StartPositionText(stage.startX, stage.startY));
    const StageSize size = StageSizeOf(stage);
    out += ",\"width\":" + std::to_string(size.width) + ",\"height\":" + std::to_string(size.height) +
           ",\"bananaCount\":" + std::to_string(size.bananas) + ",\"bananas\":[";
    // Only the first ShownBananas(stage) entries are written, as [X,Y] pairs. Two shown bananas at
    // (3,4) and (7,1) give [[3,4],[7,1]].
    for (int i = 0; i < ShownBananas(stage); ++i) {
        if (i) out += ',';
        out += "[" + std::to_string(stage.bananas[static_cast<std::size_t>(i)].X) + "," +
               std::to_string(stage.bananas[static_cast<std::size_t>(i)].Y) + "]";
    }
    out += "],\"rectangle\":";
    // While a rectangle press is pending this is [left,top,right,bottom]; otherwise it is null.
    if (const auto r = m.editor.PendingRectangle())
        out += "[" + std::to_string(r->left) + "," + std::to_string(r->top) + "," + std::to_string(r->right) + "," +
               std::to_string(r->bottom) + "]";
    else
        out += "null";
    out += "}";
    return out;
}

// Unknown, and any value the switch does not list, both give "unknown".
const char* ResultName(solver::Result result) {
    switch (result) {
        case solver::Result::Cleared: return "cleared";
        case solver::Result::Impossible: return "impossible";
        case solver::Result::Unknown: break;
    }
    return "unknown";
}

}  // namespace
}  // namespace plimo::web

using namespace plimo;
using namespace plimo::mod1;
using plimo::web::TheMaker;

// A zero-byte request is turned into a one-byte malloc, so a zero size never reaches malloc.
void* maker_alloc(std::uint32_t size) { return std::malloc(size ? size : 1); }
void maker_free(void* pointer) { std::free(pointer); }

// A nonzero value installs the English translation; zero clears it, which the header defines as
// Japanese.
void maker_language(std::int32_t english) {
    SetTextTranslation(english ? &EnglishTranslation : nullptr);
}

void maker_new() { TheMaker().editor.NewDocument(); }

std::int32_t maker_open(const char* path) { return TheMaker().editor.ReadStageFile(path) ? 1 : 0; }

// The bytes buffer is emptied before composing. On failure a message naming the quoted document
// path and the error is queued, and 0 is returned with the history untouched. With `saved`
// nonzero, the history is marked clean and the dirty flag is then recomputed from it.
std::int32_t maker_compose(std::int32_t saved) {
    Document& doc = TheMaker().editor.document();
    StageFileError error;
    web::bytes.clear();
    if (!ComposeStageFile(doc.documentPath, doc.set, doc.set.lives, web::bytes, error)) {
        TheMaker().ui.ShowMessage(
            TextArg(PLIMO_TR("EditorCore", "%1 に保存できません。\n%2"), {"\"" + doc.documentPath + "\"", error.message}),
            MessageIcon::Error);
        return 0;
    }
    if (saved) {
        doc.history.SetClean();
        // `dirty` is read back from the history rather than set to false, so it follows whatever
        // IsClean reports after SetClean.
        doc.dirty = !doc.history.IsClean();
    }
    return 1;
}

// The composed data may contain zero bytes, so the page must read exactly maker_bytes_size bytes
// rather than stop at a NUL.
const char* maker_bytes() { return web::bytes.data(); }
std::uint32_t maker_bytes_size() { return static_cast<std::uint32_t>(web::bytes.size()); }

// Only the path changes; the dirty flag and history are left as they are.
void maker_set_path(const char* path) { TheMaker().editor.document().documentPath = path; }

const char* maker_state() { return web::Hand(web::StateJson()); }

// Points directly into the current stage's cell storage. It is not a copy, so the values it shows
// follow later edits.
const std::int16_t* maker_cells() { return TheMaker().editor.document().current().cells.cells.data(); }

// Drains the queue: each message is returned once, as a JSON array of {"text","icon"} objects, and
// the list is then cleared.
const char* maker_messages() {
    std::string out = "[";
    auto& messages = TheMaker().ui.messages;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (i) out += ',';
        out += "{\"text\":";
        web::Escaped(out, messages[i].text);
        out += ",\"icon\":" + std::to_string(static_cast<int>(messages[i].icon)) + "}";
    }
    messages.clear();
    return web::Hand(out + "]");
}

void maker_undo() { TheMaker().editor.Undo(); }
void maker_redo() { TheMaker().editor.Redo(); }
void maker_end_merging() { TheMaker().editor.EndMerging(); }

void maker_press(std::int32_t x, std::int32_t y, std::int32_t button, std::int32_t kind) {
    // Button 0 is left and any other value is right. Kind 1 is rectangle, kind 2 is flood fill,
    // and any other value is a paint stroke.
    TheMaker().editor.PressOnStage(x, y, button == 0 ? MouseButton::Left : MouseButton::Right,
                                   kind == 1   ? PressKind::Rectangle
                                   : kind == 2 ? PressKind::Flood
                                               : PressKind::Paint);
}

void maker_move(std::int32_t x, std::int32_t y, std::int32_t held) {
    // Bit 0 of `held` is the left button and bit 1 the right; the third button is always reported
    // as not held.
    TheMaker().editor.MoveOnStage(x, y, HeldButtons{(held & 1) != 0, (held & 2) != 0, false});
}

void maker_release(std::int32_t x, std::int32_t y) { TheMaker().editor.ReleaseOnStage(x, y); }

void maker_drop(std::int32_t banana, std::int32_t x, std::int32_t y) {
    // Any negative `banana` stands for the start marker; zero or more is passed on as the banana's
    // index.
    TheMaker().editor.DropOnStage(banana < 0 ? Marker{Marker::Kind::Start, 0} : Marker{Marker::Kind::Banana, banana},
                                  x, y);
}

void maker_select_tile(std::int32_t tile) { TheMaker().editor.PressOnPalette(tile, MouseButton::Left); }
void maker_select_stage(std::int32_t entry) {
    const int count = TheMaker().editor.document().set.count;
    // Entries outside 0 to count-1 are ignored, so the current stage stays as it is.
    if (entry >= 0 && entry < count) TheMaker().editor.SelectStage(entry);
}
void maker_add_stage() { TheMaker().editor.AddStageCommand(); }
void maker_remove_stage() { TheMaker().editor.RemoveStageCommand(); }
void maker_move_stage(std::int32_t by) { TheMaker().editor.MoveStageCommand(by); }
// EditTitle's answer is handed out through the shared string buffer.
const char* maker_title(const char* typed) { return web::Hand(TheMaker().editor.EditTitle(typed)); }

void maker_stage_size(std::int32_t width, std::int32_t height, std::int32_t bananas) {
    TheMaker().editor.AcceptStageSize({width, height, bananas});
}

void maker_friction(std::int32_t friction, std::int32_t dragging) {
    TheMaker().editor.FrictionBarMoved(friction, dragging != 0);
}

void maker_lives(std::int32_t lives, std::int32_t dragging) { TheMaker().editor.LivesChanged(lives, dragging != 0); }

void maker_back_colour(std::int32_t colour) {
    // The colour must be stored before ChooseBackColor runs, because PageUi::ChooseColour reads it
    // during that call.
    TheMaker().ui.chosenColour = colour;
    TheMaker().editor.ChooseBackColor();
}

std::int32_t maker_tile_bitmap(const char* path) { return TheMaker().editor.AcceptTileBitmapPath(path) ? 1 : 0; }

std::int32_t maker_marker_at(std::int32_t x, std::int32_t y) {
    const auto marker = MarkerAt(TheMaker().editor.document().current(), x, y);
    // No marker, or a marker of kind Other, gives -2. The start marker gives -1, and a banana
    // gives its index.
    if (!marker || marker->kind == Marker::Kind::Other) return -2;
    return marker->kind == Marker::Kind::Start ? -1 : marker->index;
}

std::int32_t maker_zoom_step(std::int32_t percent, std::int32_t direction) {
    if (direction > 0) return ZoomIn(percent);
    if (direction < 0) return ZoomOut(percent);
    // A direction of 0 does not step: the value is only clamped to the range kMinZoom to kMaxZoom.
    return std::clamp<std::int32_t>(percent, kMinZoom, kMaxZoom);
}

std::int32_t maker_zoomed_length(std::int32_t pixels, std::int32_t percent) { return ZoomedLength(pixels, percent); }
std::int32_t maker_picture_pixel(std::int32_t shown, std::int32_t percent) { return PicturePixel(shown, percent); }

// Reads the file into heap-allocated game and row structures; the document is not used. If the
// read fails, the answer is {"result":"error","error":...}. Otherwise the solver runs on one
// thread within the given time and memory limits. The answer then carries the result, ticks,
// fewest, states, ms, cancelled, error, limit, and the unreachable cells and route as [x,y] pairs.
const char* maker_solve(const char* path, std::int32_t stage, double seconds, std::int32_t memoryMegabytes) {
    auto game = std::make_unique<GameStageSet>();
    auto rows = std::make_unique<StageRows>();
    StageFileError error;
    std::string out = "{\"result\":";
    if (!ReadGameStageFile(path, *game, *rows, error)) {
        web::Escaped(out, "error");
        out += ",\"error\":";
        web::Escaped(out, error.text());
        return web::Hand(out + "}");
    }
    // The cells as the game decodes them from the rows it read.
    ClearCells(*game);
    DecodeRows(*game, *rows);
    solver::Options options;
    options.seconds = seconds;
    options.threads = 1;
    // The value is widened to 64 bits before the shift of 20 (megabytes to bytes). 4096 MB
    // therefore gives 4294967296 bytes, which would not fit in 32 bits.
    options.memoryBytes = static_cast<std::uint64_t>(memoryMegabytes) << 20;
    options.progress = [](const solver::SearchProgress& p) {
        maker_progress_out(p.ticks, static_cast<double>(p.states), static_cast<double>(p.ms));
    };
    options.firstRoute = [](const solver::StageResult& first) { maker_first_out(first.ticks); };
    const solver::StageResult r = solver::SolveStage(*game, stage, options);
    web::Escaped(out, web::ResultName(r.result));
    out += ",\"ticks\":" + std::to_string(r.ticks) + ",\"fewest\":" + (r.fewest ? "true" : "false") +
           ",\"states\":" + std::to_string(r.states) + ",\"ms\":" + std::to_string(r.ms) +
           ",\"cancelled\":" + (r.cancelled ? "true" : "false") + ",\"error\":";
    web::Escaped(out, r.error);
    out += ",\"limit\":" + std::to_string(static_cast<int>(r.limit)) + ",\"unreachable\":[";
    // The first pair gets no leading comma, so two cells give [[1,2],[3,4]].
    for (std::size_t i = 0; i < r.unreachable.size(); ++i)
        out += (i ? ",[" : "[") + std::to_string(r.unreachable[i].X) + "," + std::to_string(r.unreachable[i].Y) + "]";
    out += "],\"path\":[";
    for (std::size_t i = 0; i < r.path.size(); ++i)
        out += (i ? ",[" : "[") + std::to_string(r.path[i].x) + "," + std::to_string(r.path[i].y) + "]";
    return web::Hand(out + "]}");
}
