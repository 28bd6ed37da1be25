/*
 * Solves one stage on a worker thread and reports on it in a non-modal tool window. Start resets
 * the window and turns the editor's set into a game set. It then launches the thread, which writes
 * search counters into atomics and posts the first route found and the final result back to the
 * GUI thread as queued calls. A single timer serves two purposes: while a worker exists it
 * refreshes the progress every 100 ms, and otherwise it steps the played route's character every
 * kTickMs. Stop bumps a generation counter so that queued calls from an abandoned solve discard
 * themselves. Finish turns the result into text and marks on the MapCanvas, then emits solved.
 */
#include "editor/windows/FormSolve.h"

#include "editor/windows/MapCanvas.h"
#include "ui/WindowMisc.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoreApplication>

#include <algorithm>

namespace plimo::editor {

namespace {
constexpr int kTickMs = 50;  // the game's tick: a route plays at the game's speed
constexpr int kNarrowest = 320;  // the text's least width

// Milliseconds to seconds with one decimal: 1234 gives "1.2".
QString Seconds(std::int64_t ms) { return QString::number(static_cast<double>(ms) / 1000.0, 'f', 1); }

// One QPoint per solver point, in the same order, for MapCanvas::ShowRoute and for playback.
std::vector<QPoint> RouteOf(const solver::StageResult& result) {
    std::vector<QPoint> path;
    for (const solver::Point& p : result.path) path.emplace_back(p.x, p.y);
    return path;
}
}  // namespace

// The map is held through a QPointer, so every use below checks it before touching it.
FormSolve::FormSolve(MapCanvas& map, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      map_(&map) {
    setObjectName(QStringLiteral("FormSolve"));
    setWindowTitle(QCoreApplication::translate("FormSolve", "ｸﾘｱできるか調べる"));
    setModal(false);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("lblSolve"));
    text_->setWordWrap(true);
    text_->setMinimumWidth(kNarrowest);
    // The gravity of the game's menu, for a stage made for another one.
    gravity_ = new QComboBox(this);
    gravity_->setObjectName(QStringLiteral("cboGravity"));
    for (const char* level : {QT_TRANSLATE_NOOP("FormSolve", "無重力"), QT_TRANSLATE_NOOP("FormSolve", "低重力"),
                              QT_TRANSLATE_NOOP("FormSolve", "通常"), QT_TRANSLATE_NOOP("FormSolve", "高重力")})
        gravity_->addItem(QCoreApplication::translate("FormSolve", level));
    // Index 2 is the third entry; gravity() returns this index as the solver's level.
    gravity_->setCurrentIndex(2);
    auto* gravityLabel = new QLabel(QCoreApplication::translate("FormSolve", "重力(&G):"), this);
    gravityLabel->setBuddy(gravity_);
    // activated fires only on a user's choice, so setting the index above does not emit
    // gravityChosen.
    connect(gravity_, &QComboBox::activated, this, [this] { emit gravityChosen(); });
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("barSolve"));
    play_ = new QPushButton(QCoreApplication::translate("FormSolve", "再生(&P)"), this);
    play_->setObjectName(QStringLiteral("cmdPlay"));
    cancel_ = new QPushButton(QCoreApplication::translate("FormSolve", "ｷｬﾝｾﾙ"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(play_);
    buttons->addWidget(cancel_);
    auto* options = new QHBoxLayout;
    options->addWidget(gravityLabel);
    options->addWidget(gravity_);
    options->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(text_);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    ticker_ = new QTimer(this);
    // Finish stops the timer and the play button restarts it. From then on running() is false, so
    // the ticks go to PlayRoute.
    connect(ticker_, &QTimer::timeout, this, [this] {
        if (running())
            ShowProgress();
        else
            PlayRoute();
    });
    connect(play_, &QPushButton::clicked, this, [this] {
        // Only a finished result with at least one point can be played.
        if (!result_ || result_->path.empty()) return;
        // Point 0 is shown at once; the first timer tick moves the character to point 1.
        played_ = 0;
        if (map_) map_->ShowRouteCharacter(QPoint(result_->path[0].x, result_->path[0].y));
        ticker_->start(kTickMs);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // While solving, a click only raises the flag the solver polls. The window stays open
        // until Finish relabels the button, and the next click closes it.
        if (running())
            cancelled_ = true;
        else
            close();
    });
}

FormSolve::~FormSolve() {
    // Joins the worker before the members go, because the worker's callbacks use this object.
    Stop();
    if (map_) map_->ClearSolveMarks();
}

void FormSolve::Stop() {
    // Bumped even when no thread is running, so a finished solve's posted callbacks that have not
    // yet run are dropped as well.
    ++generation_;  // whatever the solve still sends is not awaited
    if (!worker_) return;
    // The flag is raised before the join so the solver can return early; join blocks the GUI
    // thread until it does.
    cancelled_ = true;
    worker_->join();
    worker_.reset();
}

int FormSolve::gravity() const { return gravity_->currentIndex(); }

void FormSolve::Start(const EditorStageSet& set, std::int16_t lives, int stage, double seconds) {
    // Stop runs first so the old worker is gone and the generation is already advanced when it is
    // captured below.
    Stop();
    // -1 means no playback, so a route that was playing stops on the next tick.
    played_ = -1;
    firstTicks_ = 0;
    firstRoute_.reset();
    result_.reset();
    if (map_) map_->ClearSolveMarks();
    seconds_ = seconds;
    states_ = 0;
    depth_ = 0;
    cancelled_ = false;
    startedMs_ = QDateTime::currentMSecsSinceEpoch();
    play_->setEnabled(false);
    cancel_->setText(QCoreApplication::translate("FormSolve", "ｷｬﾝｾﾙ"));
    // The range is in tenths of a second: 60 seconds gives 0..600, matching ShowProgress dividing
    // the elapsed ms by 100.
    progress_->setRange(0, static_cast<int>(seconds * 10));
    progress_->setValue(0);
    // The line of progress stays one line however far the search goes: the
    // text is as wide as that line with the widest numbers it shows.
    const QString widest = QCoreApplication::translate("FormSolve", "調べています… %1 状態 (%2 ﾃｨｯｸ先まで), %3 秒")
                               .arg(999999999)
                               .arg(99999)
                               .arg(QStringLiteral("999.9"));
    // The 8 pixels are a margin; the width never drops below kNarrowest.
    text_->setMinimumWidth(std::max(kNarrowest, text_->fontMetrics().horizontalAdvance(widest) + 8));
    text_->setText(QCoreApplication::translate("FormSolve", "ｽﾃｰｼﾞ %1 を調べています…").arg(stage));
    FitContents();

    // Shared with the worker's lambda, so the game set lives for as long as the thread uses it.
    auto game = std::make_shared<GameStageSet>();
    std::string error;
    // On a failed conversion no thread starts: running() stays false and Finish shows the error
    // text.
    if (!solver::GameSetOf(set, lives, *game, error)) {
        Finish({}, QString::fromStdString(error));
        return;
    }
    // Copied into the callbacks, which compare it on the GUI thread with the live generation_.
    const int generation = generation_;
    // The level is read here on the GUI thread, not from inside the worker.
    const int level = gravity();
    worker_ = std::make_unique<std::thread>([this, game, stage, seconds, generation, level] {
        solver::Options options;
        options.seconds = seconds;
        options.gravity = level;
        // The same atomic that the cancel button and Stop raise.
        options.cancel = &cancelled_;
        // Runs on the worker thread and writes only atomics, which ShowProgress reads on the GUI
        // thread.
        options.progress = [this](const solver::SearchProgress& p) {
            states_ = p.states;
            depth_ = p.ticks;
        };
        // A route is shown as soon as one is found; the search for the
        // shortest goes on.
        options.firstRoute = [this, generation](const solver::StageResult& first) {
            // Queued onto the GUI thread because widgets and the map must not be touched from the
            // worker. The route is copied into the call.
            QMetaObject::invokeMethod(
                this,
                [this, first, generation] {
                    // If a Stop has run since this solve began, its route is not shown.
                    if (generation != generation_) return;
                    firstTicks_ = first.ticks;
                    firstRoute_ = first;
                    if (map_) map_->ShowRoute(RouteOf(first));
                    ShowProgress();
                    FitContents();
                },
                Qt::QueuedConnection);
        };
        solver::StageResult result = solver::SolveStage(*game, stage, options);
        // Posted as the thread's last act, so the thread may still be running when this call runs.
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(result), generation] {
                if (generation != generation_) return;
                // Joining waits for the thread function to return. The reset then makes running()
                // false, so later timer ticks go to playback.
                if (worker_) {
                    worker_->join();
                    worker_.reset();
                }
                Finish(result, QString());
            },
            Qt::QueuedConnection);
    });
    // Ticks every 100 ms while solving, the tenth of a second the bar counts in.
    ticker_->start(100);
}

