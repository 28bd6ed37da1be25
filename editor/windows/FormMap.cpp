/*
 * The map window keeps a MapCanvas child and two scroll bars along its bottom and right edges, and
 * moves the canvas to the negative of each bar's value. A resize holds the window at its minimum,
 * then lays the bars out again, and that layout sets both bars back to zero. A zoom rescales the
 * canvas and the bars' page step, then sets the bars so that the anchored point of the picture
 * stays where it was. A close is refused until CloseForGood sets its flag.
 */
#include "editor/windows/FormMap.h"

#include "editor/core/Editor.h"
#include "editor/core/MapZoom.h"
#include "editor/windows/MapCanvas.h"
#include "ui/WindowMisc.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace plimo::editor {

namespace {
// The minimum size of the stage area in pixels; MinimumClientSize adds the thickness of the scroll
// bars.
constexpr int kMinimumStageWidth = 347;
constexpr int kMinimumStageHeight = 268;
}  // namespace

FormMap::FormMap(mod1::Editor& editor, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      editor_(editor),
      stage_(new MapCanvas(editor, this)),
      hs_(new QScrollBar(Qt::Horizontal, this)),
      vs_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("FormMap"));
    setWindowTitle(QStringLiteral("ステージ1"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    stage_->setPalette(black);
    for (QScrollBar* bar : {hs_, vs_}) {
        bar->setMinimum(0);
        bar->setSingleStep(1);
        // At the normal zoom a page is one cell; SetZoom scales this step with the zoom.
        bar->setPageStep(kCellPixels);
        bar->setFocusPolicy(Qt::StrongFocus);  // Tab reaches it, the arrows scroll
        bar->raise();  // above the stage picture
    }
    hs_->setInvertedControls(false);  // Right and Page Up scroll to the right
    hs_->setObjectName(QStringLiteral("HS"));
    vs_->setObjectName(QStringLiteral("VS"));
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    hs_->setFixedHeight(thickness);
    vs_->setFixedWidth(thickness);
    // A bar's value is the picture's offset: a value of 40 puts the canvas at x = -40, so pixel 40
    // of the picture sits at the left edge.
    connect(hs_, &QScrollBar::valueChanged, this, [this](int value) { stage_->move(-value, stage_->y()); });
    connect(vs_, &QScrollBar::valueChanged, this, [this](int value) { stage_->move(stage_->x(), -value); });
    // MinimumClientSize reads the bars' fixed thickness, so it can only run after the two setFixed
    // calls above.
    setMinimumSize(MinimumClientSize());
    resize(MinimumClientSize());
}

QSize FormMap::MinimumClientSize() const {
    return {kMinimumStageWidth + vs_->width(), kMinimumStageHeight + hs_->height()};
}

void FormMap::CloseForGood() {
    // The flag is set before close() so that closeEvent accepts this one request.
    closingForGood_ = true;
    close();
}

void FormMap::closeEvent(QCloseEvent* event) {
    if (closingForGood_) {
        event->accept();
    } else {
        event->ignore();
    }
}

void FormMap::resizeEvent(QResizeEvent*) {
    const QSize minimum = MinimumClientSize();
    const int w = std::max(width(), minimum.width());
    const int h = std::max(height(), minimum.height());
    // A size below the minimum is pushed back up to it; the bars are laid out again either way.
    if (QSize(w, h) != size()) SetClientSize(this, w, h);
    LayoutScrollBars();
}

namespace {
// A bar with nothing to scroll shows no thumb and puts the picture back at
// its origin on that axis.
void SetRange(QScrollBar* bar, const mod1::ScrollRangeResult& range) {
    bar->setEnabled(range.enabled);
    bar->setMaximum(range.enabled ? range.maximum : 0);
    // Each layout returns the bar to 0; if it held another value, valueChanged moves the picture
    // back to the origin on that axis.
    bar->setValue(0);
}
}  // namespace

void FormMap::LayoutScrollBars() {
    const int cw = width(), ch = height();
    const int bw = vs_->width(), bh = hs_->height();
    // Each bar stops short of the other one, which leaves a bw x bh square empty in the
    // bottom-right corner.
    hs_->setGeometry(0, ch - bh, cw - bw, bh);
    const mod1::ScrollRangeResult across = mod1::ScrollRange(stage_->width(), cw, bw);
    SetRange(hs_, across);
    vs_->setGeometry(cw - bw, 0, bw, ch - bh);
    const mod1::ScrollRangeResult down = mod1::ScrollRange(stage_->height(), ch, bh);
    SetRange(vs_, down);
}

int FormMap::Zoom() const { return stage_->zoom(); }

void FormMap::SetCaption(const QString& caption) {
    caption_ = caption;
    ShowCaption();
}

// The stage's title, and the zoom when it is not the normal size.
void FormMap::ShowCaption() {
    const int zoom = stage_->zoom();
    setWindowTitle(zoom == mod1::kNormalZoom ? caption_ : caption_ + QStringLiteral(" (%1%)").arg(zoom));
}

void FormMap::SetZoom(int percent, std::optional<QPoint> anchor) {
    percent = std::clamp(percent, mod1::kMinZoom, mod1::kMaxZoom);
    const int before = stage_->zoom();
    if (percent == before) return;
    // With no anchor, the centre of the part of the client area that the bars do not cover is
    // used.
    const QPoint at = anchor.value_or(QPoint((width() - vs_->width()) / 2, (height() - hs_->height()) / 2));
    // The point of the picture under the anchor, in picture pixels.
    const QPointF under = QPointF(at - stage_->pos()) * 100.0 / before;
    stage_->SetZoom(percent);
    for (QScrollBar* bar : {hs_, vs_}) bar->setPageStep(mod1::ZoomedLength(kCellPixels, percent));
    ShowCaption();
    // The canvas goes back to the origin before the layout, so the bars' ranges are worked out for
    // the new size, starting from 0.
    stage_->move(0, 0);
    LayoutScrollBars();
    // Continuing the example at 200 %: shown = (600, 300) - (200, 150) = (400, 150), so the canvas
    // moves to (-400, -150) and picture pixel 600 lands at x 200.
    const QPointF shown = under * percent / 100.0 - QPointF(at);
    hs_->setValue(static_cast<int>(shown.x()));  // the bars keep it within their range
    vs_->setValue(static_cast<int>(shown.y()));
}

void FormMap::ZoomIn() { SetZoom(mod1::ZoomIn(Zoom())); }
void FormMap::ZoomOut() { SetZoom(mod1::ZoomOut(Zoom())); }

void FormMap::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y();
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // One step per notch (120); fine-grained wheels and pads add up.
        zoomWheel_ += steps;
        // Two deltas of 60 give one zoom in on the second one and leave 0 behind; the point under
        // the mouse is the anchor.
        for (; zoomWheel_ >= 120; zoomWheel_ -= 120) SetZoom(mod1::ZoomIn(Zoom()), event->position().toPoint());
        for (; zoomWheel_ <= -120; zoomWheel_ += 120) SetZoom(mod1::ZoomOut(Zoom()), event->position().toPoint());
        event->accept();
        return;
    }
    QScrollBar* bar = event->modifiers().testFlag(Qt::ShiftModifier) ? hs_ : vs_;
    if (bar->isEnabled() && steps != 0) {
        // Without Ctrl the delta is scaled and not accumulated: -120 with a page step of 32 adds
        // 32, and 60 takes away 16.
        bar->setValue(bar->value() - static_cast<int>(steps / 120.0 * bar->pageStep()));
    }
    event->accept();
}

void FormMap::UpdateStageFrame() {
    // The canvas goes back to the origin, takes the picture's size from the editor, and then the
    // bars are fitted to it.
    stage_->move(0, 0);
    stage_->ResizePicture(editor_.PictureWidth(), editor_.PictureHeight());
    LayoutScrollBars();
}

}  // namespace plimo::editor
