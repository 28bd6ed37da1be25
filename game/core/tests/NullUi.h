// A GameUi that does nothing and allocates nothing: for counting the
// engine's own work.
#pragma once

#include "game/core/Cleater.h"
#include "game/core/GameUi.h"
#include "game/core/PlayState.h"

namespace plimo::test {

class NullUi final : public GameUi {
public:
    Cleater* engine = nullptr;  // accepts its messages as they are shown

    void SetCharacterPicture(Picture) override {}
    void MoveCharacter(int, int) override {}
    void MoveStage(int, int) override {}
    void SetStageVisible(bool) override {}
    void SizeStage(int, int) override {}
    void CopyTile(int, int, int) override {}
    bool LoadTileBitmap(const std::string&) override { return true; }
    void SetFoodVisible(int, bool) override {}
    void MoveFood(int, int, int) override {}
    void SetBackColour(std::int32_t) override {}
    void SetCaption(const std::string&) override {}
    void ShowMessage(const std::string&, MessageFace) override {
        if (engine) engine->Answer(MessageAnswer::Accepted);
    }
    void ShowDiagnostic(const std::string&) override {}
    void ShowError(const std::string&) override {}
    void Beep() override {}
    void SetOptionMenusVisible(bool, bool, bool, bool) override {}
    void CentreAndShowPlayWindow() override {}
    void SetReverseChecked(bool) override {}
    void SetStageMenuItem(int, const std::string&, bool) override {}
    void SetStageMenuItemVisible(int, bool) override {}
    void MarkSpeedItem(int) override {}
    void MarkGravityItem(int) override {}
    void SetTickInterval(int) override {}
    std::optional<std::string> ChooseStageFile(const std::string&) override { return std::nullopt; }
    void ShowMusicDialog(Progress&) override {}
    void ShowAbout() override {}
    void PlayMusic(MusicSlot, const std::string&) override {}
    void StopMusic() override {}
    void RenameUnlockFiles() override {}
    void SaveProgress(const Progress&) override {}
    void UnloadPlayWindow(const Progress&) override {}
};

// Runs, jumps and falls on the sample stage: the start pocket has walls on
// both sides and a ceiling above, so nothing here ends in a miss or a clear.
template <class Engine>
void PlayOnTheSampleStage(Engine& engine, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        engine.KeyDown(GameKey::Right);  // right: run into the wall
        for (int i = 0; i < 20; ++i) engine.CharacterTick();
        engine.KeyUp(GameKey::Right);
        engine.KeyDown(GameKey::Jump);  // jump to the ceiling and fall back
        engine.KeyUp(GameKey::Jump);
        for (int i = 0; i < 40; ++i) engine.CharacterTick();
        engine.KeyDown(GameKey::Left);  // left, then slide
        for (int i = 0; i < 10; ++i) engine.CharacterTick();
        engine.KeyUp(GameKey::Left);
        for (int i = 0; i < 10; ++i) engine.CharacterTick();
    }
}

}  // namespace plimo::test
