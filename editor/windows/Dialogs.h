// The modal dialogs and message boxes the editor shows, behind one interface
// so that tests can answer them.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>

#include <map>
#include <optional>

class QWidget;

namespace plimo::editor {

// One showing of a file dialog.
struct FileRequest {
    QString title;
    QString filter;         // description|pattern pairs joined by "|"
    QString defaultSuffix;  // without the dot
    QString folder;         // where it starts; empty for the working folder
    QString fileName;       // the name it starts with
    bool save = false;      // a save dialog that asks before overwriting
    bool mustExist = false; // only existing files can be chosen
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen file's full path, or nothing when the dialog ends with no choice.
    virtual std::optional<QString> ChooseFile(QWidget* owner, const FileRequest& request) = 0;
    // The chosen colour, or nothing.
    virtual std::optional<QColor> ChooseColour(QWidget* owner, const QColor& initial) = 0;
    // A question with Yes, No and Cancel; Yes, No or Cancel comes back.
    virtual QMessageBox::StandardButton Ask(QWidget* owner, const QString& title,
                                            const QString& text) = 0;
    // A message with an OK button.
    virtual void Tell(QWidget* owner, const QString& title, const QString& text,
                      QMessageBox::Icon icon) = 0;
};

// The real dialogs: Qt's own file and colour dialogs and message boxes.
class QtDialogs : public Dialogs {
public:
    std::optional<QString> ChooseFile(QWidget* owner, const FileRequest& request) override;
    std::optional<QColor> ChooseColour(QWidget* owner, const QColor& initial) override;
    QMessageBox::StandardButton Ask(QWidget* owner, const QString& title, const QString& text) override;
    void Tell(QWidget* owner, const QString& title, const QString& text, QMessageBox::Icon icon) override;
};

// "desc|pattern|desc|pattern" as Qt name filters ("desc (pattern)"); a
// description that already ends in its pattern in brackets stays as it is.
QStringList QtNameFilters(const QString& filter);

// The editor's one file dialog, shared by open, save as and the tile-bitmap
// browse: a setting that a use does not make keeps the value of the previous
// use. The name it offers is the last one chosen of the same kind of file
// (by the default extension): a stage file is never offered where a bitmap
// is asked for, nor a bitmap where a stage file is to be written.
class CommonDialog {
public:
    static constexpr int kOpenFlags = 6148;  // file and path must exist, no read-only box
    static constexpr int kSaveFlags = 2054;  // path must exist, no read-only box, ask before overwriting

    QString DialogTitle, Filter, DefaultExt, InitDir;
    int Flags = 0;

    // The last name chosen for files of the current DefaultExt; empty when none.
    QString FileName() const;

    // Shows the dialog; the chosen path, or nothing on no choice (an empty
    // name counts as no choice). `name`, when given, is the name offered in
    // place of the last one chosen; when it is empty, the dialog opens in the
    // folder of the last one chosen.
    std::optional<QString> Show(Dialogs& dialogs, QWidget* owner, bool save,
                                const std::optional<QString>& name = std::nullopt);

private:
    std::map<QString, QString> lastNames_;  // by default extension
};

}  // namespace plimo::editor
