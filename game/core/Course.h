// The course of a game as plain functions of the play state and the stage
// set: what a stage start does, and where each outcome of the step leads
// (a miss, the game over and the continue offer, a clear, the all clear and
// the set's ending). They show nothing: the engine (Cleater) runs them and
// shows their messages, captions and music; a solver runs them as they are.
//
// A stage outcome runs like this, `pending` taken from the state first:
//
//     LifeLost:      LoseLife -> "Miss!" and StartStage again
//                              -> "Game Over!", "Continue?" when ContinueOffered,
//                                 accepted: AcceptContinue and StartStage again
//     StageCleared:  ClearStage ("Clear!") -> StartStage of the next, then GoOnPlaying
//                                          -> AllClear by the set's ending
//     DemoEnded:     "All Cear!"
//
// then the interrupted step goes on (Resume).
#pragma once

#include "game/core/PlayState.h"

#include <cstdint>

namespace plimo {

// The outcome a step left pending, taken off the state, with the point at
// which the step goes on once the outcome has run.
struct PendingOutcome {
    Outcome outcome = Outcome::None;
    ResumePoint resume = ResumePoint::None;
};
PendingOutcome TakeOutcome(PlayState& state);

// A new game on `set`, before its first stage starts: the set's lives and
// friction. The gravity, the speed and the options stay as the menus left
// them.
void BeginNewGame(PlayState& state, const GameStageSet& set);

// Starts stage `n` (0 to 30; slot 0 holds the ending demo): the mode becomes
// Playing (unless the ending demo or free mode runs), the stage's bananas
// are put out, speeds, held keys and Action are reset, and the character is
// placed on the start cell, which may leave an outcome pending (a hazard or
// the last banana there). `view` becomes the new stage's. Nothing happens
// for an `n` outside the slots.
void StartStage(PlayState& state, const GameStageSet& set, int n, StageView& view);

// Whether a stage start with the state's mode enters play (mode Playing):
// neither the ending demo nor free mode runs.
bool StartEntersPlay(const PlayState& state);

// A life lost: one life fewer and the dying face. With lives left the mode
// is Missed and the stage starts again after the message; else the game is
// over.
enum class AfterMiss { StartAgain, GameOver };
AfterMiss LoseLife(PlayState& state);

// The game over offers a continue when 10 bananas can pay for it.
bool ContinueOffered(const PlayState& state);
// The continue accepted: the set's lives again, 10 bananas paid; the stage
// then starts again.
void AcceptContinue(PlayState& state, const GameStageSet& set);

// The stage cleared: the happy face. The set's last stage leads to the all
// clear, any other to the start of the next.
enum class AfterClear { NextStage, AllClear };
AfterClear ClearStage(PlayState& state, const GameStageSet& set);
// After the next stage has started: playing goes on, unless that start
// ended it (a game over, or the set's ending when it took the last banana).
void GoOnPlaying(PlayState& state);

// The all clear, by the set's ending type.
enum class Ending {
    Message,   // 0: the happy face, "All Clear!", then FinishAllClear
    Demo,      // 1: the ending demo on stage 0 (BuildDemoStage)
    FreeMode,  // 2: free mode on the emptied last stage
    PlayOn,    // other values: play goes on in the emptied last stage
};
Ending AllClear(PlayState& state, const GameStageSet& set);
// The all-clear message answered: the game is finished.
void FinishAllClear(PlayState& state);
// The ending demo starts in its own mode (then StartStage of slot 0).
void EnterEndingDemo(PlayState& state);

}  // namespace plimo
