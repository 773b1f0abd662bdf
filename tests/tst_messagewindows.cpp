// The message and question windows and the presenter that shows them.
#include "common/AskWindow.h"
#include "common/DialogMessagePresenter.h"
#include "common/NotifyBoxWindow.h"
#include "common/NotifyWindow.h"
#include "common/Pictures.h"
#include "platform/Folders.h"
#include "platform/Services.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using testing_support::sendKey;

namespace {

// -1 differs from both Accepted and Rejected, so a window ended by the watchdog fails every result
// check.
constexpr int kWatchdogResult = -1;

// Where a key typed into the window goes: its focused control, else the window.
QWidget* keyTarget(QWidget* window) {
    // Key events are sent here instead of always to the window, so the test exercises what a real
    // keypress would hit.
    return window->focusWidget() ? window->focusWidget() : window;
}

// Runs the window's exec() and, once it is up, `whileUp`. A watchdog ends a window the test failed to close, so
// no test ever blocks; it then returns kWatchdogResult.
int execWhileUp(QDialog* window, const std::function<void()>& whileUp) {
    // Both timers use the window as their context, so they run inside the modal loop that exec()
    // starts and are dropped if the window is deleted first.
    QTimer::singleShot(0, window, whileUp);
    // Five seconds after the start, the watchdog ends the window; a test that closed it in time
    // never reaches this result.
    QTimer::singleShot(5000, window, [window] { window->done(kWatchdogResult); });
    return window->exec();
}

// The modal window the presenter has put up, as type W.
template <typename W> W* upWindow() {
    // Returns nullptr when no modal window is up or the one up is of another type.
    return qobject_cast<W*>(QApplication::activeModalWidget());
}

// The three window pictures as distinct generated files, set up once: the accessors keep what they first load.
class MessageWindowsTest : public ::testing::Test {
protected:
    // Three solid 48×48 PNGs in different colours are written to a temporary folder, and the
    // resources folder is pointed at it, so every picture accessor has a file to load.
    static void SetUpTestSuite() {
        resources = std::make_unique<QTemporaryDir>();
        const std::pair<const char*, QColor> files[] = {
            {"002.png", Qt::red}, {"006.png", Qt::blue}, {"035.png", Qt::green}};
        for (const auto& [name, colour] : files) {
            QImage image(48, 48, QImage::Format_ARGB32);
            image.fill(colour);
            image.save(QDir(resources->path()).filePath(QString::fromLatin1(name)), "PNG");
        }
        platform::setResourcesFolder(resources->path());
    }
    static void TearDownTestSuite() {
        platform::setResourcesFolder(QString());
        resources.reset();
    }
    // Each accessor must load its picture now. Because the accessors keep what they first load,
    // the cacheKey comparisons later all refer to these same pixmaps.
    void SetUp() override {
        ASSERT_FALSE(alert_48().isNull());
        ASSERT_FALSE(info_48().isNull());
        ASSERT_FALSE(help_48().isNull());
    }

