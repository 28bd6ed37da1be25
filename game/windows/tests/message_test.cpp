// The message box: its look, its keys and mouse buttons, and the continue
// countdown.
#include "game/view/Message.h"
#include "ui/WindowMisc.h"

#include "ModalHelper.h"
#include "game/view/PictureArt.h"
#include "ui/Japanese.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>
#include <optional>

using namespace plimo;

// Registering MessageAnswer as a metatype lets keys_data and mouse_data keep it in a test column
// and lets QFETCH read it back.
Q_DECLARE_METATYPE(plimo::MessageAnswer)

namespace {

// Both helpers find the box's children by object name, so the tests depend on the box naming its
// label "LabelMsg" and its face "Image1".
QLabel* Label(Message& box) { return box.findChild<QLabel*>("LabelMsg"); }
QLabel* Face(Message& box) { return box.findChild<QLabel*>("Image1"); }

// Opens the box and waits for its answer, which comes as an event.
MessageAnswer ShowMessage(QWidget* owner, const QString& text, MessageFace face) {
    // The answer arrives later through the event loop, so it starts empty. The loop below blocks
    // for more events until the callback has filled it. The captured reference stays valid because
    // the function waits here.
    std::optional<MessageAnswer> answer;
    OpenMessage(owner, text, face, 1, [&](MessageAnswer a) { answer = a; });
    while (!answer) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // This point is reached only once the callback has set the answer, so dereferencing is done on
    // a filled optional.
    return *answer;
}

}  // namespace

class MessageTest : public QObject {
    Q_OBJECT

private slots:
    // Only one application exists for every test function, so the Japanese set-up is done once
    // before all of them. The font family checked in layout comes after it.
    void initTestCase() { SetUpJapanese(*qApp); }
    // Watchers left by a test whose box never opened are dropped here, so they cannot act on the
    // next test's box.
    void cleanup() { plimo::testing::CancelModalWatchers(); }

    void layout() {
        Message box(nullptr);
        box.SetText("ぷりも");
        box.SetFace(FaceStanding);
        // The expected size is for a short text with the standing face: 264 by 87, and without a
        // window frame.
        QCOMPARE(box.size(), QSize(264, 87));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        // Inside the 3-pixel frame: the face at (8, 24), the label at (48, 24).
        QCOMPARE(Face(box)->geometry(), QRect(3 + 8, 3 + 24, 32, 32));
        // The label runs from x 51 to 257, which keeps it inside the 3-pixel frame of the 264-wide
        // box.
        QCOMPARE(Label(box)->geometry(), QRect(3 + 48, 3 + 24, 207, 37));
        // 27.75 points is the size for a short text. longTextsFitTheLabel shows that this size
        // comes back after a long text.
        QCOMPARE(Label(box)->font().pointSizeF(), 27.75);
        QCOMPARE(QFontInfo(Label(box)->font()).family(), QString("IPAPGothic"));
    }

