// The check that finds texts cut off by their widgets, on small windows
// whose widgets are too narrow, just wide enough, or hidden.
#include "ui/TextFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <functional>

using namespace plimo;

// Qt Test cases for CutTexts: each builds a window, shows it, waits until it is exposed, then
// checks whether CutTexts returns any text at all.
class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    // Every widget kind gets two rows: 60 pixels wide, expected cut, and 900 wide, expected to
    // fit. The six kinds give twelve rows.
    void findsEveryKindOfCutText_data() {
        QTest::addColumn<std::function<QWidget*(QWidget*)>>("make");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cut");
        const QString text = QStringLiteral("A rather long caption for its widget");
        const auto label = [text](QWidget* parent) { return new QLabel(text, parent); };
        const auto button = [text](QWidget* parent) { return new QPushButton(text, parent); };
        const auto check = [text](QWidget* parent) { return new QCheckBox(text, parent); };
        const auto group = [text](QWidget* parent) { return new QGroupBox(text, parent); };
        // Both tabs carry the long caption, so the tab bar has to show it twice across the
        // widget's width.
        const auto tabs = [text](QWidget* parent) {
            auto* tabs = new QTabWidget(parent);
            tabs->addTab(new QWidget, text);
            tabs->addTab(new QWidget, text);
            return tabs;
        };
        // A word-wrapped label can't be cut sideways. At 60 pixels it wraps into more lines than
        // the height taken from its size hint, so this case is cut by height.
        const auto wrapped = [text](QWidget* parent) {
            auto* label = new QLabel(text + u' ' + text, parent);
            label->setWordWrap(true);
            return label;
        };
        // The name only labels the rows through the "%s" in addRow.
        const struct {
            const char* name;
            std::function<QWidget*(QWidget*)> make;
        } kinds[] = {{"label", label},   {"button", button}, {"check box", check},
                     {"group box", group}, {"tabs", tabs},    {"wrapped label", wrapped}};
        for (const auto& kind : kinds) {
            QTest::addRow("%s too narrow", kind.name) << kind.make << 60 << true;
            QTest::addRow("%s wide enough", kind.name) << kind.make << 900 << false;
        }
    }

    // After checking the shown widget, the same widget is hidden, and the window must then report
    // nothing.
    void findsEveryKindOfCutText() {
        QFETCH(std::function<QWidget*(QWidget*)>, make);
        QFETCH(int, width);
        QFETCH(bool, cut);
        QWidget window;
        QWidget* widget = make(&window);
        // Each gets the height it asks for, so only the width can cut it.
        widget->resize(width, widget->sizeHint().height());
        // The window is wider than the widest row (900), so only the widget's own width decides
        // whether text is cut.
        window.resize(1000, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList found = CutTexts(&window);
        QCOMPARE(!found.isEmpty(), cut);
        // Hidden, it shows nothing to cut.
        widget->hide();
        QVERIFY(CutTexts(&window).isEmpty());
    }

    // Six menu titles don't fit in a 120-wide menu bar, so some fall past its edge. At 900 they
    // all fit, so the list is expected to be empty only there.
    void menuBarItemsPastTheEdgeAreCut() {
        for (const int width : {120, 900}) {
            QMainWindow window;
            for (const char* title : {"&File", "&Edit", "&View", "&Settings", "&Window", "&Help"}) {
                window.menuBar()->addMenu(QString::fromLatin1(title));
            }
            window.setCentralWidget(new QWidget);
            window.resize(width, 200);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(CutTexts(&window).isEmpty(), width == 900);
        }
    }

    // With a buddy set, the label draws "&" as an underline rather than as a character. So a width
    // that exactly fits "Width:" must count as enough.
    void mnemonicMarksTakeNoRoom() {
        QWidget window;
        auto* label = new QLabel(QStringLiteral("&Width:"), &window);
        label->setBuddy(new QWidget(&window));
        // This is the advance of the text without the ampersand. Measuring "&Width:" instead would
        // make the label look cut.
        label->resize(QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("Width:")), 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(CutTexts(&window), QStringList());
    }
};

// Creates the application and runs every private slot; the moc include supplies the code Q_OBJECT
// needs.
QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
