// The stage editor page's interface to the editor: plain C functions
// exported by the WebAssembly module (names "maker_..."). One document at a
// time; every edit goes through the desktop editor's own commands.
//
// Strings go in as NUL-terminated UTF-8 in memory from maker_alloc and come
// out as pointers into the module's memory, valid until the next call.
// Files (stage files, tile bitmaps) are read from the page's in-memory file
// system; a path is a path there.
#pragma once

#include <cstdint>

#if defined(__wasm__)
#define MAKER_EXPORT(name) extern "C" __attribute__((export_name(#name)))
#else
#define MAKER_EXPORT(name) extern "C"
#endif

MAKER_EXPORT(maker_alloc) void* maker_alloc(std::uint32_t size);
MAKER_EXPORT(maker_free) void maker_free(void* pointer);

// The language of the texts the editor composes: 0 Japanese, 1 English.
MAKER_EXPORT(maker_language) void maker_language(std::int32_t english);

// --- The document ------------------------------------------------------------
// A new document (also the first one): one stage, the desktop's defaults.
MAKER_EXPORT(maker_new) void maker_new();
// Reads the stage file at `path` into the document, as the desktop's open
// does; 0 when refused (the document stays; the reason is a message).
MAKER_EXPORT(maker_open) std::int32_t maker_open(const char* path);
// The document as the desktop's save writes it: the stage file's bytes
// (maker_bytes, maker_bytes_size); 0 with a message when it cannot be
// written. `saved`: the document now stands where it was saved.
MAKER_EXPORT(maker_compose) std::int32_t maker_compose(std::int32_t saved);
MAKER_EXPORT(maker_bytes) const char* maker_bytes();
MAKER_EXPORT(maker_bytes_size) std::uint32_t maker_bytes_size();
// The document path the page shows and saves under (the file opened).
MAKER_EXPORT(maker_set_path) void maker_set_path(const char* path);
// Everything the page shows, as JSON (see MakerWeb.cpp, StateJson).
MAKER_EXPORT(maker_state) const char* maker_state();
// The current stage's cells: 40 by 40 16-bit tiles, row by row.
MAKER_EXPORT(maker_cells) const std::int16_t* maker_cells();
// The messages the editor has shown since the last call, as JSON
// ([{"text": ..., "icon": 0 none, 1 error, 2 warning}, ...]).
MAKER_EXPORT(maker_messages) const char* maker_messages();

// --- Edits ---------------------------------------------------------------------
MAKER_EXPORT(maker_undo) void maker_undo();
MAKER_EXPORT(maker_redo) void maker_redo();
MAKER_EXPORT(maker_end_merging) void maker_end_merging();
// The map, in pixels of the stage picture. `button`: 0 left, 1 right;
// `kind`: 0 stroke, 1 rectangle, 2 flood fill; `held`: buttons held
// (bit 0 left, bit 1 right).
MAKER_EXPORT(maker_press) void maker_press(std::int32_t x, std::int32_t y, std::int32_t button, std::int32_t kind);
MAKER_EXPORT(maker_move) void maker_move(std::int32_t x, std::int32_t y, std::int32_t held);
MAKER_EXPORT(maker_release) void maker_release(std::int32_t x, std::int32_t y);
// A marker dropped at (x, y): `banana` -1 the start, else banana marker 0 to 4.
MAKER_EXPORT(maker_drop) void maker_drop(std::int32_t banana, std::int32_t x, std::int32_t y);
MAKER_EXPORT(maker_select_tile) void maker_select_tile(std::int32_t tile);
// The stage list: entry = stage - 1.
MAKER_EXPORT(maker_select_stage) void maker_select_stage(std::int32_t entry);
MAKER_EXPORT(maker_add_stage) void maker_add_stage();
MAKER_EXPORT(maker_remove_stage) void maker_remove_stage();
MAKER_EXPORT(maker_move_stage) void maker_move_stage(std::int32_t by);
// A typed title; returns the text the title box should hold.
MAKER_EXPORT(maker_title) const char* maker_title(const char* typed);
MAKER_EXPORT(maker_stage_size) void maker_stage_size(std::int32_t width, std::int32_t height, std::int32_t bananas);
MAKER_EXPORT(maker_friction) void maker_friction(std::int32_t friction, std::int32_t dragging);
MAKER_EXPORT(maker_lives) void maker_lives(std::int32_t lives, std::int32_t dragging);
// A colour chosen (0x00BBGGRR).
MAKER_EXPORT(maker_back_colour) void maker_back_colour(std::int32_t colour);
// The tile-bitmap dialog's OK with its path; 1 when it closes.
MAKER_EXPORT(maker_tile_bitmap) std::int32_t maker_tile_bitmap(const char* path);

