// The tool box, the settings palette, the stage information window and
// their dialogs.
#include "EditorFixture.h"
#include "TestMouse.h"

#include "editor/windows/FormLoadBMP.h"
#include "editor/windows/FormMain.h"
#include "editor/windows/FormMap.h"
#include "editor/windows/FormOption.h"
#include "editor/windows/FormPict.h"
#include "editor/windows/FormStageSize.h"
#include "editor/windows/FormToolBox.h"
#include "editor/windows/MapCanvas.h"
#include "ui/WindowMisc.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace plimo;
using namespace plimo::editor;
using namespace plimo::editor::testing;

// Each test builds its own StartedEditor and lets it go at the end, so no editor state is carried
// from one test to the next. QtTest runs the private slots in the order they are declared here.
class ToolWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void closeBoxesHideAndClearTheCheckMarks();
    void thePaletteSelectsWithTheLeftButtonOnly();
    void stageSizeDialogOkAndCancel();
    void frictionByScrollBarAndByMenu();
    void livesAndTitleChangesSetDirty();
    void backgroundColourPicksTheLabelColour();
    void tileBitmapDialog();
    void aFileWithAMissingBitmapStillOpens();
    void fileDialogsOfferNamesOfTheirOwnKindOnly();
    void tilesPastTheBitmapShowTheirNumbers();
    void theKeyboardReachesEveryScrollBar();
    void aMinimisedToolBoxComesBackThroughTheWindowMenu();
    void captionsAndTheStageListShowWhole();
    void saveAsOffersTheDocumentsOwnName();
};

namespace {
// Runs `act` on the modal dialog that the next call opens.
void OnNextModal(std::function<void(QWidget*)> act) {
    // With a zero delay, the timer fires at the first pass of an event loop. The next call opens a
    // modal dialog whose own loop gives that pass, so `act` runs while the dialog is up and must
    // close it itself.
    QTimer::singleShot(0, [act] {
        // The widget found here is whatever dialog the caller has just opened.
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal != nullptr);
        act(modal);
    });
}
}  // namespace

// Every tool window keeps its Window-menu item's check mark in step with its visibility, whether
// it is hidden by its close box or by the item.
void ToolWindowsTest::closeBoxesHideAndClearTheCheckMarks() {
    StartedEditor e;
    FormMain* main = e.windows->main();
    const struct {
        ToolWindow* window;
        QAction* item;
    } cases[] = {{e.windows->toolBox(), main->mnuToolBox()},
                 {e.windows->pict(), main->mnuBlock()},
                 {e.windows->option(), main->mnuOption()}};
    for (const auto& c : cases) {
        QVERIFY(c.item->isChecked());
        QVERIFY(!c.window->close());  // refused: hidden instead
        QVERIFY(!c.window->isVisible());
        QVERIFY(!c.item->isChecked());
        // Each trigger flips both the window and its check mark, so two triggers bring the item
        // back to where the loop started.
        c.item->trigger();
        QVERIFY(c.window->isVisible());
        QVERIFY(c.item->isChecked());
        c.item->trigger();
        QVERIFY(!c.window->isVisible());
        QVERIFY(!c.item->isChecked());
    }
}

// Only the text before the first line break is the tile's name. The rest of the tooltip describes
// the painting gestures, which the selected-tile preview (`Part`) repeats.
void ToolWindowsTest::thePaletteSelectsWithTheLeftButtonOnly() {
    StartedEditor e;
    FormToolBox* box = e.windows->toolBox();
    // The tile's name, then how tiles are painted and filled.
    QCOMPARE(box->Parts(0)->toolTip().section(QLatin1Char('\n'), 0, 0), QStringLiteral("移動領域"));
    QCOMPARE(box->Parts(1)->toolTip().section(QLatin1Char('\n'), 0, 0), QStringLiteral("ブロック"));
    QCOMPARE(box->Parts(9)->toolTip().section(QLatin1Char('\n'), 0, 0), QStringLiteral("トゲ類"));
    for (const char* gesture : {"Shift+ﾄﾞﾗｯｸﾞ", "Ctrl+ｸﾘｯｸ", "Ctrl+ﾎｲｰﾙ"}) {
        QVERIFY(box->Parts(1)->toolTip().contains(QString::fromUtf8(gesture)));
        QVERIFY(box->Part()->toolTip().contains(QString::fromUtf8(gesture)));
    }
    // At start-up the selected tile is 1, so the preview shows tile 1's image.
    QCOMPARE(box->Part()->image(), box->Parts(1)->image());
    // A right click on tile 2 leaves the selection at 1; only the left click that follows moves
    // it.
    QTest::mouseClick(box->Parts(2), Qt::RightButton);
    QCOMPARE(e.doc().selectedTile, 1);
    QTest::mouseClick(box->Parts(2), Qt::LeftButton);
    QCOMPARE(e.doc().selectedTile, 2);
    QCOMPARE(box->Part()->image(), box->Parts(2)->image());
    // Tiles past the built-in bitmap show the palette's background colour.
    QCOMPARE(QColor(box->Parts(5)->image().pixel(3, 3)), e.windows->pict()->tiles().background());
}

