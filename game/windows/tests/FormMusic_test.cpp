// The music settings dialog: its layout, the browse buttons through an
// injected chooser, and what OK and cancel do to the progress.
#include "game/windows/FormMusic.h"

#include "ui/Japanese.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace plimo {

// Covers FormMusic both built directly and shown through ShowMusicDialog, with a recording chooser
// in place of a real file dialog.
class FormMusicTest : public QObject {
    Q_OBJECT

private:
    // One call to the chooser, with the arguments it got, so tests can check its title, starting
    // folder, offered file name and filters.
    struct ChooserCall {
        QString title, folder, fileName, filters;
    };
    QList<ChooserCall> calls_;
    QStringList answers_;  // what the chooser gives, one per call

    // Music off and a different file in every slot, so a slot taken by the wrong box shows up;
    // total 12 is there to prove the dialog leaves it alone.
    static Progress Sample() {
        Progress p;
        p.music = false;
        p.total = 12;
        p.musicFile(MusicSlot::Playing) = "/m/play.mid";
        p.musicFile(MusicSlot::Clear) = "/m/clear.mid";
        p.musicFile(MusicSlot::Ending) = "/m/ending.mid";
        p.musicFile(MusicSlot::Missing) = "/m/missing.mid";
        p.musicFile(MusicSlot::GameOver) = "/m/over.mid";
        return p;
    }

