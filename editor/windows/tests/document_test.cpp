// The main window's document commands, the closing question and the
// toolbar.
#include "EditorFixture.h"

#include "editor/windows/FormAbout.h"
#include "editor/windows/FormMain.h"
#include "editor/windows/FormMap.h"
#include "editor/windows/FormOption.h"
#include "editor/windows/FormPict.h"
#include "editor/windows/FormToolBox.h"
#include "stage/WebPage.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace plimo;
using namespace plimo::editor;
using namespace plimo::editor::testing;

// Drives a started editor through its menus and buttons, with every dialog answered by
// ScriptedDialogs. It checks the windows, the document, and what the dialogs were asked or told.
class DocumentTest : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsAllFiveWindowsAroundTheBar();
    void closingQuestion_data();
    void closingQuestion();
    void closingACleanDocumentClosesEverything();
    void aQuitRequestTakesTheClosingPath();
    void saveAsKeepsTheDocumentUntitled();
    void openingABadFileKeepsTheDocument();
    void exportWebPage_data();
    void exportWebPage();
    void exportWebPageForTheBrowser();
    void exportOffersTheFolderLastUsed();
    void toolBarButtons();
    void helpAndVersion();
};

void DocumentTest::startUpShowsAllFiveWindowsAroundTheBar() {
    StartedEditor e;
    FormMain* main = e.windows->main();
    QCOMPARE(main->windowTitle(), QStringLiteral("ぷりもステージメーカー"));
    // The bar sits at the screen's top-left across its full width. The tool box and the map sit
    // just below it, side by side, and the picture window ends at the screen's right edge with the
    // option window under it.
    QCOMPARE(main->pos(), main->screen()->geometry().topLeft());
    QCOMPARE(main->frameGeometry().width(), main->screen()->geometry().width());
    const int top = main->frameGeometry().height();
    QCOMPARE(e.windows->toolBox()->pos(), QPoint(0, top));
    QCOMPARE(e.windows->map()->pos(), QPoint(e.windows->toolBox()->frameGeometry().width(), top));
    QCOMPARE(e.windows->pict()->frameGeometry().right() + 1, main->screen()->geometry().width());
    QCOMPARE(e.windows->option()->y(), top + e.windows->pict()->frameGeometry().height());
    for (QWidget* w : {static_cast<QWidget*>(main), static_cast<QWidget*>(e.windows->map()),
                       static_cast<QWidget*>(e.windows->toolBox()), static_cast<QWidget*>(e.windows->pict()),
                       static_cast<QWidget*>(e.windows->option())}) {
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    }
    QCOMPARE(e.windows->map()->windowTitle(), QStringLiteral("ステージ1"));
    QCOMPARE(e.doc().selectedTile, 1);
    QVERIFY(!e.doc().dirty);

    // The bar goes back to the corner at the next tick of its timer.
    main->move(40, 30);
    QTRY_COMPARE(main->pos(), main->screen()->geometry().topLeft());
}

void DocumentTest::closingQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    // Yes leads to a save-as dialog, which the script answers with no file, so the save is given
    // up and everything stays open.
    QTest::newRow("Yes, save as given up") << int(QMessageBox::Yes) << false;
    QTest::newRow("No") << int(QMessageBox::No) << true;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
}

void DocumentTest::closingQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    StartedEditor e;
    e.windows->editor().AddStageCommand();  // a change
    e.dialogs.answer = static_cast<QMessageBox::StandardButton>(answer);
    e.windows->main()->mnuFileExit()->trigger();
    QCOMPARE(e.dialogs.questions,
             QStringList{QStringLiteral("終了の前にちょっと確認させていただきたく存じ上げます | "
                                        "\"無題\"の内容は変更されているらしいです。\n保存するんですか？")});
    QCOMPARE(e.windows->main()->isVisible(), !closes);
    QCOMPARE(e.windows->option()->isVisible(), !closes);
    QCOMPARE(e.windows->map()->isVisible(), !closes);
    // Whatever the answer, the added stage and the dirty mark are still there; closing never
    // resets the document.
    QCOMPARE(e.doc().set.count, 2);
    QVERIFY(e.doc().dirty);
}

