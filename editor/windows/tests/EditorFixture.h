// The editor's windows with scripted dialogs, for the window tests.
#pragma once

#include "editor/windows/Dialogs.h"
#include "editor/windows/EditorWindows.h"
#include "stage/StageFile.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace plimo::editor::testing {

// Answers every dialog from a script and records every message.
class ScriptedDialogs : public Dialogs {
public:
    std::optional<QString> ChooseFile(QWidget*, const FileRequest& request) override {
        fileRequests.push_back(request);
        if (files.empty()) return std::nullopt;
        const QString chosen = files.front();
        files.pop_front();
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    }
    std::optional<QColor> ChooseColour(QWidget*, const QColor& initial) override {
        colourOffered = initial;
        return colour;
    }
    QMessageBox::StandardButton Ask(QWidget*, const QString& title, const QString& text) override {
        questions << title + QStringLiteral(" | ") + text;
        return answer;
    }
    void Tell(QWidget*, const QString&, const QString& text, QMessageBox::Icon) override {
        messages << text;
    }

    std::deque<QString> files;  // an empty name ends the dialog with no choice
    std::vector<FileRequest> fileRequests;
    std::optional<QColor> colour;
    QColor colourOffered;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QStringList questions, messages;
};

// A started editor.
struct StartedEditor {
    StartedEditor() : windows(std::make_unique<EditorWindows>(dialogs)) { windows->StartUp(); }
    mod1::Document& doc() { return windows->editor().document(); }

    ScriptedDialogs dialogs;
    std::unique_ptr<EditorWindows> windows;
};

// The bytes a save of `doc` would write: comparing them before and after
// shows whether an action touched the document.
inline std::string SavedBytes(const mod1::Document& doc) {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("doc.stg")).toStdString();
    StageFileError error;
    if (!WriteStageFile(path, doc.set, doc.set.lives, error)) return "unwritable: " + error.text();
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// Once the test-play window is up, holds the right arrow in it. True once
// it has been pressed.
class HoldRightInTestPlay {
public:
    HoldRightInTestPlay() {
        QObject::connect(&driver_, &QTimer::timeout, [this] {
            QWidget* play = QApplication::activeModalWidget();
            if (pressed || play == nullptr || play->objectName() != QStringLiteral("TestPlay")) return;
            pressed = true;
            QTest::keyPress(play->focusWidget() ? play->focusWidget() : play, Qt::Key_Right);
        });
        driver_.start(20);
    }
    bool pressed = false;

private:
    QTimer driver_;
};

}  // namespace plimo::editor::testing
