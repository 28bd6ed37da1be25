// The browser player's interface to the engine: plain C functions exported
// by the WebAssembly module (names "plimo_..."). One game at a time.
//
// Strings go in as NUL-terminated UTF-8 in memory from plimo_alloc and come
// out as pointers into the module's memory, valid until the next call.
// Times are the session clock's milliseconds.
#pragma once

#include <cstdint>

#if defined(__wasm__)
#define PLIMO_EXPORT(name) extern "C" __attribute__((export_name(#name)))
#else  // the same functions in a native program (the step benchmark)
#define PLIMO_EXPORT(name) extern "C"
#endif

// Memory for the strings and bytes the page hands in.
PLIMO_EXPORT(plimo_alloc) void* plimo_alloc(std::uint32_t size);
PLIMO_EXPORT(plimo_free) void plimo_free(void* pointer);

// A new game: the seed, then start-up (the greeting waits for its answer)
// on the record `total` with the unlocks of `flags` (bit 0 smile, 1 speed,
// 2 stage select, 3 gravity, 4 zero-G stage, 5 reverse). `stageFolder` is
// where the open command looks and where the unlock renames files. Every
// game is recorded as a replay.
PLIMO_EXPORT(plimo_new) void plimo_new(std::uint32_t seed, std::int32_t total, std::uint32_t flags,
                                      const char* stageFolder);

// --- The record kept between visits ------------------------------------------------
// The unlock flags of the record as it stands (the bits of plimo_new); the
// total is plimo_state(11). The page keeps both whenever they change.
PLIMO_EXPORT(plimo_progress_flags) std::uint32_t plimo_progress_flags();
// 1 once the unlock that shows the hidden stage set has been earned in
// this game (where the desktop renames its files).
PLIMO_EXPORT(plimo_unlock_files_shown) std::int32_t plimo_unlock_files_shown();

// --- The option menus ---------------------------------------------------------------
// What the engine has made of them: 0 to 3 speed, stage select, gravity and
// reverse shown; 4 the speed marked (25, 50, 100), 5 the gravity marked
// (0 to 3), 6 reverse checked, 7 the stage items shown, 8 a count that
// grows with every change.
PLIMO_EXPORT(plimo_menus) const std::int32_t* plimo_menus();
// The caption of stage item `index` (1 to the items shown).
PLIMO_EXPORT(plimo_stage_item) const char* plimo_stage_item(std::int32_t index);
// A menu command: 0 stage item `value`, 1 speed `value`, 2 gravity
// `value`, 3 reverse, 4 self-destruct.
PLIMO_EXPORT(plimo_menu) void plimo_menu(std::int32_t command, std::int32_t value);

// --- Replays ---------------------------------------------------------------------------
// The replay of the game in progress as if it ended now ("" when none).
PLIMO_EXPORT(plimo_replay) const char* plimo_replay();
// When the game in progress began, for the file name.
PLIMO_EXPORT(plimo_replay_recorded_at) const char* plimo_replay_recorded_at();
// Reads replay text for watching: 0 and the error ("line N: ...") in
// plimo_error() when it is malformed. Then the stage files it names.
PLIMO_EXPORT(plimo_watch_read) std::int32_t plimo_watch_read(const char* text);
PLIMO_EXPORT(plimo_watch_file_count) std::int32_t plimo_watch_file_count();
PLIMO_EXPORT(plimo_watch_file_path) const char* plimo_watch_file_path(std::int32_t index);
PLIMO_EXPORT(plimo_watch_file_digest) const char* plimo_watch_file_digest(std::int32_t index);
// The digest a replay gives the stage file at `path` ("" when unreadable).
PLIMO_EXPORT(plimo_file_digest) const char* plimo_file_digest(const char* path);
// Starts the replay read, in place of the game: 0 and the file in
// plimo_error() when a stage file is not the one recorded. Nothing is
// saved, nothing unlocked, nothing recorded.
PLIMO_EXPORT(plimo_watch_start) std::int32_t plimo_watch_start();
// When the watched game itself begins (the games before it lead in).
PLIMO_EXPORT(plimo_watch_game_time) double plimo_watch_game_time();
// Plays up to `limit`; 0 once the replay's end is reached.
PLIMO_EXPORT(plimo_watch_run_until) std::int32_t plimo_watch_run_until(double limit);
// Once ended: -1 ends as recorded; -2 the end differs; else the tick of
// the first check that differs (its time in plimo_watch_differs_at).
PLIMO_EXPORT(plimo_watch_verdict) double plimo_watch_verdict();
PLIMO_EXPORT(plimo_watch_differs_at) double plimo_watch_differs_at();
// How it ended, for a person (the one verdict's words, in the language set).
PLIMO_EXPORT(plimo_watch_said) const char* plimo_watch_said();
// The recorded end and the one reached ("mode=0 stage=1 ...").
PLIMO_EXPORT(plimo_watch_end) const char* plimo_watch_end(std::int32_t reached);

