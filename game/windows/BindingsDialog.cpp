/*
 * Edits a copy of the player's bindings in a table of actions by slots. Choosing a cell and
 * pressing Change, or double-clicking it, sets the dialog waiting. While it waits, event()
 * captures every key and PadButtonPressed every pad button. Take then checks the input against the
 * slot's kind and the reserved menu keys before storing it. Every edit ends in Refresh, which
 * rewrites each cell, marks conflicting slots in bold red, fills the note and enables OK. Result
 * hands back the edited copy.
 */
#include "game/windows/BindingsDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace plimo {

namespace {

using input::Action;
using input::Input;
using input::Place;

// Action captions use the "Input" translation context, the same one Text uses for pad button
// captions.
QString Caption(Action action) { return QCoreApplication::translate("Input", input::ActionCaption(action)); }

}  // namespace

QString KeyText(int key) {
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

BindingsDialog::BindingsDialog(const input::Bindings& bindings, ReservedKeys reserved, QWidget* parent,
                               const QString& menuKeys)
    : QDialog(parent), bindings_(bindings), reserved_(std::move(reserved)) {
    setObjectName(QStringLiteral("BindingsDialog"));
    setWindowTitle(QCoreApplication::translate("BindingsDialog", "操作の設定"));

    auto* hint = new QLabel(
        QCoreApplication::translate("BindingsDialog", "欄を選んで「変更」を押し (ダブルクリックでも)、新しいキーかパッドのボタンを押してください。"
                       "Esc で変更をやめます。"),
        this);
    hint->setWordWrap(true);
    auto* menus = new QLabel(QCoreApplication::translate("BindingsDialog", "メニューのキーはいつでも使えます: %1").arg(menuKeys), this);
    menus->setObjectName(QStringLiteral("MenuKeys"));
    menus->setWordWrap(true);
    menus->setVisible(!menuKeys.isEmpty());

    // Rows take the order of input::kActions, but Refresh and Chosen map a row to an action
    // through its enum value and kActions index, so kActions must list the actions in enum order.
    table_ = new QTableWidget(input::kActionCount, input::kSlots, this);
    table_->setObjectName(QStringLiteral("BindingsTable"));
    table_->setHorizontalHeaderLabels({QCoreApplication::translate("BindingsDialog", "キー 1"), QCoreApplication::translate("BindingsDialog", "キー 2"),
                                       QCoreApplication::translate("BindingsDialog", "パッド 1"), QCoreApplication::translate("BindingsDialog", "パッド 2"),
                                       QCoreApplication::translate("BindingsDialog", "パッド 3")});
    QStringList rows;
    for (Action action : input::kActions) rows << Caption(action);
    table_->setVerticalHeaderLabels(rows);
    // Cells are never edited in place; a binding changes only through the waiting state.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Starting on the first cell gives Change a chosen slot before the player clicks anything.
    table_->setCurrentCell(0, 0);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { ChangeChosen(); });

    auto* change = new QPushButton(QCoreApplication::translate("BindingsDialog", "変更(&C)"), this);
    change->setObjectName(QStringLiteral("Change"));
    // With auto-default off, giving this button focus does not make it the one Enter presses.
    change->setAutoDefault(false);
    connect(change, &QPushButton::clicked, this, &BindingsDialog::ChangeChosen);
    auto* clear = new QPushButton(QCoreApplication::translate("BindingsDialog", "削除(&D)"), this);
    clear->setObjectName(QStringLiteral("Clear"));
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &BindingsDialog::ClearChosen);
    auto* defaults = new QPushButton(QCoreApplication::translate("BindingsDialog", "初期設定に戻す(&R)"), this);
    defaults->setObjectName(QStringLiteral("Defaults"));
    defaults->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &BindingsDialog::RestoreDefaults);

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("Note"));
    note_->setWordWrap(true);
    QPalette red = note_->palette();
    red.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    note_->setPalette(red);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* edits = new QHBoxLayout;
    edits->addWidget(change);
    edits->addWidget(clear);
    edits->addStretch();
    edits->addWidget(defaults);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(table_);
    layout->addWidget(menus);
    layout->addLayout(edits);
    layout->addWidget(note_);
    layout->addWidget(buttons_);

    // The cells are filled first so that the column widths below are measured on their real texts.
    Refresh();
    // Every row and the widest texts shown whole.
    table_->resizeColumnsToContents();
    int width = table_->verticalHeader()->width() + 2 * table_->frameWidth();
    // Each slot column counts at least 120 pixels, so a column measuring 90 adds 120.
    for (int c = 0; c < input::kSlots; ++c) width += std::max(table_->columnWidth(c), 120);
    int height = table_->horizontalHeader()->height() + 2 * table_->frameWidth();
    for (int r = 0; r < input::kActionCount; ++r) height += table_->rowHeight(r);
    table_->setMinimumSize(width, height);
    note_->setMinimumHeight(2 * note_->fontMetrics().lineSpacing());
}

QString BindingsDialog::Text(const Input& in) const {
    if (in.device == Input::Device::Key) return KeyText(in.code);
    if (in.device == Input::Device::Pad)
        return QCoreApplication::translate("Input", input::PadButtonCaption(static_cast<input::PadButton>(in.code)));
    return {};
}

