// The unlocks earned at an all clear, the end of the program, and the
// diagnostic line.
#include "ModalScope.h"
#include "game/core/Cleater.h"

#include "common/Texts.h"

namespace plimo {

namespace {

struct Unlock {
    bool Progress::*flag;
    const char* caption;
    const char* message;
};

// In the order they are tested; the first one earned ends the program.
constexpr Unlock kUnlocks[] = {
    {&Progress::smile, PLIMO_TEXT("Engine", "秘密機能 1"), "Secret 1"},
    {&Progress::speedSet, PLIMO_TEXT("Engine", "秘密機能 2"), "Secret 2"},
    {&Progress::stageSelect, PLIMO_TEXT("Engine", "秘密機能 3"), "Secret 3"},
    {&Progress::gravitySet, PLIMO_TEXT("Engine", "秘密機能 4"), "Secret 4"},
    {&Progress::zeroGStage, PLIMO_TEXT("Engine", "秘密機能 5"), "Secret 5"},
    {&Progress::reverse, PLIMO_TEXT("Engine", "パーフェクト！"), "Perfect!"},
};

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

Flow Cleater::CheckUnlocks() {
    if (!policy_.unlocksCount) co_return;
    const bool fullLives = state_.body.Lives == set_.lives;
    const bool fileSet = !stagePath_.empty();
    const int total = state_.total;
    const bool conditions[] = {
        true,
        fullLives && fileSet,
        total >= 500 && fileSet,
        total >= 1000 && fileSet,
        total >= 3000,
        total == kMaxTotal && fullLives,
    };
    for (int i = 0; i < 6; ++i) {
        const Unlock& unlock = kUnlocks[i];
        if (progress_.*unlock.flag || !conditions[i]) continue;
        progress_.*unlock.flag = true;
        window_.Beep();
        window_.SetCaption(TranslatedText("Engine", unlock.caption));
        co_await ShowMessage(unlock.message, FaceHappy);
        if (ended_) co_return;
        if (unlock.flag == &Progress::zeroGStage) store_.RenameUnlockFiles();
        UnloadPlayWindow();
        co_return;
    }
}

// The program ends: the engine is in its ended state, in which it takes no
// more events; every flow returns as soon as it sees that state. The driver
// is told once and closes.
void Cleater::UnloadPlayWindow() {
    ended_ = true;
    progress_.total = state_.total;
    if (policy_.progressSaved) store_.SaveProgress(progress_);
    window_.UnloadPlayWindow(progress_);
}

std::string Cleater::DiagnosticLine() const {
    const Progress& p = progress_;
    return std::to_string(state_.total) + TrueFalse(p.smile) + TrueFalse(p.speedSet) +
           std::to_string(tickInterval_) + TrueFalse(p.stageSelect) + TrueFalse(p.gravitySet) +
           std::to_string(state_.gravityLevel) + TrueFalse(p.zeroGStage) + TrueFalse(p.reverse);
}

void Cleater::CharacterDoubleClicked() {
    HandleEvent([this] { Modal([this] { messages_.ShowDiagnostic(DiagnosticLine()); }); });
}

}  // namespace plimo
