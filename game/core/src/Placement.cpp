// Grid collision, placement and camera: the probes, the wall snap, the one
// place where a moved character reaches the screen, and the cell test.
#include "Arithmetic.h"
#include "game/core/Cleater.h"

#include "common/Misc.h"

namespace plimo {

namespace {

// How far the picture is drawn above Y, by Action.
int SpriteLift(std::int16_t action) {
    switch (action) {
        case ActRising:
        case ActCharging:
        case ActAsleep:
        case ActSmiling:
            return 0;
        case ActFalling:
            return 5;
        default:
            return 2;
    }
}

Picture AirPicture(std::int16_t hSpeed, Picture left, Picture none, Picture right) {
    return hSpeed < 0 ? left : hSpeed > 0 ? right : none;
}

}  // namespace

const GameStageInfo& Cleater::CurrentStage() const {
    const int n = body_.StageIndex;
    return set_.stages[static_cast<std::size_t>(n >= 0 && n < kStageSlots ? n : 0)];
}

std::int16_t Cleater::TileAt(int column, int row) const {
    return CurrentStage().cells.at(column, row);  // outside the grid: open space
}

// --- The probes: a block beside the character's cell, touching it ---------

bool Cleater::HitLeft() const {
    return TileAt(body_.CellX - 1, body_.CellY) == kTileBlock && body_.X < body_.CellX * 32 + 1;
}

bool Cleater::HitAbove() const {
    return TileAt(body_.CellX, body_.CellY - 1) == kTileBlock && body_.Y < body_.CellY * 32 + 1;
}

bool Cleater::HitBelow() const {
    return TileAt(body_.CellX, body_.CellY + 1) == kTileBlock &&
           body_.BottomY > (body_.CellY + 1) * 32 - 1;
}

bool Cleater::HitRight() const {
    return TileAt(body_.CellX + 1, body_.CellY) == kTileBlock &&
           body_.RightX > (body_.CellX + 1) * 32 - 1;
}

// Stops horizontal motion at a wall and pushes the character back out of it.
void Cleater::ResolveWalls() {
    bool snapped = false;
    if (hSpeed_ >= 0 && HitRight()) {
        hSpeed_ = 0;
        body_.X = static_cast<std::int16_t>(body_.CellX * 32 + 4);
        snapped = true;
    }
    if (hSpeed_ <= 0 && HitLeft()) {
        hSpeed_ = 0;
        body_.X = static_cast<std::int16_t>(body_.CellX * 32);
        snapped = true;
    }
    if (snapped) PlaceCharacter(body_.X, body_.Y);
}

// Positions stop at the edge of the 16-bit range, leaving room for the
// derived points (RightX = X + 28, BottomY = Y + 32).
void Cleater::PlaceCharacter(int x, int y) {
    body_.X = static_cast<std::int16_t>(Clamp(x, kInt16Min, kInt16Max - 28));
    body_.Y = static_cast<std::int16_t>(Clamp(y, kInt16Min, kInt16Max - 32));
    body_.CentreX = static_cast<std::int16_t>(body_.X + 14);
    body_.CentreY = static_cast<std::int16_t>(body_.Y + 15);
    body_.RightX = static_cast<std::int16_t>(body_.X + 28);
    body_.BottomY = static_cast<std::int16_t>(body_.Y + 32);
    body_.CellX = static_cast<std::int16_t>(body_.CentreX / 32);
    body_.CellY = static_cast<std::int16_t>(body_.CentreY / 32);

    ShowPlacedPicture();
    const int lift = SpriteLift(body_.Action);

    if (body_.Action != ActRising && !HitBelow()) body_.Action = ActFalling;

    ui_.MoveCharacter(body_.X - 2, body_.Y - lift);
    ui_.MoveStage(ui_.ClientWidth() / 2 - body_.CentreX, ui_.ClientHeight() / 2 - body_.CentreY);

    if (gameMode_ == ModePlaying) CheckCell();
}

// The picture of a placement, by the Action before the ground test.
void Cleater::ShowPlacedPicture() {
    switch (body_.Action) {
        case ActStanding:
            SetPicture(Picture::Standing);
            break;
        case ActCrouching:
            SetPicture(Picture::Sitting);
            break;
        case ActRising:
            SetPicture(AirPicture(hSpeed_, Picture::JumpingUpL, Picture::JumpingUp,
                                  Picture::JumpingUpR));
            break;
        case ActFalling:
            SetPicture(AirPicture(hSpeed_, Picture::JumpingDownL, Picture::JumpingDown,
                                  Picture::JumpingDownR));
            break;
        case ActRunningLeft:
            Misc::PingPongStep(runFrame_, 0, 2);
            SetPicture(RunningLeft(runFrame_));
            break;
        case ActRunningRight:
            Misc::PingPongStep(runFrame_, 0, 2);
            SetPicture(RunningRight(runFrame_));
            break;
        case ActCrawlingLeft:
            SetPicture(Picture::WalkingL);
            break;
        case ActCrawlingRight:
            SetPicture(Picture::WalkingR);
            break;
        default:  // sliding keeps the last running frame; charging, asleep, smiling
            break;
    }
}

// A banana in the character's cell, or a life lost on a hazard or border.
void Cleater::CheckCell() {
    if (TakeBananaInCell()) {
        if (bananasLeft_ == 0) ClearStage();
        return;
    }
    if (OnDeadlyCell()) LoseLife();
}

// Takes at most one banana; true when one was taken.
bool Cleater::TakeBananaInCell() {
    const GameStageInfo& stage = CurrentStage();
    const int count = Clamp(stage.bananaCount, 0, kBananaSlots);
    for (int i = 1; i <= count; ++i) {
        const BananaSlot& slot = stage.banana(i);
        if (slot.X != body_.CellX || slot.Y != body_.CellY || !bananaShown_[i - 1]) continue;
        bananasLeft_ = Saturate16(bananasLeft_ - 1);
        progress_.total = static_cast<std::int16_t>(progress_.total < kMaxTotal ? progress_.total + 1
                                                                                : kMaxTotal);
        bananaShown_[i - 1] = false;
        ui_.SetFoodVisible(i, false);
        return true;
    }
    return false;
}

// Hazard tiles, the first and last columns, the top row, and the second row
// below the stage.
bool Cleater::OnDeadlyCell() const {
    const GameStageInfo& stage = CurrentStage();
    const int column = body_.CellX, row = body_.CellY;
    return TileAt(column, row) >= 2 || column == 0 || column == stage.maxX || row == 0 ||
           row == stage.maxY + 2;
}

}  // namespace plimo
