/*
 * Stands between the engine and the simulation, turning its calls into output. ShowMessage only
 * stores the text and face. AnswerMessage later answers that stored message by the mode last given
 * to SetAnswerMode and prints it as one JSON line. Music, diagnostic and exit calls each print one
 * JSON line stamped with the time last passed to SetTime. Errors go to the error stream instead.
 * The open-stage dialog returns a choice queued by SetDialogChoice.
 */
#include "SimUi.h"

#include "common/JsonLine.h"
#include "settings/UnlockFiles.h"

namespace plimo::sim {

SimUi::SimUi(std::ostream& out, std::ostream& err, std::string stageFolder)
    : out_(out), err_(err), stageFolder_(std::move(stageFolder)) {}

void SimUi::Print(const std::string& line) { out_ << line << '\n'; }

void SimUi::ShowMessage(const std::string& text, MessageFace face) {
    messageText_ = text;
    messageFace_ = face;
}

// The message answered is the one stored by the last ShowMessage, not one passed in. AnswerFor
// picks the answer from the mode and the face, and any answer other than Accepted or TimedOut
// prints as "decline".
MessageAnswer SimUi::AnswerMessage() {
    const std::string& text = messageText_;
    const MessageFace face = messageFace_;
    const MessageAnswer answer = replay::AnswerFor(answer_, face);
    const char* printed = answer == MessageAnswer::Accepted   ? "accept"
                          : answer == MessageAnswer::TimedOut ? "timeout"
                                                              : "decline";
    Print(JsonLine()
              .Number("t", time_)
              .Text("ev", "message")
              .Text("text", text)
              .Number("face", face)
              .Text("answer", printed)
              .Close());
    return answer;
}

void SimUi::ShowDiagnostic(const std::string& text) {
    Print(JsonLine().Number("t", time_).Text("ev", "diag").Text("text", text).Close());
}

// One line on standard error.
void SimUi::ShowError(const std::string& text) {
    // Newlines become spaces so each error stays one line on standard error, the form the tests
    // count.
    std::string line = text;
    for (char& c : line)
        if (c == '\n') c = ' ';
    err_ << "plimo-sim: " << line << '\n';
}

std::optional<std::string> SimUi::ChooseStageFile(const std::string&) {
    // std::move leaves the optional engaged with an empty string, so the reset is what empties it.
    // A second dialog without a new SetDialogChoice then gets no value.
    std::optional<std::string> choice = std::move(choice_);
    choice_.reset();
    return choice;
}

void SimUi::PlayMusic(MusicSlot slot, const std::string&) {
    Print(JsonLine().Number("t", time_).Text("ev", "music").Text("slot", MusicSlotName(slot)).Close());
}

void SimUi::StopMusic() {
    Print(JsonLine().Number("t", time_).Text("ev", "music").Text("slot", "stop").Close());
}

void SimUi::RenameUnlockFiles() { plimo::RenameUnlockFiles(stageFolder_); }

// Text i is stored under key i, so ProgressToTexts and kProgressKeys must list the values in the
// same order. The object built here is placed raw under "progress" in the exit line.
void SimUi::UnloadPlayWindow(const Progress& progress) {
    const auto texts = ProgressToTexts(progress);
    JsonLine values;
    for (std::size_t i = 0; i < texts.size(); ++i) values.Text(kProgressKeys[i], texts[i]);
    Print(JsonLine().Number("t", time_).Text("ev", "exit").Raw("progress", values.Close()).Close());
}

}  // namespace plimo::sim
