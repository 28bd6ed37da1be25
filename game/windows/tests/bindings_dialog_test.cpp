// "操作の設定" on the offscreen platform: a slot changed by a key or a pad
// button, a binding used by another action named and holding OK back, the
// menus' own keys refused, the defaults given back; and in the play window,
// a key of the player's own reaching the engine as the key it stands for.
#include "game/windows/BindingsDialog.h"

#include "ModalHelper.h"
#include "game/windows/FormMain.h"
#include "game/view/Message.h"
#include "game/view/PlayView.h"
#include "game/view/Preferences.h"
#include "ui/Japanese.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;
using input::Action;
using input::Input;
using input::PadButton;

namespace {

struct Fixture {
    BindingsDialog dialog{input::Bindings::Defaults(), {{Qt::Key_F2, QStringLiteral("スタート")}}};
    QTableWidget* table = dialog.findChild<QTableWidget*>("BindingsTable");

    void Change(Action action, int slot) {
        table->setCurrentCell(static_cast<int>(action), slot);
        dialog.ChangeChosen();
    }
    QString Cell(Action action, int slot) const {
        return table->item(static_cast<int>(action), slot)->text();
    }
    bool OkEnabled() const {
        return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
    }
};

}  // namespace

class BindingsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpJapanese(*qApp); }

    void listsEveryActionWithItsKeysAndButtons() {
        Fixture f;
        QStringList rows;
        for (int r = 0; r < f.table->rowCount(); ++r) rows << f.table->verticalHeaderItem(r)->text();
        QCOMPARE(rows, (QStringList{"左", "右", "ジャンプ", "しゃがむ", "スマイル", "ポーズ", "自爆"}));
        QCOMPARE(f.Cell(Action::Jump, 0), KeyText(Qt::Key_Space));
        QCOMPARE(f.Cell(Action::Jump, 1), KeyText(Qt::Key_Up));
        QCOMPARE(f.Cell(Action::Jump, input::kKeySlots), QString("下ボタン (A/×)"));
        QCOMPARE(f.Cell(Action::Pause, input::kKeySlots), QString("Start"));
        QCOMPARE(f.Cell(Action::SelfDestruct, 0), QString());
        QVERIFY(f.OkEnabled());
    }

    void aKeyUsedElsewhereIsNamedAndHoldsOkBack() {
        Fixture f;
        f.Change(Action::SelfDestruct, 0);
        QVERIFY(f.dialog.Waiting().has_value());
        QVERIFY(!f.OkEnabled());  // while waiting
        QTest::keyClick(&f.dialog, Qt::Key_Space);
        QVERIFY(!f.dialog.Waiting());
        QCOMPARE(f.Cell(Action::SelfDestruct, 0), KeyText(Qt::Key_Space));
        QVERIFY(f.dialog.Note().contains("ジャンプ"));
        QVERIFY(f.dialog.Note().contains("自爆"));
        QVERIFY(!f.OkEnabled());
        // Resolved: Jump gets Z in place of Space.
        f.Change(Action::Jump, 0);
        QTest::keyClick(&f.dialog, Qt::Key_Z);
        QVERIFY(f.dialog.Note().isEmpty());
        QVERIFY(f.OkEnabled());
        QCOMPARE(f.dialog.Result().ActionOf(Input::Key(Qt::Key_Space)), Action::SelfDestruct);
        QCOMPARE(f.dialog.Result().ActionOf(Input::Key(Qt::Key_Z)), Action::Jump);

        // Defaults back.
        f.dialog.findChild<QPushButton*>("Defaults")->click();
        QCOMPARE(f.dialog.Result(), input::Bindings::Defaults());
        QVERIFY(f.OkEnabled());
    }

    void refusedKeysAndPadButtons() {
        Fixture f;
        // A menu's own key: refused, naming the command; still waiting.
        f.Change(Action::Down, 1);
        QTest::keyClick(&f.dialog, Qt::Key_F2);
        QVERIFY(f.dialog.Note().contains("スタート"));
        QVERIFY(f.dialog.Waiting().has_value());
        // A pad button for a key slot: refused.
        f.dialog.PadButtonPressed(PadButton::East);
        QVERIFY(f.dialog.Waiting().has_value());
        QCOMPARE(f.dialog.Result(), input::Bindings::Defaults());
        // Esc stops the change; Return is a key like any other.
        QTest::keyClick(&f.dialog, Qt::Key_Escape);
        QVERIFY(!f.dialog.Waiting());
        QVERIFY(f.dialog.isVisible() || !f.dialog.result());  // not closed by Esc
        QCOMPARE(f.dialog.result(), 0);
        // A pad slot takes a button, not a key.
        f.Change(Action::Smile, input::kKeySlots + 1);
        QTest::keyClick(&f.dialog, Qt::Key_S);
        QVERIFY(f.dialog.Waiting().has_value());
        f.dialog.PadButtonPressed(PadButton::RightShoulder);
        QCOMPARE(f.dialog.Result().ActionOf(Input::Pad(PadButton::RightShoulder)), Action::Smile);
        // Deleting a slot.
        f.table->setCurrentCell(static_cast<int>(Action::Smile), 0);
        f.dialog.findChild<QPushButton*>("Clear")->click();
        QCOMPARE(f.dialog.Result().ActionOf(Input::Key(Qt::Key_Return)), std::nullopt);
    }

    void thePlayersKeysInThePlayWindow() {
        QTemporaryDir stageFolder;
        QFile::remove(PreferencesFilePath());
        Message::SetAutoAnswer([](const QString&, MessageFace) { return MessageAnswer::Accepted; });
        FormMain form(stageFolder.path().toStdString() + "/");
        form.SetQuitHandler([] {});
        form.Start({}, 1);
        auto* item = form.findChild<QAction*>("MenuBindings");
        QVERIFY(item != nullptr);
        QCOMPARE(item->text(), QString("操作の設定(&K)..."));
        QCOMPARE(form.findChild<QMenu*>("MenuView")->actions().contains(item), true);

        QString note;
        plimo::testing::WhenModalOpens([&note](QWidget* window) {
            auto* dialog = qobject_cast<BindingsDialog*>(window);
            auto* table = dialog->findChild<QTableWidget*>("BindingsTable");
            // Del is the self-destruct command's own key.
            table->setCurrentCell(static_cast<int>(Action::Jump), 1);
            dialog->ChangeChosen();
            QTest::keyClick(dialog, Qt::Key_Delete);
            note = dialog->Note();
            QTest::keyClick(dialog, Qt::Key_X);
            table->setCurrentCell(static_cast<int>(Action::Pause), 0);
            dialog->ChangeChosen();
            QTest::keyClick(dialog, Qt::Key_P);
            dialog->accept();
        });
        item->trigger();
        QVERIFY(note.contains("自爆"));
        QCOMPARE(LoadPreferences().bindings, form.Bindings());

        auto count = [&form](const char* line) {
            const QString text = QString::fromStdString(form.CurrentReplay());
            return static_cast<int>(text.count(QRegularExpression(
                QStringLiteral("^\\d+ %1$").arg(line), QRegularExpression::MultilineOption)));
        };
        QTest::keyClick(form.View(), Qt::Key_X);  // X jumps, recorded as Space
        QCOMPARE(count("down Space"), 1);
        QCOMPARE(count("up Space"), 1);
        QTest::keyClick(form.View(), Qt::Key_Up);  // Up no longer does
        QCOMPARE(count("down Space"), 1);
        QTest::keyClick(form.View(), Qt::Key_P);
        QCOMPARE(form.Engine().GameMode(), std::int16_t(ModePaused));
        QTest::keyClick(form.View(), Qt::Key_P, Qt::ControlModifier);  // the menu's shortcut stays
        QCOMPARE(form.Engine().GameMode(), std::int16_t(ModePlaying));
        Message::SetAutoAnswer(nullptr);
    }
};

QTEST_MAIN(BindingsDialogTest)
#include "bindings_dialog_test.moc"
