// The stage list, the title box, adding stages and the stage size dialog.
#include "editor/core/Editor.h"

#include "editor/core/StageList.h"

#include <algorithm>
#include <vector>

namespace plimo::mod1 {

namespace {
std::vector<std::string> Titles(const EditorStageSet& set) {
    std::vector<std::string> titles;
    const int count = std::clamp<int>(set.count, 0, kMaxStages);
    for (int n = 1; n <= count; ++n) titles.push_back(set.stages[n].title);
    return titles;
}
}  // namespace

void Editor::FillStageList() {
    ui_.ShowStageList(Titles(doc_.set), 0);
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
        stage.title = check.text;
        doc_.dirty = true;
        ui_.SetStageEntry(doc_.currentStage - 1, stage.title);
        ui_.SetMapCaption(CaptionForTitle(stage.title));
    }
    return check.text;
}

void Editor::AddStageCommand() {
    const auto added = AddStage(doc_.set, doc_.currentStage);
    if (!added) return;
    ui_.ShowStageList(Titles(doc_.set), *added - 1);
    SelectStage(*added - 1);
    doc_.dirty = true;
}

StageSize Editor::StageSizeDialogValues() const { return StageSizeOf(doc_.current()); }

void Editor::AcceptStageSize(const StageSize& size) {
    ApplyStageSize(doc_.current(), size);
    RedrawStage();
    doc_.dirty = true;
}

}  // namespace plimo::mod1
