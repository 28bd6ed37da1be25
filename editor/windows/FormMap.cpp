#include "editor/windows/FormMap.h"

#include "editor/core/Editor.h"
#include "editor/windows/StageView.h"
#include "ui/WindowMisc.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace plimo::editor {

namespace {
constexpr int kMinimumStageWidth = 347;
constexpr int kMinimumStageHeight = 268;
}  // namespace

FormMap::FormMap(mod1::Editor& editor, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      editor_(editor),
      stage_(new StageView(editor, this)),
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
    connect(hs_, &QScrollBar::valueChanged, this, [this](int value) { stage_->move(-value, stage_->y()); });
    connect(vs_, &QScrollBar::valueChanged, this, [this](int value) { stage_->move(stage_->x(), -value); });
    setMinimumSize(MinimumClientSize());
    resize(MinimumClientSize());
}

QSize FormMap::MinimumClientSize() const {
    return {kMinimumStageWidth + vs_->width(), kMinimumStageHeight + hs_->height()};
}

void FormMap::CloseForGood() {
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
    if (QSize(w, h) != size()) SetClientSize(this, w, h);
    LayoutScrollBars();
}

namespace {
// A bar with nothing to scroll shows no thumb and puts the picture back at
// its origin on that axis.
void SetRange(QScrollBar* bar, const mod1::ScrollRangeResult& range) {
    bar->setEnabled(range.enabled);
    bar->setMaximum(range.enabled ? range.maximum : 0);
    bar->setValue(0);
}
}  // namespace

void FormMap::LayoutScrollBars() {
    const int cw = width(), ch = height();
    const int bw = vs_->width(), bh = hs_->height();
    hs_->setGeometry(0, ch - bh, cw - bw, bh);
    const mod1::ScrollRangeResult across = mod1::ScrollRange(stage_->width(), cw, bw);
    SetRange(hs_, across);
    vs_->setGeometry(cw - bw, 0, bw, ch - bh);
    const mod1::ScrollRangeResult down = mod1::ScrollRange(stage_->height(), ch, bh);
    SetRange(vs_, down);
}

void FormMap::UpdateStageFrame() {
    stage_->move(0, 0);
    stage_->ResizePicture(editor_.PictureWidth(), editor_.PictureHeight());
    LayoutScrollBars();
}

}  // namespace plimo::editor