// The dialog's second button cancels and its first accepts. Width and height are shown as counts,
// while the document keeps the last index: a width of 8 is held as maxX 7.
void ToolWindowsTest::stageSizeDialogOkAndCancel() {
    StartedEditor e;
    FormOption* option = e.windows->option();
    e.windows->editor().AcceptStageSize({8, 8, 2});
    // Clearing the flag here lets the cancel below prove that it leaves the document clean.
    e.doc().dirty = false;

    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<FormStageSize*>(modal);
        QVERIFY(dialog != nullptr);
        // The labels show the current values before anything is moved, and they update as each bar
        // moves.
        QCOMPARE(dialog->Label1()->text(), QStringLiteral("ステージ1"));
        QCOMPARE(dialog->Label2()->text(), QStringLiteral("幅(&W):8"));
        QCOMPARE(dialog->Label3()->text(), QStringLiteral("高さ(&H):8"));
        QCOMPARE(dialog->Label4()->text(), QStringLiteral("バナナの数(&B):2"));
        // Moving the bar updates the label at once, yet Cancel still leaves maxX at 7.
        dialog->HWdt()->setValue(3);
        QCOMPARE(dialog->Label2()->text(), QStringLiteral("幅(&W):3"));
        dialog->Command2()->click();
    });
    // The click returns only after the dialog has closed, so the checks below see its outcome.
    option->CmdStageSize()->click();
    QCOMPARE(e.doc().current().maxX, 7);
    QVERIFY(!e.doc().dirty);

    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<FormStageSize*>(modal);
        QVERIFY(dialog != nullptr);
        dialog->HWdt()->setValue(3);
        dialog->HBananas()->setValue(4);
        dialog->Command1()->click();
    });
    option->CmdStageSize()->click();
    // A width of 3 becomes maxX 2, and the map canvas becomes 3 × 32 = 96 pixels wide.
    QCOMPARE(e.doc().current().maxX, 2);
    QCOMPARE(e.doc().current().bananaCount, 4);
    QVERIFY(e.doc().dirty);
    QCOMPARE(e.windows->map()->Stage()->width(), 96);
    // With four bananas, the tool box shows the marker at index 3.
    QVERIFY(e.windows->toolBox()->Banana(3)->isVisibleTo(e.windows->toolBox()));
}

// Friction starts at 10, and the Settings menu offers the fixed values 0, 1, 5, 10 and 20, each
// with a check mark.
void ToolWindowsTest::frictionByScrollBarAndByMenu() {
    StartedEditor e;
    FormPict* pict = e.windows->pict();
    FormMain* main = e.windows->main();
    QCOMPARE(pict->Label1()->text(), QStringLiteral("摩擦力(&F):10"));
    QVERIFY(main->Frict(10)->isChecked());

    // Whichever way the bar moves, the document and the label follow. The step gives 9, then
    // setValue gives 7.
    pict->Frict()->triggerAction(QAbstractSlider::SliderSingleStepSub);  // 9
    pict->Frict()->setValue(7);
    QCOMPARE(e.doc().set.friction, 7);
    QCOMPARE(pict->Label1()->text(), QStringLiteral("摩擦力(&F):7"));
    // 7 is not one of the menu's values, so none of its items stays checked.
    for (int v : {0, 1, 5, 10, 20}) QVERIFY(!main->Frict(v)->isChecked());
    QVERIFY(e.doc().dirty);

    // The menu works the other way too: choosing 20 moves the bar and the label, and checks only
    // that item.
    main->Frict(20)->trigger();
    QCOMPARE(pict->Frict()->value(), 20);
    QCOMPARE(pict->Label1()->text(), QStringLiteral("摩擦力(&F):20"));
    for (int v : {0, 1, 5, 10}) QVERIFY(!main->Frict(v)->isChecked());
    QVERIFY(main->Frict(20)->isChecked());
}

