#include "settings/SettingsStore.h"

#include "common/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <algorithm>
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

// Where QSettings keeps the INI file of the user scope, worked out without
// opening one: a QSettings reads its files (the system's too) as it is made.
QString SettingsFilePath() {
    const QString name = QString::fromLatin1(kSettingsApplication);
    return QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QLatin1Char('/') + name + QLatin1Char('/') + name + QStringLiteral(".ini"))
        .absoluteFilePath();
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

void SaveProgress(const Progress& p) {
    const auto texts = ProgressToTexts(p);
    QString path;
    {
        const auto opened = OpenStore();
        QSettings& store = *opened;
        path = store.fileName();
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteProgressKeys(store, texts);
        if (store.status() != QSettings::NoError) return;
    }
    PutKeysInTableOrder(path);
}

}  // namespace plimo

namespace plimo {

std::optional<std::string> ReadStoredText(const std::string& key) {
    const auto entries = ReadSection();
    const auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

void DeleteAllSettings() {
    QString path;
    {
        const auto store = OpenStore();
        path = store->fileName();
        store->clear();
        store->sync();
    }
    QFile::remove(path);
}

}  // namespace plimo
