#include "IniSaveDataStore.h"

#include "common/IniText.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

#include <memory>

namespace modKiller {

namespace {

// The same file the game writes: INI form in the user's configuration folder.
std::unique_ptr<QSettings> OpenStore() {
    const QString name = QString::fromLatin1(kApplication);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, name, name);
}

}  // namespace

QString IniSaveDataStore::FilePath() { return OpenStore()->fileName(); }

// Read as plain text: QSettings' INI reader would decode "@Variant(...)"
// values into objects of any size a file asks for.
std::optional<std::string> IniSaveDataStore::ReadSetting(const std::string& key) {
    const auto text = plimo::ReadSettingsFile(QFile::encodeName(FilePath()).toStdString());
    if (!text) return std::nullopt;
    const auto entries = plimo::ReadIniSection(*text, kSection);
    const auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

void IniSaveDataStore::DeleteAll() {
    QString path;
    {
        const auto store = OpenStore();
        path = store->fileName();
        store->clear();
        store->sync();
    }
    QFile::remove(path);
}

}  // namespace modKiller
