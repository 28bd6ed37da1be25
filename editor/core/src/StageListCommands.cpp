// The stage list, the title box, adding stages and the stage size dialog.
#include "editor/core/Editor.h"

#include "editor/core/StageList.h"

#include <algorithm>

namespace plimo::mod1 {

void Editor::FillStageList() {
    ui_.ShowStageList(StageTitles(doc_.set), 0);
    // Selecting entry 0 makes stage 1 current and refreshes the title box, caption and map.
    SelectStage(0);
}

void Editor::SelectStage(int entry) {
    // entry is the zero-based list position and currentStage is one-based; the clamp is to
    // kMaxStages, not to count.
    doc_.currentStage = std::clamp(entry + 1, 1, kMaxStages);
    const std::string& title = doc_.current().title;
    ui_.ShowTitle(title);
    ui_.SetMapCaption(CaptionForTitle(title));
    RedrawStage();
}

std::string Editor::EditTitle(const std::string& typed) {
    EditorStageInfo& stage = doc_.current();
    const TitleCheck check = SanitiseTitle(typed);
    if (!check.accepted) {
        ui_.ShowMessage(TextArg(PLIMO_TR("EditorCore", "「%1」はステージファイルに保存できない文字です。"),
                                {check.badCharacter}),
                        MessageIcon::Warning);
        // A refused title returns the stored one so the box reverts to it.
        return stage.title;
    }
    // Comparing the sanitised text means an unchanged title pushes nothing and leaves Dirty alone;
    // the list entry and caption below read stage.title after Push has set it.
    if (check.text != stage.title) {
        Push(std::make_unique<TitleCommand>(doc_.currentStage, stage.title, check.text), true);
        ui_.SetStageEntry(doc_.currentStage - 1, stage.title);
        ui_.SetMapCaption(CaptionForTitle(stage.title));
    }
    return check.text;
}

void Editor::AddStageCommand() {
    const int count = std::max<int>(doc_.set.count, 0);
    if (count >= kMaxStages) return;
    // The new stage goes right after the selected one, as stage after + 1, which is list entry
    // after: with one stage, entry 1 shows stage 2.
    const int after = std::clamp(doc_.currentStage, 0, count);
    Push(std::make_unique<AddedStageCommand>(after, doc_.set.count, doc_.set.stages[count + 1]));
    ui_.ShowStageList(StageTitles(doc_.set), after);
    SelectStage(after);
}

void Editor::RemoveStageCommand() {
    const int count = std::clamp<int>(doc_.set.count, 0, kMaxStages);
    const int stage = doc_.currentStage;
    if (count <= 1 || stage < 1 || stage > count) return;
    auto command = std::make_unique<RemovedStageCommand>(stage, doc_.set.count, doc_.set.stages[stage]);
    // StageAfter is read before the command is moved into Push; it is one-based, hence the - 1 for
    // list entries.
    const int shown = command->StageAfter();
    Push(std::move(command));
    ui_.ShowStageList(StageTitles(doc_.set), shown - 1);
    SelectStage(shown - 1);
}

void Editor::MoveStageCommand(int by) {
    const int count = std::clamp<int>(doc_.set.count, 0, kMaxStages);
    // Only the sign of by counts: one place either way, refused at both ends.
    const int from = doc_.currentStage, to = from + (by < 0 ? -1 : 1);
    if (from < 1 || from > count || to < 1 || to > count) return;
    Push(std::make_unique<MovedStageCommand>(from, to));
    ui_.ShowStageList(StageTitles(doc_.set), to - 1);
    SelectStage(to - 1);
}

StageSize Editor::StageSizeDialogValues() const { return StageSizeOf(doc_.current()); }

void Editor::AcceptStageSize(const StageSize& size) {
    // A resized copy gives the command its after shape; the document changes only through the
    // command, then the map is redrawn at its new size.
    EditorStageInfo resized = doc_.current();
    ApplyStageSize(resized, size);
    Push(std::make_unique<StageSizeCommand>(doc_.currentStage, StageShape::Of(doc_.current()),
                                            StageShape::Of(resized)));
    RedrawStage();
}

}  // namespace plimo::mod1
