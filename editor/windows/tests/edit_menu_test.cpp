// The Edit menu: undo and redo as the windows show them.
#include "EditorFixture.h"
#include "TestMouse.h"

#include "editor/windows/FormMain.h"
#include "editor/windows/FormMap.h"
#include "editor/windows/FormOption.h"
#include "editor/windows/FormPict.h"
#include "editor/windows/FormToolBox.h"
#include "editor/windows/MapCanvas.h"
#include "ui/Language.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QtTest>

using namespace plimo;
using namespace plimo::editor;
using namespace plimo::editor::testing;

// Qt Test runs each private slot as its own test case, and every slot builds its own StartedEditor
// rather than sharing one.
class EditMenuTest : public QObject {
    Q_OBJECT
private slots:
    void theItemsNameTheStepsAndAreDisabledWithoutOne();
    void theKeysWorkFromTheToolWindows();
    void typingIsOneStepUntilTheFocusLeaves();
    void oneThumbDragIsOneStep();
    void theStepsAreNamedInTheLanguageShown();
    void composedLabelsFollowTheLanguage();
};

namespace {
// Samples the point 16 pixels right of and 4 pixels below a cell's top-left corner on a 32-pixel
// grid. For example, cell (2, 3) gives pixel (80, 100). Comparing that pixel before and after an
// edit shows whether the map picture was repainted.
QRgb CellPixel(MapCanvas* view, int column, int row) {
    return view->picture().pixel(column * 32 + 16, row * 32 + 4);
}

// An item is expected to be enabled exactly when its text holds a colon, because a step's name
// follows the label after ": ". A bare label such as "元に戻す(&U)" must therefore be disabled.
void CheckItems(FormMain* main, const QString& undo, const QString& redo) {
    QCOMPARE(main->mnuUndo()->text(), undo);
    QCOMPARE(main->mnuUndo()->isEnabled(), undo.contains(QLatin1Char(':')));
    QCOMPARE(main->mnuRedo()->text(), redo);
    QCOMPARE(main->mnuRedo()->isEnabled(), redo.contains(QLatin1Char(':')));
}
}  // namespace

void EditMenuTest::theItemsNameTheStepsAndAreDisabledWithoutOne() {
    StartedEditor e;
    FormMain* main = e.windows->main();
    QStringList menus;
    for (QAction* menu : main->menuBar()->actions()) menus << menu->text();
    // mid(0, 3) checks only the first three menus and their order, so menus added after them do
    // not affect this comparison.
    QCOMPARE(menus.mid(0, 3), (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "設定(&S)"}));
    // The whole shortcut lists are compared: Undo has exactly one key, while Redo has two, in this
    // order.
    QCOMPARE(main->mnuUndo()->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    QCOMPARE(main->mnuRedo()->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    CheckItems(main, "元に戻す(&U)", "やり直し(&R)");

    MapCanvas* view = e.windows->map()->Stage();
    const QRgb open = CellPixel(view, 2, 3);
    // A press in cell (2, 3), a drag into (3, 3) and a release form one stroke over two cells,
    // which becomes a single named step.
    Press(view, {2 * 32 + 5, 3 * 32 + 5}, Qt::LeftButton);
    MoveHolding(view, {3 * 32 + 5, 3 * 32 + 5}, Qt::LeftButton);
    Release(view, {3 * 32 + 5, 3 * 32 + 5}, Qt::LeftButton);
    CheckItems(main, "元に戻す(&U): ペイント", "やり直し(&R)");
    // Called on the editor directly rather than through a menu, the stage addition still becomes a
    // step the menu names.
    e.windows->editor().AddStageCommand();
    CheckItems(main, "元に戻す(&U): ステージの追加", "やり直し(&R)");

    // Undo takes the latest step first, and each undone step's name moves to the Redo item.
    main->mnuUndo()->trigger();
    CheckItems(main, "元に戻す(&U): ペイント", "やり直し(&R): ステージの追加");
    QCOMPARE(e.windows->option()->StageSelect()->count(), 1);
    main->mnuUndo()->trigger();
    CheckItems(main, "元に戻す(&U)", "やり直し(&R): ペイント");
    // With both steps undone, both cells show the open pixel again and dirty is cleared, so the
    // start of the history counts as unmodified.
    QCOMPARE(CellPixel(view, 2, 3), open);
    QCOMPARE(CellPixel(view, 3, 3), open);
    QVERIFY(!e.doc().dirty);
    // Redo reapplies only the paint step, which sets cell (3, 3) to tile 1 and makes the document
    // dirty again.
    main->mnuRedo()->trigger();
    QCOMPARE(e.doc().current().cells.at(3, 3), 1);
    QVERIFY(CellPixel(view, 3, 3) != open);
    QVERIFY(e.doc().dirty);

    // With the fixture's dialogs answering No, File > New still leaves both items bare and
    // disabled.
    e.dialogs.answer = QMessageBox::No;
    main->mnuFileNew()->trigger();
    CheckItems(main, "元に戻す(&U)", "やり直し(&R)");
}

// The shortcuts belong to the main window's actions but must also reach them from the map, tool
// box and option windows. The 10-wide stage gives one step: undo returns maxX to 7 and redo sets
// it to 9. Each pass ends with the step redone, so the next window starts from the same state.
void EditMenuTest::theKeysWorkFromTheToolWindows() {
    StartedEditor e;
    e.windows->editor().AcceptStageSize({10, 10, 1});
    for (QWidget* window : {static_cast<QWidget*>(e.windows->map()), static_cast<QWidget*>(e.windows->toolBox()),
                            static_cast<QWidget*>(e.windows->option())}) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        // The window's objectName is printed when Ctrl+Z did not reach the step, naming the window
        // that lost the shortcut.
        QVERIFY2(e.doc().current().maxX == 7, qPrintable(window->objectName()));
        QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(e.doc().current().maxX, 9);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e.doc().current().maxX, 9);
        // A canvas width of 10 × 32 = 320 shows that the map view follows the redone size, not
        // only the document.
        QCOMPARE(e.windows->map()->Stage()->width(), 10 * 32);
    }
}

