// The settings palette: the tile bitmap across its top on the set's
// background colour, friction and lives scroll bars, and the background
// colour and tile-bitmap buttons.
#pragma once

#include "editor/windows/TileSheet.h"
#include "editor/windows/ToolWindow.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace plimo::mod1 {
class Editor;
}

namespace plimo::editor {

class FormPict : public ToolWindow {
    Q_OBJECT
public:
    FormPict(mod1::Editor& editor, QWidget* owner);

    TileSheet& tiles() { return tiles_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QScrollBar* Frict() const { return frict_; }
    QScrollBar* Rest() const { return rest_; }
    QPushButton* SetBackColor() const { return setBackColor_; }
    QPushButton* OpenBMP() const { return openBmp_; }

    // Moves the friction bar (when given) without running its change rule.
    void ShowFriction(std::optional<int> value);
    void ShowLives(int lives);
    // The background colour and the colour of the two labels.
    void ApplyBackColor(const QColor& colour, const QColor& labelColour);
    // Shows the tile bitmap as it now stands.
    void ShowTileBitmap() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The labels hold their values: they are composed again in the
    // language now shown.
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ShowFrictionLabel(int value);
    void ShowLivesLabel(int value);
    void SetLabelColour(const QColor& colour);

    mod1::Editor& editor_;
    TileSheet tiles_;
    QLabel* label1_;
    QScrollBar* frict_;
    QLabel* label2_;
    QScrollBar* rest_;
    QPushButton* setBackColor_;
    QPushButton* openBmp_;
};

}  // namespace plimo::editor