// Lives start at 5, and any change to them marks the document dirty.
void ToolWindowsTest::livesAndTitleChangesSetDirty() {
    StartedEditor e;
    FormPict* pict = e.windows->pict();
    QCOMPARE(pict->Label2()->text(), QStringLiteral("残り人数(&R):5"));
    pict->Rest()->setValue(12);
    QCOMPARE(pict->Label2()->text(), QStringLiteral("残り人数(&R):12"));
    QCOMPARE(e.doc().set.lives, 12);
    QVERIFY(e.doc().dirty);

    e.doc().dirty = false;
    FormOption* option = e.windows->option();
    option->StageTitle()->selectAll();
    // After selectAll, the typed text replaces the whole title.
    QTest::keyClicks(option->StageTitle(), QStringLiteral("a\"b"));
    // A typed ASCII double quote is stored and shown as the full-width ＂, in the field, the stage
    // list and the map's caption alike.
    QCOMPARE(option->StageTitle()->text(), QStringLiteral("a＂b"));
    QCOMPARE(option->StageSelect()->item(0)->text(), QStringLiteral("a＂b"));
    QCOMPARE(e.windows->map()->windowTitle(), QStringLiteral("a＂b"));
    QVERIFY(e.doc().dirty);
    // A wave dash shows as the full-width tilde the file will give back.
    QTest::sendKeyEvent(QTest::Click, option->StageTitle(), Qt::Key_unknown, QStringLiteral("〜"),
                        Qt::NoModifier);
    QTest::keyClicks(option->StageTitle(), QStringLiteral("c"));
    QCOMPARE(option->StageTitle()->text(), QStringLiteral("a＂b～c"));
    QCOMPARE(e.doc().current().title, std::string("a＂b～c"));

    option->StageTitle()->selectAll();
    QTest::keyClick(option->StageTitle(), Qt::Key_Delete);
    QCOMPARE(e.doc().current().title, std::string());
    // With an empty title, the map's caption is a single space.
    QCOMPARE(e.windows->map()->windowTitle(), QStringLiteral(" "));

    // Selecting a stage shows its title without changing anything.
    e.windows->editor().AddStageCommand();
    e.doc().dirty = false;
    // List rows count from 0 and stages from 1, so row 0 is stage 1, whose title was just deleted.
    option->StageSelect()->setCurrentRow(0);
    QCOMPARE(e.doc().currentStage, 1);
    QCOMPARE(option->StageTitle()->text(), QString());
    QVERIFY(!e.doc().dirty);
}

// Each case sets the palette background through the colour dialog's answer, then checks which
// label colour was chosen for it.
void ToolWindowsTest::backgroundColourPicksTheLabelColour() {
    StartedEditor e;
    FormPict* pict = e.windows->pict();
    const struct {
        QColor colour;
        QColor label;
    } cases[] = {{QColor(128, 128, 128), Qt::white},
                 {QColor(129, 128, 128), Qt::black},
                 {QColor(Qt::black), Qt::white},
                 {QColor(Qt::white), Qt::black}};
    for (const auto& c : cases) {
        e.dialogs.colour = c.colour;
        pict->SetBackColor()->click();
        QCOMPARE(pict->tiles().background(), c.colour);
        QCOMPARE(pict->Label1()->palette().color(QPalette::WindowText), c.label);
        QCOMPARE(pict->Label2()->palette().color(QPalette::WindowText), c.label);
    }
    // The last case, white, is the colour the document keeps.
    QCOMPARE(e.doc().set.backColour, 0xFFFFFF);
    e.doc().dirty = false;
    // With no colour for the dialog to give back, the menu command still offers the current white
    // and leaves the document clean.
    e.dialogs.colour = std::nullopt;
    e.windows->main()->mnuBackColor()->trigger();
    QCOMPARE(e.dialogs.colourOffered, QColor(Qt::white));
    QVERIFY(!e.doc().dirty);
}

