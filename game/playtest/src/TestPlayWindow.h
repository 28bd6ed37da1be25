// The play window of a test-play: the game's play view and engine on one
// stage, the session's clock driving it. Its outcome messages end it: a
// clear or a game over closes the window instead of going on; a miss shows
// the game's message box and plays on. Nothing is saved and nothing is heard.
#pragma once

#include "game/core/GameUi.h"
#include "game/host/GameHost.h"
#include "game/host/GameRunner.h"
#include "game/records/Keeper.h"
#include "game/view/PlayViewField.h"
#include "game/view/WallClock.h"
#include "playtest/TestPlay.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace plimo {
class PlayView;
}

namespace plimo::playtest {

class TestPlayWindow : public QDialog, public GameWindow, public GameMessages {
    Q_OBJECT

public:
    explicit TestPlayWindow(QWidget* owner);
    ~TestPlayWindow() override;

    // Plays stage `index` of the stage file `path`; the session's time starts
    // at 0 now. The window shows itself unless the stage ended at once.
    void Start(const std::string& path, int index, std::uint32_t seed);

    bool Finished() const { return outcome_.has_value(); }
    // How it ended; Stopped while it has not.
    TestPlayResult Result() const { return outcome_.value_or(TestPlayResult{}); }

    // --- For tests -----------------------------------------------------------
    // The driver's time in milliseconds (by default the wall clock since
    // Start). With a clock of its own the window runs the timer events only
    // when RunClock is called.
    using Clock = std::function<std::int64_t()>;
    void SetClock(Clock clock);
    // Runs what is due by the clock's present time.
    void RunClock();
    PlayView* View() const { return view_; }
    const Cleater& Engine() const { return host_.Engine(); }

    // --- GameWindow (no menus, no dialogs; test-play is silent and
    // saves nothing) ---
    void SetCaption(const std::string& caption) override;
    void Beep() override;
    void UnloadPlayWindow(const Progress&) override;

    // --- GameMessages ---
    // Opens the message box and returns; the box's answer goes to the
    // session when it closes.
    void ShowMessage(const std::string& text, MessageFace face) override;
    void ShowDiagnostic(const std::string& text) override;
    void ShowError(const std::string& text) override;


public slots:
    void reject() override;  // Esc, the close box: stopped

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowWindow();
    void Finish(Ending ending, std::string error = {});

    PlayView* view_;
    PlayViewField field_;
    GameHost host_;
    // Times the stage as a record would be timed; its book is never kept.
    records::RecordBook scratchBook_;
    records::RecordKeeper timer_;
    // The one loop the stage is played in (the game window's), and the
    // driver's time it wakes on.
    GameRunner runner_;
    WallClock clock_{[this]() -> std::optional<std::int64_t> {
                         if (unloaded_) return std::nullopt;
                         return runner_.NextWake();
                     },
                     [this](std::int64_t now) {
                         if (!unloaded_) runner_.RunUntil(now);
                     }};
    std::optional<TestPlayResult> outcome_;
    int modalDepth_ = 0;
    bool unloaded_ = false;
    bool showAfterAnswer_ = false;
};

}  // namespace plimo::playtest