    static std::unique_ptr<QTemporaryDir> resources;
};
std::unique_ptr<QTemporaryDir> MessageWindowsTest::resources;

// Equal minimum and maximum sizes make the window fixed-size, and no close, minimise or maximise
// button may appear in its frame.
void expectFrame(QDialog* window, QSize size) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillbrooke Omvira"));
    EXPECT_EQ(window->minimumSize(), size);
    EXPECT_EQ(window->maximumSize(), size);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

struct OkWindowKind {
    const char* name;
    std::function<OkMessageWindow*(QWidget*)> make;
    // The modality expected when the window is given a parent; without a parent, both kinds are
    // application-modal.
    Qt::WindowModality withParent;
};

const OkWindowKind okWindowKinds[] = {
    {"NotifyWindow", [](QWidget* parent) -> OkMessageWindow* { return new NotifyWindow(parent); }, Qt::WindowModal},
    {"NotifyBoxWindow", [](QWidget* parent) -> OkMessageWindow* { return new NotifyBoxWindow(parent); },
     Qt::ApplicationModal},
};

TEST_F(MessageWindowsTest, MessageWindowsHaveTheirFrameAndControls) {
    for (const OkWindowKind& kind : okWindowKinds) {
        SCOPED_TRACE(kind.name);
        QWidget front;
        std::unique_ptr<OkMessageWindow> alone(kind.make(nullptr));
        std::unique_ptr<OkMessageWindow> sheet(kind.make(&front));
        expectFrame(alone.get(), QSize(387, 146));
        EXPECT_EQ(alone->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(sheet->windowModality(), kind.withParent);

        EXPECT_EQ(alone->findChild<QPushButton*>(QStringLiteral("btnOk")), alone->btnOk());
        EXPECT_EQ(alone->findChild<QLabel*>(QStringLiteral("stMsg")), alone->stMsg());
        EXPECT_EQ(alone->findChild<QLabel*>(QStringLiteral("Canvas1")), alone->Canvas1());
        EXPECT_EQ(alone->btnOk()->text(), QStringLiteral("OK"));
        EXPECT_TRUE(alone->btnOk()->isDefault());
        // The picture sits at x 20 and is 48 wide; the label starts at 80 and is 287 wide, ending
        // at 367. That leaves a 20-pixel margin on the right of the 387-wide window.
        EXPECT_EQ(alone->Canvas1()->geometry(), QRect(20, 14, 48, 48));
        EXPECT_EQ(alone->stMsg()->geometry(), QRect(80, 14, 287, 80));
        EXPECT_TRUE(alone->stMsg()->wordWrap());
        // A freshly built message window has no picture; the presenter picks one for each message.
        EXPECT_TRUE(alone->Canvas1()->pixmap().isNull());
    }
}

// Escape leaves a message up; Return and a close from the window manager both answer it with OK.
TEST_F(MessageWindowsTest, ReturnOrAWindowManagerClosePressOkWhileEscapeLeavesTheMessageUp) {
    const std::pair<const char*, std::function<void(QDialog*)>> answers[] = {
        {"Return", [](QDialog* w) { sendKey(keyTarget(w), Qt::Key_Return); }},
        {"window-manager close", [](QDialog* w) { EXPECT_TRUE(testing_support::windowManagerClose(w)); }},
    };
    for (const OkWindowKind& kind : okWindowKinds) {
        for (const auto& [answerName, answer] : answers) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << answerName);
            std::unique_ptr<OkMessageWindow> window(kind.make(nullptr));
            // A 2000-character text must not make the window grow beyond its fixed 387×146.
            window->stMsg()->setText(QString(2000, QLatin1Char('x')));
            bool stillUp = false;
            const int result = execWhileUp(window.get(), [&] {
                // Escape is sent both to the focused control and to the window itself, and the
                // message must still be up afterwards.
                sendKey(keyTarget(window.get()), Qt::Key_Escape);
                sendKey(window.get(), Qt::Key_Escape);
                stillUp = window->isVisible();
                EXPECT_EQ(window->size(), QSize(387, 146));
                EXPECT_TRUE(testing_support::windowManagerMinimiseUndone(window.get()));
                answer(window.get());
            });
            EXPECT_TRUE(stillUp);
            EXPECT_EQ(result, QDialog::Accepted);
            EXPECT_FALSE(window->isVisible());
        }
    }
}

