// The stage list, the title box, adding stages and the stage size dialog.
#include "editor/core/Editor.h"

#include "editor/core/StageList.h"

#include <algorithm>

namespace plimo::mod1 {

void Editor::FillStageList() {
    ui_.ShowStageList(StageTitles(doc_.set), 0);
    SelectStage(0);
}

void Editor::SelectStage(int entry) {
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
        ui_.ShowMessage("「" + check.badCharacter + "」はステージファイルに保存できない文字です。",
                        MessageIcon::Warning);
        return stage.title;
    }
    if (check.text != stage.title) {
        std::string before = stage.title;
        stage.title = check.text;
        Record(std::make_unique<TitleCommand>(doc_.currentStage, std::move(before), stage.title), true);
        ui_.SetStageEntry(doc_.currentStage - 1, stage.title);
        ui_.SetMapCaption(CaptionForTitle(stage.title));
    }
    return check.text;
}

void Editor::AddStageCommand() {
    const int count = std::max<int>(doc_.set.count, 0);
    const std::int16_t countBefore = doc_.set.count;
    const EditorStageInfo lastSlot = count < kMaxStages ? doc_.set.stages[count + 1] : EditorStageInfo{};
    const auto added = AddStage(doc_.set, doc_.currentStage);
    if (!added) return;
    ui_.ShowStageList(StageTitles(doc_.set), *added - 1);
    SelectStage(*added - 1);
    Record(std::make_unique<AddedStageCommand>(*added - 1, countBefore, lastSlot));
}

StageSize Editor::StageSizeDialogValues() const { return StageSizeOf(doc_.current()); }

void Editor::AcceptStageSize(const StageSize& size) {
    const StageShape before = StageShape::Of(doc_.current());
    ApplyStageSize(doc_.current(), size);
    RedrawStage();
    Record(std::make_unique<StageSizeCommand>(doc_.currentStage, before, StageShape::Of(doc_.current())));
}

}  // namespace plimo::mod1
