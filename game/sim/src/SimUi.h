// The outside world of the engine as plimo-sim sees it: pictures, captions
// and banana images are remembered, messages are answered by the script's
// answer mode, and music calls, messages, the diagnostic line and the end of
// the program are printed as side events.
#pragma once

#include "game/host/Playback.h"
#include "game/core/GameUi.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace plimo::sim {

class SimUi final : public PlayField,
                    public GameWindow,
                    public GameMessages,
                    public GameAudio,
                    public GameStore,
                    public replay::EventDriver {
public:
    SimUi(std::ostream& out, std::ostream& err, std::string stageFolder);
    const std::string& StageFolder() const { return stageFolder_; }

    void SetTime(std::int64_t t) { time_ = t; }
    void SetAnswerMode(replay::AnswerMode answer) override { answer_ = answer; }
    // What the next open-stage dialog chooses (no value: no choice).
    void SetDialogChoice(std::optional<std::string> choice) override { choice_ = std::move(choice); }

    // The answer the script's answer mode gives the message shown last,
    // printed as a message event.
    MessageAnswer AnswerMessage() override;

    Picture CurrentPicture() const { return picture_; }
    const std::string& Caption() const { return caption_; }

    // PlayField: only the picture is remembered.
    void SetCharacterPicture(Picture picture) override { picture_ = picture; }
    // GameWindow: the caption; the music dialog is closed by its cancel
    // button, the about box at once.
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    std::optional<std::string> ChooseStageFile(const std::string& initialFolder) override;
    void UnloadPlayWindow(const Progress& progress) override;
    // GameMessages: remembers the message; the simulation answers it
    // (AnswerMessage).
    void ShowMessage(const std::string& text, MessageFace face) override;
    void ShowDiagnostic(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void PlayMusic(MusicSlot slot, const std::string& file) override;
    void StopMusic() override;
    // GameStore: the exit event shows the record instead of saving it.
    void RenameUnlockFiles() override;

private:
    void Print(const std::string& line);

    std::ostream& out_;
    std::ostream& err_;
    std::string stageFolder_;
    std::int64_t time_ = 0;
    replay::AnswerMode answer_ = replay::AnswerMode::Accept;
    std::optional<std::string> choice_;
    Picture picture_ = Picture::Standing;
    std::string caption_ = "ぷりも";
    std::string messageText_;
    MessageFace messageFace_ = FaceStanding;
};

}  // namespace plimo::sim
