// Proof that a stage can be cleared, and of the fewest ticks that clear it: a
// search over the states the game's own step reaches from a stage's start,
// under every input a keyboard can give between two ticks.
//
// The search starts a stage as a new game on that stage would: the set's
// friction, the gravity and the speed of Options (normal gravity and a tick
// every 50 ms unless told), the idle timer's event after every tick that
// ends a 500 ms period (every tenth at the normal speed), no reverse
// controls, no Smile option. Between two
// ticks any sequence of key-downs and key-ups of Left, Right, Jump (Space)
// and Down may arrive; the search follows every distinct state they lead to.
// A state that loses a life is a dead end; a state that takes the last
// banana is the goal.
//
// First a search for a route of any length runs (see Options::anyRoute): it
// settles "impossible" on its own (every state searched) and finds a clear
// far sooner on large stages. The search for the fewest ticks then looks for
// a shorter route, best first: the states in the order of their ticks so
// far plus a lower bound on the ticks still needed, never one that cannot
// beat the best route known. When it does not finish in the time or memory
// left, the best route found stands, not proven the shortest
// (StageResult::fewest), with the fewest ticks it has proven every route
// needs (StageResult::atLeast).
//
// This header is all a caller needs: the engine stays behind it.
#pragma once

#include "stage/StageSet.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plimo::solver {

enum class Result { Cleared, Impossible, Unknown };

// Why a search ended before an answer (Result::Unknown).
enum class Limit {
    None,
    Time,    // Options::seconds ran out (or the search was cancelled)
    Memory,  // Options::memoryBytes reached
    Range,   // a state outside what the search can hold
};

enum class Key : std::uint8_t { Left, Right, Jump, Down };

struct KeyEvent {
    Key key;
    bool down;
};

// The key events before one tick, in order.
using TickKeys = std::vector<KeyEvent>;

struct Point {
    int x = 0, y = 0;
};

struct StageResult;

struct SearchProgress {
    int ticks = 0;               // the ticks being searched up to
    std::uint64_t states = 0;    // distinct states so far
    std::int64_t ms = 0;         // wall time so far
};

struct Options {
    double seconds = 60;                      // per stage
    int threads = 0;                          // 0: every core this process may use
    std::uint64_t memoryBytes = 2ull << 30;   // visited set and layers together
    // The gravity menu's level: 2 normal (what plimo-stage solve uses), 0 none
    // (the hidden set is made for it), 1 low, 3 high.
    int gravity = 2;
    // The speed menu's tick interval in ms (25, 50 or 100): the idle timer's
    // event falls after other ticks. 0: the game's normal speed.
    int tickMs = 0;
    // Any route only, with no search for the fewest ticks after it. The
    // states nearest the clear are searched first (one thread), by the cells
    // still to pass through every banana left, states in cells new to the
    // search before the rest.
    // A clear comes far sooner on large stages, though its route is seldom
    // the shortest; "impossible" and "unknown" mean what they mean for the
    // fewest ticks (every state is still searched before "impossible").
    bool anyRoute = false;
    // The fewest ticks by the breadth-first search (every state of every
    // depth, on every core) instead of the best-first one; for comparisons.
    bool breadthFirst = false;
    const std::atomic<bool>* cancel = nullptr;  // set from any thread to stop (Unknown)
    std::function<void(const SearchProgress&)> progress;  // from the searching thread, once per layer
    // From the searching thread: the route of any length found first, before
    // the search for the fewest ticks begins (not called with anyRoute).
    std::function<void(const StageResult&)> firstRoute;
};

struct StageResult {
    Result result = Result::Unknown;
    int ticks = 0;               // Cleared: ticks of the route
    // Cleared: the route has the fewest ticks of all (the breadth-first
    // search finished). False when only a longer route was found in time,
    // and always with `anyRoute`.
    bool fewest = false;
    // Cleared, not `fewest`: no route has fewer ticks than this (0: nothing
    // proven beyond what every route needs).
    int atLeast = 0;
    std::uint64_t states = 0;    // distinct states visited
    // Ticks of the engine the search ran: one for every state after every
    // input it tried, those already visited included.
    std::uint64_t engineTicks = 0;
    std::int64_t ms = 0;         // wall time of the search
    std::vector<BananaSlot> unreachable;  // Impossible: bananas no state took, in banana order
    // Cleared: the keys before each tick of the route. The last entry's keys
    // may clear the stage by themselves (releasing Down places the character),
    // in which case that tick does not run.
    std::vector<TickKeys> route;
    // Cleared: the character's centre at the start and after each tick (stage pixels).
    std::vector<Point> path;
    Limit limit = Limit::None;   // Unknown: why
    bool cancelled = false;      // Unknown because cancel was set
    std::string error;           // Unknown because the search met a state it cannot hold
};

// Searches stage `stage` (1 to set.count) from its start.
StageResult SolveStage(const GameStageSet& set, int stage, const Options& options);

// The stage editor's set as the game reads it once saved with `lives`: the
// bytes the stage file writer makes, read back by the game's reader. False,
// with `error`, when the writer refuses the set.
bool GameSetOf(const EditorStageSet& set, std::int16_t lives, GameStageSet& game, std::string& error);

// The stages of one game, cleared in turn from stage 1 as the game plays
// them (each stage from the state the previous clear left), up to `lastStage`
// or the first stage with no route found.
struct GameRoute {
    int stagesCleared = 0;
    bool allCleared = false;         // every stage of the set: the game reaches its ending
    std::vector<TickKeys> ticks;     // the keys before each tick from tick 1
    int gravity = 2;                 // the options it was found under (Options)
    int tickMs = 0;
};
// `found`: stages already searched from their start (by stage number). A
// stage found cleared is played by its route from the state the previous
// clear left, which reaches the clear the same way (a tick sooner or later
// at most, where the idle timer falls differently); only when that route
// loses its way there is the stage searched again from that state. A stage
// found not cleared ends the game. Stages not in `found` are searched.
GameRoute SolveGame(const GameStageSet& set, int lastStage, const Options& options,
                    const std::map<int, StageResult>& found = {});

// The route as a plimo-sim script: messages answered with accept, the
// gravity and speed commands at time 0 when they are not the start-up's
// (plimo-sim then needs --unlock gravity,speed), each tick's keys at its
// time (tick n at n x the tick interval).
std::string SimScript(const GameRoute& route);

// A key's name in plimo-sim scripts.
const char* KeyName(Key key);

// The cores this process may use.
int UsableCores();

}  // namespace plimo::solver
