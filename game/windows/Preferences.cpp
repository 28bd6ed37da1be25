/*
 * Finds, reads and writes the preferences file; saving replaces the file whole through QSaveFile,
 * so the old file stays until the commit succeeds.
 */
#include "game/windows/Preferences.h"

#include "common/IniText.h"
#include "common/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace plimo {

QString PreferencesFilePath() {
    const std::string config = UserConfigHome();
    // With no configuration home the path is empty, and saving then fails at once.
    if (config.empty()) return {};
    return QFile::decodeName(config.c_str()) + QStringLiteral("plimo/preferences.ini");
}

// Read as the settings are: a regular file of at most 1 MB, never waiting
// on a pipe.
Preferences LoadPreferences() {
    const auto text = ReadSettingsFile(QFile::encodeName(PreferencesFilePath()).toStdString());
    return ParsePreferences(text.value_or(std::string()));
}

bool SavePreferences(const Preferences& p) {
    const QString path = PreferencesFilePath();
    if (path.isEmpty()) return false;
    FileReadFailure failure;
    ReadSettingsFile(QFile::encodeName(path).toStdString(), &failure);
    // A file that exists but cannot be read is never overwritten; only a missing file lets saving
    // go on.
    if (failure && failure.kind != FileReadFailure::Kind::Missing) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QByteArray::fromStdString(PreferencesText(p)));
    return file.commit();
}

}  // namespace plimo
