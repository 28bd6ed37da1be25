/*
 * Builds a fixed-size dialog with a title label and three labelled horizontal scroll bars for
 * width, height and banana count, each bounded by the mod1 limits. OK accepts the dialog and
 * Cancel rejects it. values() reads the three bars back as a StageSize.
 */
#include "editor/windows/FormStageSize.h"

#include "ui/WindowMisc.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QCoreApplication>

namespace plimo::editor {

namespace {
// A scroll bar whose label shows its prefix and value from the start and at
// every change, also while the thumb is dragged.
QScrollBar* LabelledBar(QWidget* parent, QLabel* label, const QString& prefix, int y, int minimum,
                        int maximum, int largeChange, int value) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    // Every widget is placed by hand inside the fixed 137 x 177 window.
    bar->setGeometry(8, y, 121, 17);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    // A page step is 5 cells on the size bars and 1 on the banana bar.
    bar->setPageStep(largeChange);
    bar->setFocusPolicy(Qt::StrongFocus);  // the label's access key reaches it
    bar->setInvertedControls(false);       // Right and Page Up raise the value
    label->setBuddy(bar);
    // The prefix is captured by value. The label resizes itself because it is placed absolutely
    // rather than in a layout.
    const auto show = [label, prefix](int v) {
        label->setText(prefix + QString::number(v));
        label->adjustSize();
    };
    QObject::connect(bar, &QScrollBar::valueChanged, label, show);
    // setValue clamps an out-of-range value. It emits nothing when the value equals the current
    // one, hence the explicit show.
    bar->setValue(value);
    show(bar->value());
    return bar;
}

QLabel* LabelAt(QWidget* parent, int y) {
    auto* label = new QLabel(parent);
    label->move(8, y);
    return label;
}
}  // namespace

FormStageSize::FormStageSize(const std::string& title, const mod1::StageSize& values, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormStageSize"));
    setWindowTitle(QCoreApplication::translate("FormStageSize", "オプション"));
    setFixedSize(137, 177);

    label1_ = LabelAt(this, 8);
    label1_->setText(QString::fromStdString(title));
    label1_->adjustSize();
    label2_ = LabelAt(this, 24);
    // Both size bars share the same cell limits; only their label and position differ.
    hWdt_ = LabelledBar(this, label2_, QCoreApplication::translate("FormStageSize", "幅(&W):"), 40, mod1::kMinStageCells,
                        mod1::kMaxStageCells, 5, values.width);
    label3_ = LabelAt(this, 64);
    hHgt_ = LabelledBar(this, label3_, QCoreApplication::translate("FormStageSize", "高さ(&H):"), 80, mod1::kMinStageCells,
                        mod1::kMaxStageCells, 5, values.height);
    label4_ = LabelAt(this, 104);
    hBananas_ = LabelledBar(this, label4_, QCoreApplication::translate("FormStageSize", "バナナの数(&B):"), 120, mod1::kMinBananas,
                            mod1::kMaxBananas, 1, values.bananas);

    command1_ = new QPushButton(QStringLiteral("&OK"), this);
    command1_->setGeometry(8, 144, 57, 25);
    // Enter accepts the dialog.
    command1_->setDefault(true);
    command2_ = new QPushButton(QCoreApplication::translate("FormStageSize", "&ｷｬﾝｾﾙ"), this);
    command2_->setGeometry(72, 144, 57, 25);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
    WidenForCaption(this);
}

mod1::StageSize FormStageSize::values() const {
    // Built in the member order of mod1::StageSize: width, height, bananas.
    return {hWdt_->value(), hHgt_->value(), hBananas_->value()};
}

}  // namespace plimo::editor