void ToolWindowsTest::tileBitmapDialog() {
    QTemporaryDir folder;
    const QString bitmap = folder.filePath(QStringLiteral("tiles.bmp"));
    // 320 × 32 pixels holds ten 32-pixel tiles, so every palette tile, 7 included, comes from this
    // bitmap.
    QImage tiles(320, 32, QImage::Format_RGB32);
    tiles.fill(QColor(0, 0, 255));
    QVERIFY(tiles.save(bitmap, "BMP"));
    const QString missing = folder.filePath(QStringLiteral("missing.bmp"));

    StartedEditor e;
    e.dialogs.files = {bitmap};
    // Captured by reference because the dialog checks the fixture's messages and the local
    // `missing` path.
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<FormLoadBMP*>(modal);
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("ビットマップ読み込み"));
        dialog->Text1()->setText(missing);
        // OK on a path that does not exist shows one message and keeps the dialog open. The
        // reference button then fills the field with the first queued file name.
        dialog->OKButton()->click();
        QCOMPARE(e.dialogs.messages, QStringList{"\"" + missing + "\"は存在しません。"});
        QVERIFY(dialog->isVisible());
        dialog->RefButton()->click();
        QCOMPARE(dialog->Text1()->text(), bitmap);
        dialog->OKButton()->click();
    });
    e.windows->pict()->OpenBMP()->click();
    // The browse request carries its own title and a filter in "description|pattern" form.
    QCOMPARE(e.dialogs.fileRequests.at(0).title, QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟの読み込み"));
    QCOMPARE(e.dialogs.fileRequests.at(0).filter, QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp"));
    QCOMPARE(e.doc().set.bitmapPath, bitmap.toStdString());
    QVERIFY(e.doc().dirty);
    const QRgb blue = qRgb(0, 0, 255);
    QCOMPARE(e.windows->toolBox()->Parts(7)->image().pixel(5, 5), blue);
    // Every map cell is drawn from the new bitmap, so a pixel well inside the map turns blue too.
    QCOMPARE(e.windows->map()->Stage()->picture().pixel(200, 200), blue);

    // Cancel changes nothing.
    e.doc().dirty = false;
    // Cancel is reached through the main menu this time, so both ways into the dialog are
    // exercised.
    OnNextModal([](QWidget* modal) { qobject_cast<FormLoadBMP*>(modal)->CancelButton()->click(); });
    e.windows->main()->mnuOpenBMP()->trigger();
    QVERIFY(!e.doc().dirty);
    QCOMPARE(e.doc().set.bitmapPath, bitmap.toStdString());
}

// The bitmap path is written to the file but cannot be found when it is read back. Reading still
// succeeds, with one message that names the file.
void ToolWindowsTest::aFileWithAMissingBitmapStillOpens() {
    QTemporaryDir folder;
    const std::string stageFile = folder.filePath(QStringLiteral("set.stg")).toStdString();
    StartedEditor e;
    e.doc().set.bitmapPath = "C:\\stages\\gone.bmp";
    e.doc().set.backColour = 0x00FF00;
    QVERIFY(e.windows->editor().WriteStageFile(stageFile));
    // The new document clears the values first, so anything seen after reading comes from the
    // file.
    e.windows->editor().NewDocument();

    QVERIFY(e.windows->editor().ReadStageFile(stageFile));
    QCOMPARE(e.dialogs.messages.size(), 1);
    QVERIFY(e.dialogs.messages[0].contains(QStringLiteral("gone.bmp")));
    QCOMPARE(e.doc().set.bitmapPath, std::string("C:\\stages\\gone.bmp"));
    // The reported missing bitmap does not mark the document dirty, and the stored path is kept as
    // read.
    QVERIFY(!e.doc().dirty);
    // No picture: every tile shows the palette's background colour, on the
    // map as well.
    QVERIFY(e.windows->pict()->tiles().picture().isNull());
    // With no picture, map cells are drawn in the set's background colour, green here.
    QCOMPARE(QColor(e.windows->map()->Stage()->picture().pixel(40, 40)), QColor(0, 255, 0));
}

// A bitmap chosen in the tile-bitmap dialog is never offered as the name of
// a stage file to write, and a stage file never as a bitmap.
void ToolWindowsTest::fileDialogsOfferNamesOfTheirOwnKindOnly() {
    QTemporaryDir folder;
    const QString bitmap = folder.filePath(QStringLiteral("basic.bmp"));
    QImage tiles(96, 32, QImage::Format_RGB32);
    tiles.fill(Qt::red);
    QVERIFY(tiles.save(bitmap, "BMP"));
    const QString stage = folder.filePath(QStringLiteral("set.stg"));

    StartedEditor e;
    const auto browseForBitmap = [&e] {
        OnNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<FormLoadBMP*>(modal);
            QVERIFY(dialog != nullptr);
            dialog->RefButton()->click();
            dialog->CancelButton()->click();
        });
        e.windows->main()->mnuOpenBMP()->trigger();
    };
    // The fixture answers the four file requests with these entries, in this order.
    e.dialogs.files = {bitmap, stage, QString(), QString()};
    // The browse in this first dialog is offered no name. It picks the bitmap, but Cancel leaves
    // the document's bitmap unchanged.
    browseForBitmap();                                // chooses the bitmap
    e.windows->main()->mnuFileSaveAs()->trigger();    // no stage file yet: no name
    browseForBitmap();                                // the bitmap again
    e.windows->main()->mnuFileSaveAs()->trigger();    // the stage file written before

    // Two browses and two save-as requests were made, one after another, so exactly four requests
    // were recorded.
    QCOMPARE(e.dialogs.fileRequests.size(), size_t(4));
    QCOMPARE(e.dialogs.fileRequests[0].fileName, QString());
    QCOMPARE(e.dialogs.fileRequests[1].fileName, QString());
    QCOMPARE(e.dialogs.fileRequests[2].fileName, bitmap);
    QCOMPARE(e.dialogs.fileRequests[3].fileName, stage);
    QVERIFY(QFile::exists(stage));
    // Saving the stage file leaves the earlier bitmap's pixels as they were.
    QCOMPARE(QImage(bitmap).pixel(0, 0), QColor(Qt::red).rgb());  // never written over
}