// Return sent to the window itself, rather than to the OK button that holds the focus, still
// accepts.
TEST_F(MessageWindowsTest, ReturnReachesOkAlsoWhenTheWindowItselfGetsIt) {
    NotifyBoxWindow window;
    const int result = execWhileUp(&window, [&] { sendKey(&window, Qt::Key_Return); });
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(MessageWindowsTest, QuestionWindowIgnoresReturnAndEscape) {
    AskWindow window;
    // The question window is 32 pixels shorter than a message window, and unlike one it loads its
    // help picture itself.
    expectFrame(&window, QSize(387, 114));
    EXPECT_EQ(window.Canvas1()->pixmap().cacheKey(), help_48().cacheKey());
    EXPECT_EQ(window.stMsg()->geometry(), QRect(80, 14, 287, 48));
    // With neither button default nor auto-default, Return and Enter have no button to press; only
    // a click answers the question.
    for (QPushButton* button : {window.btnYes(), window.btnNo()}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    bool stillUp = false;
    const int result = execWhileUp(&window, [&] {
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            sendKey(keyTarget(&window), key);
            sendKey(&window, key);
        }
        stillUp = window.isVisible();
        EXPECT_TRUE(testing_support::windowManagerMinimiseUndone(&window));
        window.btnNo()->click();
    });
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(result, QDialog::Rejected);
}

// A close from the window manager answers the question with No, also after Yes had the focus.
TEST_F(MessageWindowsTest, WindowManagerCloseAnswersTheQuestionNo) {
    AskWindow window;
    const int result = execWhileUp(&window, [&] {
        window.btnYes()->setFocus();
        EXPECT_TRUE(testing_support::windowManagerClose(&window));
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
}

// The presenter's windows are closed by each test; should one stay up, the watchdog ends it.
class PresenterTest : public MessageWindowsTest {
protected:
    // The watchdog ends any modal window still up after five seconds and records a failure, so a
    // test that forgets a window cannot hang the suite.
    void SetUp() override {
        MessageWindowsTest::SetUp();
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                window->done(kWatchdogResult);
            ADD_FAILURE() << "a window stayed up";
        });
        watchdog.start(5000);
    }

    QTimer watchdog;
    DialogMessagePresenter presenter;
};

// A Sheet frame gives a NotifyWindow and a MovableModal frame gives a NotifyBoxWindow. The alert
// flag picks the alert picture, otherwise the information picture.
TEST_F(PresenterTest, EachMessageGetsAFreshWindowWithItsOwnPicture) {
    using Frame = platform::MessagePresenter::Frame;
    struct Row {
        const char* name;
        Frame frame;
        bool alert;
        bool expectSheet;
    };
    const Row rows[] = {
        {"sheet with alert", Frame::Sheet, true, true},
        {"sheet with information", Frame::Sheet, false, true},
        {"box with information", Frame::MovableModal, false, false},
        {"box with alert", Frame::MovableModal, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The markup in the message must come back unchanged in the label's text.
        const QString message = QStringLiteral("Message <b>%1</b>").arg(QLatin1String(row.name));
        // A QPointer turns null when the window is deleted, which lets the test check after notify
        // returns that the window did not outlive its OK.
        QPointer<OkMessageWindow> shown;
        QString title;
        QString text;
        qint64 picture = 0;
        QTimer::singleShot(0, [&] {
            shown = upWindow<OkMessageWindow>();
            ASSERT_TRUE(shown);
            title = shown->windowTitle();
            text = shown->stMsg()->text();
            picture = shown->Canvas1()->pixmap().cacheKey();
            EXPECT_EQ(qobject_cast<NotifyWindow*>(shown) != nullptr, row.expectSheet);
            EXPECT_EQ(qobject_cast<NotifyBoxWindow*>(shown) != nullptr, !row.expectSheet);
            shown->btnOk()->click();
        });
        // notify blocks in the window's modal loop until the timer's OK click ends it.
        presenter.notify(row.frame, message, row.alert);
        EXPECT_TRUE(shown.isNull()) << "the window is deleted once OK closed it";
        EXPECT_EQ(title, QStringLiteral("Quillbrooke Omvira"));
        EXPECT_EQ(text, message);
        EXPECT_EQ(picture, (row.alert ? alert_48() : info_48()).cacheKey());
    }
}

TEST_F(PresenterTest, QuestionAnswersYesOrNo) {
    struct Row {
        const char* name;
        bool pressYes;
    };
    // The second "yes" row checks that a fresh window still answers Yes after an earlier No.
    for (const Row& row : {Row{"yes", true}, Row{"no", false}, Row{"yes again", true}}) {
        SCOPED_TRACE(row.name);
        QString text;
        qint64 picture = 0;
        QTimer::singleShot(0, [&] {
            AskWindow* window = upWindow<AskWindow>();
            ASSERT_TRUE(window);
            text = window->stMsg()->text();
            picture = window->Canvas1()->pixmap().cacheKey();
            // Return is sent first to show that it does not answer the question; only the
            // following click does.
            sendKey(keyTarget(window), Qt::Key_Return);
            (row.pressYes ? window->btnYes() : window->btnNo())->click();
        });
        EXPECT_EQ(presenter.ask(QStringLiteral("Delete it?")), row.pressYes);
        EXPECT_EQ(text, QStringLiteral("Delete it?"));
        EXPECT_EQ(picture, help_48().cacheKey());
    }
}

// Through the presenter, a window-manager close ends a message as OK does and a question as No.
TEST_F(PresenterTest, WindowManagerCloseEndsMessagesAndAnswersQuestionsNo) {
    // Each timer is set just before the call it serves, so each one finds the window that call
    // puts up.
    QTimer::singleShot(0, [] { EXPECT_TRUE(testing_support::windowManagerClose(upWindow<NotifyBoxWindow>())); });
    presenter.notify(platform::MessagePresenter::Frame::MovableModal, QStringLiteral("Saved."), false);
    QTimer::singleShot(0, [] { EXPECT_TRUE(testing_support::windowManagerClose(upWindow<AskWindow>())); });
    EXPECT_FALSE(presenter.ask(QStringLiteral("Delete it?")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PresenterTest, SheetBelongsToTheActiveWindow) {
    QWidget front;
    front.show();
    front.activateWindow();
    QElapsedTimer waited;
    waited.start();
    // Activation is polled for up to one second, handing events to the loop in slices of at most
    // 50 ms.
    while (QApplication::activeWindow() != &front && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (QApplication::activeWindow() != &front)
        GTEST_SKIP() << "this platform plugin does not activate windows";
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QTimer::singleShot(0, [&] {
        AskWindow* window = upWindow<AskWindow>();
        ASSERT_TRUE(window);
        parent = window->parentWidget();
        modality = window->windowModality();
        window->btnNo()->click();
    });
    presenter.ask(QStringLiteral("Sure?"));
    EXPECT_EQ(parent, &front);
    EXPECT_EQ(modality, Qt::WindowModal);
}

TEST(DialogMessagePresenterInstall, BecomesTheServicesMessages) {
    installDialogMessagePresenter();
    // platform::resetServices afterwards keeps the installed presenter from carrying over into
    // other tests.
    EXPECT_NE(dynamic_cast<DialogMessagePresenter*>(platform::services().messages), nullptr);
    platform::resetServices();
}

} // namespace
