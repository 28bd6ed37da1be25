// The tick of Timer1: the step of the character's Action, then the ending
// demo's script.
#include "Arithmetic.h"
#include "game/core/Cleater.h"

namespace plimo {

// Only the playing, ending-demo and free modes move the character; paused, missed, finished and
// game-over ticks do nothing here. The demo script runs after the Action step, so a scripted
// Action change takes effect on the next tick.
void Cleater::CharacterTick() {
    HandleEvent([this] {
        if (gameMode_ == ModePlaying || gameMode_ == ModeEndingDemo || gameMode_ == ModeFreeMode)
            ActionStep();
        if (gameMode_ == ModeEndingDemo) DemoScript();
    });
}

// Asleep and smiling fall to the default and neither move nor change speed.
void Cleater::ActionStep() {
    switch (body_.Action) {
        case ActStanding:
            StandingStep();
            break;
        case ActCrouching:
            hSpeed_ = 0;
            break;
        case ActCharging:
            ChargingStep();
            break;
        case ActRising:
            RisingStep();
            break;
        case ActFalling:
            FallingStep();
            break;
        case ActRunningLeft:
        case ActRunningRight:
        case ActSlidingLeft:
        case ActSlidingRight:
        case ActCrawlingLeft:
        case ActCrawlingRight:
            GroundStep();
            break;
        default:  // asleep, smiling
            break;
    }
}

std::int16_t Cleater::ActionClass() const {
    switch (body_.Action) {
        case ActCharging:
            return 1;
        case ActRising:
        case ActFalling:
            return 2;
        default:
            return 0;
    }
}

// Limits the value to [-limit, limit] before storing it, e.g. 105 with limit 100 gives 100 and -25
// with limit 20 gives -20.
void Cleater::ClampHSpeed(int value, int limit) {
    if (value > limit) value = limit;
    if (value < -limit) value = -limit;
    hSpeed_ = Saturate16(value);
}

// -1 flips every key-driven acceleration below when reverse controls are on; friction in sliding
// is not flipped.
int Cleater::ReverseSign() const { return ui_.ReverseChecked() ? -1 : 1; }

// Standing: now and then a wink for one tick. No placement.
void Cleater::StandingStep() {
    // A random number is drawn on every standing tick, not only on a wink, so the same seed winks
    // on the same ticks; each tick has a 2% chance.
    SetPicture(random_.Next() < 0.02 ? Picture::Wink : Picture::Standing);
    hSpeed_ = 0;
}

// Charging: the longer the hold, the lower the jump.
void Cleater::ChargingStep() {
    // First charge tick gives 28, ticks 2 to 9 give 22, 10 to 24 give 16, longer gives 1; CountUp
    // stops at the 16-bit limit so a long hold never wraps.
    CountUp(chargeTicks_);
    if (chargeTicks_ <= 1)
        vSpeed_ = 28;
    else if (chargeTicks_ <= 9)
        vSpeed_ = 22;
    else if (chargeTicks_ <= 24)
        vSpeed_ = 16;
    else
        vSpeed_ = 1;
}

// The state changes to falling still let this tick move upward with the current speed.
void Cleater::RisingStep() {
    if (vSpeed_ < 0) body_.Action = ActFalling;
    if (HitAbove()) {
        body_.Action = ActFalling;
        vSpeed_ = gravityLevel_;
    }
    ResolveWalls();
    // Rising speed is in half pixels upward, e.g. Y 100 with vSpeed 28 goes to 86.
    PlaceCharacter(StepByTenths(body_.X, hSpeed_), StepByHalves(body_.Y, -vSpeed_));
    vSpeed_ = Saturate16(vSpeed_ - gravityLevel_);
    // With zero gravity the upward speed is handed to falling as a negative speed, so the
    // character keeps drifting up at a constant rate.
    if (gravityLevel_ == 0) {
        body_.Action = ActFalling;
        vSpeed_ = Saturate16(-vSpeed_);
    }
}

// Down held adds 2 per tick up to 30; otherwise speed grows by gravity until it reaches twice the
// gravity, e.g. g 2 adds 2 while below 4.
void Cleater::FallingStep() {
    const int g = gravityLevel_;
    if (downHeld_) {
        if (vSpeed_ < 30) vSpeed_ = Saturate16(vSpeed_ + 2);
    } else {
        if (vSpeed_ < 2 * g) vSpeed_ = Saturate16(vSpeed_ + g);
        if (jumpHeld_ && (vSpeed_ > 2 * g || g == 0)) vSpeed_ = Saturate16(vSpeed_ - 2);
        if (g == 0 && vSpeed_ < -30) vSpeed_ = -30;
    }

    if (heldDirection_ == HeldLeft) ClampHSpeed(hSpeed_ - 5 * ReverseSign(), 100);
    if (heldDirection_ == HeldRight) ClampHSpeed(hSpeed_ + 5 * ReverseSign(), 100);

    if (vSpeed_ < 0 && HitAbove()) {
        jumpHeld_ = false;
        vSpeed_ = 0;
    }

    if (HitBelow()) {
        vSpeed_ = 0;
        // Snaps the body onto the cell it landed in before the move below.
        body_.Y = static_cast<std::int16_t>(body_.CellY * 32 + 2);
        if (downHeld_) {
            if (heldDirection_ == HeldNone) {
                body_.Action = ActCrouching;
            } else if (heldDirection_ == HeldLeft) {
                hSpeed_ = -20;
                body_.Action = ActCrawlingLeft;
            } else if (heldDirection_ == HeldRight) {
                hSpeed_ = 20;
                body_.Action = ActCrawlingRight;
            }
        } else {
            // The held direction values equal the running Actions and HeldNone equals standing, so
            // landing picks the Action directly.
            body_.Action = heldDirection_;
        }
    }

    ResolveWalls();
    PlaceCharacter(StepByTenths(body_.X, hSpeed_), StepByHalves(body_.Y, vSpeed_));
}

// Running, sliding and crawling: the speed change of the Action, then the move.
void Cleater::GroundStep() {
    const int friction = body_.Friction;
    switch (body_.Action) {
        case ActRunningLeft:
            ClampHSpeed(hSpeed_ - friction * ReverseSign(), 100);
            break;
        case ActRunningRight:
            ClampHSpeed(hSpeed_ + friction * ReverseSign(), 100);
            break;
        case ActSlidingLeft:
            // Sliding ends once the speed crosses zero but still moves this tick, e.g. -25 with
            // friction 10 gives -15, -5, then 5 and standing, a half-pixel step that rounds to the
            // even X.
            hSpeed_ = Saturate16(hSpeed_ + friction);
            if (hSpeed_ >= 0) body_.Action = ActStanding;
            break;
        case ActSlidingRight:
            hSpeed_ = Saturate16(hSpeed_ - friction);
            if (hSpeed_ <= 0) body_.Action = ActStanding;
            break;
        case ActCrawlingLeft:
            ClampHSpeed(hSpeed_ - 5 * ReverseSign(), 20);
            break;
        case ActCrawlingRight:
            ClampHSpeed(hSpeed_ + 5 * ReverseSign(), 20);
            break;
    }
    ResolveWalls();
    PlaceCharacter(StepByTenths(body_.X, hSpeed_), body_.Y);
}

// The ending demo: the script alone drives the character.
void Cleater::DemoScript() {
    // The script runs by demo tick: 50 runs right, 60 slides, 90 jumps at speed 16, 100 smiles,
    // 110 finishes, after which the mode stops the script.
    CountUp(demoTicks_);
    switch (demoTicks_) {
        case 50:
            body_.Action = ActRunningRight;
            break;
        case 60:
            body_.Action = ActSlidingRight;
            break;
        case 90:
            body_.Action = ActRising;
            vSpeed_ = 16;
            break;
        case 100:
            SetPicture(Picture::Happy);
            body_.Action = ActSmiling;
            break;
        case 110:
            gameMode_ = ModeFinished;
            PlayMusic(MusicSlot::Ending);
            ShowMessage("All Cear!", FaceHappy);
            break;
    }
}

}  // namespace plimo
