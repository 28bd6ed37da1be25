// The tool box: the palette of the ten tiles, the preview of the selected
// tile, and the handles of the start marker and the five bananas.
#pragma once

#include "editor/windows/ToolWindow.h"

#include <QImage>
#include <QPixmap>

#include <array>

namespace plimo::mod1 {
class Editor;
}

namespace plimo::editor {

class TileSheet;

// A 32 x 32 picture with a persistent image on a black background: a palette
// entry or the preview.
class TilePicture : public QWidget {
    Q_OBJECT
public:
    explicit TilePicture(QWidget* parent);
    void SetImage(const QImage& image);
    const QImage& image() const { return image_; }

signals:
    void pressed(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

// A 33 x 33 handle on grey that starts a drag of its marker.
class MarkerHandle : public QWidget {
    Q_OBJECT
public:
    MarkerHandle(const QPixmap& picture, QWidget* parent);

signals:
    void dragStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
};

class FormToolBox : public ToolWindow {
    Q_OBJECT
public:
    FormToolBox(mod1::Editor& editor, const TileSheet& tiles, QWidget* owner);

    TilePicture* Parts(int n) const { return parts_.at(n); }
    TilePicture* Part() const { return part_; }
    MarkerHandle* Banana(int i) const { return bananas_.at(i); }
    MarkerHandle* Start() const { return start_; }

    void RefreshPalette();
    void ShowSelectedTile(int tile);
    void SetBananaHandlesShown(int count);

private:
    mod1::Editor& editor_;
    const TileSheet& tiles_;
    std::array<TilePicture*, 10> parts_{};
    TilePicture* part_;
    std::array<MarkerHandle*, 5> bananas_{};
    MarkerHandle* start_;
};

}  // namespace plimo::editor