// After a stage file is opened, a new document's save-as offers no name (in
// the opened file's folder); the opened document offers its own name.
void ToolWindowsTest::saveAsOffersTheDocumentsOwnName() {
    QTemporaryDir folder;
    const QString shipped = folder.filePath(QStringLiteral("basic.stg"));
    StartedEditor e;
    // The first save-as writes the file that Open will read back later.
    e.dialogs.files = {shipped, QString()};
    e.windows->main()->mnuFileSaveAs()->trigger();  // writes a set to open
    QVERIFY(QFile::exists(shipped));
    e.windows->main()->mnuFileNew()->trigger();
    e.dialogs.files = {shipped, QString(), QString()};
    e.windows->main()->mnuFileOpen()->trigger();
    e.windows->main()->mnuFileSaveAs()->trigger();
    e.windows->main()->mnuFileNew()->trigger();
    e.windows->main()->mnuFileSaveAs()->trigger();

    QCOMPARE(e.dialogs.fileRequests.size(), size_t(4));
    // Request 0 is the first save-as and request 1 the open. Request 2 is the save-as of the
    // opened document and request 3 the save-as after the second New.
    QCOMPARE(e.dialogs.fileRequests[2].fileName, shipped);
    QCOMPARE(e.dialogs.fileRequests[3].fileName, QString());
    // Compared as QDir values so that directories are matched, not the exact spelling of the path
    // strings.
    QCOMPARE(QDir(e.dialogs.fileRequests[3].folder), QDir(folder.path()));
}

namespace {
// How many pixels of a tile picture have exactly this colour.
int PixelsOf(const QImage& image, const QColor& colour) {
    // The count compares colours through QColor, so each pixel is counted only on an exact match.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += QColor(image.pixel(x, y)) == colour ? 1 : 0;
    return n;
}
}  // namespace

