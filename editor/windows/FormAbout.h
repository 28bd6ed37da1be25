// The editor's version box.
#pragma once

#include <QDialog>

class QPushButton;

namespace plimo::editor {

// Shown in the version box as major.minor.revision.
inline constexpr int kVersionMajor = 1, kVersionMinor = 1, kVersionRevision = 0;

class FormAbout : public QDialog {
    Q_OBJECT
public:
    explicit FormAbout(QWidget* owner);

    QPushButton* OkButton() const { return ok_; }
    QPushButton* SysInfoButton() const { return sysInfo_; }

private:
    // Both buttons are created in the constructor as children of the dialog.
    QPushButton* ok_;
    QPushButton* sysInfo_;
};

}  // namespace plimo::editor
