// The help book's pages and its search, on a small book written to a
// temporary folder.
#include "ui/HelpBook.h"
#include "ui/HelpWindow.h"
#include "ui/Language.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace plimo;

namespace {

// Writes `html` as UTF-8 into folder/name, replacing any file there. A failed QVERIFY returns only
// from this helper, so the calling test records the failure and goes on.
void WritePage(const QString& folder, const QString& name, const QString& html) {
    QFile file(folder + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
}

// The file names of a book's pages, sorted.
QStringList PageNames(const QString& folder) {
    // Sorted by name, only plain files ending in .html. This works on resource folders such as
    // ":/help/plimo" as well as on disk.
    return QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// The last path part of each topic's URL, in the order given, for comparison with the page names.
QStringList FileNames(const QList<HelpTopic>& topics) {
    QStringList names;
    for (const HelpTopic& topic : topics) names << topic.url.fileName();
    return names;
}

// Titles in the order given, so that a QCOMPARE on them also checks the order that Load or Search
// produced.
QStringList Titles(const QList<HelpTopic>& topics) {
    QStringList titles;
    for (const HelpTopic& topic : topics) titles << topic.title;
    return titles;
}

}  // namespace

// Every test function shares one temporary folder. initTestCase writes the three-page book there
// once, and the later functions load it again each time.
class HelpBookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString f = dir_.path();
        // The contents page links to the two other pages. Its title is the book's title.
        WritePage(f, "index.html",
                  "<html><head><title>ぷりものヘルプ</title></head>"
                  "<body><a href='keys.html'>操作</a> <a href='stages.html'>ステージ</a></body></html>");
        // Keywords in double quotes, with name before content and uneven spaces after the commas.
        // readsTitlesKeywordsAndText expects three trimmed keywords from this list.
        WritePage(f, "keys.html",
                  "<html><head><meta name=\"keywords\" content=\"キー, ジャンプ,スペースキー\">"
                  "<title>操作のしかた</title></head>"
                  "<body><p>Space で ジャンプ します。</p></body></html>");
        // Content before name and single quotes, so the keyword is found whatever the attribute
        // order or quote style. The body holds full-width "ＳＴＧ" for the width test of the search.
        WritePage(f, "stages.html",
                  "<html><head><title>ステージ</title>"
                  "<meta content='ステージファイル' name='keywords'></head>"
                  "<body><p>高く ジャンプ して バナナ を取ります。ＳＴＧ ファイル。</p></body></html>");
    }

