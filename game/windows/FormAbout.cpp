/*
 * Shows a fixed-size version box whose character picture is driven by four timers. A two-second
 * timer draws a random pose, and the pose's flags decide which of the wink, sleep and run timers
 * keep firing. Each timer calls Show with its own AboutAnimation step. Show updates the picture,
 * then starts or stops the three fast timers to match the new flags. The random source is passed
 * in, so a caller can fix the poses; the default draws from a Mersenne Twister seeded from the
 * steady clock.
 */
#include "game/windows/FormAbout.h"

#include "common/Misc.h"
#include "game/music/MusicInfo.h"
#include "game/view/PictureArt.h"
#include "ui/SystemInfoBox.h"
#include "ui/WindowMisc.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <random>

#ifndef PLIMO_VERSION
// Used only when the build does not define a version of its own.
#define PLIMO_VERSION "1.1.0"
#endif

namespace plimo {

namespace {

QString kAppTitle() { return QCoreApplication::translate("FormAbout", "ぷりも"); }

// What each pose switches on and the picture it shows at once.
struct Pose {
    bool winking;
    bool running;
    bool sleeping;
    Picture picture;
};

// Order matters: index 2 is the left run that RunStep tests for, only index 0 winks, and only
// index 10 sleeps.
constexpr std::array<Pose, 11> kPoses = {{
    {true, false, false, Picture::Standing},
    {false, false, false, Picture::Sitting},
    {false, true, false, Picture::RunningL0},
    {false, true, false, Picture::RunningR0},
    {false, false, false, Picture::JumpingUp},
    {false, false, false, Picture::JumpingDown},
    {false, false, false, Picture::WalkingL},
    {false, false, false, Picture::WalkingR},
    {false, false, false, Picture::Happy},
    {false, false, false, Picture::Dying},
    {false, false, true, Picture::Sleeping0},
}};

// The returned function shares the engine, so every copy of it draws from one sequence.
AboutRandom ClockSeededRandom() {
    auto engine = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}  // namespace

AboutAnimation::AboutAnimation(AboutRandom random) : random_(std::move(random)) {}

void AboutAnimation::PoseStep() {
    // A draw of 0.95 gives 10, the sleeping pose; the clamp keeps a source returning 1.0 or a
    // negative value inside the table.
    const int drawn = static_cast<int>(random_() * 11);
    pose_ = static_cast<std::int16_t>(std::clamp(drawn, 0, 10));
    const Pose& pose = kPoses[pose_];
    winking_ = pose.winking;
    running_ = pose.running;
    sleeping_ = pose.sleeping;
    picture_ = pose.picture;
}

void AboutAnimation::WinkStep() {
    // About one tick in fifty shows the wink, so at 50 ms per tick the character winks roughly
    // every 2.5 seconds.
    picture_ = random_() < 0.02 ? Picture::Wink : Picture::Standing;
}

void AboutAnimation::SleepStep() {
    Misc::WrapStep(sleepFrame_, 0, 1);
    picture_ = SleepingFrame(sleepFrame_);
}

void AboutAnimation::RunStep() {
    Misc::PingPongStep(runFrame_, 0, 2);
    // Pose 2 uses the left running frames; the only other running pose, 3, uses the right ones.
    picture_ = pose_ == 2 ? RunningLeft(runFrame_) : RunningRight(runFrame_);
}

FormAbout::FormAbout(QWidget* owner, AboutRandom random)
    : QDialog(owner), animation_(std::move(random)) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QCoreApplication::translate("FormAbout", "%1のﾊﾞｰｼﾞｮﾝ情報").arg(kAppTitle()));
    setWindowFlags(kModalDialogFlags);
    setFixedSize(178, 103);

    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setGeometry(16, 16, 32, 32);
    image_->setPixmap(CharacterPixmap(animation_.picture()));

    auto* title = new QLabel(kAppTitle(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setGeometry(80, 16, 91, 32);
    title->setStyleSheet(QStringLiteral("color: black;"));

    auto* version = new QLabel(QCoreApplication::translate("FormAbout", "ﾊﾞｰｼﾞｮﾝ ") + QStringLiteral(PLIMO_VERSION), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setGeometry(70, 52, 91, 15);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(8, 72, 76, 23);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // Esc closes the box too

    auto* sysInfo = new QPushButton(QCoreApplication::translate("FormAbout", "ｼｽﾃﾑ情報(&S)..."), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    sysInfo->setGeometry(88, 72, 84, 23);
    // With auto-default off, OK stays the button Enter presses even while this one has focus.
    sysInfo->setAutoDefault(false);
    connect(sysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    auto makeTimer = [this](const char* name, int interval, bool active,
                            void (AboutAnimation::*step)()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, step] { Show(step); });
        if (active) timer->start();
        return timer;
    };
    makeTimer("Timer1", 2000, true, &AboutAnimation::PoseStep);
    // Winking starts active because the initial pose, 0, winks; sleeping and running start stopped
    // to match their flags.
    winking_ = makeTimer("Winking", 50, true, &AboutAnimation::WinkStep);
    sleeping_ = makeTimer("Sleeping", 500, false, &AboutAnimation::SleepStep);
    // A 1 ms interval steps the run about as often as the event loop manages.
    running_ = makeTimer("Running", 1, false, &AboutAnimation::RunStep);
    WidenForCaption(this);
}

// Runs one step of the animation, then shows its picture and lets the fast
// timers run exactly when the animation wants them.
void FormAbout::Show(void (AboutAnimation::*step)()) {
    (animation_.*step)();
    image_->setPixmap(CharacterPixmap(animation_.picture()));
    // Only a stopped timer is started, because restarting an active one would push its next step
    // back a full interval.
    const auto follow = [](QTimer* timer, bool on) {
        if (on && !timer->isActive()) timer->start();
        if (!on && timer->isActive()) timer->stop();
    };
    follow(winking_, animation_.winking());
    follow(sleeping_, animation_.sleeping());
    follow(running_, animation_.running());
}

void FormAbout::StartSysInfo() {
    QStringList soundLines;
    for (const std::string& line : MusicSystemInfo()) soundLines << QString::fromStdString(line);
    ShowSystemInfoBox(this, soundLines);
}

void ShowAboutBox(QWidget* owner) { ShowAboutBox(owner, ClockSeededRandom()); }

void ShowAboutBox(QWidget* owner, AboutRandom random) {
    FormAbout box(owner, std::move(random));
    CentreOnOwner(&box, owner);
    // exec blocks until the box closes; the box lives on the stack and is destroyed when this
    // returns.
    box.exec();
}

}  // namespace plimo
