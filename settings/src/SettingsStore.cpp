#include "settings/SettingsStore.h"

#include "common/IniText.h"
#include "common/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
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

namespace plimo {

namespace {

constexpr const char* kGroup = kSettingsSection;
constexpr std::size_t kKeyCount = kProgressKeys.size();

QString KeyName(std::size_t index) { return QString::fromLatin1(kProgressKeys[index]); }

// A key as the INI writer writes it: letters, digits, "-", "_" and "." as
// they are, other ASCII characters as %XX.
QByteArray EscapedKey(const char* key) {
    QByteArray out;
    for (const char* c = key; *c != '\0'; ++c) {
        const char ch = *c;
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
            ch == '-' || ch == '_' || ch == '.') {
            out += ch;
        } else {
            out += '%' + QByteArray::number(static_cast<unsigned char>(ch), 16).toUpper().rightJustified(2, '0');
        }
    }
    return out;
}

// Where a line of the [Settings] section goes: the key's place in the
// table, or after the thirteen keys for anything else.
std::size_t LineRank(const QByteArray& line) {
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0) return kKeyCount;
    const QByteArray key = line.left(equals).trimmed();
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (key == EscapedKey(kProgressKeys[i])) return i;
    }
    return kKeyCount;
}

// The INI writer sorts the keys of a section by name. The record is kept in
// table order, so the lines of the [Settings] section are put in that order;
// the content stays the same, and the file is replaced in one step.
void PutKeysInTableOrder(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return;
    QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    const QByteArray header = QByteArray("[") + kGroup + "]";
    auto begin = std::find_if(lines.begin(), lines.end(),
                              [&](const QByteArray& line) { return line.trimmed() == header; });
    if (begin == lines.end()) return;
    ++begin;
    auto end = std::find_if(begin, lines.end(),
                            [](const QByteArray& line) { return line.startsWith('['); });
    // Blank lines close the section; they stay where they are.
    auto lastEntry = std::find_if(begin, end, [](const QByteArray& line) { return line.trimmed().isEmpty(); });
    std::stable_sort(begin, lastEntry, [](const QByteArray& a, const QByteArray& b) {
        return LineRank(a) < LineRank(b);
    });
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(lines.join('\n'));
    out.commit();
}

void WriteProgressKeys(QSettings& store, const std::array<std::string, kKeyCount>& texts) {
    store.beginGroup(QString::fromLatin1(kGroup));
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        store.setValue(KeyName(i), QString::fromStdString(texts[i]));
    }
    store.endGroup();
    store.sync();
}

// INI form in the user's configuration folder.
std::unique_ptr<QSettings> OpenStore() {
    return std::make_unique<QSettings>(SettingsFilePath(), QSettings::IniFormat);
}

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
    // A file the reader refuses holds what the player had: it stays.
    if (!UnreadableSettings().empty()) return false;
    const auto texts = ProgressToTexts(p);
    QString path;
    {
        const auto opened = OpenStore();
        QSettings& store = *opened;
        path = store.fileName();
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteProgressKeys(store, texts);
        if (store.status() != QSettings::NoError) return false;
    }
    PutKeysInTableOrder(path);
    return true;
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
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = ::close(fd) == 0 && done == bytes.size();
    if (!ok) ::unlink(file.c_str());
    return ok;
}

}  // namespace plimo