void EditMenuTest::typingIsOneStepUntilTheFocusLeaves() {
    StartedEditor e;
    FormOption* option = e.windows->option();
    QLineEdit* title = option->StageTitle();
    option->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(option));
    title->setFocus();
    // end(false) puts the cursor after the default title without selecting it, so the typed keys
    // append rather than replace.
    title->end(false);
    QTest::keyClicks(title, QStringLiteral("ab"));
    // Typing "ab", leaving the field and then typing "c" gives two title steps, not three.
    title->clearFocus();  // the focus leaves
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("c"));
    QCOMPARE(e.doc().history.Count(), 2u);
    QCOMPARE(e.windows->main()->mnuUndo()->text(), QStringLiteral("元に戻す(&U): タイトルの変更"));

    // The first undo removes only "c", and the title follows in the field, the stage list and the
    // map window's title.
    e.windows->main()->mnuUndo()->trigger();
    QCOMPARE(title->text(), QStringLiteral("ステージ1ab"));
    QCOMPARE(option->StageSelect()->item(0)->text(), QStringLiteral("ステージ1ab"));
    QCOMPARE(e.windows->map()->windowTitle(), QStringLiteral("ステージ1ab"));
    e.windows->main()->mnuUndo()->trigger();
    QCOMPARE(title->text(), QStringLiteral("ステージ1"));
    // The second undo returns to the starting title, which also clears dirty.
    QVERIFY(!e.doc().dirty);
}

void EditMenuTest::oneThumbDragIsOneStep() {
    StartedEditor e;
    FormPict* pict = e.windows->pict();
    for (QScrollBar* bar : {pict->Rest(), pict->Frict()}) {
        // While the slider is held down, the three values on each bar make one step. Two bars plus
        // the separate arrow change make three steps in all.
        bar->setSliderDown(true);
        for (int value : {7, 9, 12}) bar->setValue(value);
        bar->setSliderDown(false);
    }
    pict->Rest()->setValue(13);  // an arrow of the bar: a step of its own
    QCOMPARE(e.doc().history.Count(), 3u);
    e.windows->main()->mnuUndo()->trigger();
    // Undoing the arrow change returns to 12, the last value of the drag.
    QCOMPARE(pict->Rest()->value(), 12);
    e.windows->main()->mnuUndo()->trigger();
    // Undoing the friction drag returns to the value before the drag, and the label and the main
    // window's friction item follow it.
    QCOMPARE(pict->Frict()->value(), 10);
    QCOMPARE(pict->Label1()->text(), QStringLiteral("摩擦力(&F):10"));
    QVERIFY(e.windows->main()->Frict(10)->isChecked());
    e.windows->main()->mnuUndo()->trigger();
    QCOMPARE(pict->Rest()->value(), 5);
    QCOMPARE(pict->Label2()->text(), QStringLiteral("残り人数(&R):5"));
    QVERIFY(!e.doc().dirty);
}

// The editor's steps are named by its document in Japanese; the menu shows
// them in the language of the windows, and again in another after a change.
void EditMenuTest::theStepsAreNamedInTheLanguageShown() {
    StartedEditor e;
    FormMain* main = e.windows->main();
    e.windows->editor().AddStageCommand();
    const struct {
        LanguageChoice language;
        const char* undo;
        const char* redo;
    } cases[] = {
        {LanguageChoice::English, "&Undo: Add Stage", "&Redo"},
        {LanguageChoice::Japanese, "元に戻す(&U): ステージの追加", "やり直し(&R)"},
    };
    for (const auto& c : cases) {
        ApplyLanguage(c.language);
        // Undo followed by redo leaves the stage step on the Undo side, so the Undo item shows its
        // name in the language just applied.
        main->mnuUndo()->trigger();
        main->mnuRedo()->trigger();
        CheckItems(main, QString::fromUtf8(c.undo), QString::fromUtf8(c.redo));
    }
}

// The labels that hold a value (friction, lives, the start) are composed
// again when the language changes.
void EditMenuTest::composedLabelsFollowTheLanguage() {
    StartedEditor e;
    FormPict* pict = e.windows->pict();
    FormOption* option = e.windows->option();
    const struct {
        LanguageChoice language;
        const char* friction;
        const char* lives;
        const char* start;
    } cases[] = {
        {LanguageChoice::English, "&Friction:10", "&Lives:5", "Start: 1, 1"},
        {LanguageChoice::Japanese, "摩擦力(&F):10", "残り人数(&R):5", "スタート位置 1 , 1"},
    };
    for (const auto& c : cases) {
        ApplyLanguage(c.language);
        // QTRY_COMPARE waits while events are processed, because the labels may be composed again
        // only after that; once it passes, the other labels are compared directly.
        QTRY_COMPARE(pict->Label1()->text(), QString::fromUtf8(c.friction));
        QCOMPARE(pict->Label2()->text(), QString::fromUtf8(c.lives));
        QCOMPARE(option->Label3()->text(), QString::fromUtf8(c.start));
    }
}

// QTEST_MAIN creates the application and runs each slot. The .moc include supplies the meta-object
// code that Q_OBJECT needs in a .cpp file.
QTEST_MAIN(EditMenuTest)
#include "edit_menu_test.moc"