    // The boxes go Music1 Playing, Music2 Clear, Music3 Ending, Music4 Missing, Music5 GameOver,
    // as the layout test checks.
    static QLineEdit* Box(QWidget* form, int n) {
        return form->findChild<QLineEdit*>(QStringLiteral("Music%1").arg(n));
    }
    // A failing QVERIFY here leaves only this helper, not the test that called it; the failure is
    // still recorded.
    static void Click(QWidget* form, const QString& name) {
        auto* button = form->findChild<QPushButton*>(name);
        QVERIFY2(button != nullptr, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Runs `body` on the music dialog once it is showing modally, then
    // shows it through ShowMusicDialog.
    void RunDialog(Progress& progress, std::function<void(FormMusic*)> body) {
        // A shown owner to put the dialog over; it lives only as long as this call.
        QWidget owner;
        owner.show();
        // The zero-delay timer fires only once the event loop runs, which is inside the modal loop
        // that ShowMusicDialog starts below.
        QTimer::singleShot(0, this, [body] {
            auto* form = dynamic_cast<FormMusic*>(QApplication::activeModalWidget());
            QVERIFY(form != nullptr);
            body(form);
            if (form->isVisible()) form->reject();  // a failed check must not hang the test
        });
        // Blocks until the dialog closes; `progress` is checked only after this returns.
        ShowMusicDialog(&owner, progress, QStringLiteral("/stages/"));
    }

private slots:
    // A fresh recording chooser for each test: it hands out `answers_` in order and an empty
    // string once they run out, which the dialog takes as no choice.
    void init() {
        calls_.clear();
        answers_.clear();
        SetMusicFileChooser([this](QWidget*, const QString& title, const QString& folder,
                                   const QString& fileName, const QString& filters) {
            calls_.append({title, folder, fileName, filters});
            return answers_.isEmpty() ? QString() : answers_.takeFirst();
        });
    }
    // An empty function puts the dialog's own chooser back once all tests are done.
    void cleanupTestCase() { SetMusicFileChooser({}); }
    void initTestCase() { SetUpJapanese(*qApp); }

    void laysOutTheFiveSlots() {
        FormMusic form(nullptr, Sample(), QStringLiteral("/stages/"));
        QCOMPARE(form.windowTitle(), QStringLiteral("音楽の設定"));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(form.size(), QSize(457, 153));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        const struct {
            const char* name;
            QRect place;
        } expected[] = {
            {"Music1", {8, 32, 217, 20}},   {"Open1", {152, 8, 73, 23}},
            {"Music2", {8, 80, 217, 20}},   {"Open2", {152, 56, 73, 23}},
            {"Music4", {8, 128, 217, 20}},  {"Open4", {152, 104, 73, 23}},
            {"Music3", {232, 80, 217, 20}}, {"Open3", {376, 56, 73, 23}},
            {"Music5", {232, 128, 217, 20}}, {"Open5", {376, 104, 73, 23}},
            {"chkMusic", {232, 8, 217, 17}}, {"cmdOK", {232, 32, 105, 23}},
            {"cmdCancel", {344, 32, 105, 23}},
        };
        for (const auto& control : expected) {
            auto* widget = form.findChild<QWidget*>(QString::fromLatin1(control.name));
            QVERIFY2(widget != nullptr, control.name);
            QCOMPARE(widget->geometry(), control.place);
        }
        QCOMPARE(Box(&form, 1)->text(), QStringLiteral("/m/play.mid"));
        QCOMPARE(Box(&form, 2)->text(), QStringLiteral("/m/clear.mid"));
        QCOMPARE(Box(&form, 3)->text(), QStringLiteral("/m/ending.mid"));
        QCOMPARE(Box(&form, 4)->text(), QStringLiteral("/m/missing.mid"));
        QCOMPARE(Box(&form, 5)->text(), QStringLiteral("/m/over.mid"));
        QVERIFY(!form.findChild<QCheckBox*>("chkMusic")->isChecked());
        QCOMPARE(form.findChild<QPushButton*>("Open1")->text(), QStringLiteral("参照"));
        QCOMPARE(form.findChild<QPushButton*>("cmdCancel")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QVERIFY(form.findChild<QPushButton*>("cmdOK")->isDefault());
    }

    void browseFillsOnlyAChosenFile() {
        FormMusic form(nullptr, Sample(), QStringLiteral("/stages/"));
        // The second answer is empty, standing for a chooser closed without a file, so box 5 must
        // keep its old text.
        answers_ << QStringLiteral("/chosen/new.rmi") << QString();
        Click(&form, "Open4");
        Click(&form, "Open5");  // no choice
        QCOMPARE(calls_.size(), 2);
        QCOMPARE(calls_[0].title, QStringLiteral("音楽ファイルを開く"));
        QCOMPARE(calls_[0].folder, QStringLiteral("/stages/"));
        // The first filter, the one shown, takes every kind that plays.
        QCOMPARE(calls_[0].filters,
                 QStringLiteral("音楽ファイル (*.mid *.midi *.rmi *.ogg *.mp3 *.wav *.flac);;"
                                "MIDI シーケンサ (*.mid *.rmi);;すべてのファイル (*)"));
        QCOMPARE(Box(&form, 4)->text(), QStringLiteral("/chosen/new.rmi"));
        QCOMPARE(Box(&form, 5)->text(), QStringLiteral("/m/over.mid"));
        // The next browse offers the music file chosen last.
        QCOMPARE(calls_[1].fileName, QStringLiteral("/chosen/new.rmi"));
    }

    // A typed path is kept even though no such file exists, a cleared box empties its slot, and
    // every other slot and the total stay as they were.
    void okCopiesTheBoxesAndTheSwitch() {
        Progress progress = Sample();
        answers_ << QStringLiteral("/chosen/clear.mid");
        RunDialog(progress, [this](FormMusic* form) {
            Click(form, "Open2");
            Box(form, 1)->setText(QStringLiteral("/typed/but/missing.mid"));
            Box(form, 5)->clear();
            // Clicked near the left edge, where the check box is drawn.
            QTest::mouseClick(form->findChild<QCheckBox*>("chkMusic"), Qt::LeftButton, {}, QPoint(6, 8));
            Click(form, "cmdOK");
        });
        Progress expected = Sample();
        expected.music = true;
        expected.musicFile(MusicSlot::Playing) = "/typed/but/missing.mid";
        expected.musicFile(MusicSlot::Clear) = "/chosen/clear.mid";
        expected.musicFile(MusicSlot::GameOver).clear();
        QCOMPARE(progress.music, expected.music);
        QCOMPARE(progress.total, expected.total);
        // Every slot is compared, not only the ones changed.
        for (int i = 0; i < kMusicSlotCount; ++i) QCOMPARE(progress.musicFiles[i], expected.musicFiles[i]);
    }

    // Return acts on the default button, OK, so the switch set in the box reaches the progress.
    void enterIsOk() {
        Progress progress = Sample();
        RunDialog(progress, [](FormMusic* form) {
            form->findChild<QCheckBox*>("chkMusic")->setChecked(true);
            QTest::keyClick(form, Qt::Key_Return);
        });
        QVERIFY(progress.music);
    }

    void cancelEscAndCloseChangeNothing_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("cancel button") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    // The browse and the switch do change the dialog, as the first check in the body shows, yet
    // none of the three ways out writes them to the progress.
    void cancelEscAndCloseChangeNothing() {
        QFETCH(int, how);
        Progress progress = Sample();
        answers_ << QStringLiteral("/chosen/other.mid");
        RunDialog(progress, [this, how](FormMusic* form) {
            Click(form, "Open1");
            QCOMPARE(Box(form, 1)->text(), QStringLiteral("/chosen/other.mid"));
            form->findChild<QCheckBox*>("chkMusic")->setChecked(true);
            if (how == 0) Click(form, "cmdCancel");
            if (how == 1) QTest::keyClick(form, Qt::Key_Escape);
            if (how == 2) form->close();
        });
        QVERIFY(!progress.music);
        QCOMPARE(progress.musicFile(MusicSlot::Playing), std::string("/m/play.mid"));
    }

    // Runs only when PLIMO_SCREENSHOTS names a folder; otherwise the test skips.
    void screenshots() {
        const QString folder = qEnvironmentVariable("PLIMO_SCREENSHOTS");
        if (folder.isEmpty()) QSKIP("set PLIMO_SCREENSHOTS to a folder to save pictures");
        FormMusic form(nullptr, Sample(), QStringLiteral("/stages/"));
        form.show();
        form.grab().save(folder + "/form_music.png");
    }
};

}  // namespace plimo

QTEST_MAIN(plimo::FormMusicTest)
#include "FormMusic_test.moc"
