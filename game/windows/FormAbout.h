// The game's version box with the animated character.
#pragma once

#include "game/core/Pictures.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QTimer;
class QWidget;

namespace plimo {

// Uniform numbers in [0, 1).
using AboutRandom = std::function<double()>;

// Shows FormAbout modally over `owner`. `random` defaults to a generator
// seeded from the clock.
void ShowAboutBox(QWidget* owner);
void ShowAboutBox(QWidget* owner, AboutRandom random);

// The character of the version box: the pose drawn every two seconds, and
// the three fast animations that the pose switches on and off. No timers of
// its own; the box calls a step for each timer that fires.
class AboutAnimation {
public:
    explicit AboutAnimation(AboutRandom random);

    void PoseStep();      // Timer1, every 2 s
    void WinkStep();      // Winking, every 50 ms while on
    void SleepStep();     // Sleeping, every 500 ms while on
    void RunStep();       // Running, as often as possible while on

    std::int16_t pose() const { return pose_; }
    std::int16_t runFrame() const { return runFrame_; }
    std::int16_t sleepFrame() const { return sleepFrame_; }
    bool winking() const { return winking_; }
    bool running() const { return running_; }
    bool sleeping() const { return sleeping_; }
    Picture picture() const { return picture_; }

private:
    AboutRandom random_;
    std::int16_t pose_ = 0;
    std::int16_t runFrame_ = 0;
    std::int16_t sleepFrame_ = 0;
    bool winking_ = true;
    bool running_ = false;
    bool sleeping_ = false;
    Picture picture_ = Picture::Standing;
};

class FormAbout : public QDialog {
public:
    FormAbout(QWidget* owner, AboutRandom random);

    const AboutAnimation& animation() const { return animation_; }

    // The system information button: this platform has no system
    // information tool, so the box of our own shows what a report needs.
    void StartSysInfo();

private:
    void Show(void (AboutAnimation::*step)());

    AboutAnimation animation_;
    QLabel* image_ = nullptr;
    QTimer* winking_ = nullptr;
    QTimer* sleeping_ = nullptr;
    QTimer* running_ = nullptr;
};

}  // namespace plimo
