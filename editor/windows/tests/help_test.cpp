// The editor's help book tells of every command of its menus, in Japanese
// and in English.
#include "EditorFixture.h"
#include "HelpCoverage.h"

#include "editor/windows/FormMain.h"

#include <QtTest>

using namespace plimo;
using namespace plimo::editor::testing;

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void theBookTellsOfEveryMenuCommand() {
        ApplyLanguage(LanguageChoice::Japanese);  // as the program starts: before its windows
        StartedEditor e;
        for (const LanguageChoice language : {LanguageChoice::Japanese, LanguageChoice::English}) {
            ApplyLanguage(language);
            const QStringList missing =
                plimo::testing::CommandsTheHelpMisses(e.windows->main()->menuBar(), ":/help/plimoMaker/index.html");
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        }
        ApplyLanguage(LanguageChoice::Japanese);
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