// With the built-in 96-pixel bitmap, tiles 3 to 9 would be the bare
// background: each shows its number in black or white, whichever contrasts
// with the background, in the palette, the preview and on the map. The cells
// keep their tile numbers.
void ToolWindowsTest::tilesPastTheBitmapShowTheirNumbers() {
    StartedEditor e;
    FormToolBox* box = e.windows->toolBox();
    const struct {
        std::int32_t background;
        QColor label;
    } cases[] = {{0x000000, Qt::white}, {0x808080, Qt::white}, {0xFFFFFF, Qt::black}, {0x00FFFF, Qt::black}};
    for (const auto& c : cases) {
        e.windows->ApplyBackColor(c.background, 0);
        e.windows->RefreshPalette();
        const QColor background = ColourOf(c.background);
        // The built-in tiles 0 to 2 are drawn as they are, numbers nowhere.
        QCOMPARE(box->Parts(2)->image(), e.windows->pict()->tiles().picture().copy(64, 0, 32, 32));
        QList<QImage> numbers;
        for (int n = 3; n < 10; ++n) {
            const QImage tile = box->Parts(n)->image();
            // More than 10 pixels in the label colour means the number was drawn.
            QVERIFY2(PixelsOf(tile, c.label) > 10, qPrintable(QString::number(n)));
            // More than 512 background pixels (half the 32 × 32 tile) means the tile is still
            // mostly bare background.
            QVERIFY(PixelsOf(tile, background) > 32 * 32 / 2);
            for (const QImage& other : numbers) QVERIFY(tile != other);  // each its own number
            numbers << tile;
        }
    }
    QTest::mouseClick(box->Parts(7), Qt::LeftButton);
    QCOMPARE(box->Part()->image(), box->Parts(7)->image());

    // Cell (2, 3) covers map pixels from (64, 96), where it must match palette tile 7, number
    // included. The cell itself still holds 7: the number is only drawn, never stored.
    e.doc().current().cells.set(2, 3, 7);
    e.windows->DrawStage();
    QCOMPARE(e.windows->map()->Stage()->picture().copy(2 * 32, 3 * 32, 32, 32), box->Parts(7)->image());
    QCOMPARE(e.doc().current().cells.at(2, 3), 7);
}

namespace {
// Alt+letter in an active window, then the keys, to whatever has the focus.
void PressAccessKeyThen(QWidget* window, Qt::Key letter, std::initializer_list<Qt::Key> keys) {
    // Activating the window and waiting for it lets the Alt+letter reach that window's access
    // keys.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, letter, Qt::AltModifier);
    // The focus widget is looked up again for each key, because the access key has just moved the
    // focus.
    for (Qt::Key key : keys) QTest::keyClick(QApplication::focusWidget(), key);
}
}  // namespace

// The labels' access keys move the focus to their scroll bars, and the keys
// then work as the mouse does: labels, the document and the map follow.
void ToolWindowsTest::theKeyboardReachesEveryScrollBar() {
    StartedEditor e;
    FormPict* pict = e.windows->pict();
    e.doc().dirty = false;
    // Each Right arrow steps friction by 1, so 10 becomes 12, and Home takes it down to 0.
    PressAccessKeyThen(pict, Qt::Key_F, {Qt::Key_Right, Qt::Key_Right});
    QCOMPARE(QApplication::focusWidget(), pict->Frict());
    QCOMPARE(e.doc().set.friction, 12);
    QCOMPARE(pict->Label1()->text(), QStringLiteral("摩擦力(&F):12"));
    QVERIFY(e.doc().dirty);
    QTest::keyClick(pict->Frict(), Qt::Key_Home);
    QCOMPARE(e.doc().set.friction, 0);
    QVERIFY(e.windows->main()->Frict(0)->isChecked());

    // PageUp adds 5 to lives and Left takes 1 away. End then goes to the bar's maximum of 100.
    PressAccessKeyThen(pict, Qt::Key_R, {Qt::Key_PageUp, Qt::Key_Left});
    QCOMPARE(QApplication::focusWidget(), pict->Rest());
    QCOMPARE(e.doc().set.lives, 9);  // 5 + 5 - 1
    QCOMPARE(pict->Label2()->text(), QStringLiteral("残り人数(&R):9"));
    QTest::keyClick(pict->Rest(), Qt::Key_End);
    QCOMPARE(e.doc().set.lives, 100);

    e.doc().dirty = false;
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<FormStageSize*>(modal);
        QVERIFY(dialog != nullptr);
        // A failed check must not leave the dialog open.
        const auto closing = qScopeGuard([dialog] { if (dialog->isVisible()) dialog->reject(); });
        // End takes the width to its maximum of 40. The height is taken to its minimum with Home,
        // then one step up, which gives maxY 3.
        PressAccessKeyThen(dialog, Qt::Key_W, {Qt::Key_End});
        QCOMPARE(QApplication::focusWidget(), dialog->HWdt());
        QCOMPARE(dialog->Label2()->text(), QStringLiteral("幅(&W):40"));
        PressAccessKeyThen(dialog, Qt::Key_H, {Qt::Key_Home, Qt::Key_Right});
        QCOMPARE(QApplication::focusWidget(), dialog->HHgt());
        PressAccessKeyThen(dialog, Qt::Key_B, {Qt::Key_End, Qt::Key_PageDown, Qt::Key_PageDown});
        QCOMPARE(QApplication::focusWidget(), dialog->HBananas());
        QCOMPARE(dialog->Label4()->text(), QStringLiteral("バナナの数(&B):3"));
        dialog->Command1()->click();
    });
    e.windows->option()->CmdStageSize()->click();
    // Width 40 is held as maxX 39, and the map canvas becomes 40 × 32 = 1280 pixels wide.
    QCOMPARE(e.doc().current().maxX, 39);
    QCOMPARE(e.doc().current().maxY, 3);
    QCOMPARE(e.doc().current().bananaCount, 3);
    QCOMPARE(e.windows->map()->Stage()->width(), 40 * 32);
    QVERIFY(e.doc().dirty);

    // The map's own bars take the focus too, and the arrows scroll it.
    QVERIFY(e.windows->map()->HS()->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(e.windows->map()->HS(), Qt::Key_Right);
    QCOMPARE(e.windows->map()->HS()->value(), 1);
    // One step of the bar moves the canvas one pixel to the left, to x = -1.
    QCOMPARE(e.windows->map()->Stage()->x(), -1);
}

