// The tile bitmap as the settings palette holds it: the picture drawn at the
// top-left corner of the palette's background colour. Tile n is the 32 x 32
// square at (n * 32, 0); a tile that reaches past the picture's right edge
// comes out in the background colour with its number on it, in black or
// white, whichever stands out. Only what is shown changes, never a cell.
#pragma once

#include <QColor>
#include <QImage>

namespace plimo::editor {

class TileSheet {
public:
    explicit TileSheet(const QColor& background);

    // False (and no picture) when the file is no picture.
    bool Load(const QString& path);
    void SetPicture(const QImage& picture);
    void ClearPicture();
    void SetBackground(const QColor& background);

    const QImage& picture() const { return picture_; }
    const QColor& background() const { return background_; }
    QImage Tile(int n) const;
    // Whether tile n reaches past the picture's right edge (so shows its number).
    bool PastTheEdge(int n) const;

private:
    void Compose();

    QImage picture_;
    QColor background_;
    QImage composed_;  // the top 32 rows of ten tiles
};

}  // namespace plimo::editor
