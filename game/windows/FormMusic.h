// The music settings dialog.
#pragma once

#include "settings/Progress.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace plimo {

// Shows FormMusic modally, owned by `owner`; OK copies the five paths and the
// music switch into `progress`, cancel changes nothing.
void ShowMusicDialog(QWidget* owner, Progress& progress, const QString& stageFolder);

// Asks for an existing file: (parent, title, start folder, offered name,
// filters) -> the chosen file's full path, or empty when nothing was chosen.
// The offered name is the last music file chosen in this run, if any.
using MusicFileChooser =
    std::function<QString(QWidget*, const QString&, const QString&, const QString&, const QString&)>;

// The chooser the dialog uses: a file dialog in open style. Tests put their
// own in its place; an empty function brings the file dialog back.
void SetMusicFileChooser(MusicFileChooser chooser);

class FormMusic : public QDialog {
public:
    FormMusic(QWidget* owner, const Progress& progress, const QString& stageFolder);

    // Copies the five boxes and the check box into `progress`.
    void ApplyTo(Progress& progress) const;

private:
    void Browse(int box);

    std::array<QLineEdit*, kMusicSlotCount> music_{};  // Music1..Music5
    QCheckBox* musicOn_ = nullptr;
    QString stageFolder_;
};

}  // namespace plimo
