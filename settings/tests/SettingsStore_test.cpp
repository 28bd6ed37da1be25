// The progress record in the per-user INI store, read and written through a
// temporary configuration folder.
#include "settings/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <QDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plimo {

// The slots share configHome_, set once in initTestCase. init removes the settings file before
// every test slot, so each one starts from a first run.
class SettingsStoreTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir configHome_;

    // Writes the file's bytes directly, bypassing SaveProgress, so a test controls exactly what
    // the reader sees. WriteOnly truncates an existing file.
    void WriteStoreText(const QByteArray& text) {
        QFile file(SettingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // An empty array when the file is missing or cannot be opened.
    static QByteArray StoreText() {
        QFile file(SettingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The music paths hold non-ASCII text, a comma, '=', ';', quotes, '@', a backslash and
    // surrounding spaces, which the writer must escape and the reader restore.
    static Progress Sample() {
        Progress p;
        p.total = 4321;
        p.smile = true;
        p.stageSelect = true;
        p.zeroGStage = true;
        p.music = true;
        p.musicFile(MusicSlot::Playing) = "/home/user/音楽/play, loud.mid";
        p.musicFile(MusicSlot::Ending) = " spaced =;\"quoted\" @odd\\path.ogg ";
        p.musicFile(MusicSlot::GameOver) = "/tmp/over.mid";
        return p;
    }

    static void CompareProgress(const Progress& actual, const Progress& expected) {
        QCOMPARE(actual.total, expected.total);
        QCOMPARE(actual.smile, expected.smile);
        QCOMPARE(actual.speedSet, expected.speedSet);
        QCOMPARE(actual.stageSelect, expected.stageSelect);
        QCOMPARE(actual.gravitySet, expected.gravitySet);
        QCOMPARE(actual.zeroGStage, expected.zeroGStage);
        QCOMPARE(actual.reverse, expected.reverse);
        QCOMPARE(actual.music, expected.music);
        for (int i = 0; i < kMusicSlotCount; ++i) {
            QCOMPARE(actual.musicFiles[i], expected.musicFiles[i]);
        }
    }

    // The keys of the [Settings] section in file order, unescaped.
    static QStringList SettingsKeysInFileOrder() {
        QStringList keys;
        bool inSection = false;
        for (const QByteArray& line : StoreText().split('\n')) {
            if (line.startsWith('[')) {
                // Any section header switches the state, and only an exact "[Settings]" line
                // enters the section.
                inSection = line == "[Settings]";
                continue;
            }
            const int equals = line.indexOf('=');
            // equals > 0 skips lines with no key; percent decoding turns "Get%20Total" back into
            // "Get Total".
            if (inSection && equals > 0) {
                keys << QString::fromUtf8(QByteArray::fromPercentEncoding(line.left(equals)));
            }
        }
        return keys;
    }

private slots:
    void initTestCase() {
        QVERIFY(configHome_.isValid());
        // QSettings takes the folder once, at its first use in the process.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_.path()));
        QCOMPARE(SettingsFilePath(), configHome_.path() + "/plimo/plimo.ini");
        // The file QSettings itself would use for the user scope.
        QCOMPARE(SettingsFilePath(),
                 QSettings(QSettings::IniFormat, QSettings::UserScope, "plimo", "plimo").fileName());
    }

    void init() {
        QFile::remove(SettingsFilePath());
    }

    void firstRunGivesDefaults() {
        CompareProgress(LoadProgress(), Progress{});
    }

    void saveWritesTheThirteenKeysInOrderAndReadsBack() {
        SaveProgress(Sample());
        QStringList expectedKeys;
        for (const char* key : kProgressKeys) expectedKeys << QString::fromLatin1(key);
        // All thirteen keys appear once each, in kProgressKeys order.
        QCOMPARE(SettingsKeysInFileOrder(), expectedKeys);
        const QByteArray text = StoreText();
        // The space in the key is written as %20, and the total is written in decimal.
        QVERIFY(text.contains("Get%20Total=4321\n"));
        QVERIFY(text.contains("Smile=True\n"));
        QVERIFY(text.contains("Speed%20Set=False\n"));
        CompareProgress(LoadProgress(), Sample());
        // Written as QSettings writes it: QSettings reads the same texts.
        QSettings raw(SettingsFilePath(), QSettings::IniFormat);
        for (int i = 0; i < kMusicSlotCount; ++i) {
            QCOMPARE(raw.value(QStringLiteral("Settings/") + QString::fromLatin1(kProgressKeys[8 + i])).toString(),
                     QString::fromStdString(Sample().musicFiles[i]));
        }
    }

    // A full disk (a file-size limit on a child, SIGXFSZ ignored, so a write
    // fails as with ENOSPC): the save says it failed and the old record stays
    // whole, nothing left beside it.
    void aFullDiskLeavesTheOldRecordWhole() {
        QVERIFY(SaveProgress(Sample()));
        const QByteArray old = StoreText();
        // fork confines the file-size limit to the child, so the parent can still check the files.
        const pid_t child = ::fork();
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            // A 10-byte limit: the new record's text is longer, so writing it fails partway.
            const struct rlimit small { 10, 10 };
            ::setrlimit(RLIMIT_FSIZE, &small);
            Progress p;
            p.total = 1;
            ::_exit(SaveProgress(p) ? 1 : 0);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(StoreText(), old);
        // QDir::Hidden includes dot files, so the check also covers any hidden file left beside
        // plimo.ini.
        QCOMPARE(QDir(QFileInfo(SettingsFilePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("plimo.ini")});
    }

    void laterSavesKeepTheOrderAndOtherEntries() {
        // The keys stand out of table order, and another section must survive the save.
        WriteStoreText("[Other]\nkept=yes\n[Settings]\nZeroG%20Stage=True\nGet%20Total=7\n");
        Progress p = LoadProgress();
        QCOMPARE(p.total, std::int16_t(7));
        QVERIFY(p.zeroGStage);
        p.total = 8;
        SaveProgress(p);
        // Saving twice checks that a repeated save neither duplicates keys nor loses the other
        // section.
        SaveProgress(p);
        QCOMPARE(SettingsKeysInFileOrder().size(), int(kProgressKeys.size()));
        QCOMPARE(SettingsKeysInFileOrder().first(), QStringLiteral("Get Total"));
        QCOMPARE(SettingsKeysInFileOrder().last(), QStringLiteral("Music File Game Over"));
        QSettings raw(SettingsFilePath(), QSettings::IniFormat);
        QCOMPARE(raw.value("Other/kept").toString(), QStringLiteral("yes"));
        CompareProgress(LoadProgress(), p);
    }

    void valuesThatDoNotConvertReadAsDefaults() {
        WriteStoreText(
            "[Settings]\n"
            "Get%20Total=lots\n"
            "Smile=maybe\n"
            "Speed%20Set=1\n"
            "Stage%20Select=-1\n"
            "Gravity%20Set=\n"
            "ZeroG%20Stage=False\n"
            "Reverse=2.5.1\n"
            "Music=True\n"
            "Music%20File%20Clear=/music/clear.mid\n");
        // Traces: "lots" gives 0. "maybe", an empty value, "False" and "2.5.1" (stops at the
        // second dot) give false. "1", "-1" and "True" give true.
        Progress expected;
        expected.speedSet = true;
        expected.stageSelect = true;
        expected.music = true;
        expected.musicFile(MusicSlot::Clear) = "/music/clear.mid";
        CompareProgress(LoadProgress(), expected);

        // One over kMaxTotal and a negative total both read as 0; 5000 itself is kept.
        WriteStoreText("[Settings]\nGet%20Total=5001\n");
        QCOMPARE(LoadProgress().total, std::int16_t(0));
        WriteStoreText("[Settings]\nGet%20Total=-3\n");
        QCOMPARE(LoadProgress().total, std::int16_t(0));
        WriteStoreText("[Settings]\nGet%20Total=5000\n");
        QCOMPARE(LoadProgress().total, std::int16_t(5000));
    }

    // Typed values are text like any other: a blob that asks for a string of
    // gigabytes is never decoded, and reads as the default.
    void typedValuesAreNeverDecoded() {
        WriteStoreText(
            "[Settings]\n"
            "Get%20Total=@Variant(\\0\\0\\0\\n\\0\\x7f\\xff\\xff\\xf0)\n"
            "Smile=@Variant(\\0\\0\\0\\x1c\\0\\xff\\xff\\xff\\xf0)\n"
            "Music=True\n"
            "Music%20File%20Clear=@ByteArray(\\x7f\\xff\\xff\\xf0)\n");
        const Progress p = LoadProgress();
        // The typed text is neither a whole number nor a truth value, so it reads as the defaults.
        QCOMPARE(p.total, std::int16_t(0));
        QVERIFY(!p.smile);
        QVERIFY(p.music);
        // A music path keeps the stored text as it stands, with no conversion.
        QVERIFY(p.musicFile(MusicSlot::Clear).rfind("@ByteArray(", 0) == 0);
    }

    // A file the reader refuses (over 1 MB, a named pipe) holds what the
    // player had: it is said, played with the defaults and never
    // overwritten, and nothing waits on the pipe.
    void aFileTheReaderRefusesIsNeverOverwritten() {
        QByteArray big = "[Settings]\nGet%20Total=123\nSmile=True\n";
        // A comment line of 1 << 20 bytes (1048576) takes the file past the 1 MB limit.
        big += "; " + QByteArray(1 << 20, 'x') + "\n";
        WriteStoreText(big);
        QVERIFY(UnreadableSettings().find("is larger than 1 MB") != std::string::npos);
        CompareProgress(LoadProgress(), Progress{});
        // The refused file is not overwritten, and the save reports false.
        QVERIFY(!SaveProgress(Progress{}));
        QCOMPARE(StoreText(), big);

        QFile::remove(SettingsFilePath());
        // mkfifo puts a named pipe at the settings path.
        QCOMPARE(::mkfifo(QFile::encodeName(SettingsFilePath()).constData(), 0600), 0);
        QVERIFY(UnreadableSettings().find("is a named pipe") != std::string::npos);
        CompareProgress(LoadProgress(), Progress{});
        QVERIFY(!SaveProgress(Sample()));
        // The pipe is not replaced by a regular file.
        QVERIFY(!QFileInfo(SettingsFilePath()).isFile());
        QFile::remove(SettingsFilePath());
        // Once the pipe is removed, the path counts as missing: readable again, and the save
        // succeeds.
        QCOMPARE(UnreadableSettings(), std::string());
        QVERIFY(SaveProgress(Sample()));
    }
};

}  // namespace plimo

QTEST_MAIN(plimo::SettingsStoreTest)
#include "SettingsStore_test.moc"
