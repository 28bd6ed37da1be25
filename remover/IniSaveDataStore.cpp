#include "IniSaveDataStore.h"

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

std::optional<std::string> IniSaveDataStore::ReadSetting(const std::string& key) {
    const auto store = OpenStore();
    store->beginGroup(QString::fromLatin1(kSection));
    const QString name = QString::fromStdString(key);
    if (!store->contains(name)) return std::nullopt;
    const QVariant value = store->value(name);
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',').toStdString();
    return value.toString().toStdString();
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
