// The remover against the game's real store in a temporary configuration
// folder: the game saves, the remover deletes, the game starts afresh.
#include "IniSaveDataStore.h"
#include "game/windows/Preferences.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class RemoverStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir configHome_;
    QTemporaryDir folder_;

    void Put(const QString& name) {
        QFile file(folder_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }

private slots:
    void initTestCase() {
        QVERIFY(configHome_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_.path()));
        QCOMPARE(modKiller::IniSaveDataStore::FilePath(), plimo::SettingsFilePath());
    }

    void fourYesAfterTheFifthSecretGivesAFirstRun() {
        plimo::Progress progress;
        progress.total = 3100;
        progress.smile = progress.speedSet = progress.stageSelect = progress.gravitySet = true;
        progress.zeroGStage = true;
        progress.music = true;
        progress.musicFile(plimo::MusicSlot::Playing) = "/m/a.mid";
        plimo::SaveProgress(progress);
        plimo::Preferences preferences{2, true, true};
        preferences.bindings.Set({plimo::input::Action::SelfDestruct, 0}, plimo::input::Input::Key('K'));
        QVERIFY(plimo::SavePreferences(preferences));
        Put(QStringLiteral("ZeroG.stg"));
        Put(QStringLiteral("NonOil.bmp"));

        modKiller::IniSaveDataStore store;
        QCOMPARE(store.ReadSetting("ZeroG Stage").value_or("?"), std::string("True"));
        const auto outcome = modKiller::Main([](const std::string&) { return true; }, store,
                                             folder_.path().toStdString());
        QVERIFY(outcome == modKiller::Outcome::Deleted);

        QVERIFY(QFile::exists(folder_.filePath("plimo.myg")));
        QVERIFY(QFile::exists(folder_.filePath("plimo.sec")));
        QVERIFY(!QFile::exists(folder_.filePath("ZeroG.stg")));
        QVERIFY(!QFile::exists(plimo::SettingsFilePath()));
        // The player's preferences are not save data: they stay.
        QVERIFY(plimo::LoadPreferences() == preferences);

        const plimo::Progress fresh = plimo::LoadProgress();
        QCOMPARE(fresh.total, std::int16_t(0));
        QVERIFY(!fresh.smile && !fresh.speedSet && !fresh.stageSelect && !fresh.gravitySet);
        QVERIFY(!fresh.zeroGStage && !fresh.reverse && !fresh.music);
        QVERIFY(fresh.musicFile(plimo::MusicSlot::Playing).empty());
    }

    void anEmptyStoreIsNoError() {
        QFile::remove(plimo::SettingsFilePath());
        modKiller::IniSaveDataStore store;
        QVERIFY(!store.ReadSetting("ZeroG Stage"));
        store.DeleteAll();
        QVERIFY(!QFile::exists(plimo::SettingsFilePath()));
    }

    // A typed value is read as its text, never decoded.
    void typedValuesReadAsText() {
        QFile file(plimo::SettingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\nZeroG%20Stage=@Variant(\\0\\0\\0\\n\\0\\x7f\\xff\\xff\\xf0)\n");
        file.close();
        modKiller::IniSaveDataStore store;
        QVERIFY(store.ReadSetting("ZeroG Stage").value_or("").rfind("@Variant(", 0) == 0);
        store.DeleteAll();
    }
};

QTEST_GUILESS_MAIN(RemoverStoreTest)
#include "remover_store_test.moc"
