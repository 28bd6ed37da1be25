// The tile-bitmap dialog: a path box, OK, Cancel and a browse button.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace plimo::editor {

class EditorWindows;

class FormLoadBMP : public QDialog {
    Q_OBJECT
public:
    FormLoadBMP(EditorWindows& shell, QWidget* owner);

    QLineEdit* Text1() const { return text1_; }
    QPushButton* OKButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* RefButton() const { return refButton_; }

private:
    void Ok();
    void Browse();

    EditorWindows& shell_;
    QLineEdit* text1_;
    QPushButton *okButton_, *cancelButton_, *refButton_;
};

}  // namespace plimo::editor
