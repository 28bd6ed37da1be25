// The play window's keys and the idle timer. The keys change the Action and
// the held-key flags between ticks; only releasing Down places the character.
#include "Arithmetic.h"
#include "game/core/Cleater.h"

namespace plimo {

void Cleater::KeyDown(int keyCode) {
    HandleEvent([&] {
        // Keys are ignored unless the game is playing, so paused, missed or ended games take no
        // key input.
        if (gameMode_ != ModePlaying) return;
        // Every nonzero class is handled alike on key down, while KeyUp tells class 1 (charging)
        // apart.
        if (ActionClass() != 0)
            KeyDownInAir(keyCode);
        else
            KeyDownOnGround(keyCode);
    });
}

// Charging, rising or falling: only the held-key flags change.
void Cleater::KeyDownInAir(int keyCode) {
    switch (keyCode) {
        case KeySpace:
        case plimo::KeyUp:
            // Jump and down are exclusive: setting one clears the other.
            jumpHeld_ = true;
            downHeld_ = false;
            break;
        case KeyLeft:
            // The last direction pressed wins, and releasing either side key clears it.
            heldDirection_ = HeldLeft;
            break;
        case KeyRight:
            heldDirection_ = HeldRight;
            break;
        case plimo::KeyDown:
            jumpHeld_ = false;
            downHeld_ = true;
            break;
    }
}

void Cleater::KeyDownOnGround(int keyCode) {
    const std::int16_t action = body_.Action;
    // While crouching or crawling, a side key turns into a crawl rather than a run.
    const bool crouchOrCrawl =
        action == ActCrouching || action == ActCrawlingLeft || action == ActCrawlingRight;
    switch (keyCode) {
        case KeyEnter:
            if (progress_.smile) {
                body_.Action = ActSmiling;
                SetPicture(Picture::Happy);
            }
            break;
        case KeySpace:
        case plimo::KeyUp:
            // The charging picture follows the current horizontal speed: WalkingL when moving
            // left, WalkingR when moving right, Sitting when still.
            SetPicture(hSpeed_ < 0   ? Picture::WalkingL
                       : hSpeed_ > 0 ? Picture::WalkingR
                                     : Picture::Sitting);
            // Each charge restarts from zero with a vertical speed of 28, which KeyUpCharging
            // later turns into a rise.
            chargeTicks_ = 0;
            vSpeed_ = 28;
            body_.Action = ActCharging;
            break;
        case KeyLeft:
            body_.Action = crouchOrCrawl ? ActCrawlingLeft : ActRunningLeft;
            break;
        case KeyRight:
            body_.Action = crouchOrCrawl ? ActCrawlingRight : ActRunningRight;
            break;
        case plimo::KeyDown:
            SetPicture(Picture::Sitting);
            body_.Action = ActCrouching;
            break;
    }
}

void Cleater::KeyUp(int keyCode) {
    HandleEvent([&] {
        if (gameMode_ != ModePlaying) return;
        const std::int16_t actionClass = ActionClass();
        if (actionClass == 0) KeyUpOnGround(keyCode);
        if (actionClass == 1) KeyUpCharging(keyCode);
        // The held flags are cleared whatever the class, so a flag set in the air is dropped even
        // if the key is released on the ground.
        ReleaseHeldFlags(keyCode);
    });
}

void Cleater::KeyUpOnGround(int keyCode) {
    switch (keyCode) {
        case plimo::KeyDown:
            body_.Action = ActStanding;
            // Re-placing at the same spot reruns the ground test and the cell check, so standing
            // up over a gap starts a fall.
            PlaceCharacter(body_.X, body_.Y);
            break;
        case KeyLeft:
            if (body_.Action == ActRunningLeft) {
                // A run released while still moving becomes a slide, but at zero speed it stops at
                // once. Releasing the key for the opposite direction changes nothing.
                body_.Action = hSpeed_ != 0 ? ActSlidingLeft : ActStanding;
            } else if (body_.Action == ActCrawlingLeft) {
                SetPicture(Picture::Sitting);
                body_.Action = ActCrouching;
            }
            break;
        case KeyRight:
            if (body_.Action == ActRunningRight) {
                body_.Action = hSpeed_ != 0 ? ActSlidingRight : ActStanding;
            } else if (body_.Action == ActCrawlingRight) {
                SetPicture(Picture::Sitting);
                body_.Action = ActCrouching;
            }
            break;
        case KeyEnter:
            // When smiling is unlocked, releasing Enter sets standing whatever the current action
            // is.
            if (progress_.smile) {
                body_.Action = ActStanding;
                SetPicture(Picture::Standing);
            }
            break;
    }
}

// Releasing the jump key starts the jump with the speed the charge reached.
void Cleater::KeyUpCharging(int keyCode) {
    if (keyCode == KeySpace || keyCode == plimo::KeyUp) {
        SetPicture(Picture::JumpingUp);
        body_.Action = ActRising;
    }
}

void Cleater::ReleaseHeldFlags(int keyCode) {
    switch (keyCode) {
        case KeySpace:
        case plimo::KeyUp:
            jumpHeld_ = false;
            break;
        case KeyLeft:
        case KeyRight:
            heldDirection_ = HeldNone;
            break;
        case plimo::KeyDown:
            downHeld_ = false;
            break;
    }
}

// Timer2: a character that stands through 30 idle events falls asleep.
void Cleater::IdleTick() {
    HandleEvent([this] { IdleStep(); });
}

void Cleater::IdleStep() {
    // The counter grows on every event and is zeroed when not playing or on any action other than
    // standing or asleep.
    CountUp(idleTicks_);
    if (gameMode_ != ModePlaying) {
        idleTicks_ = 0;
        return;
    }
    if (body_.Action == ActStanding) {
        // Only an exact 30 puts the character to sleep, on the 30th standing event in a row.
        if (idleTicks_ == 30) {
            body_.Action = ActAsleep;
            SetPicture(Picture::Sleeping0);
        }
    } else if (body_.Action == ActAsleep) {
        // The counter keeps running while asleep, and its parity picks the frame: 31 gives frame
        // 1, 32 gives frame 0.
        SetPicture(SleepingFrame(idleTicks_ % 2));
    } else {
        idleTicks_ = 0;
    }
}

}  // namespace plimo
