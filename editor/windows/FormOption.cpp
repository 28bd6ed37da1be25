/*
 * The stage information tool window places a stage list, a title box, a label and two buttons at
 * fixed positions, and sends the user's actions to mod1::Editor. Each title edit goes through
 * Editor::EditTitle, which returns the title it kept, and the box is rewritten when that title
 * differs. The Show methods refresh the controls with their signals blocked, so an update the
 * editor makes is not reported back to it as a user edit. A language change composes the start
 * position label again from the current stage.
 */
#include "editor/windows/FormOption.h"

#include "editor/core/Editor.h"
#include "editor/core/StageEdits.h"
#include "editor/windows/FormStageSize.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QCoreApplication>

#include <algorithm>

namespace plimo::editor {

namespace {
// The list is this tall until ShowStageList trims it down to whole rows.
constexpr int kStageListHeight = 100;  // at most
}  // namespace

FormOption::FormOption(mod1::Editor& editor, QWidget* owner)
    : ToolWindow(owner, QCoreApplication::translate("FormOption", "ステージ情報"), 321, 137), editor_(editor) {
    setObjectName(QStringLiteral("FormOption"));
    auto* label1 = new QLabel(QCoreApplication::translate("FormOption", "ステージ(&S)"), this);
    label1->move(8, 8);
    stageSelect_ = new QListWidget(this);
    stageSelect_->setGeometry(8, 24, 129, kStageListHeight);
    stageSelect_->setSortingEnabled(false);
    // The buddy lets the label's access key move the focus to the list.
    label1->setBuddy(stageSelect_);

    auto* label2 = new QLabel(QCoreApplication::translate("FormOption", "タイトル(&T)"), this);
    label2->move(144, 8);
    stageTitle_ = new QLineEdit(this);
    stageTitle_->setGeometry(144, 24, 169, 18);
    stageTitle_->setMaxLength(255);
    label2->setBuddy(stageTitle_);

    label3_ = new QLabel(this);
    label3_->move(144, 56);
    label3_->resize(169, 16);

    addStage_ = new QPushButton(QCoreApplication::translate("FormOption", "ステージの追加"), this);
    addStage_->setGeometry(144, 72, 169, 25);
    cmdStageSize_ = new QPushButton(QCoreApplication::translate("FormOption", "ステージのサイズ変更"), this);
    cmdStageSize_->setGeometry(144, 104, 169, 25);

    connect(stageSelect_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list has no current row, and it selects nothing.
        if (row >= 0) editor_.SelectStage(row);
    });
    connect(stageTitle_, &QLineEdit::textEdited, this, &FormOption::TitleEdited);
    // Typing is one step of the history until the focus leaves the box.
    connect(stageTitle_, &QLineEdit::editingFinished, this, [this] { editor_.EndMerging(); });
    connect(addStage_, &QPushButton::clicked, this, [this] { editor_.AddStageCommand(); });
    connect(cmdStageSize_, &QPushButton::clicked, this, &FormOption::ShowStageSizeDialog);
}

FormOption::~FormOption() { stageTitle_->disconnect(this); }

void FormOption::TitleEdited(const QString& text) {
    // Editor::EditTitle returns the title it kept; when that equals what was typed, the box
    // already shows it.
    const QString kept = QString::fromStdString(editor_.EditTitle(text.toStdString()));
    if (kept == text) return;
    // A double quote made full-width keeps the cursor where it was; a refused
    // edit puts the cursor where the edit began.
    const int cursor = stageTitle_->cursorPosition() - (text.size() - kept.size());
    // The box emits no signal while it is rewritten.
    const QSignalBlocker blocker(stageTitle_);
    stageTitle_->setText(kept);
    // The clamp keeps the cursor between 0 and the length of the kept title.
    stageTitle_->setCursorPosition(std::clamp(static_cast<int>(cursor), 0, static_cast<int>(kept.size())));
}

void FormOption::ShowStageList(const std::vector<std::string>& titles, int selectedEntry) {
    // Without the blocker, clear() and setCurrentRow() would emit currentRowChanged and call
    // SelectStage.
    const QSignalBlocker blocker(stageSelect_);
    stageSelect_->clear();
    for (const std::string& title : titles) stageSelect_->addItem(QString::fromStdString(title));
    stageSelect_->setCurrentRow(selectedEntry);
    // The list holds whole lines: no title shows cut in half at the bottom.
    if (stageSelect_->count() > 0) {
        const int frame = 2 * stageSelect_->frameWidth();
        const int line = std::max(1, stageSelect_->sizeHintForRow(0));
        // With a frame of 2 and rows of 17 pixels: (100 - 4) / 17 = 5 rows, so the height is 4 +
        // 85 = 89. At least one row is kept when a row is taller than the space.
        stageSelect_->setFixedHeight(frame + std::max(1, (kStageListHeight - frame) / line) * line);
    }
}

void FormOption::SetStageEntry(int entry, const std::string& title) {
    // An entry out of range has no item, and nothing changes.
    if (QListWidgetItem* item = stageSelect_->item(entry)) item->setText(QString::fromStdString(title));
}

void FormOption::ShowTitle(const std::string& title) {
    const QString text = QString::fromStdString(title);
    // Setting the same text again would move the cursor, so an unchanged title is left alone.
    if (stageTitle_->text() == text) return;
    const QSignalBlocker blocker(stageTitle_);
    stageTitle_->setText(text);
}

void FormOption::ShowStartPosition(const std::string& text) {
    label3_->setText(QString::fromStdString(text));
}

void FormOption::changeEvent(QEvent* event) {
    ToolWindow::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    const EditorStageInfo& stage = editor_.document().current();
    // The label is composed again from the current stage's start coordinates.
    ShowStartPosition(mod1::StartPositionText(stage.startX, stage.startY));
}

void FormOption::ShowStageSizeDialog() {
    // The dialog is modal and lives on the stack; only an accepted dialog hands its values to the
    // editor, so cancelling changes nothing.
    FormStageSize dialog(editor_.document().current().title, editor_.StageSizeDialogValues(), this);
    if (dialog.exec() == QDialog::Accepted) editor_.AcceptStageSize(dialog.values());
}

}  // namespace plimo::editor