    void longTextsFitTheLabel() {
        Message box(nullptr);
        box.SetFace(FaceContinue);
        QLabel* label = Label(box);
        // The continue face sets its own text, "Continue? 10" (see the continue row of
        // faces_data). That is the longest text the countdown shows, and at the chosen font size
        // it must fit within the label's width.
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance("Continue? 10") <= label->width());
        // The tick turns the text into "Continue? 9". A later short text such as "Miss!" is then
        // set at 27.75 again, so a smaller size does not stay behind.
        box.CountdownTick();  // shorter texts get the full size back
        box.SetText("Miss!");
        QCOMPARE(label->font().pointSizeF(), 27.75);
    }

    // Each picture the engine names shows the sprite of the same name
    // ("RunningL(0)" is the stem "RunningL0").
    void everyPictureShowsItsOwnSprite() {
        for (int i = 0; i < kPictureCount; ++i) {
            const auto picture = static_cast<Picture>(i);
            // The string is built from the name's data and size, so the name needs no terminating
            // null.
            QString name = QString::fromLatin1(PictureName(picture).data(), qsizetype(PictureName(picture).size()));
            name.remove('(').remove(')');
            const std::string_view stem = SpriteStem(SpriteOf(picture));
            QCOMPARE(QString::fromLatin1(stem.data(), qsizetype(stem.size())), name);
        }
    }

    // Faces and pictures are passed as ints. The continue face shows the dying picture. A value of
    // 7, which is no known face, shows the standing picture and keeps the text "Miss!".
    void faces_data() {
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("text");
        QTest::newRow("standing") << int(FaceStanding) << int(Picture::Standing) << "ぷりも";
        QTest::newRow("happy") << int(FaceHappy) << int(Picture::Happy) << "Clear!";
        QTest::newRow("dying") << int(FaceDying) << int(Picture::Dying) << "Miss!";
        QTest::newRow("continue") << int(FaceContinue) << int(Picture::Dying) << "Continue? 10";
        QTest::newRow("other values: standing") << 7 << int(Picture::Standing) << "Miss!";
    }
    void faces() {
        QFETCH(int, face);
        QFETCH(int, picture);
        QFETCH(QString, text);
        Message box(nullptr);
        // The text is set before the face. For the continue face the expected text is "Continue?
        // 10", which shows that SetFace replaces the text. For the other faces the text stays as
        // it was set.
        box.SetText(face == FaceHappy ? "Clear!" : face == FaceStanding ? "ぷりも" : "Miss!");
        box.SetFace(static_cast<MessageFace>(face));
        // The two sides are compared as images, so the pixels must match.
        QCOMPARE(Face(box)->pixmap().toImage(),
                 CharacterPixmap(static_cast<Picture>(picture)).toImage());
        QCOMPARE(box.Text(), text);
        // Only the continue face starts the countdown.
        QCOMPARE(box.CountdownRunning(), face == FaceContinue);
    }

    // Enter, keypad Enter and Space accept. Esc declines. Any other key, arrows included, leaves
    // the box open. The answer column is read only for rows that close the box.
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true << MessageAnswer::Accepted;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << MessageAnswer::Accepted;
        QTest::newRow("Space") << int(Qt::Key_Space) << true << MessageAnswer::Accepted;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << true << MessageAnswer::Declined;
        QTest::newRow("other key") << int(Qt::Key_A) << false << MessageAnswer::Declined;
        QTest::newRow("arrow") << int(Qt::Key_Left) << false << MessageAnswer::Declined;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(bool, closes);
        QFETCH(MessageAnswer, answer);
        Message box(nullptr);
        // The continue face makes the countdown run, so the check below shows that a closing key
        // also stops it.
        box.SetFace(FaceContinue);
        box.show();
        QTest::keyClick(&box, Qt::Key(key));
        QCOMPARE(box.isVisible(), !closes);
        if (closes) {
            QCOMPARE(box.Answer(), answer);
            QVERIFY(!box.CountdownRunning());
        }
    }

    // Each place is tried with the left button (accept) and the right button (decline). The middle
    // button on the window also declines.
    void mouse_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("button");
        QTest::addColumn<MessageAnswer>("answer");
        for (const char* where : {"window", "face", "label"}) {
            QTest::addRow("left on %s", where) << where << int(Qt::LeftButton) << MessageAnswer::Accepted;
            QTest::addRow("right on %s", where) << where << int(Qt::RightButton) << MessageAnswer::Declined;
        }
        QTest::newRow("middle") << "window" << int(Qt::MiddleButton) << MessageAnswer::Declined;
    }
    void mouse() {
        QFETCH(QString, where);
        QFETCH(int, button);
        QFETCH(MessageAnswer, answer);
        Message box(nullptr);
        box.SetText("Clear!");
        box.show();
        // The press is sent straight to the face or the label when asked, so those children must
        // pass the click on to the box's answer.
        QWidget* target = where == "face" ? static_cast<QWidget*>(Face(box))
                          : where == "label" ? static_cast<QWidget*>(Label(box))
                                             : &box;
        // On the window, (4, 4) lies just inside the 3-pixel frame and left of the face, which
        // starts at x 11, so the box itself gets the press. On a child, (5, 5) lies inside it.
        const QPoint inside = where == "window" ? QPoint(4, 4) : QPoint(5, 5);
        QTest::mousePress(target, Qt::MouseButton(button), {}, inside);
        // A press alone closes the box; no release is sent.
        QVERIFY(!box.isVisible());
        QCOMPARE(box.Answer(), answer);
    }

    // Tick n shows "Continue? " followed by 10 - n. After nine ticks "Continue? 1" is still open.
    // The tenth tick shows 0, closes the box and answers TimedOut.
    void countdownClosesAtTheTenthTick() {
        Message box(nullptr);
        box.SetText("Continue?");
        box.SetFace(FaceContinue);
        box.show();
        for (int tick = 1; tick <= 9; ++tick) {
            box.CountdownTick();
            QCOMPARE(box.Text(), QString("Continue? %1").arg(10 - tick));
            QVERIFY(box.isVisible());
        }
        box.CountdownTick();
        QCOMPARE(box.Text(), QString("Continue? 0"));
        QVERIFY(!box.isVisible());
        QCOMPARE(box.Answer(), MessageAnswer::TimedOut);
    }

    void acceptedOnTheLastSecond() {
        Message box(nullptr);
        box.SetFace(FaceContinue);
        box.show();
        // After nine ticks the box reads "Continue? 1". A Space there still accepts, and the text
        // stays at 1.
        for (int tick = 1; tick <= 9; ++tick) box.CountdownTick();
        QTest::keyClick(&box, Qt::Key_Space);
        QCOMPARE(box.Answer(), MessageAnswer::Accepted);
        QCOMPARE(box.Text(), QString("Continue? 1"));
    }

    void showMessageRunsTheCountdownModally() {
        // The interval is class-wide, so it is set back to 1000 at the end for later tests.
        Message::SetCountdownInterval(5);
        QWidget owner;
        owner.show();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(ShowMessage(&owner, "Continue?", FaceContinue), MessageAnswer::TimedOut);
        // At 5 ms a tick, the nine waits between ten ticks already come to 45 ms. So 40 holds even
        // if the first tick came without a wait, and a box that closed early would fall short.
        QVERIFY(clock.elapsed() >= 40);  // ten ticks, not the first
        Message::SetCountdownInterval(1000);
    }

    void showMessageCentresAModalBox() {
        QWidget owner;
        owner.show();
        bool looked = false;
        plimo::testing::WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<Message*>(modal);
            QVERIFY(box != nullptr);
            QCOMPARE(box->parentWidget(), &owner);
            QCOMPARE(box->Text(), QString("Miss!"));
            // Centred on its owner, kept inside the screen.
            const QRect owned = owner.frameGeometry();
            // This is the top-left corner that centres the box on its owner's frame. KeepInside
            // then moves it into the screen's available area.
            const QRect centred(owned.center() - QPoint(box->width() / 2, box->height() / 2), box->size());
            const QPoint expected = KeepInside(centred, box->screen()->availableGeometry());
            // Up to 2 pixels of difference are accepted. On failure the message gives the box's
            // actual position.
            QVERIFY2((box->pos() - expected).manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(box->x()).arg(box->y())));
            looked = true;
            // Return closes the box as accepted, which lets ShowMessage return.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(ShowMessage(&owner, "Miss!", FaceDying), MessageAnswer::Accepted);
        QVERIFY(looked);
    }

    // The greeting at start-up: a box for a window shown a moment ago opens
    // once that window has been painted, and never for a window gone by then.
    void aBoxWaitsForItsNewWindowsFirstPaint() {
        QWidget owner;
        owner.show();
        // The owner has just been shown and has not been exposed yet, so the box must wait for it.
        QVERIFY(!owner.windowHandle()->isExposed());
        std::optional<MessageAnswer> answer;
        // A null result means the box is not open yet. It opens later, once the owner has been
        // painted, and the callback still runs then.
        QVERIFY(OpenMessage(&owner, "ぷりも", FaceStanding, 1, [&](MessageAnswer a) { answer = a; }) == nullptr);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QTRY_VERIFY(qobject_cast<Message*>(QApplication::activeModalWidget()) != nullptr);
        QVERIFY(owner.windowHandle()->isExposed());
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        QTRY_COMPARE(answer, std::optional(MessageAnswer::Declined));

        // This owner is deleted before its box could open. After the wait no modal window exists
        // and the callback has never run.
        auto gone = std::make_unique<QWidget>();
        gone->show();
        bool called = false;
        OpenMessage(gone.get(), "Miss!", FaceDying, 1, [&](MessageAnswer) { called = true; });
        gone.reset();
        QTest::qWait(400);  // past the longest wait
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(!called);
    }

    void autoAnswerSkipsTheBox() {
        QStringList asked;
        // The hook sees every text before a box would open. A value answers at once without a box;
        // nullopt lets a real box open.
        Message::SetAutoAnswer([&](const QString& text, MessageFace) -> std::optional<MessageAnswer> {
            asked << text;
            if (text == "Clear!") return std::nullopt;  // shown for real
            return MessageAnswer::Declined;
        });
        // No watcher is set here, so a real box would keep ShowMessage waiting. Returning Declined
        // shows that the hook answered alone.
        QCOMPARE(ShowMessage(nullptr, "Miss!", FaceDying), MessageAnswer::Declined);
        plimo::testing::WhenModalOpens([](QWidget* box) { QTest::keyClick(box, Qt::Key_Space); });
        QCOMPARE(ShowMessage(nullptr, "Clear!", FaceHappy), MessageAnswer::Accepted);
        QCOMPARE(asked, QStringList({"Miss!", "Clear!"}));
        // An empty hook is put back so that later tests show real boxes.
        Message::SetAutoAnswer({});
    }
};

QTEST_MAIN(MessageTest)
#include "message_test.moc"