void DocumentTest::closingACleanDocumentClosesEverything() {
    StartedEditor e;
    e.windows->toolBox()->close();  // hidden, still there
    // A document with no change closes without a question, and the other windows go with it.
    QVERIFY(e.windows->main()->close());
    QVERIFY(e.dialogs.questions.isEmpty());
    QVERIFY(!e.windows->pict()->isVisible());
    QVERIFY(!e.windows->map()->isVisible());
}

// A quit event reaches the same closing question as the exit command: Cancel keeps every window
// open, and No closes them all.
void DocumentTest::aQuitRequestTakesTheClosingPath() {
    StartedEditor e;
    e.windows->editor().AddStageCommand();
    e.dialogs.answer = QMessageBox::Cancel;
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    QCOMPARE(e.dialogs.questions.size(), 1);
    QVERIFY(e.windows->main()->isVisible());
    QVERIFY(e.windows->option()->isVisible());

    e.dialogs.answer = QMessageBox::No;
    QCoreApplication::sendEvent(qApp, &quit);
    QVERIFY(!e.windows->main()->isVisible());
    QVERIFY(!e.windows->option()->isVisible());
    QVERIFY(!e.windows->toolBox()->isVisible());
}

void DocumentTest::saveAsKeepsTheDocumentUntitled() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("set.stg"));
    StartedEditor e;
    e.windows->editor().AddStageCommand();
    e.dialogs.files = {path};
    e.windows->main()->mnuFileSaveAs()->trigger();
    QVERIFY(QFile::exists(path));
    // Saving under a name writes the file and clears the dirty mark, yet the document path stays
    // at the untitled name.
    QCOMPARE(e.doc().documentPath, std::string("無題"));
    QVERIFY(!e.doc().dirty);

    QCOMPARE(e.dialogs.fileRequests.size(), size_t(1));
    const FileRequest& request = e.dialogs.fileRequests[0];
    // The save dialog is requested with the stage file title, filter and suffix, starting in the
    // editor's stage folder.
    QCOMPARE(request.title, QStringLiteral("ｽﾃｰｼﾞﾌｧｲﾙの書き込み"));
    QCOMPARE(request.filter, QStringLiteral("ｽﾃｰｼﾞﾌｧｲﾙ(*.stg)|*.stg"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("stg"));
    QCOMPARE(request.folder, e.windows->stageFolder());
    QVERIFY(request.save);

    // The next save asks for a name again, offering the last one.
    e.windows->main()->mnuFileSave()->trigger();
    QCOMPARE(e.dialogs.fileRequests.size(), size_t(2));
    QCOMPARE(e.dialogs.fileRequests[1].fileName, path);
}