std::optional<Place> BindingsDialog::Chosen() const {
    const int row = table_->currentRow();
    const int column = table_->currentColumn();
    // With no current cell, Chosen gives no place: Change then waits for nothing and Clear clears
    // nothing.
    if (row < 0 || column < 0) return std::nullopt;
    return Place{input::kActions[static_cast<std::size_t>(row)], column};
}

void BindingsDialog::ChangeChosen() {
    waiting_ = Chosen();
    refusal_.clear();
    // Focus leaves the table for the dialog itself, so arrows and Enter reach event() instead of
    // moving the table's current cell.
    setFocus(Qt::OtherFocusReason);  // the keys come to the dialog itself
    Refresh();
}

void BindingsDialog::ClearChosen() {
    waiting_.reset();
    refusal_.clear();
    if (const std::optional<Place> place = Chosen()) bindings_.Clear(*place);
    Refresh();
}

void BindingsDialog::RestoreDefaults() {
    waiting_.reset();
    refusal_.clear();
    bindings_.RestoreDefaults();
    Refresh();
}

void BindingsDialog::PadButtonPressed(input::PadButton button) {
    // Pad buttons are ignored unless a slot waits; one pressed for a key slot is refused in Take.
    if (waiting_) Take(Input::Pad(button));
}

// While a slot waits, every key comes here: none moves the focus or
// presses a button.
bool BindingsDialog::event(QEvent* event) {
    // Accepting ShortcutOverride makes a menu shortcut arrive as a plain key press, so it can be
    // taken or refused rather than running its command.
    if (waiting_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        event->accept();
        // Auto-repeats are skipped so a held key counts once; releases and repeats are still
        // swallowed by the return below.
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
            if (key->key() == Qt::Key_Escape) {
                waiting_.reset();
                refusal_.clear();
                table_->setFocus(Qt::OtherFocusReason);
                Refresh();
            } else if (key->key() != 0 && key->key() != Qt::Key_unknown) {
                Take(Input::Key(key->key()));
            }
        }
        return true;
    }
    return QDialog::event(event);
}

void BindingsDialog::Take(Input in) {
    // Take is only called while a slot waits, so waiting_ is dereferenced without a check.
    const Place place = *waiting_;
    const bool wantsKey = input::IsKeySlot(place.slot);
    // A key for a pad slot, or a pad button for a key slot, is refused and the slot keeps waiting.
    if ((in.device == Input::Device::Key) != wantsKey) {
        refusal_ = wantsKey ? QCoreApplication::translate("BindingsDialog", "この欄はキーです。キーを押してください。")
                            : QCoreApplication::translate("BindingsDialog", "この欄はパッドのボタンです。パッドのボタンを押してください。");
        Refresh();
        return;
    }
    // A reserved key is refused with the menu command that owns it; pad buttons never match
    // because of the device test.
    for (const auto& [key, owner] : reserved_) {
        if (in.device == Input::Device::Key && in.code == key) {
            refusal_ = QCoreApplication::translate("BindingsDialog", "%1 はメニューの「%2」のキーです。ほかのキーを押してください。")
                           .arg(KeyText(key), owner);
            Refresh();
            return;
        }
    }
    // Take does not check whether another action uses the input; Refresh marks any such conflict
    // and keeps OK disabled.
    bindings_.Set(place, in);
    waiting_.reset();
    refusal_.clear();
    table_->setFocus(Qt::OtherFocusReason);
    Refresh();
}

QString BindingsDialog::Note() const { return note_->text(); }

void BindingsDialog::Refresh() {
    const std::vector<Place> conflicts = bindings_.Conflicts();
    for (Action action : input::kActions) {
        for (int slot = 0; slot < input::kSlots; ++slot) {
            const Place place{action, slot};
            const int row = static_cast<int>(action);
            QTableWidgetItem* item = table_->item(row, slot);
            // Cells are created only on the first refresh, selectable but not editable; later
            // refreshes reuse them.
            if (item == nullptr) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                table_->setItem(row, slot, item);
            }
            const bool waiting = waiting_ && *waiting_ == place;
            item->setText(waiting ? (input::IsKeySlot(slot) ? QCoreApplication::translate("BindingsDialog", "キーを押す…")
                                                            : QCoreApplication::translate("BindingsDialog", "ボタンを押す…"))
                                  : Text(bindings_.At(place)));
            const bool conflict = std::find(conflicts.begin(), conflicts.end(), place) != conflicts.end();
            // A default QBrush takes the red away once a conflict has been resolved.
            item->setForeground(conflict ? QBrush(QColor(0xC0, 0, 0)) : QBrush());
            QFont font = item->font();
            font.setBold(conflict || waiting);
            item->setFont(font);
        }
    }
    // A refusal takes the note's place ahead of a conflict; changing, clearing, restoring the
    // defaults, Esc and a taken input each clear it.
    QString note = refusal_;
    if (note.isEmpty() && !conflicts.empty()) {
        const Place first = conflicts.front();
        const Input& in = bindings_.At(first);
        // If no other place is found, the note names the first action twice instead of failing.
        const std::optional<Place> other = bindings_.OtherPlaceOf(in, first);
        note = QCoreApplication::translate("BindingsDialog", "%1 は「%2」と「%3」の両方に使われています。どちらかを変えてください。")
                   .arg(Text(in), Caption(first.action), Caption(other ? other->action : first.action));
    }
    note_->setText(note);
    // OK stays disabled while any conflict remains or a slot still waits, so accepting never
    // returns a half-finished table.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(conflicts.empty() && !waiting_);
}

}  // namespace plimo
