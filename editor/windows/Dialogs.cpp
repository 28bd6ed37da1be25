/*
 * Implements the Qt side of the Dialogs interface and the shared CommonDialog. ChooseFile turns a
 * FileRequest into a Qt file dialog, with QtNameFilters converting its "desc|pattern" filter. Ask
 * and Tell build modal message boxes with the editor's window flags, widened for their caption.
 * CommonDialog::Show fills a FileRequest from its public settings and remembers each chosen path
 * by default extension, which FileName offers next time.
 */
#include "editor/windows/Dialogs.h"

#include "ui/WindowMisc.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

namespace plimo::editor {

// Walks the parts two at a time, so a trailing description without a pattern is dropped. For
// example, "Stages|*.stg;*.bak" becomes "Stages (*.stg *.bak)", while "Stages (*.stg)|*.stg" stays
// as it is.
QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        // Qt separates the patterns of one filter with spaces.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'))) {
            filters << description;
        } else {
            filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
        }
    }
    return filters;
}

std::optional<QString> QtDialogs::ChooseFile(QWidget* owner, const FileRequest& request) {
    QFileDialog dialog(owner, request.title, request.folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The fixed-size hint is removed so this dialog, unlike the message boxes, can be resized.
    dialog.setWindowFlags(kModalDialogFlags & ~Qt::MSWindowsFixedSizeDialogHint);
    dialog.setNameFilters(QtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The option is cleared explicitly so a save dialog asks before overwriting.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    // With no name, the dialog just opens in request.folder.
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    // A rejected dialog or an empty selection both yield nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QColor> QtDialogs::ChooseColour(QWidget* owner, const QColor& initial) {
    // getColor returns an invalid colour when cancelled.
    const QColor colour = QColorDialog::getColor(initial, owner);
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

QMessageBox::StandardButton QtDialogs::Ask(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.setWindowFlags(kModalDialogFlags);
    WidenForCaption(&box);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    // Cancel, Escape and closing the box all come back as Cancel.
    if (answer == QMessageBox::Yes || answer == QMessageBox::No) {
        return static_cast<QMessageBox::StandardButton>(answer);
    }
    return QMessageBox::Cancel;
}

void QtDialogs::Tell(QWidget* owner, const QString& title, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
    box.setWindowFlags(kModalDialogFlags);
    WidenForCaption(&box);
    box.exec();
}

// The name is looked up under the current DefaultExt; with none stored, the result is an empty
// string.
QString CommonDialog::FileName() const {
    const auto found = lastNames_.find(DefaultExt);
    return found == lastNames_.end() ? QString() : found->second;
}

std::optional<QString> CommonDialog::Show(Dialogs& dialogs, QWidget* owner, bool save,
                                          const std::optional<QString>& name) {
    FileRequest request;
    request.title = DialogTitle;
    request.filter = Filter;
    request.defaultSuffix = DefaultExt;
    request.folder = InitDir;
    // A given name, even an empty one, replaces the remembered one. When that leaves no name but
    // one is remembered, the dialog starts in the remembered file's folder instead of InitDir.
    request.fileName = name.value_or(FileName());
    if (request.fileName.isEmpty() && !FileName().isEmpty()) request.folder = QFileInfo(FileName()).absolutePath();
    request.save = save;
    // kOpenFlags (6148) contains the 4096 bit and kSaveFlags (2054) does not.
    request.mustExist = (Flags & 4096) != 0;
    const std::optional<QString> chosen = dialogs.ChooseFile(owner, request);
    // An empty path counts as no choice and leaves the remembered name as it was.
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    // The path is stored under the extension in force at this showing, so stage files and bitmaps
    // are remembered apart.
    lastNames_[DefaultExt] = *chosen;
    return chosen;
}

}  // namespace plimo::editor