// --- Playing -------------------------------------------------------------------
// Opens the stage file at `path` as the open command does with that choice.
PLIMO_EXPORT(plimo_open) void plimo_open(const char* path);
// A key of the script's codes (Enter 13, Space 32, Left 37, Up 38, Right 39, Down 40).
PLIMO_EXPORT(plimo_key) void plimo_key(std::int32_t down, std::int32_t code);
// F2, Ctrl+P.
PLIMO_EXPORT(plimo_start) void plimo_start();
PLIMO_EXPORT(plimo_pause) void plimo_pause();
// Inputs from now on happen at `now`; then the timer events due at `now`.
PLIMO_EXPORT(plimo_run_due) void plimo_run_due(double now);
// The timer events due up to `now`, each at its own time (the page's clock).
PLIMO_EXPORT(plimo_run_timers) void plimo_run_timers(double now);
// An input is about to happen at `now`: the timer events due before it run,
// and it is stamped after the last of them and never before the last
// input, so that a replay plays it in the same order. Returns its time.
PLIMO_EXPORT(plimo_stamp) double plimo_stamp(double now);
PLIMO_EXPORT(plimo_next_due) double plimo_next_due();

// --- Messages ----------------------------------------------------------------
PLIMO_EXPORT(plimo_message_pending) std::int32_t plimo_message_pending();
PLIMO_EXPORT(plimo_message_text) const char* plimo_message_text();
PLIMO_EXPORT(plimo_message_face) std::int32_t plimo_message_face();
// 0 accepted, 1 declined, 2 the countdown ran out.
PLIMO_EXPORT(plimo_answer) void plimo_answer(std::int32_t answer);

// --- A script of plimo-sim played on the game (messages answered by its
// answer mode, as plimo-sim answers them) -----------------------------------------
// Parses the script, answers the messages waiting, opens the stage file at
// `path` (none when empty) and plays the script from there up to `end`, as
// plimo-sim runs it; 0 and the error in plimo_error() when a line is bad.
PLIMO_EXPORT(plimo_script) std::int32_t plimo_script(const char* text, double end, const char* path);
// Runs everything due up to `limit`; 0 once the script's end is reached.
PLIMO_EXPORT(plimo_script_run_until) std::int32_t plimo_script_run_until(double limit);
PLIMO_EXPORT(plimo_script_next_time) double plimo_script_next_time();

