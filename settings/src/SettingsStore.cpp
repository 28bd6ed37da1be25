#include "settings/SettingsStore.h"

#include "common/FileWriter.h"
#include "common/IniText.h"
#include "common/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace plimo {

namespace {

constexpr const char* kGroup = kSettingsSection;
constexpr std::size_t kKeyCount = kProgressKeys.size();

// The settings file's [Settings] section, read as plain text: never through
// QSettings, whose INI reader decodes "@Variant(...)" values into objects of
// any size a file asks for.
std::map<std::string, std::string> ReadSection() {
    const auto text = ReadSettingsFile(QFile::encodeName(SettingsFilePath()).toStdString());
    return ReadIniSection(text.value_or(std::string()), kGroup);
}

}  // namespace

// plimo/plimo.ini in the user's configuration folder (common/UserFolders.h),
// worked out without a QSettings: one reads its files (the system's too) as
// it is made.
QString SettingsFilePath() {
    const QString name = QString::fromLatin1(kSettingsApplication);
    const std::string config = UserConfigHome();
    if (config.empty()) return {};
    return QFile::decodeName(config.c_str()) + name + QLatin1Char('/') + name + QStringLiteral(".ini");
}

Progress LoadProgress() {
    const auto entries = ReadSection();
    std::array<const std::string*, kKeyCount> present{};
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const auto found = entries.find(kProgressKeys[i]);
        if (found != entries.end()) present[i] = &found->second;
    }
    return ProgressFromTexts(present);
}

std::string UnreadableSettings() {
    const QString path = SettingsFilePath();
    if (path.isEmpty()) return "there is no home folder to keep the settings in";
    FileReadFailure failure;
    ReadSettingsFile(QFile::encodeName(path).toStdString(), &failure);
    if (!failure || failure.kind == FileReadFailure::Kind::Missing) return {};
    return path.toStdString() + " " + failure.Describe(kLargestSettingsFile);
}

bool SaveProgress(const Progress& p) {
    const QString path = SettingsFilePath();
    if (path.isEmpty()) return false;
    const auto texts = ProgressToTexts(p);
    std::vector<std::pair<std::string, std::string>> values;
    for (std::size_t i = 0; i < kKeyCount; ++i) values.emplace_back(kProgressKeys[i], texts[i]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The keys are set in the file's text as it stands, in the table's order,
    // everything else kept; the file is replaced whole through the one
    // writer, so a full disk leaves the old record as it was. A file the
    // reader refuses holds what the player had: it stays.
    FileWriteFailure failure;
    return EditFileLocked(
        QFile::encodeName(path).toStdString(), kLargestSettingsFile,
        [&values](const std::optional<std::string>& old) {
            return std::optional<std::string>(IniWithValues(old.value_or(std::string()), kGroup, values));
        },
        failure);
}

}  // namespace plimo

namespace plimo {

std::optional<std::string> ReadStoredText(const std::string& key) {
    const auto entries = ReadSection();
    const auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

std::string DeleteAllSettings(std::optional<std::string>* removedBytes) {
    const QString path = SettingsFilePath();
    if (path.isEmpty()) return {};
    const std::string file = QFile::encodeName(path).toStdString();
    std::string bytes;
    FileReadFailure failure;
    if (!ReadRegularFile(file, kLargestSettingsFile, bytes, failure)) {
        if (failure.kind == FileReadFailure::Kind::Missing) return {};
        // Never emptied through QSettings, which would wait on a pipe.
        return path.toStdString() + " " + failure.Describe(kLargestSettingsFile);
    }
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
        return path.toStdString() + " cannot be deleted: " + std::strerror(errno);
    if (removedBytes != nullptr) *removedBytes = std::move(bytes);
    return {};
}

bool RestoreSettings(const std::string& bytes) {
    const std::string file = QFile::encodeName(SettingsFilePath()).toStdString();
    // A new file only: whatever took the name meanwhile is not replaced.
    FileWriteOptions options;
    options.replace = false;
    options.newMode = 0600;
    FileWriteFailure failure;
    return WriteFileWhole(file, bytes, failure, options);
}

}  // namespace plimo