// The topmost marker at (x, y) of the stage picture: -1 the start, 0 to 4
// a banana, -2 none.
MAKER_EXPORT(maker_marker_at) std::int32_t maker_marker_at(std::int32_t x, std::int32_t y);

// --- The map's zoom (percent) ---------------------------------------------------
// The next step in (`direction` 1) or out (-1); 0: `percent` kept within
// the zoom's range.
MAKER_EXPORT(maker_zoom_step) std::int32_t maker_zoom_step(std::int32_t percent, std::int32_t direction);
MAKER_EXPORT(maker_zoomed_length) std::int32_t maker_zoomed_length(std::int32_t pixels, std::int32_t percent);
MAKER_EXPORT(maker_picture_pixel) std::int32_t maker_picture_pixel(std::int32_t shown, std::int32_t percent);

// --- Proving -------------------------------------------------------------------
// Solves stage `stage` of the stage file at `path` as the game reads it
// (the desktop's "ｸﾘｱできるか調べる"), in `seconds` and `memoryMegabytes`;
// the answer as JSON. While it runs, the import maker.progress(ticks,
// states, ms) hears of each layer and maker.first(ticks) of the first route.
MAKER_EXPORT(maker_solve) const char* maker_solve(const char* path, std::int32_t stage, double seconds,
                                                 std::int32_t memoryMegabytes);

// --- Test-play -----------------------------------------------------------------
// Plays stage `stage` of the stage file at `path` as the desktop editor's
// test-play does; 0 when it cannot start (why: maker_play_error).
MAKER_EXPORT(maker_play_start) std::int32_t maker_play_start(const char* path, std::int32_t stage, std::uint32_t seed);
MAKER_EXPORT(maker_play_error) const char* maker_play_error();
// A key of the script's codes (Enter 13, Space 32, Left 37, Up 38, Right 39,
// Down 40), at the time maker_play_stamp gave it.
MAKER_EXPORT(maker_play_key) void maker_play_key(std::int32_t down, std::int32_t code);
MAKER_EXPORT(maker_play_stamp) double maker_play_stamp(double now);
// The timer events due up to `now` on the page's clock (ms from the start).
MAKER_EXPORT(maker_play_run) void maker_play_run(double now);
MAKER_EXPORT(maker_play_next_due) double maker_play_next_due();
// The miss message shown (maker_play_message) is answered.
MAKER_EXPORT(maker_play_answer) void maker_play_answer();
// 0 playing, 1 cleared, 2 game over, 3 a message waits, 4 none.
MAKER_EXPORT(maker_play_outcome) std::int32_t maker_play_outcome();
// The stage's ticks so far (the clear's, once cleared), counted as the
// game counts a record, and the play's milliseconds.
MAKER_EXPORT(maker_play_ticks) double maker_play_ticks();
MAKER_EXPORT(maker_play_ms) double maker_play_ms();
MAKER_EXPORT(maker_play_message) const char* maker_play_message();
MAKER_EXPORT(maker_play_caption) const char* maker_play_caption();
MAKER_EXPORT(maker_play_tile_bitmap) const char* maker_play_tile_bitmap();
// The play field: picture, character x, y, stage x, y, shown, width,
// height, background colour, five bananas shown, their x, their y, the play
// area's width and height; and the tiles, 40 a row.
MAKER_EXPORT(maker_play_view) const std::int32_t* maker_play_view();
MAKER_EXPORT(maker_play_tiles) const std::uint8_t* maker_play_tiles();
// 0 mode, 1 stage, 2 lives, 3 bananas left.
MAKER_EXPORT(maker_play_state) std::int32_t maker_play_state(std::int32_t field);
MAKER_EXPORT(maker_play_stop) void maker_play_stop();
