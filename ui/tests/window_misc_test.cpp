// Window placement and the single-instance lock.
#include "ui/WindowMisc.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>

using namespace plimo;

class WindowMiscTest : public QObject {
    Q_OBJECT

private slots:
    void lockLiesInTheRuntimeFolder() {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QVERIFY(!runtime.isEmpty());
        QCOMPARE(SingleInstanceLockPath("plimo"), runtime + "/plimo.lock");
        // The test's own runtime folder, not a fallback such as the temporary folder.
        QCOMPARE(QDir(runtime).canonicalPath(), QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).canonicalPath());
    }

    // The order matters: the last case takes the lock for the rest of the run.
    void aRunningInstanceRefusesTheSecond() {
        QLockFile other(SingleInstanceLockPath("plimo"));
        QVERIFY(other.tryLock(0));  // held by a live process (this one)
        QVERIFY(!EnsureSingleInstance("plimo"));
        other.unlock();
    }

    void aStaleLockIsTakenOver() {
        // A lock left by a process that has ended.
        QProcess gone;
        gone.start("true");
        QVERIFY(gone.waitForFinished());
        const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
        QFile lock(SingleInstanceLockPath("plimo"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\nplimo\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();

        QVERIFY(EnsureSingleInstance("plimo"));
        QVERIFY(EnsureSingleInstance("plimo"));  // held: asking again is fine
        QLockFile other(SingleInstanceLockPath("plimo"));
        QVERIFY(!other.tryLock(0));
    }

    void centresTheOuterRectangle() {
        QWidget window;
        window.setFixedSize(347, 268);
        CentreOnScreen(&window);
        const QRect screen = window.screen()->geometry();
        QCOMPARE(window.frameGeometry().x(), screen.x() + (screen.width() - 347) / 2);
        QCOMPARE(window.frameGeometry().y(), screen.y() + (screen.height() - 268) / 2);
    }

    void placesBesideTheOwner_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("expected");
        // A 1024 x 768 screen with a 30-pixel panel at the bottom.
        QTest::newRow("right") << QRect(100, 200, 347, 268) << QSize(400, 300) << QPoint(447, 200);
        QTest::newRow("left") << QRect(600, 200, 347, 268) << QSize(400, 300) << QPoint(200, 200);
        QTest::newRow("lined up inside the area") << QRect(100, 600, 347, 100) << QSize(400, 300)
                                                  << QPoint(447, 438);
        QTest::newRow("under a full-width bar") << QRect(0, 0, 1024, 50) << QSize(720, 520)
                                                << QPoint(0, 50);
        QTest::newRow("centred when there is no room") << QRect(312, 234, 400, 300) << QSize(720, 520)
                                                       << QPoint(152, 124);
        QTest::newRow("centred, kept inside") << QRect(0, 0, 1000, 700) << QSize(900, 700)
                                              << QPoint(50, 0);
    }
    void placesBesideTheOwner() {
        QFETCH(QRect, owner);
        QFETCH(QSize, outer);
        QFETCH(QPoint, expected);
        const QRect area(0, 0, 1024, 738);
        const QPoint placed = PlaceBeside(owner, outer, area);
        QCOMPARE(placed, expected);
        QVERIFY(area.contains(QRect(placed, outer)));
    }

    // A help window of 720 x 520, narrowed down to 480 wide: beside the
    // side with most room, over the owner only when no side has 480.
    void placesBesideNarrowedToFit_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QList<QRect>>("owners");
        QTest::addColumn<QRect>("expected");
        const QRect small(0, 0, 1024, 768), large(0, 0, 1920, 1080);
        QTest::newRow("1920x1080: 2x game in the middle, narrowed on the right")
            << large << QList<QRect>{QRect(617, 290, 686, 500)} << QRect(1303, 290, 617, 520);
        QTest::newRow("room for the whole width on the left")
            << large << QList<QRect>{QRect(1000, 100, 686, 500)} << QRect(280, 100, 720, 520);
        QTest::newRow("kept inside the area's height")
            << large << QList<QRect>{QRect(100, 900, 686, 150)} << QRect(786, 560, 720, 520);
        QTest::newRow("below when neither side has 480")
            << small << QList<QRect>{QRect(300, 0, 400, 200)} << QRect(300, 200, 720, 520);
        QTest::newRow("1024x768: 1x game in the middle, over it at the edge")
            << small << QList<QRect>{QRect(330, 250, 345, 270)} << QRect(544, 248, 480, 520);
        QTest::newRow("the first owner with room wins")
            << large << QList<QRect>{QRect(0, 0, 1920, 1080), QRect(200, 100, 900, 700)}
            << QRect(1100, 100, 720, 520);
        QTest::newRow("over the last owner when none has room")
            << small << QList<QRect>{QRect(0, 0, 1024, 768), QRect(200, 100, 500, 600)}
            << QRect(544, 100, 480, 520);
    }
    void placesBesideNarrowedToFit() {
        QFETCH(QRect, area);
        QFETCH(QList<QRect>, owners);
        QFETCH(QRect, expected);
        const QRect placed =
            PlaceBesideNarrowed(std::vector<QRect>(owners.begin(), owners.end()), QSize(720, 520), 480, area);
        QCOMPARE(placed, expected);
        QVERIFY(area.contains(placed));
    }

    // A window manager minimised a modal dialog, alone or with its owner:
    // restoring the owner, or activating it, brings the dialog back shown
    // normally; a modal dialog of another window is left alone.
    void theOwnerBringsItsModalDialogBack() {
        QWidget owner;
        QWidget stranger;
        KeepModalDialogsWithOwner(&owner);
        owner.show();
        stranger.show();
        QDialog dialog(&owner, kModalDialogFlags);
        dialog.setModal(true);
        dialog.show();
        QCOMPARE(QApplication::activeModalWidget(), &dialog);

        dialog.showMinimized();
        owner.showMinimized();
        owner.showNormal();
        QTRY_VERIFY(!dialog.isMinimized());
        QVERIFY(dialog.isVisible());

        dialog.showMinimized();
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&owner, &activate);
        QTRY_VERIFY(!dialog.isMinimized());

        dialog.hide();
        QDialog other(&stranger, kModalDialogFlags);
        other.setModal(true);
        other.show();
        other.showMinimized();
        owner.showMinimized();
        owner.showNormal();
        QApplication::sendEvent(&owner, &activate);
        QTest::qWait(50);
        QVERIFY(other.isMinimized());
    }

    // A modal dialog or message opens centred on its owner's window, after
    // it has taken its size (a message box sizes itself as it is shown), and
    // whole on screen. A dialog
    // that is not modal places itself.
    void dialogsOpenCentredOnTheirOwners() {
        CentreDialogsOnOwners();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget owner;
        owner.setWindowTitle("owner");
        owner.setGeometry(500, 300, 200, 150);
        owner.show();
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        const auto centreOfNext = [](std::function<QDialog*()> make) {
            QPoint centre, topLeft;
            QSize size;
            QTimer::singleShot(0, [&] {
                QWidget* shown = QApplication::activeModalWidget();
                if (shown == nullptr) return;
                centre = shown->frameGeometry().center();
                topLeft = shown->frameGeometry().topLeft();
                size = shown->frameGeometry().size();
                static_cast<QDialog*>(shown)->reject();
            });
            std::unique_ptr<QDialog> dialog(make());
            dialog->exec();
            return std::tuple{centre, topLeft, size};
        };
        const auto box = [](QWidget* parent, const QString& text) {
            return [parent, text] { return new QMessageBox(QMessageBox::Warning, "box", text, QMessageBox::Ok, parent); };
        };
        const QPoint middle = owner.frameGeometry().center();
        for (const auto& make : {box(&owner, "short"), box(&owner, QStringLiteral("a longer message of many words ").repeated(12))}) {
            const auto [centre, topLeft, size] = centreOfNext(make);
            QVERIFY2(std::abs(centre.x() - middle.x()) <= 2 && std::abs(centre.y() - middle.y()) <= 2,
                     qPrintable(QString("centred at %1,%2 not %3,%4 (%5x%6)").arg(centre.x()).arg(centre.y()).arg(middle.x()).arg(middle.y()).arg(size.width()).arg(size.height())));
        }
        // Near the screen's corner: whole on screen.
        owner.move(screen.right() - 100, screen.bottom() - 60);
        const auto [centre, topLeft, size] = centreOfNext(box(&owner, QStringLiteral("near the corner ").repeated(12)));
        QVERIFY(screen.contains(QRect(topLeft, size)));
        Q_UNUSED(centre);
        // A dialog that is not modal is left where it put itself.
        QDialog free(&owner);
        free.setModal(false);
        free.setGeometry(10, 20, 100, 80);
        free.show();
        QCOMPARE(free.geometry().topLeft(), QPoint(10, 20));
    }

    void setsTheClientSizeKeepingTheCorner() {
        QWidget window;
        window.move(40, 30);
        window.setFixedSize(100, 100);
        SetClientSize(&window, 341, 224);
        QCOMPARE(window.size(), QSize(341, 224));
        QCOMPARE(window.minimumSize(), QSize(341, 224));  // still fixed
        QCOMPARE(window.pos(), QPoint(40, 30));
    }
};

QTEST_MAIN(WindowMiscTest)
#include "window_misc_test.moc"
