// "操作の設定": the player's keys and pad buttons for each game action, a
// thin window over the binding table (game/input). A slot is changed by
// choosing it and pressing the new key or pad button; a binding used by
// another action is named and must be changed before OK; "初期設定に戻す"
// gives the defaults back.
#pragma once

#include "game/input/Bindings.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace plimo {

class BindingsDialog : public QDialog {
    Q_OBJECT

public:
    // Keys the menus have for themselves (F2, Del, …), named by their
    // command: they are not taken. Esc is always kept (it stops a change).
    using ReservedKeys = std::vector<std::pair<int, QString>>;

    // `menuKeys` lists the menus' shortcuts for the player ("ポーズ Ctrl+P、…").
    BindingsDialog(const input::Bindings& bindings, ReservedKeys reserved, QWidget* parent = nullptr,
                   const QString& menuKeys = {});

    const input::Bindings& Result() const { return bindings_; }
    // The slot waiting for a key or button, if any.
    std::optional<input::Place> Waiting() const { return waiting_; }
    QString Note() const;

    // Waits for the new key or button of the chosen slot.
    void ChangeChosen();
    void ClearChosen();
    void RestoreDefaults();

public slots:
    // A pad's button went down (the game passes them while the dialog is open).
    void PadButtonPressed(input::PadButton button);

protected:
    bool event(QEvent* event) override;

private:
    void Take(input::Input in);
    void Refresh();
    std::optional<input::Place> Chosen() const;
    QString Text(const input::Input& in) const;

    input::Bindings bindings_;
    ReservedKeys reserved_;
    std::optional<input::Place> waiting_;
    QString refusal_;  // why the last key was not taken
    QTableWidget* table_ = nullptr;
    QLabel* note_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

// A key as the dialog shows it ("Space", "F9", …).
QString KeyText(int key);

}  // namespace plimo