void DocumentTest::openingABadFileKeepsTheDocument() {
    QTemporaryDir folder;
    const QString bad = folder.filePath(QStringLiteral("bad.stg"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(" 10 \r\n\r\n2,5\r\n 0 \r\nstage\r\n7,7,1,1\r\n");  // ends early
    file.close();

    StartedEditor e;
    e.windows->editor().AddStageCommand();
    e.dialogs.answer = QMessageBox::No;  // give up the change, then open
    e.dialogs.files = {bad};
    e.windows->main()->mnuFileOpen()->trigger();
    QCOMPARE(e.dialogs.fileRequests.at(0).title, QStringLiteral("ｽﾃｰｼﾞﾌｧｲﾙの読み込み"));
    QVERIFY(e.dialogs.fileRequests.at(0).mustExist);
    // The failed read leaves the two-stage document, its untitled path and the stage list as they
    // were, and a single message names the file.
    QCOMPARE(e.doc().set.count, 2);
    QCOMPARE(e.doc().documentPath, std::string("無題"));
    QCOMPARE(e.windows->option()->StageSelect()->count(), 2);
    QCOMPARE(e.dialogs.messages.size(), 1);
    QVERIFY(e.dialogs.messages[0].contains(bad));
}

void DocumentTest::exportWebPage_data() {
    QTest::addColumn<bool>("pageThere");
    QTest::addColumn<QString>("target");  // in the scratch folder; "" cancels the dialog
    QTest::addColumn<QString>("message");  // "" when written
    // A row's message is text the shown messages must contain; the cancelled row expects no
    // message at all.
    QTest::newRow("the set inside the page") << true << QStringLiteral("out.html") << QString();
    QTest::newRow("no page beside the program")
        << false << QStringLiteral("out.html") << QStringLiteral("plimo.html が plimoMaker のそばにありません");
    QTest::newRow("a folder that is not there") << true << QStringLiteral("no/such/out.html")
                                               << QStringLiteral("no/such/out.html に書き出せません。");
    QTest::newRow("the dialog cancelled") << true << QString() << QString();
}

// The document as a save would write it goes into the page beside the
// program, under the document's name; a failure writes nothing and says why.
void DocumentTest::exportWebPage() {
    QFETCH(bool, pageThere);
    QFETCH(QString, target);
    QFETCH(QString, message);
    QTemporaryDir folder;
    // The program folder ends with a slash and always has a web subfolder; web/plimo.html is
    // written there only when pageThere is set.
    const QString program = folder.filePath(QStringLiteral("bin")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(program + QStringLiteral("web")));
    if (pageThere) {
        QFile page(program + QStringLiteral("web/plimo.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<p>page</p><script id=\"plimo-set\" type=\"text/plain\"></script>");
    }
    const QString saved = folder.filePath(QStringLiteral("My Set.stg"));
    StartedEditor e;
    e.windows->editor().AddStageCommand();
    e.dialogs.files = {saved};
    e.windows->main()->mnuFileSaveAs()->trigger();
    // The program folder is set after the save-as and before the export that reads from it.
    e.windows->SetProgramFolder(program);
    // An empty name makes ScriptedDialogs answer with no choice, as a cancelled dialog would.
    const QString out = target.isEmpty() ? QString() : folder.filePath(target);
    e.dialogs.files = {out};
    e.windows->main()->mnuFileExportWeb()->trigger();

    const FileRequest& request = e.dialogs.fileRequests.back();
    QCOMPARE(request.title, QStringLiteral("Webページとして書き出す"));
    // The offered name is the saved document's name with .html in place of .stg, in the folder it
    // was saved to.
    QCOMPARE(request.fileName, QStringLiteral("My Set.html"));
    QCOMPARE(request.folder, folder.path());
    QVERIFY(request.save);
    QFile written(out);
    // Failure and cancel rows stop here: a cancel tells nothing, a failure's messages hold the
    // row's text, and nothing exists at the target.
    if (!message.isEmpty() || target.isEmpty()) {
        QVERIFY(!target.isEmpty() || e.dialogs.messages.isEmpty());
        if (!message.isEmpty()) QVERIFY2(e.dialogs.messages.join('\n').contains(message), qPrintable(e.dialogs.messages.join('\n')));
        QVERIFY(out.isEmpty() || !written.exists());
        return;
    }
    // It says where it wrote the page.
    QCOMPARE(e.dialogs.messages, QStringList{out + QStringLiteral(" に書き出しました。")});
    QVERIFY(written.open(QIODevice::ReadOnly));
    const std::string page = written.readAll().toStdString();
    std::string bytes;
    StageFileError error;
    // The expected page is the page text with the stage file bytes of this document placed in it
    // under the document's file name.
    QVERIFY(ComposeStageFile(S(saved), e.doc().set, e.doc().set.lives, bytes, error));
    QCOMPARE(page, *PageWithSet("<p>page</p><script id=\"plimo-set\" type=\"text/plain\"></script>", "My Set.stg", bytes));
}

// With PLIMO_EXPORT_SET, PLIMO_EXPORT_TO and PLIMO_WEB_PAGE_FOLDER set (the
// browser test): the stage file opened and exported with the built page.
void DocumentTest::exportWebPageForTheBrowser() {
    const QString set = qEnvironmentVariable("PLIMO_EXPORT_SET");
    const QString out = qEnvironmentVariable("PLIMO_EXPORT_TO");
    // Without both variables the test is skipped, so an ordinary run checks nothing here.
    if (set.isEmpty() || out.isEmpty()) QSKIP("run by the browser test");
    StartedEditor e;
    QVERIFY(e.windows->editor().ReadStageFile(S(set)));
    e.windows->SetProgramFolder(qEnvironmentVariable("PLIMO_WEB_PAGE_FOLDER"));
    e.dialogs.files = {out};
    const qsizetype told = e.dialogs.messages.size();  // a tile bitmap not beside the set
    e.windows->main()->mnuFileExportWeb()->trigger();
    // Exactly one new message appears, and it starts with the output path.
    QVERIFY2(e.dialogs.messages.size() == told + 1 && e.dialogs.messages.last().startsWith(out),
             qPrintable(e.dialogs.messages.join('\n')));
    QVERIFY(QFile::exists(out));
}

// A document never saved offers the folder used last, not the program's.
void DocumentTest::exportOffersTheFolderLastUsed() {
    QTemporaryDir folder;
    QVERIFY(QDir().mkpath(folder.filePath("sets")) && QDir().mkpath(folder.filePath("pages")));
    StartedEditor e;
    e.dialogs.files = {folder.filePath("sets/one.stg")};
    e.windows->main()->mnuFileSaveAs()->trigger();
    // A new document is untitled, so the export cannot take its folder from the document's path.
    e.windows->editor().NewDocumentCommand();
    QVERIFY(e.doc().untitled());
    e.dialogs.files = {QString()};  // cancelled
    e.windows->main()->mnuFileExportWeb()->trigger();
    // The request is recorded before the cancel, and it starts in the folder the save-as wrote to.
    QCOMPARE(e.dialogs.fileRequests.back().folder, folder.filePath("sets"));
}

void DocumentTest::toolBarButtons() {
    StartedEditor e;
    QVERIFY(e.windows->main()->Button(QStringLiteral("新規作成")));
    QVERIFY(e.windows->main()->Button(QStringLiteral("ﾍﾙﾌﾟ")));
    // A button with no action of its own only shows a message naming it; ButtonClick with a
    // caption that no button has does nothing.
    e.windows->main()->Button(QStringLiteral("ﾎﾟｯﾌﾟｱｯﾌﾟ ﾋﾝﾄ"))->trigger();
    QCOMPARE(e.dialogs.messages, QStringList{QStringLiteral(" 'ﾎﾟｯﾌﾟｱｯﾌﾟ ﾋﾝﾄ' ﾎﾞﾀﾝのｺｰﾄﾞを追加します。")});
    e.windows->main()->ButtonClick(QStringLiteral("something else"));
    QCOMPARE(e.dialogs.messages.size(), 1);

    e.windows->editor().AddStageCommand();
    e.dialogs.answer = QMessageBox::No;
    // New, after answering No to the question, drops the added stage, leaving one stage and no
    // change.
    e.windows->main()->Button(QStringLiteral("新規作成"))->trigger();
    QCOMPARE(e.dialogs.questions.size(), 1);
    QCOMPARE(e.doc().set.count, 1);
    QVERIFY(!e.doc().dirty);
}

void DocumentTest::helpAndVersion() {
    StartedEditor e;
    const auto visibleWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() ? 1 : 0;
        return n;
    };
    const int before = visibleWindows();
    // Help opens one more top-level window and shows no message.
    e.windows->main()->mnuHelpContents()->trigger();
    QVERIFY2(e.dialogs.messages.isEmpty(), qPrintable(e.dialogs.messages.join(QLatin1Char('\n'))));
    QCOMPARE(visibleWindows(), before + 1);  // the help window

    // The about box is modal, so this check is queued before it is triggered and runs from the
    // event loop while the box is up; its OK button closes the box.
    QTimer::singleShot(0, [] {
        auto* about = qobject_cast<FormAbout*>(QApplication::activeModalWidget());
        QVERIFY(about != nullptr);
        QCOMPARE(about->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        auto* version = about->findChild<QLabel*>(QStringLiteral("lblVersion"));
        QVERIFY(version != nullptr);
        QCOMPARE(version->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.1.0"));
        about->OkButton()->click();
    });
    e.windows->main()->mnuHelpAbout()->trigger();

    // The map window is there for the whole run.
    QVERIFY(!e.windows->map()->close());
    QVERIFY(e.windows->map()->isVisible());
}

QTEST_MAIN(DocumentTest)
#include "document_test.moc"
