// The outside world of the engine as plimo-sim sees it: pictures, captions
// and banana images are remembered, messages are answered by the script's
// answer mode, and music calls, messages, the diagnostic line and the end of
// the program are printed as side events.
#pragma once

#include "Script.h"
#include "game/replay/Playback.h"
#include "game/core/GameUi.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace plimo::sim {

class SimUi final : public GameUi, public replay::EventDriver {
public:
    SimUi(std::ostream& out, std::ostream& err, std::string stageFolder);
    const std::string& StageFolder() const { return stageFolder_; }

    void SetTime(std::int64_t t) { time_ = t; }
    void SetAnswerMode(Answer answer) override { answer_ = answer; }
    // What the next open-stage dialog chooses (no value: no choice).
    void SetDialogChoice(std::optional<std::string> choice) override { choice_ = std::move(choice); }
    // Called when the engine sets a new tick interval (a restart of Timer1).
    void OnTickInterval(std::function<void(int)> handler) { onTickInterval_ = std::move(handler); }

    // The answer the script's answer mode gives the message shown last,
    // printed as a message event.
    MessageAnswer AnswerMessage() override;

    Picture CurrentPicture() const { return picture_; }
    const std::string& Caption() const { return caption_; }

    // GameUi
    void SetCharacterPicture(Picture picture) override { picture_ = picture; }
    void MoveCharacter(int, int) override {}
    void MoveStage(int, int) override {}
    void SetStageVisible(bool) override {}
    void SizeStage(int, int) override {}
    void CopyTile(int, int, int) override {}
    bool LoadTileBitmap(const std::string&) override { return true; }
    void SetFoodVisible(int, bool) override {}
    void MoveFood(int, int, int) override {}
    void SetBackColour(std::int32_t) override {}
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    // Remembers the message; the simulation answers it (AnswerMessage).
    void ShowMessage(const std::string& text, MessageFace face) override;
    void ShowDiagnostic(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void Beep() override {}
    void SetOptionMenusVisible(bool, bool, bool, bool) override {}
    void CentreAndShowPlayWindow() override {}
    void SetReverseChecked(bool) override {}
    void SetStageMenuItem(int, const std::string&, bool) override {}
    void SetStageMenuItemVisible(int, bool) override {}
    void MarkSpeedItem(int) override {}
    void MarkGravityItem(int) override {}
    void SetTickInterval(int milliseconds) override;
    std::optional<std::string> ChooseStageFile(const std::string& initialFolder) override;
    void ShowMusicDialog(Progress&) override {}  // closed by its cancel button
    void ShowAbout() override {}                 // closed at once
    void PlayMusic(MusicSlot slot, const std::string& file) override;
    void StopMusic() override;
    void RenameUnlockFiles() override;
    void SaveProgress(const Progress&) override {}  // the exit event shows the record
    void UnloadPlayWindow(const Progress& progress) override;

private:
    void Print(const std::string& line);

    std::ostream& out_;
    std::ostream& err_;
    std::string stageFolder_;
    std::int64_t time_ = 0;
    Answer answer_ = Answer::Accept;
    std::optional<std::string> choice_;
    std::function<void(int)> onTickInterval_;
    Picture picture_ = Picture::Standing;
    std::string caption_ = "ぷりも";
    std::string messageText_;
    MessageFace messageFace_ = FaceStanding;
};

}  // namespace plimo::sim
