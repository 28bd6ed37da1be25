// Every window and dialog of the editor, in Japanese and in English, shows
// its texts whole: no caption, button, check box, group title or menu is
// wider than the widget that shows it.
#include "EditorFixture.h"

#include "editor/windows/FormAbout.h"
#include "editor/windows/FormLoadBMP.h"
#include "editor/windows/FormMain.h"
#include "editor/windows/FormMap.h"
#include "editor/windows/FormOption.h"
#include "editor/windows/FormPict.h"
#include "editor/windows/FormSolve.h"
#include "editor/windows/FormStageSize.h"
#include "editor/windows/FormToolBox.h"
#include "ui/Japanese.h"
#include "ui/Language.h"
#include "ui/TextFit.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

namespace plimo::editor {

using testing::StartedEditor;

namespace {

void Fits(QWidget* window, const char* what) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList cut = CutTexts(window);
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(what), cut.join(u'\n'))));
}

}  // namespace

class WindowsFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpJapanese(*qApp); }

    void everyWindowShowsItsTextsWhole_data() {
        QTest::addColumn<LanguageChoice>("language");
        QTest::newRow("Japanese") << LanguageChoice::Japanese;
        QTest::newRow("English") << LanguageChoice::English;
    }

    void everyWindowShowsItsTextsWhole() {
        QFETCH(LanguageChoice, language);
        ApplyLanguage(language);
        StartedEditor e;
        Fits(e.windows->main(), "main window");
        Fits(e.windows->map(), "map");
        Fits(e.windows->toolBox(), "tool box");
        Fits(e.windows->pict(), "stage options");
        Fits(e.windows->option(), "settings");

        FormAbout about(e.windows->main());
        Fits(&about, "version box");
        FormLoadBMP bitmap(*e.windows, e.windows->main());
        Fits(&bitmap, "load bitmap");
        FormStageSize size(QCoreApplication::translate("FormMain", "ステージの追加").toStdString(), mod1::StageSize{8, 8, 1},
                           e.windows->main());
        Fits(&size, "stage size");

        // The clearability check of the new document's stage, with its answer.
        e.windows->main()->mnuSolve()->trigger();
        FormSolve* solve = e.windows->main()->solveWindow();
        QVERIFY(solve);
        QTRY_VERIFY_WITH_TIMEOUT(!solve->running(), 60000);
        Fits(solve, "clearability check");

        // The test play, of a banana away from the start: looked at once it
        // is up, then closed.
        e.doc().set.stages[1].banana(1) = {5, 1};
        bool looked = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&looked] {
            QWidget* play = QApplication::activeModalWidget();
            if (looked || play == nullptr || play->objectName() != QStringLiteral("TestPlay")) return;
            looked = true;
            const QStringList cut = CutTexts(play);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
            play->close();
        });
        driver.start(20);
        e.windows->main()->mnuTestPlay()->trigger();
        QVERIFY(looked);
    }
};

}  // namespace plimo::editor

QTEST_MAIN(plimo::editor::WindowsFitTest)
#include "windows_fit_test.moc"
