// The window of "ｸﾘｱできるか調べる": the selected stage of the document solved
// in the background (the editor stays usable) with a progress bar and a
// cancel button, then what was found, shown on the map as well: the route of
// the character's centre, which the play button plays, or the bananas no
// route reaches. The document is not touched.
#pragma once

#include "solver/Solver.h"
#include "stage/StageSet.h"

#include <QDialog>
#include <QPointer>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace plimo::editor {

class MapCanvas;

class FormSolve : public QDialog {
    Q_OBJECT
public:
    FormSolve(MapCanvas& map, QWidget* owner);
    ~FormSolve() override;

    // Solves stage `stage` of a copy of `set` (saved with `lives`) at the
    // gravity chosen in the window, giving up after `seconds`; any solve
    // still running is cancelled first.
    void Start(const EditorStageSet& set, std::int16_t lives, int stage, double seconds = 60);
    // The gravity the author chose (the game's gravity levels, 0 to 3; normal
    // at first): kept with the window, not with the document.
    int gravity() const;
    QComboBox* gravityBox() const { return gravity_; }
    bool running() const { return worker_ != nullptr; }
    // What the last solve found, once it has ended.
    const std::optional<solver::StageResult>& result() const { return result_; }

    QProgressBar* progressBar() const { return progress_; }
    QLabel* text() const { return text_; }
    QPushButton* playButton() const { return play_; }
    // "ｷｬﾝｾﾙ" while solving, "閉じる" after.
    QPushButton* cancelButton() const { return cancel_; }

signals:
    // A solve has ended (result() holds what it found).
    void solved();
    // The author chose another gravity: the stage is to be solved again.
    void gravityChosen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Stop();
    void ShowProgress();
    void FitContents();
    void Finish(const solver::StageResult& result, const QString& failure);
    void PlayRoute();

    QPointer<MapCanvas> map_;  // the map may go first when the editor ends
    QLabel* text_;
    QComboBox* gravity_;
    QProgressBar* progress_;
    QPushButton* play_;
    QPushButton* cancel_;
    QTimer* ticker_;  // the progress while solving, the character while playing
    std::unique_ptr<std::thread> worker_;
    std::atomic<bool> cancelled_{false};
    std::atomic<std::uint64_t> states_{0};
    std::atomic<int> depth_{0};
    double seconds_ = 60;
    int firstTicks_ = 0;  // the ticks of the route shown while the shortest is searched for
    std::optional<solver::StageResult> firstRoute_;  // that route: the answer when the search is cancelled
    std::int64_t startedMs_ = 0;
    std::optional<solver::StageResult> result_;
    int generation_ = 0;  // of the solve whose answers are awaited
    int played_ = -1;     // the route's point the character is at; -1: not playing
};

}  // namespace plimo::editor
