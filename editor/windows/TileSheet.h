// The tile bitmap as the settings palette holds it: the picture drawn at the
// top-left corner of the palette's background colour. Tile n is the 32 x 32
// square at (n * 32, 0); what lies past the picture's right edge comes out in
// the background colour.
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

private:
    void Compose();

    QImage picture_;
    QColor background_;
    QImage composed_;  // the top 32 rows of ten tiles
};

}  // namespace plimo::editor
