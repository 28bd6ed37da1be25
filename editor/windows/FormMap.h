// The map window: the current stage at 32 pixels per cell, zoomed from 25 %
// to 400 %, scrolled by two scroll bars, never smaller than 347 x 268 pixels
// of stage.
#pragma once

#include <QWidget>

#include <optional>

class QScrollBar;

namespace plimo::mod1 {
class Editor;
}

namespace plimo::editor {

class MapCanvas;

class FormMap : public QWidget {
    Q_OBJECT
public:
    FormMap(mod1::Editor& editor, QWidget* owner);

    MapCanvas* Stage() const { return stage_; }
    QScrollBar* HS() const { return hs_; }
    QScrollBar* VS() const { return vs_; }

    // The picture to the origin and to the current stage's size, then the
    // scroll bars.
    void UpdateStageFrame();
    void LayoutScrollBars();

    // The zoom in percent. A new zoom keeps the stage's point under `anchor`
    // (a point of the client area; its centre when not given) where it is.
    int Zoom() const;
    // The caption the document gives the map; the zoom follows it when the
    // map is not at the normal size.
    void SetCaption(const QString& caption);
    void SetZoom(int percent, std::optional<QPoint> anchor = std::nullopt);
    void ZoomIn();
    void ZoomOut();

    // The client size below which the window does not go.
    QSize MinimumClientSize() const;

    // Closes the window for good (the editor is exiting); any other close
    // request is refused, the map being there for the whole run.
    void CloseForGood();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Ctrl+wheel zooms; the wheel alone scrolls down and up, with Shift
    // across.
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowCaption();

    mod1::Editor& editor_;
    QString caption_ = QStringLiteral("ステージ1");
    MapCanvas* stage_;
    QScrollBar* hs_;
    QScrollBar* vs_;
    bool closingForGood_ = false;
    int zoomWheel_ = 0;  // Ctrl+wheel turned but not yet a whole notch
};

}  // namespace plimo::editor
