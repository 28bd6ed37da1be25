// The help book's pages and its search, on a small book written to a
// temporary folder.
#include "ui/HelpBook.h"
#include "ui/HelpWindow.h"

#include <QApplication>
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

void WritePage(const QString& folder, const QString& name, const QString& html) {
    QFile file(folder + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
}

QStringList Titles(const QList<HelpTopic>& topics) {
    QStringList titles;
    for (const HelpTopic& topic : topics) titles << topic.title;
    return titles;
}

}  // namespace

class HelpBookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString f = dir_.path();
        WritePage(f, "index.html",
                  "<html><head><title>ぷりものヘルプ</title></head>"
                  "<body><a href='keys.html'>操作</a> <a href='stages.html'>ステージ</a></body></html>");
        WritePage(f, "keys.html",
                  "<html><head><meta name=\"keywords\" content=\"キー, ジャンプ,スペースキー\">"
                  "<title>操作のしかた</title></head>"
                  "<body><p>Space で ジャンプ します。</p></body></html>");
        WritePage(f, "stages.html",
                  "<html><head><title>ステージ</title>"
                  "<meta content='ステージファイル' name='keywords'></head>"
                  "<body><p>高く ジャンプ して バナナ を取ります。ＳＴＧ ファイル。</p></body></html>");
    }

    void readsTitlesKeywordsAndText() {
        const auto book = HelpBook::Load(dir_.filePath("index.html"));
        QVERIFY(book.has_value());
        QCOMPARE(book->Title(), QString("ぷりものヘルプ"));
        QCOMPARE(Titles(book->Topics()), QStringList({"ぷりものヘルプ", "操作のしかた", "ステージ"}));
        QCOMPARE(book->Topics()[1].keywords, QStringList({"キー", "ジャンプ", "スペースキー"}));
        QCOMPARE(book->Topics()[2].keywords, QStringList({"ステージファイル"}));
        QVERIFY(book->Topics()[1].text.contains("Space で"));
        QVERIFY(!book->Topics()[1].text.contains("操作のしかた"));  // the head is not text
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("empty lists every page") << "" << QStringList({"ぷりものヘルプ", "操作のしかた", "ステージ"});
        QTest::newRow("keyword pages first") << "ジャンプ" << QStringList({"操作のしかた", "ステージ"});
        QTest::newRow("half-width kana") << "ｼﾞｬﾝﾌﾟ" << QStringList({"操作のしかた", "ステージ"});
        QTest::newRow("case and width of letters") << "stg" << QStringList({"ステージ"});
        QTest::newRow("every word must match") << "ジャンプ バナナ" << QStringList({"ステージ"});
        QTest::newRow("no match") << "ワープ" << QStringList();
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, titles);
        const auto book = HelpBook::Load(dir_.filePath("index.html"));
        QVERIFY(book.has_value());
        QCOMPARE(Titles(book->Search(query)), titles);
    }

    void missingBookShowsNothing() {
        QVERIFY(!HelpBook::Load(dir_.filePath("nothing/index.html")).has_value());
        QVERIFY(!ShowHelp(nullptr, dir_.filePath("nothing/index.html"), HelpPage::Contents));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void searchPageFocusesTheSearchField() {
        QVERIFY(ShowHelp(nullptr, dir_.filePath("index.html"), HelpPage::Search));
        auto* window = qobject_cast<QWidget*>(QApplication::topLevelWidgets().value(0));
        QVERIFY(window != nullptr);
        auto* field = window->findChild<QLineEdit*>("HelpSearchField");
        auto* results = window->findChild<QListWidget*>("HelpSearchResults");
        auto* page = window->findChild<QTextBrowser*>("HelpPage");
        QVERIFY(field && results && page);
        QCOMPARE(window->focusWidget(), field);
        QCOMPARE(page->source().fileName(), QString("index.html"));

        field->setText("スペース");
        QCOMPARE(results->count(), 1);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(page->source().fileName(), QString("keys.html"));

        // A second call raises the same window and goes back to the contents.
        QVERIFY(ShowHelp(nullptr, dir_.filePath("index.html"), HelpPage::Contents));
        QCOMPARE(QApplication::topLevelWidgets().size(), 1);
        QCOMPARE(page->source().fileName(), QString("index.html"));
        window->close();
    }

    // The help window opens beside its owner, not over it, and Esc closes it.
    void opensBesideItsOwnerAndEscCloses() {
        QWidget owner;
        owner.setFixedSize(341, 243);
        owner.move(20, 20);
        owner.show();
        QVERIFY(ShowHelp(&owner, dir_.filePath("index.html"), HelpPage::Search));
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "HelpWindow" && w->isVisible()) window = w;
        QVERIFY(window != nullptr);
        QVERIFY(!window->frameGeometry().intersects(owner.frameGeometry()));
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));

        QPointer<QWidget> help(window);
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->findChild<QLineEdit*>("HelpSearchField"), Qt::Key_Escape);
        QTRY_VERIFY(help.isNull() || !help->isVisible());
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(HelpBookTest)
#include "help_book_test.moc"
