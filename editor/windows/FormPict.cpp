/*
 * The settings palette fills its background with the TileSheet's colour and paints the tile
 * picture at the top-left corner. Two scroll bars, friction and lives, each have a label that
 * shows the value and also serves as the bar's buddy. A moved bar tells the editor the value and
 * whether the thumb is being dragged, and both pressing and releasing the thumb end the editor's
 * merging. The Show methods set a bar with its signals blocked, so the editor is not told about
 * its own values. A double-click on the window runs the tile bitmap command.
 */
#include "editor/windows/FormPict.h"

#include "editor/core/Editor.h"
#include "ui/Artwork.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QCoreApplication>

#include <optional>

namespace plimo::editor {

namespace {
// Makes a horizontal bar 17 pixels tall; largeChange becomes its page step.
QScrollBar* MakeBar(QWidget* parent, int x, int y, int width, int minimum, int maximum, int largeChange) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setGeometry(x, y, width, 17);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(largeChange);
    // Reached by its label's access key and by Tab; arrows, Page Up/Down,
    // Home and End move it.
    bar->setFocusPolicy(Qt::StrongFocus);
    // A scroll bar inverts its keys by default (Page Up scrolls a page back);
    // along a horizontal bar Right and Page Up should raise the value.
    bar->setInvertedControls(false);
    return bar;
}

QLabel* MakeLabel(QWidget* parent, int x, int y) {
    auto* label = new QLabel(parent);
    label->move(x, y);
    // The labels lie over the painted background and picture, so they fill nothing of their own.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    // A double-click on a label is the label's, not the palette background's.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}
}  // namespace

FormPict::FormPict(mod1::Editor& editor, QWidget* owner)
    : ToolWindow(owner, QCoreApplication::translate("FormPict", "設定"), 321, 113),
      editor_(editor),
      tiles_(palette().color(QPalette::Window)) {
    setObjectName(QStringLiteral("FormPict"));
    tiles_.SetPicture(BuiltInTileBitmap().toImage());

    label1_ = MakeLabel(this, 8, 40);
    frict_ = MakeBar(this, 8, 56, 129, mod1::kMinFriction, mod1::kMaxFriction, 1);
    label1_->setBuddy(frict_);
    label2_ = MakeLabel(this, 144, 40);
    // Lives moves 5 per page, friction 1.
    rest_ = MakeBar(this, 144, 56, 169, mod1::kMinLives, mod1::kMaxLives, 5);
    label2_->setBuddy(rest_);
    // Lives come from the document's set before the valueChanged connection exists, so this does
    // not reach the editor.
    rest_->setValue(editor_.document().set.lives);
    ShowFrictionLabel(frict_->value());
    ShowLivesLabel(rest_->value());

    setBackColor_ = new QPushButton(QCoreApplication::translate("FormPict", "背景色(&B)"), this);
    setBackColor_->setGeometry(8, 80, 129, 25);
    openBmp_ = new QPushButton(QCoreApplication::translate("FormPict", "ﾋﾞｯﾄﾏｯﾌﾟ読み込み(&O)"), this);
    openBmp_->setGeometry(144, 80, 169, 25);

    connect(frict_, &QScrollBar::valueChanged, this, [this](int value) {
        ShowFrictionLabel(value);
        // The drag flag tells the editor whether the value comes from a thumb being dragged.
        editor_.FrictionBarMoved(value, frict_->isSliderDown());
    });
    connect(rest_, &QScrollBar::valueChanged, this, [this](int value) {
        ShowLivesLabel(value);
        editor_.LivesChanged(value, rest_->isSliderDown());
    });
    // One drag of a thumb is one step of the history.
    for (QScrollBar* bar : {frict_, rest_}) {
        connect(bar, &QScrollBar::sliderPressed, this, [this] { editor_.EndMerging(); });
        connect(bar, &QScrollBar::sliderReleased, this, [this] { editor_.EndMerging(); });
    }
    connect(setBackColor_, &QPushButton::clicked, this, [this] { editor_.ChooseBackColor(); });
    connect(openBmp_, &QPushButton::clicked, this, [this] { editor_.TileBitmapCommand(); });
}

void FormPict::ShowFrictionLabel(int value) {
    label1_->setText(QCoreApplication::translate("FormPict", "摩擦力(&F):") + QString::number(value));
    label1_->adjustSize();
}

void FormPict::ShowLivesLabel(int value) {
    label2_->setText(QCoreApplication::translate("FormPict", "残り人数(&R):") + QString::number(value));
    label2_->adjustSize();
}

void FormPict::ShowFriction(std::optional<int> value) {
    // With no value, the bar and its label stay as they are.
    if (!value) return;
    // Blocked, so the valueChanged handler and the editor are not reached; the label is therefore
    // updated by hand.
    const QSignalBlocker blocker(frict_);
    frict_->setValue(*value);
    ShowFrictionLabel(*value);
}

void FormPict::ShowLives(int lives) {
    const QSignalBlocker blocker(rest_);
    rest_->setValue(lives);
    ShowLivesLabel(lives);
}

void FormPict::SetLabelColour(const QColor& colour) {
    for (QLabel* label : {label1_, label2_}) {
        QPalette p = label->palette();
        // WindowText is the colour a label draws its text in.
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
}

void FormPict::ApplyBackColor(const QColor& colour, const QColor& labelColour) {
    tiles_.SetBackground(colour);
    SetLabelColour(labelColour);
    // Repaints the background fill with the new colour.
    update();
}

void FormPict::changeEvent(QEvent* event) {
    ToolWindow::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    ShowFrictionLabel(frict_->value());
    ShowLivesLabel(rest_->value());
}

void FormPict::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), tiles_.background());
    // With no picture, only the background colour shows.
    if (!tiles_.picture().isNull()) painter.drawImage(0, 0, tiles_.picture());
}

// A double-click on a label is not passed on here, because MakeLabel stops mouse propagation.
void FormPict::mouseDoubleClickEvent(QMouseEvent*) { editor_.TileBitmapCommand(); }

}  // namespace plimo::editor
