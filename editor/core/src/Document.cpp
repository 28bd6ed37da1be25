/*
 * current() gives the set's slot for currentStage, clamped into 1 to kMaxStages so an out-of-range
 * number indexes a real slot.
 */
#include "editor/core/Document.h"

#include <algorithm>

namespace plimo::mod1 {

namespace {
int SlotOf(int stage) { return std::clamp(stage, 1, kMaxStages); }
}  // namespace

EditorStageInfo& Document::current() { return set.stages[SlotOf(currentStage)]; }
const EditorStageInfo& Document::current() const { return set.stages[SlotOf(currentStage)]; }

}  // namespace plimo::mod1