// --- What is shown ---------------------------------------------------------------
// The play state's values as plimo-sim prints them: 0 mode, 1 stage,
// 2 action, 3 x, 4 y, 5 vs, 6 hs, 7 cx, 8 cy, 9 lives, 10 left, 11 total.
PLIMO_EXPORT(plimo_state) std::int32_t plimo_state(std::int32_t field);
PLIMO_EXPORT(plimo_caption) const char* plimo_caption();
// The character's picture's name ("Standing", "RunningL(0)", ...).
PLIMO_EXPORT(plimo_picture_name) const char* plimo_picture_name();
// The last error the engine reported (a stage file it cannot read); "" when none.
PLIMO_EXPORT(plimo_error) const char* plimo_error();
PLIMO_EXPORT(plimo_ended) std::int32_t plimo_ended();
// The play field's drawing: an array of 32-bit values (see PlayView in
// PlimoWeb.cpp for the layout) and the stage's tiles, one byte a cell,
// column by column of plimo_view's row count.
PLIMO_EXPORT(plimo_view) const std::int32_t* plimo_view();
PLIMO_EXPORT(plimo_tiles) const std::uint8_t* plimo_tiles();
// The tile bitmap the stage file named last ("" for the built-in tiles).
PLIMO_EXPORT(plimo_tile_bitmap) const char* plimo_tile_bitmap();

// --- The Shift_JIS decoder of the stage reader ------------------------------------
// The UTF-8 text of CP932 bytes, as the stage reader converts them; null
// for bytes that are not CP932.
PLIMO_EXPORT(plimo_sjis_to_utf8) const char* plimo_sjis_to_utf8(const char* bytes, std::uint32_t size);

// --- The page's language ------------------------------------------------------------
// 1 for English: the choice kept ("Auto", "Japanese", "English"), else the
// browser's languages (navigator.languages joined by ':') by the desktop's
// rule (Japanese for ja*, English otherwise).
PLIMO_EXPORT(plimo_language) std::int32_t plimo_language(const char* languages, const char* choice);
// The engine's and the readers' texts in English (1) or Japanese (0).
PLIMO_EXPORT(plimo_set_language) void plimo_set_language(std::int32_t english);
// A text of the translation in the language set.
PLIMO_EXPORT(plimo_text) const char* plimo_text(const char* context, const char* source);

// --- The page's driver: what the player did, at the page's clock `now` --------------
// A new game as plimo_new, run by the host's runner on the page's clock:
// its session time is 0 at `now`.
PLIMO_EXPORT(plimo_new_at) void plimo_new_at(std::uint32_t seed, std::int32_t total, std::uint32_t flags,
                                             const char* stageFolder, double now);
// Runs the game up to `now`: the timer events due, the repeats of held
// buttons, the continue countdown (the runner's rules: a stall is not caught
// up; the clock stands still while a message, a window of the page or a
// replay being watched is open).
PLIMO_EXPORT(plimo_run) void plimo_run(double now);
// A window of the page (the help, the controls) opens (1) or closes (0).
PLIMO_EXPORT(plimo_hold_window) void plimo_hold_window(std::int32_t open, double now);
// A replay is watched (1) or no longer (0).
PLIMO_EXPORT(plimo_set_watching) void plimo_set_watching(std::int32_t watching, double now);
// The page lost the focus: every held key, pad and touch button is let go.
PLIMO_EXPORT(plimo_focus_lost) void plimo_focus_lost(double now);
// A key (a code of plimo_key_code) went down or up; modifiers: 1 Ctrl,
// 2 Alt, 4 Meta. 1 when the game took it (a message's answer, a menu key,
// a bound key), 0 when it is the browser's.
PLIMO_EXPORT(plimo_key_input) std::int32_t plimo_key_input(std::int32_t down, std::int32_t code, std::int32_t modifiers,
                                                           std::int32_t repeat, double now);
// A pad's state: the buttons of the standard mapping held (bit i: button
// i) and the left stick. A message is answered by south (Enter) and east (Esc).
PLIMO_EXPORT(plimo_pad_input) void plimo_pad_input(std::int32_t pad, std::uint32_t buttons, double x, double y,
                                                   double now);
