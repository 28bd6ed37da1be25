#include "game/windows/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace plimo {

namespace {

const QString kGroup = QStringLiteral("[Preferences]");
const QString kBindingsGroup = QStringLiteral("[Bindings]");

bool ReadFlag(const QString& text, bool& value) {
    if (text == QLatin1String("True")) value = true;
    else if (text == QLatin1String("False")) value = false;
    else return false;
    return true;
}

QString Flag(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

QString PreferencesFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/plimo/preferences.ini");
}

Preferences LoadPreferences() {
    Preferences p;
    QFile file(PreferencesFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return p;
    QTextStream in(&file);
    bool inGroup = false;
    bool inBindings = false;
    std::vector<std::pair<std::string, std::string>> bindings;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == kGroup;
            inBindings = line == kBindingsGroup;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!(inGroup || inBindings) || eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (inBindings) {
            bindings.emplace_back(key.toStdString(), value.toStdString());
        } else if (key == QLatin1String("Zoom")) {
            bool ok = false;
            const int zoom = value.toInt(&ok);
            if (ok && zoom >= 0 && zoom <= 4) p.zoom = zoom;
        } else if (key == QLatin1String("FullScreen")) {
            ReadFlag(value, p.fullScreen);
        } else if (key == QLatin1String("PauseWhenLeft")) {
            ReadFlag(value, p.pauseWhenLeft);
        }
    }
    p.bindings = input::Bindings::FromEntries(bindings);
    return p;
}

bool SavePreferences(const Preferences& p) {
    const QString path = PreferencesFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&file);
    out << kGroup << '\n'
        << "Zoom=" << p.zoom << '\n'
        << "FullScreen=" << Flag(p.fullScreen) << '\n'
        << "PauseWhenLeft=" << Flag(p.pauseWhenLeft) << '\n'
        << '\n' << kBindingsGroup << '\n';
    for (const auto& [key, value] : p.bindings.ToEntries())
        out << QString::fromStdString(key) << '=' << QString::fromStdString(value) << '\n';
    out.flush();
    return file.commit();
}

}  // namespace plimo
