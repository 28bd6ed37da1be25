// The engine's play field drawn on a PlayView: pictures by name from the
// artwork, colours from the stage file's colour values.
#pragma once

#include "game/core/GameUi.h"

namespace plimo {

class PlayView;

class PlayViewField final : public PlayField {
public:
    explicit PlayViewField(PlayView& view) : view_(view) {}

    void SetCharacterPicture(Picture picture) override;
    void MoveCharacter(int x, int y) override;
    void MoveStage(int x, int y) override;
    void SetStageVisible(bool visible) override;
    void SizeStage(int width, int height) override;
    void CopyTile(int tile, int x, int y) override;
    bool LoadTileBitmap(const std::string& path) override;
    void SetFoodVisible(int index, bool visible) override;
    void MoveFood(int index, int x, int y) override;
    void SetBackColour(std::int32_t colour) override;

private:
    PlayView& view_;
};

}  // namespace plimo
