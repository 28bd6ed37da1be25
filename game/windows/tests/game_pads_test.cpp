// The game pads in the play window, through SDL's virtual pads (no device):
// a pad button reaches the engine as the key it stands for and is recorded
// as that key; held together with the key it is one held key; Start
// pauses; south and east answer a message; the bindings dialog takes a pad
// button; a pad unplugged lets go of what it held.
#include "game/windows/FormMain.h"

#include "ModalHelper.h"
#include "game/windows/BindingsDialog.h"
#include "game/view/Message.h"
#include "game/view/PlayView.h"
#include "game/view/Preferences.h"
#include "game/pad/tests/VirtualPad.h"

#include <SDL.h>

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>

using namespace plimo;
using input::Action;
using input::PadButton;

class GamePadsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir stageFolder_;
    std::unique_ptr<FormMain> form_;
    int pad_ = -1;  // the virtual pad's device index
    bool padAnswersGreeting_ = false;
    SDL_Joystick* joystick_ = nullptr;

    int Count(const char* line) {
        const QString text = QString::fromStdString(form_->CurrentReplay());
        return static_cast<int>(
            text.count(QRegularExpression(QStringLiteral("^\\d+ %1$").arg(line),
                                          QRegularExpression::MultilineOption)));
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
        form_->PollGamePads();
    }
    std::int16_t Mode() { return form_->Engine().GameMode(); }