// Minimising the tool box takes the other windows down with it and clears
// its check mark; its Window-menu item then shows it normally, and the
// others come back with it.
void ToolWindowsTest::aMinimisedToolBoxComesBackThroughTheWindowMenu() {
    // When the tool box is minimised, the main and map windows go down with it, and the tool box
    // loses its check mark.
    StartedEditor e;
    FormToolBox* box = e.windows->toolBox();
    QAction* item = e.windows->main()->mnuToolBox();
    box->showMinimized();
    QVERIFY(box->isMinimized());
    QVERIFY(e.windows->main()->isMinimized());
    QVERIFY(e.windows->map()->isMinimized());
    QVERIFY(!item->isChecked());

    // The Window-menu item restores the tool box to normal rather than merely showing it, and the
    // other windows come back with it.
    item->trigger();
    QVERIFY(box->isVisible());
    QVERIFY(!box->isMinimized());
    QVERIFY(item->isChecked());
    QVERIFY(!e.windows->main()->isMinimized());
    QVERIFY(!e.windows->pict()->isMinimized());
}

// Each window is wide enough for its caption in a title bar with an icon and
// three buttons; the stage list's height holds whole lines only.
void ToolWindowsTest::captionsAndTheStageListShowWhole() {
    StartedEditor e;
    for (QWidget* window : std::initializer_list<QWidget*>{e.windows->toolBox(), e.windows->pict(),
                                                           e.windows->option()}) {
        // The window's title goes in the failure message, so a failure names the window whose
        // caption does not fit.
        QVERIFY2(window->width() >= CaptionWidth(window), qPrintable(window->windowTitle()));
    }
    // Counting the callbacks shows that both modal windows really opened and were checked.
    int checked = 0;
    OnNextModal([&checked](QWidget* modal) {
        QCOMPARE(modal->windowTitle(), QStringLiteral("オプション"));
        QVERIFY(modal->width() >= CaptionWidth(modal));
        ++checked;
        static_cast<QDialog*>(modal)->reject();
    });
    // The stage-size dialog's caption reads "オプション", and the check is made on it before it is
    // rejected.
    e.windows->option()->CmdStageSize()->click();
    // The message box of a test-play result.
    OnNextModal([&checked](QWidget* modal) {
        QCOMPARE(modal->windowTitle(), QString::fromUtf8(mod1::kApplicationTitle));
        QVERIFY2(modal->width() >= CaptionWidth(modal), qPrintable(QString::number(modal->width())));
        ++checked;
        static_cast<QDialog*>(modal)->reject();
    });
    // This uses the real message-box dialogs rather than the fixture's recorder, so the actual
    // message box can be measured.
    QtDialogs().Tell(e.windows->main(), QString::fromUtf8(mod1::kApplicationTitle), QStringLiteral("OK"),
                     QMessageBox::Information);
    QCOMPARE(checked, 2);

    e.windows->editor().AddStageCommand();
    QListWidget* list = e.windows->option()->StageSelect();
    // The list's inner height, without its two frame edges, must be a whole number of rows and at
    // least five rows tall.
    const int lines = list->height() - 2 * list->frameWidth();
    QCOMPARE(lines % list->sizeHintForRow(0), 0);
    QVERIFY(lines >= 5 * list->sizeHintForRow(0));
}

// QTEST_MAIN supplies the test's main function, and the .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ToolWindowsTest)
#include "tool_windows_test.moc"