// The pad button (a PadButton) pressed last since asked, -1 for none.
PLIMO_EXPORT(plimo_pad_pressed) std::int32_t plimo_pad_pressed();
// A touch button of the action (0 Left ... 6 SelfDestruct) down or up; a
// press answers a message.
PLIMO_EXPORT(plimo_touch_input) void plimo_touch_input(std::int32_t action, std::int32_t down, double now);
// The message answered: 0 accepted, 1 declined.
PLIMO_EXPORT(plimo_answer_at) void plimo_answer_at(std::int32_t answer, double now);
// A menu command (as plimo_menu), F2, a stage file opened (its error naming it `shownName`).
PLIMO_EXPORT(plimo_menu_at) void plimo_menu_at(std::int32_t command, std::int32_t value, double now);
PLIMO_EXPORT(plimo_start_at) void plimo_start_at(double now);
PLIMO_EXPORT(plimo_pause_at) void plimo_pause_at(double now);
PLIMO_EXPORT(plimo_open_at) void plimo_open_at(const char* path, const char* shownName, double now);
// Grows with every message shown; the text the box shows now ("" when none;
// the continue offer with its seconds left).
PLIMO_EXPORT(plimo_message_serial) std::uint32_t plimo_message_serial();
PLIMO_EXPORT(plimo_message_shown) const char* plimo_message_shown(double now);
// The picture of the box's face (a Picture, the sprite sheet's order).
PLIMO_EXPORT(plimo_message_picture) std::int32_t plimo_message_picture();
// The game in progress as a replay file, as if it ended now.
PLIMO_EXPORT(plimo_save_replay) const char* plimo_save_replay(double now);

// --- Keys and the controls dialog ---------------------------------------------------
// The key code of a KeyboardEvent's key and code; 0 for a key with none.
PLIMO_EXPORT(plimo_key_code) std::int32_t plimo_key_code(const char* key, const char* code);
PLIMO_EXPORT(plimo_action_count) std::int32_t plimo_action_count();
PLIMO_EXPORT(plimo_slot_count) std::int32_t plimo_slot_count();
PLIMO_EXPORT(plimo_key_slot_count) std::int32_t plimo_key_slot_count();
PLIMO_EXPORT(plimo_action_caption) const char* plimo_action_caption(std::int32_t action);
// The bindings as kept ("Jump.Keys=Space,Up" lines); read: a line that
// cannot be read or conflicts keeps its defaults.
PLIMO_EXPORT(plimo_bindings_read) std::int32_t plimo_bindings_read(const char* text);
PLIMO_EXPORT(plimo_bindings_text) const char* plimo_bindings_text();
// The dialog's copy of the bindings: begun, shown slot by slot, changed,
// then accepted (0 while two slots share an input) or dropped.
PLIMO_EXPORT(plimo_controls_begin) void plimo_controls_begin();
PLIMO_EXPORT(plimo_controls_slot) const char* plimo_controls_slot(std::int32_t action, std::int32_t slot);
PLIMO_EXPORT(plimo_controls_conflicted) std::int32_t plimo_controls_conflicted(std::int32_t action, std::int32_t slot);
PLIMO_EXPORT(plimo_controls_take) std::int32_t plimo_controls_take(std::int32_t action, std::int32_t slot,
                                                                   std::int32_t device, std::int32_t code);
PLIMO_EXPORT(plimo_controls_clear) void plimo_controls_clear(std::int32_t action, std::int32_t slot);
PLIMO_EXPORT(plimo_controls_defaults) void plimo_controls_defaults();
PLIMO_EXPORT(plimo_controls_cancel_wait) void plimo_controls_cancel_wait();
PLIMO_EXPORT(plimo_controls_note) const char* plimo_controls_note();
PLIMO_EXPORT(plimo_controls_menu_keys) const char* plimo_controls_menu_keys();
PLIMO_EXPORT(plimo_controls_accept) std::int32_t plimo_controls_accept();

// --- Files as the player knows them -------------------------------------------------
PLIMO_EXPORT(plimo_set_title) const char* plimo_set_title();
// Why a replay file of `size` bytes is refused ("" when it is not).
PLIMO_EXPORT(plimo_replay_size_refusal) const char* plimo_replay_size_refusal(const char* name, double size);