private slots:
    void initTestCase() {
        // No device of the machine takes part: only the virtual pads.
        qputenv("SDL_JOYSTICK_HIDAPI", "0");
        qputenv("SDL_VIDEODRIVER", "dummy");
        qputenv("SDL_AUDIODRIVER", "dummy");
        QVERIFY(stageFolder_.isValid());
        Message::SetAutoAnswer([this](const QString& text, MessageFace) -> std::optional<MessageAnswer> {
            if (text == QStringLiteral("ぷりも") && !padAnswersGreeting_)
                return MessageAnswer::Accepted;  // the greeting
            return std::nullopt;
        });
    }

    void init() {
        QFile::remove(PreferencesFilePath());
        form_ = std::make_unique<FormMain>(stageFolder_.path().toStdString() + "/");
        form_->SetQuitHandler([] {});
        form_->Start({}, 1);
        QVERIFY(form_->StartGamePads());
        QCOMPARE(form_->GamePadCount(), 0);
        QCOMPARE(form_->GamePadPollInterval(), 500);  // only to notice a pad plugged in

        pad_ = pad::testing::AttachVirtualPad();
        QVERIFY2(pad_ >= 0, SDL_GetError());
        form_->PollGamePads();
        QCOMPARE(form_->GamePadCount(), 1);
        QCOMPARE(form_->GamePadPollInterval(), 16);
        joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad_));
        QVERIFY(joystick_ != nullptr);
    }

    void cleanup() {
        plimo::testing::CancelModalWatchers();
        if (pad_ >= 0 && SDL_JoystickIsVirtual(pad_)) SDL_JoystickDetachVirtual(pad_);
        pad_ = -1;
        form_.reset();
    }

    void southJumpsAndIsOneHeldKeyWithSpace() {
        QCOMPARE(Mode(), std::int16_t(ModePlaying));
        Button(SDL_CONTROLLER_BUTTON_A, true);
        QCOMPARE(Count("down Space"), 1);  // recorded as the key
        QTest::keyPress(form_->View(), Qt::Key_Space);
        QCOMPARE(Count("down Space"), 1);  // already held
        Button(SDL_CONTROLLER_BUTTON_A, false);
        QCOMPARE(Count("up Space"), 0);  // Space still holds it
        QTest::keyRelease(form_->View(), Qt::Key_Space);
        QCOMPARE(Count("up Space"), 1);

        // The other way round: Space first, the pad lets go last.
        QTest::keyPress(form_->View(), Qt::Key_Space);
        Button(SDL_CONTROLLER_BUTTON_A, true);
        QTest::keyRelease(form_->View(), Qt::Key_Space);
        QCOMPARE(Count("down Space"), 2);
        QCOMPARE(Count("up Space"), 1);
        Button(SDL_CONTROLLER_BUTTON_A, false);
        QCOMPARE(Count("up Space"), 2);

        // The d-pad steers; Start pauses and goes on.
        Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
        QCOMPARE(Count("down Left"), 1);
        QCOMPARE(Count("up Left"), 1);
        Button(SDL_CONTROLLER_BUTTON_START, true);
        QCOMPARE(Mode(), std::int16_t(ModePaused));
        QCOMPARE(Count("pause"), 1);
        Button(SDL_CONTROLLER_BUTTON_START, false);
        Button(SDL_CONTROLLER_BUTTON_START, true);
        QCOMPARE(Mode(), std::int16_t(ModePlaying));
    }

    void aHeldButtonRepeatsAsAHeldKey() {
        Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        QTRY_VERIFY_WITH_TIMEOUT(Count("down Right") >= 3, 3000);  // the pads' own timer
        Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        QCOMPARE(Count("up Right"), 1);
    }

    void unpluggedPadLetsGo() {
        Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        QCOMPARE(Count("down Right"), 1);
        QCOMPARE(SDL_JoystickDetachVirtual(pad_), 0);
        pad_ = -1;
        form_->PollGamePads();
        QCOMPARE(Count("up Right"), 1);
        QCOMPARE(form_->GamePadCount(), 0);
        QCOMPARE(form_->GamePadPollInterval(), 500);
    }

    void aPadAnswersTheGreeting() {
        cleanup();  // a form of its own, whose pads start when it is shown
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);  // keeps the virtual pad until the form opens it
        pad_ = pad::testing::AttachVirtualPad();
        QVERIFY(pad_ >= 0);
        SDL_Joystick* joystick = SDL_JoystickOpen(pad_);
        padAnswersGreeting_ = true;
        bool answered = false;
        plimo::testing::WhenModalOpens([this, joystick, &answered](QWidget* greeting) {
            QTRY_COMPARE(form_->GamePadCount(), 1);
            const QPointer<QWidget> box(greeting);  // an answered box is deleted
            SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
            QTRY_VERIFY(box.isNull() || !box->isVisible());
            answered = true;
        });
        form_ = std::make_unique<FormMain>(stageFolder_.path().toStdString() + "/");
        form_->SetQuitHandler([] {});
        form_->StartGamePadsWhenShown();
        form_->Start({}, 1);
        QTRY_VERIFY(answered);  // the greeting's box is open when Start returns
        padAnswersGreeting_ = false;
        QCOMPARE(Mode(), std::int16_t(ModePlaying));
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
        form_->PollGamePads();
        QCOMPARE(Count("down Space"), 0);  // the answer's press never reached the engine
        SDL_JoystickClose(joystick);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    void southAndEastAnswerAMessage() {
        const struct {
            SDL_GameControllerButton button;
            MessageAnswer answer;
        } cases[] = {{SDL_CONTROLLER_BUTTON_A, MessageAnswer::Accepted},
                     {SDL_CONTROLLER_BUTTON_B, MessageAnswer::Declined}};
        for (const auto& c : cases) {
            plimo::testing::WhenModalOpens([this, c](QWidget*) {
                Button(c.button, true);
                Button(c.button, false);
            });
            std::optional<MessageAnswer> answer;  // the box's answer comes as an event
            OpenMessage(form_.get(), "Clear!", FaceHappy, 1, [&answer](MessageAnswer a) { answer = a; });
            QTRY_VERIFY(answer.has_value());
            QCOMPARE(*answer, c.answer);
            // The press answered; it never reached the engine.
            QCOMPARE(Count("down Space"), 0);
        }
    }

    void theBindingsDialogTakesAPadButton() {
        bool seen = false;
        plimo::testing::WhenModalOpens([this, &seen](QWidget* window) {
            auto* dialog = qobject_cast<BindingsDialog*>(window);
            QVERIFY(dialog != nullptr);
            auto* table = dialog->findChild<QTableWidget*>("BindingsTable");
            table->setCurrentCell(static_cast<int>(Action::SelfDestruct), input::kKeySlots);
            dialog->ChangeChosen();
            Button(SDL_CONTROLLER_BUTTON_Y, true);
            Button(SDL_CONTROLLER_BUTTON_Y, false);
            QCOMPARE(dialog->Result().ActionOf(input::Input::Pad(PadButton::North)),
                     Action::SelfDestruct);
            seen = true;
            dialog->accept();
        });
        form_->findChild<QAction*>("MenuBindings")->trigger();
        QVERIFY(seen);
        QCOMPARE(form_->Bindings().ActionOf(input::Input::Pad(PadButton::North)), Action::SelfDestruct);
        QCOMPARE(LoadPreferences().bindings, form_->Bindings());
        // North now self-destructs: a life is lost, as by the menu command.
        plimo::testing::WhenModalOpens([](QWidget*) {});  // the miss message
        Button(SDL_CONTROLLER_BUTTON_Y, true);
        QCOMPARE(Count("death"), 1);
    }
};

QTEST_MAIN(GamePadsTest)
#include "game_pads_test.moc"
