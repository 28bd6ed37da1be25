// The stage size dialog ("オプション"): width, height and banana count of the
// current stage.
#pragma once

#include "editor/core/StageSettings.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QScrollBar;

namespace plimo::editor {

// Dialog whose widgets the accessors expose under the field names; values() gives the result once
// exec has returned.
class FormStageSize : public QDialog {
    Q_OBJECT
public:
    FormStageSize(const std::string& title, const mod1::StageSize& values, QWidget* owner);

    mod1::StageSize values() const;

    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QLabel* Label4() const { return label4_; }
    QScrollBar* HWdt() const { return hWdt_; }
    QScrollBar* HHgt() const { return hHgt_; }
    QScrollBar* HBananas() const { return hBananas_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

private:
    // Child widgets created with the dialog as parent in the constructor.
    QLabel *label1_, *label2_, *label3_, *label4_;
    QScrollBar *hWdt_, *hHgt_, *hBananas_;
    QPushButton *command1_, *command2_;
};

}  // namespace plimo::editor
