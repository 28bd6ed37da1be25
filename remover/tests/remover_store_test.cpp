// The remover against the game's real store in a temporary configuration
// folder: the game saves, the remover deletes, the game starts afresh.
#include "IniSaveDataStore.h"
#include "game/view/Preferences.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// The slots share one configuration home, set once in initTestCase, and one stage folder. QtTest
// runs them in declaration order, and each test cleans up after itself, so that the next test
// finds no settings file.
class RemoverStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir configHome_;
    // The stage folder handed to the remover. Put creates the shown unlock files in it, and the
    // remover renames them back inside it.
    QTemporaryDir folder_;

    // Writes a file whose content is its own name. A failing QVERIFY here returns from this helper
    // only, not from the calling test.
    void Put(const QString& name) {
        QFile file(folder_.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }

private slots:
    void initTestCase() {
        QVERIFY(configHome_.isValid());
        // Set before any path is worked out, so that the remover's FilePath and the game's
        // SettingsFilePath both resolve under the temporary home. The comparison checks that the
        // two sides name the same file.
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
        // Preferences are saved apart from the progress record, so the test can check that
        // deleting save data leaves them in place.
        preferences.bindings.Set({plimo::input::Action::SelfDestruct, 0}, plimo::input::Input::Key('K'));
        QVERIFY(plimo::SavePreferences(preferences));
        Put(QStringLiteral("ZeroG.stg"));
        Put(QStringLiteral("NonOil.bmp"));

        modKiller::IniSaveDataStore store;
        // The remover gets the raw stored text "True", not a converted bool.
        QCOMPARE(store.ReadSetting("ZeroG Stage").value_or("?"), std::string("True"));
        // The question callback answers every question with yes.
        const auto outcome = modKiller::Main([](const std::string&) { return true; }, store,
                                             folder_.path().toStdString());
        QVERIFY(outcome == modKiller::Outcome::Deleted);

        QVERIFY(QFile::exists(folder_.filePath("plimo.myg")));
        QVERIFY(QFile::exists(folder_.filePath("plimo.sec")));
        QVERIFY(!QFile::exists(folder_.filePath("ZeroG.stg")));
        // The settings file is removed outright, not emptied.
        QVERIFY(!QFile::exists(plimo::SettingsFilePath()));
        // The player's preferences are not save data: they stay.
        QVERIFY(plimo::LoadPreferences() == preferences);

        // With the file gone, every key is missing, so ProgressFromTexts gives the first-run
        // defaults.
        const plimo::Progress fresh = plimo::LoadProgress();
        QCOMPARE(fresh.total, std::int16_t(0));
        QVERIFY(!fresh.smile && !fresh.speedSet && !fresh.stageSelect && !fresh.gravitySet);
        QVERIFY(!fresh.zeroGStage && !fresh.reverse && !fresh.music);
        QVERIFY(fresh.musicFile(plimo::MusicSlot::Playing).empty());
    }

    // A configuration folder that cannot be written: the settings cannot be
    // deleted, so nothing is renamed either, and the remover says so. (Root
    // writes anyway: there the case does not arise.)
    void aReadOnlyConfigurationChangesNothing() {
        plimo::Progress progress;
        progress.total = 123;
        progress.zeroGStage = true;
        QVERIFY(plimo::SaveProgress(progress));
        Put(QStringLiteral("ZeroG.stg"));
        const QByteArray folder = QFile::encodeName(QFileInfo(plimo::SettingsFilePath()).absolutePath());
        // Mode 0555 takes write permission off the folder that holds the settings file, so
        // unlinking that file fails with EACCES.
        QCOMPARE(::chmod(folder.constData(), 0555), 0);
        // Root passes access() anyway; Main runs only when the permissions really bind.
        const bool applies = ::access(folder.constData(), W_OK) != 0;
        std::string failure;
        modKiller::IniSaveDataStore store;
        const auto outcome = applies ? modKiller::Main([](const std::string&) { return true; }, store,
                                                       folder_.path().toStdString(), &failure)
                                     : modKiller::Outcome::Failed;
        ::chmod(folder.constData(), 0755);
        if (!applies) QSKIP("the folder's permissions do not apply (root)");
        QVERIFY(outcome == modKiller::Outcome::Failed);
        QVERIFY2(failure.find("Permission denied") != std::string::npos, failure.c_str());
        // The shown file was not renamed back, because the failed settings deletion stops the
        // remover first.
        QVERIFY(QFile::exists(folder_.filePath("ZeroG.stg")));
        QVERIFY(!QFile::exists(folder_.filePath("plimo.myg")));
        QCOMPARE(plimo::LoadProgress().total, std::int16_t(123));
        QVERIFY(plimo::LoadProgress().zeroGStage);
        QFile::remove(folder_.filePath("ZeroG.stg"));
        // Leaves no settings file behind for the following slots.
        store.DeleteAll();
    }

    // A named pipe at the settings file is never opened for reading or
    // writing: the remover says what it is and leaves it.
    void aPipeAtTheSettingsFileIsSaid() {
        QFile::remove(plimo::SettingsFilePath());
        const QByteArray path = QFile::encodeName(plimo::SettingsFilePath());
        // A FIFO at the settings path; opening it for reading would block until a writer appears.
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        modKiller::IniSaveDataStore store;
        // The pipe is refused without being opened, so the read gives nothing and does not wait.
        QVERIFY(!store.ReadSetting("ZeroG Stage"));
        const std::string why = store.DeleteAll();
        QVERIFY2(why.find("is a named pipe") != std::string::npos, why.c_str());
        QVERIFY(QFileInfo(plimo::SettingsFilePath()).exists());
        QFile::remove(plimo::SettingsFilePath());
    }

    void anEmptyStoreIsNoError() {
        QFile::remove(plimo::SettingsFilePath());
        modKiller::IniSaveDataStore store;
        QVERIFY(!store.ReadSetting("ZeroG Stage"));
        // A missing file counts as already deleted, so DeleteAll returns an empty reason.
        QCOMPARE(store.DeleteAll(), std::string());
        QVERIFY(!QFile::exists(plimo::SettingsFilePath()));
    }

    // A typed value is read as its text, never decoded.
    void typedValuesReadAsText() {
        QFile file(plimo::SettingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written with QFile, not QSettings, so the typed-value text lands in the file byte for
        // byte.
        file.write("[Settings]\nZeroG%20Stage=@Variant(\\0\\0\\0\\n\\0\\x7f\\xff\\xff\\xf0)\n");
        file.close();
        modKiller::IniSaveDataStore store;
        // rfind(prefix, 0) == 0 is a prefix test: the stored text comes back unchanged.
        QVERIFY(store.ReadSetting("ZeroG Stage").value_or("").rfind("@Variant(", 0) == 0);
        store.DeleteAll();
    }
};

QTEST_GUILESS_MAIN(RemoverStoreTest)
#include "remover_store_test.moc"
