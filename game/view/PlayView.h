// The play field of the play window: the stage picture `Stage` (tiles copied
// into a kept image), the five bananas `Food`(1 to 5) and the character
// `Mine` inside it, over the background colour. One widget that keeps these
// as state and paints them in order stage, bananas, character; the bananas
// and the character are clipped to the stage picture, as children of it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <array>

namespace plimo {

class PlayView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTile = 32;
    static constexpr int kFoodCount = 5;

    explicit PlayView(QWidget* parent = nullptr);

    // --- Stage ---
    void SetStageVisible(bool visible);
    void SizeStage(int width, int height);  // a new black picture
    void MoveStage(int x, int y);
    // Copies tile `tile` from (tile * 32, 0) of the tile picture to (x, y) of
    // the stage picture. The part of a tile beyond the tile picture is black.
    void CopyTile(int tile, int x, int y);
    void SetTilePicture(const QImage& picture);
    // False, keeping the tile picture in use, when the file is not a picture.
    bool LoadTilePicture(const QString& path);

    // --- Mine and Food ---
    void SetCharacterPicture(const QPixmap& picture);
    void MoveCharacter(int x, int y);
    void SetFoodPicture(const QPixmap& picture);
    bool FoodVisible(int index) const;  // 1 to 5
    void SetFoodVisible(int index, bool visible);
    void MoveFood(int index, int x, int y);

    void SetBackColour(const QColor& colour);

    // --- What is drawn over the play (nothing by default) ---
    // A translucent copy of the character at (x, y) of the stage picture
    // (a null picture: none).
    void SetGhost(const QPixmap& picture, const QPoint& pos);
    const QPixmap& GhostPicture() const { return ghost_; }
    QPoint GhostPos() const { return ghostPos_; }
    // Lines of text in the play area's top-left corner, at its zoom (none:
    // nothing).
    void SetCornerText(const QStringList& lines);
    const QStringList& CornerText() const { return cornerText_; }

    // --- Size ---
    // The play area, `area` pixels of the game, is drawn at a whole multiple
    // `zoom`, each pixel a zoom-by-zoom square, centred in the view; the
    // rest of the view shows the background colour.
    void SetPlayArea(const QSize& area, int zoom);
    int Zoom() const { return zoom_; }
    // Where the play area lies in the view.
    QRect PlayRect() const;

    // --- State, for tests and screenshots ---
    bool StageVisible() const { return stageVisible_; }
    QPoint StagePos() const { return stagePos_; }
    QSize StageSize() const { return stage_.size(); }
    const QImage& StageImage() const { return stage_; }
    QPoint CharacterPos() const { return characterPos_; }
    const QPixmap& CharacterPicture() const { return character_; }
    QPoint FoodPos(int index) const;
    QColor BackColour() const { return back_; }

signals:
    void CharacterDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Food {
        bool visible = false;
        QPoint pos;
    };

    QRect StageRect() const { return QRect(stagePos_, stage_.size()); }
    // A rectangle of the play area's pixels, in the view's pixels.
    QRect ToView(const QRect& rect) const;
    void UpdateArea(const QRect& rect) { update(ToView(rect)); }
    // A rectangle inside the stage picture, in view coordinates, clipped to it.
    QRect InView(const QRect& stageRect) const;
    void UpdateInStage(const QRect& stageRect);
    static bool ValidFood(int index) { return index >= 1 && index <= kFoodCount; }

    QImage tiles_;  // the tile picture, RGB32
    QImage stage_;  // the stage picture, RGB32
    QPoint stagePos_;
    bool stageVisible_ = true;
    QPixmap character_;
    QPoint characterPos_;
    QPixmap food_;
    std::array<Food, kFoodCount> foods_{};
    QColor back_ = Qt::black;
    QPixmap ghost_;
    QPoint ghostPos_;
    QStringList cornerText_;
    // The corner text's box, in the play area's pixels.
    QRect CornerRect() const;
    QSize area_;  // none: the whole view, at 1x
    int zoom_ = 1;
};

}  // namespace plimo