    void readsTitlesKeywordsAndText() {
        const auto book = HelpBook::Load(dir_.filePath("index.html"));
        QVERIFY(book.has_value());
        QCOMPARE(book->Title(), QString("ぷりものヘルプ"));
        // The contents page comes first, then the pages in the order expected here.
        QCOMPARE(Titles(book->Topics()), QStringList({"ぷりものヘルプ", "操作のしかた", "ステージ"}));
        QCOMPARE(book->Topics()[1].keywords, QStringList({"キー", "ジャンプ", "スペースキー"}));
        QCOMPARE(book->Topics()[2].keywords, QStringList({"ステージファイル"}));
        QVERIFY(book->Topics()[1].text.contains("Space で"));
        // The head's title is kept out of the topic's text.
        QVERIFY(!book->Topics()[1].text.contains("操作のしかた"));  // the head is not text
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("titles");
        // An empty query gives every topic in the book's order.
        QTest::newRow("empty lists every page") << "" << QStringList({"ぷりものヘルプ", "操作のしかた", "ステージ"});
        // ジャンプ is a keyword of keys.html and only body text in stages.html.
        QTest::newRow("keyword pages first") << "ジャンプ" << QStringList({"操作のしかた", "ステージ"});
        // Half-width kana with separate voiced marks must match the full-width word.
        QTest::newRow("half-width kana") << "ｼﾞｬﾝﾌﾟ" << QStringList({"操作のしかた", "ステージ"});
        // Lower-case ASCII "stg" must match the full-width capitals "ＳＴＧ" in stages.html.
        QTest::newRow("case and width of letters") << "stg" << QStringList({"ステージ"});
        // Words split at spaces must all be found. keys.html has ジャンプ but no バナナ, so only
        // stages.html is left.
        QTest::newRow("every word must match") << "ジャンプ バナナ" << QStringList({"ステージ"});
        QTest::newRow("no match") << "ワープ" << QStringList();
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, titles);
        // Loaded again for each data row, so rows do not depend on one another.
        const auto book = HelpBook::Load(dir_.filePath("index.html"));
        QVERIFY(book.has_value());
        QCOMPARE(Titles(book->Search(query)), titles);
    }

    // This runs before any window has been opened. The check that no top-level widget exists
    // relies on that order, because a closed window can stay as a hidden top-level widget.
    void missingBookShowsNothing() {
        QVERIFY(!HelpBook::Load(dir_.filePath("nothing/index.html")).has_value());
        QVERIFY(!ShowHelp(nullptr, dir_.filePath("nothing/index.html"), HelpPage::Contents));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void searchPageFocusesTheSearchField() {
        QVERIFY(ShowHelp(nullptr, dir_.filePath("index.html"), HelpPage::Search));
        // The help window is taken to be the only top-level widget, which holds because
        // missingBookShowsNothing left none.
        auto* window = qobject_cast<QWidget*>(QApplication::topLevelWidgets().value(0));
        QVERIFY(window != nullptr);
        auto* field = window->findChild<QLineEdit*>("HelpSearchField");
        auto* results = window->findChild<QListWidget*>("HelpSearchResults");
        auto* page = window->findChild<QTextBrowser*>("HelpPage");
        QVERIFY(field && results && page);
        // The Search page puts the focus in the search field while the contents page stays shown.
        QCOMPARE(window->focusWidget(), field);
        QCOMPARE(page->source().fileName(), QString("index.html"));

        // Results follow the text at once, with no key pressed. "スペース" matches only the keyword
        // スペースキー of keys.html, and Return opens that result.
        field->setText("スペース");
        QCOMPARE(results->count(), 1);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(page->source().fileName(), QString("keys.html"));

        // A second call raises the same window and goes back to the contents.
        QVERIFY(ShowHelp(nullptr, dir_.filePath("index.html"), HelpPage::Contents));
        // Still one top-level widget, so no second window was made.
        QCOMPARE(QApplication::topLevelWidgets().size(), 1);
        QCOMPARE(page->source().fileName(), QString("index.html"));
        // Closing may leave the window as a hidden widget. That is why later tests look for a
        // visible one named HelpWindow.
        window->close();
    }

    // The help window opens beside its owner, not over it, and Esc closes it.
    void opensBesideItsOwnerAndEscCloses() {
        QWidget owner;
        // A small owner near the top-left corner leaves room to its right on any usual screen.
        owner.setFixedSize(341, 243);
        owner.move(20, 20);
        owner.show();
        QVERIFY(ShowHelp(&owner, dir_.filePath("index.html"), HelpPage::Search));
        QWidget* window = nullptr;
        // Picks the visible help window, since the one closed earlier may still exist hidden.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "HelpWindow" && w->isVisible()) window = w;
        QVERIFY(window != nullptr);
        // The frames must not overlap, and the help window must lie whole inside its screen's
        // available area.
        QVERIFY(!window->frameGeometry().intersects(owner.frameGeometry()));
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));

        // Esc may hide the window or delete it. QPointer becomes null on deletion, so QTRY_VERIFY
        // accepts either outcome.
        QPointer<QWidget> help(window);
        // The window must be active for the key click to reach its search field.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->findChild<QLineEdit*>("HelpSearchField"), Qt::Key_Escape);
        QTRY_VERIFY(help.isNull() || !help->isVisible());
    }

    // The books built into the programs: every Japanese page has its English
    // page, and a search in either language finds the pages of the View
    // menu, the game pads and the editor's menus.
    void builtInBooksInBothLanguages() {
        // Each book's English folder under ":/help/en/" must hold exactly the same page names as
        // its Japanese folder.
        for (const QString book : {QStringLiteral("plimo"), QStringLiteral("plimoMaker")}) {
            const QStringList japanese = PageNames(QStringLiteral(":/help/") + book);
            QVERIFY2(japanese.contains("index.html"), qPrintable(book));
            QCOMPARE(PageNames(QStringLiteral(":/help/en/") + book), japanese);
        }
    }

    // Each row gives a built-in book, the language, a query and a page file name that must be
    // among the results.
    void builtInBooksAreFoundBySearch_data() {
        QTest::addColumn<QString>("book");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("page");
        QTest::newRow("リプレイ") << "plimo" << false << "リプレイ" << "view.html";
        QTest::newRow("全画面") << "plimo" << false << "全画面" << "view.html";
        QTest::newRow("パッド") << "plimo" << false << "パッド" << "pads.html";
        // Half-width kana mixed with kanji, matched against the full-width text.
        QTest::newRow("ｳｨﾝﾄﾞｳの大きさ") << "plimo" << false << "ｳｨﾝﾄﾞｳの大きさ" << "view.html";
        QTest::newRow("操作の設定") << "plimo" << false << "操作の設定" << "view.html";
        QTest::newRow("replay") << "plimo" << true << "replay" << "view.html";
        QTest::newRow("full screen") << "plimo" << true << "full screen" << "view.html";
        QTest::newRow("pad") << "plimo" << true << "game pad" << "pads.html";
        QTest::newRow("continue") << "plimo" << true << "continue" << "lives.html";
        QTest::newRow("editor 言語") << "plimoMaker" << false << "言語" << "windows.html";
        QTest::newRow("editor check if clearable") << "plimoMaker" << true << "check if clearable" << "windows.html";
        QTest::newRow("editor undo") << "plimoMaker" << true << "undo" << "undo.html";
        QTest::newRow("editor tile picture") << "plimoMaker" << true << "tile picture" << "bitmap.html";
    }
    void builtInBooksAreFoundBySearch() {
        QFETCH(QString, book);
        QFETCH(bool, english);
        QFETCH(QString, query);
        QFETCH(QString, page);
        const QString index = QStringLiteral(":/help/%1/index.html").arg(book);
        // For English the contents path moves under ":/help/en/". For Japanese it stays as given.
        const QString chosen = HelpBookInLanguage(index, english ? Language::English : Language::Japanese);
        QCOMPARE(chosen, english ? QStringLiteral(":/help/en/%1/index.html").arg(book) : index);
        const auto loaded = HelpBook::Load(chosen);
        QVERIFY(loaded.has_value());
        const QList<HelpTopic> found = loaded->Search(query);
        // On failure, the file names that were found are printed.
        QVERIFY2(FileNames(found).contains(page), qPrintable(FileNames(found).join(' ')));
        // Every result comes from the chosen language's folder: "/en/" appears in its path exactly
        // when English was asked for.
        for (const HelpTopic& topic : found) QCOMPARE(topic.url.path().contains(QStringLiteral("/en/")), english);
        // The contents page links to every page of its book.
        for (const HelpTopic& topic : loaded->Topics()) {
            // Topics().front() is the contents page, which must contain each other page's title.
            if (topic.url.fileName() != QStringLiteral("index.html"))
                QVERIFY2(loaded->Topics().front().text.contains(topic.title), qPrintable(topic.title));
        }
    }

    // A book without its English pages is shown in Japanese in English.
    void englishFallsBackToTheJapaneseBook() {
        // dir_ has no English folder, so the Japanese path comes back unchanged.
        QCOMPARE(HelpBookInLanguage(dir_.filePath("index.html"), Language::English), dir_.filePath("index.html"));
    }

    // The open help window turns to the same page of the other book as
    // soon as the language changes.
    void theOpenWindowFollowsTheLanguage() {
        // Two books with the same file names, the English one under "en/" beside the Japanese one,
        // the layout HelpBookInLanguage looks for.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath("book") && QDir(root.path()).mkpath("en/book"));
        const QString japanese = root.filePath("book"), english = root.filePath("en/book");
        WritePage(japanese, "index.html", "<html><head><title>ぷりものヘルプ</title></head><body>目次</body></html>");
        WritePage(japanese, "keys.html", "<html><head><title>操作方法</title></head><body>ジャンプ</body></html>");
        WritePage(english, "index.html", "<html><head><title>Plimo Help</title></head><body>Contents</body></html>");
        WritePage(english, "keys.html", "<html><head><title>Controls</title></head><body>Jump</body></html>");

        // Japanese first, so the window opens on the Japanese book.
        ApplyLanguage(LanguageChoice::Japanese);
        QVERIFY(ShowHelp(nullptr, japanese + "/index.html", HelpPage::Search));
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "HelpWindow" && w->isVisible()) window = w;
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QString("ぷりものヘルプ"));
        auto* field = window->findChild<QLineEdit*>("HelpSearchField");
        auto* page = window->findChild<QTextBrowser*>("HelpPage");
        // Opens keys.html through the search, so that the language change has a page other than
        // the contents to carry over.
        field->setText("ジャンプ");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(page->source().fileName(), QString("keys.html"));

        ApplyLanguage(LanguageChoice::English);
        // QTRY because the window may follow the change only through the event loop. Its page
        // stays keys.html, now taken from the English folder.
        QTRY_COMPARE(window->windowTitle(), QString("Plimo Help"));
        QCOMPARE(page->source().toLocalFile(), english + "/keys.html");
        // The search now runs on the English book: "jump" finds only its Controls page.
        field->setText("jump");
        QCOMPARE(window->findChild<QListWidget*>("HelpSearchResults")->count(), 1);

        // Opened again in Japanese: the same window, the Japanese book.
        ApplyLanguage(LanguageChoice::Japanese);
        // ShowHelp reuses the open window, and asking for the contents moves it back to index.html
        // in the Japanese book.
        QVERIFY(ShowHelp(nullptr, japanese + "/index.html", HelpPage::Contents));
        QTRY_COMPARE(window->windowTitle(), QString("ぷりものヘルプ"));
        QCOMPARE(page->source().toLocalFile(), japanese + "/index.html");
        window->close();
    }

private:
    // Created when the test object is built, and removed with its contents when the object is
    // destroyed.
    QTemporaryDir dir_;
};

// QTEST_MAIN makes the QApplication that the widgets of these tests need.
QTEST_MAIN(HelpBookTest)
#include "help_book_test.moc"