void FormSolve::ShowProgress() {
    // Elapsed time since Start: 2340 ms gives bar value 23 and the text "2.3".
    const std::int64_t ms = QDateTime::currentMSecsSinceEpoch() - startedMs_;
    // Capped at the maximum, because the search may run past its seconds.
    progress_->setValue(std::min<int>(progress_->maximum(), static_cast<int>(ms / 100)));
    QString text = QCoreApplication::translate("FormSolve", "調べています… %1 状態 (%2 ﾃｨｯｸ先まで), %3 秒")
                       .arg(states_.load())
                       .arg(depth_.load())
                       .arg(Seconds(ms));
    if (firstTicks_ > 0)
        text += QCoreApplication::translate("FormSolve", "\nｸﾘｱできます: %1 ﾃｨｯｸのﾙｰﾄをﾏｯﾌﾟに示しました。最短のﾙｰﾄを調べています。")
                    .arg(firstTicks_);
    text_->setText(text);
}

void FormSolve::Finish(const solver::StageResult& result, const QString& failure) {
    // Stops the progress refresh; the play button restarts the timer for playback.
    ticker_->stop();
    cancel_->setText(QCoreApplication::translate("FormSolve", "閉じる"));
    // A search that ran to its end fills the bar; a cancelled one leaves it
    // where it stopped.
    if (failure.isEmpty() && !result.cancelled) progress_->setValue(progress_->maximum());
    // A failed conversion leaves result_ empty, so result() holds nothing and play stays disabled.
    if (!failure.isEmpty()) {
        text_->setText(QCoreApplication::translate("FormSolve", "調べられません: %1").arg(failure));
        FitContents();
        emit solved();
        return;
    }
    // Cancelled while the shortest route was searched for: the route found
    // first stands, its length not proven the fewest.
    const bool keptFirst = result.result == solver::Result::Unknown && result.cancelled && firstRoute_;
    if (keptFirst) {
        result_ = *firstRoute_;
        // The search ended early, so this route's length is not proven to be the fewest.
        result_->fewest = false;
        result_->cancelled = true;
        result_->states = result.states;
        result_->engineTicks = result.engineTicks;
        result_->ms = result.ms;
    } else {
        result_ = result;
    }
    const solver::StageResult& answer = *result_;
    const QString searched = QCoreApplication::translate("FormSolve", "%1 状態を %2 秒で調べました。").arg(answer.states).arg(Seconds(answer.ms));
    // Cleared shows the route and enables play when it has points. Its text depends on whether the
    // route is proven fewest, is the route kept after a cancel, or was not proven fewest within
    // the time.
    switch (answer.result) {
        case solver::Result::Cleared: {
            if (map_) map_->ShowRoute(RouteOf(answer));
            play_->setEnabled(!answer.path.empty());
            text_->setText((answer.fewest ? QCoreApplication::translate("FormSolve", "ｸﾘｱできます。最短 %1 ﾃｨｯｸ (%2 秒) のﾙｰﾄをﾏｯﾌﾟに示しました。\n")
                            : keptFirst
                                ? QCoreApplication::translate("FormSolve", "ｸﾘｱできます。%1 ﾃｨｯｸ (%2 秒) のﾙｰﾄをﾏｯﾌﾟに示しました"
                                                              " (中止したので、最短のﾃｨｯｸ数はわかりません)。\n")
                                : QCoreApplication::translate("FormSolve", "ｸﾘｱできます。%1 ﾃｨｯｸ (%2 秒) のﾙｰﾄをﾏｯﾌﾟに示しました"
                                                 " (最短かどうかは時間内にわかりませんでした)。\n"))
                               .arg(answer.ticks)
                               .arg(Seconds(static_cast<std::int64_t>(answer.ticks) * kTickMs)) +
                           searched);
            break;
        }
        case solver::Result::Impossible: {
            std::vector<mod1::Cell> cells;
            // Each unreachable banana's X and Y become a cell's column and row, marked with a
            // cross on the map.
            for (const BananaSlot& b : answer.unreachable) cells.push_back({b.X, b.Y});
            if (map_) map_->ShowUnreachable(std::move(cells));
            text_->setText(QCoreApplication::translate("FormSolve", "ｸﾘｱできません。×印のﾊﾞﾅﾅ (%1 本) はどうやっても取れません。\n")
                               .arg(answer.unreachable.size()) +
                           searched);
            break;
        }
        case solver::Result::Unknown:
            // Without an answer, the route shown by the first-route callback is removed.
            if (map_) map_->ClearSolveMarks();  // a route shown on the way
            // A cancel is reported first; otherwise a run with an empty error ran out of time, and
            // any other run shows its error.
            text_->setText((answer.cancelled ? QCoreApplication::translate("FormSolve", "中止しました。")
                            : answer.error.empty()
                                ? QCoreApplication::translate("FormSolve", "時間内にはわかりませんでした。")
                                : QCoreApplication::translate("FormSolve", "わかりませんでした (%1)。").arg(QString::fromStdString(answer.error))) +
                           QStringLiteral("\n") + searched);
            break;
    }
    // An answer longer than the progress line wraps: the window grows to
    // show every line of it.
    FitContents();
    emit solved();
}

// The window grows (or shrinks) to its contents and stays whole on screen.
void FormSolve::FitContents() {
    // The window is kept on screen only while it is visible.
    adjustSize();
    if (isVisible()) KeepOnScreen(this);
}

void FormSolve::PlayRoute() {
    // With no result or no playback in progress, the tick just stops the timer.
    if (!result_ || played_ < 0) {
        ticker_->stop();
        return;
    }
    ++played_;
    // Past the last point, playback ends and the character stays drawn at the last point it
    // reached.
    if (played_ >= static_cast<int>(result_->path.size())) {
        ticker_->stop();
        played_ = -1;
        return;
    }
    const solver::Point& p = result_->path[static_cast<std::size_t>(played_)];
    if (map_) map_->ShowRouteCharacter(QPoint(p.x, p.y));
}

// Closing stops a running solve by joining it, ends playback and clears every mark from the map.
void FormSolve::closeEvent(QCloseEvent* event) {
    Stop();
    ticker_->stop();
    played_ = -1;
    if (map_) map_->ClearSolveMarks();
    event->accept();
}

}  // namespace plimo::editor
