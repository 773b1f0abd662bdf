// The about box: its texts, its links through the launcher, its keys, and Help ▸ About opening it.
#include "common/MakerLinks.h"
#include "listwindow/MainWindow.h"
#include "listwindow/Toolbar1.h"
#include "prefs/AboutWindow.h"
#include "support/AppFixture.h"
#include "support/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::sendKey;

namespace {

void pressOn(QWidget* widget) {
    const QPointF inside(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, inside, widget->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

TEST(AboutWindowVersionTest, MinorVersionHasTwoDigits) {
    struct Case {
        int major;
        int minor;
        const char* shown;
    };
    const Case cases[] = {
        {1, 5, "Version 1.05"}, {2, 10, "Version 2.10"}, {1, 0, "Version 1.00"}, {3, 123, "Version 3.123"}};
    for (const auto& c : cases)
        EXPECT_EQ(AboutWindow::versionText(c.major, c.minor), QString::fromLatin1(c.shown));
}

class AboutWindowTest : public testing_support::AppFixture {};

TEST_F(AboutWindowTest, FillsItselfWhenMade) {
    AboutWindow w(env.launcher);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(w.stProgramName()->text(), QStringLiteral("Quillbrooke Omvira"));
    EXPECT_EQ(w.stVersion()->text(), AboutWindow::versionText(OMVIRA_VERSION_MAJOR, OMVIRA_VERSION_MINOR));
    EXPECT_EQ(w.stCopyright()->text(), QString::fromUtf8(MakerLinks::kCopyright));
    EXPECT_EQ(w.stEmail()->text(), QString::fromLatin1(MakerLinks::kSupportEmail));
    EXPECT_EQ(w.stURL()->text(), QString::fromLatin1(MakerLinks::kWebsite));
    EXPECT_FALSE(w.Canvas1()->pixmap().isNull());
    EXPECT_TRUE(env.launcher.opened.isEmpty());
}

// The labels, grown to their texts (that each text shows whole is checked with every other window's), reach
// neither past the box nor under the picture.
TEST_F(AboutWindowTest, LabelsStayInsideTheBoxAndClearOfThePicture) {
    AboutWindow w(env.launcher);
    for (QLabel* label : {w.stProgramName(), w.stVersion(), w.stCopyright(), w.stEmail(), w.stURL()}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_LE(label->geometry().right(), w.width() - 1);
        EXPECT_FALSE(label->geometry().intersects(w.Canvas1()->geometry()));
    }
}

// A press opens the link at once: the e-mail label's text exactly as shown after "mailto:", the
// fixed web address whatever its label shows. The pointing finger shows over the links only.
TEST_F(AboutWindowTest, LinksOpenThroughTheLauncher) {
    AboutWindow w(env.launcher);
    w.show();
    w.stEmail()->setText(QStringLiteral(" someone+x@example.org "));
    w.stURL()->setText(QStringLiteral("not the address"));
    pressOn(w.stEmail());
    pressOn(w.stURL());
    pressOn(w.stVersion());
    EXPECT_EQ(env.launcher.opened,
              QStringList({"mailto: someone+x@example.org ", QString::fromLatin1(MakerLinks::kWebsite)}));
    EXPECT_EQ(w.stEmail()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w.stURL()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w.btnOk()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(w.stVersion()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(w.isVisible()) << "opening a link leaves the box open";
}

TEST_F(AboutWindowTest, AWindowManagerMinimiseIsUndone) {
    AboutWindow w(env.launcher);
    w.show();
    EXPECT_TRUE(testing_support::windowManagerMinimiseUndone(&w));
}

TEST_F(AboutWindowTest, ReturnAndEscapeLeaveItOpenAndOkClosesIt) {
    AboutWindow w(env.launcher);
    w.show();
    w.btnOk()->setFocus();
    for (QWidget* target : {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.btnOk())})
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            sendKey(target, key);
    EXPECT_TRUE(w.isVisible());
    w.btnOk()->click();
    EXPECT_FALSE(w.isVisible());
}

// Help ▸ About shows a new box, modally, over the list window; each time a freshly filled one, and only one at a time.
TEST_F(AboutWindowTest, HelpAboutOpensIt) {
    MainWindow* main = MainWindow::instance();
    QAction* about = nullptr;
    for (QAction* a : main->Toolbar11()->helpMenu()->actions())
        if (a->text() == QLatin1String("About"))
            about = a;
    ASSERT_NE(about, nullptr);
    for (int round = 0; round < 2; ++round) {
        AboutWindow* shown = nullptr;
        QTimer::singleShot(0, [&] {
            QWidget* up = QApplication::activeModalWidget();
            shown = qobject_cast<AboutWindow*>(up);
            if (!shown) {
                if (up)
                    up->close(); // some other dialog: close it, so the test fails instead of waiting
                return;
            }
            EXPECT_EQ(shown->parentWidget(), main);
            EXPECT_EQ(shown->stVersion()->text(), AboutWindow::versionText(OMVIRA_VERSION_MAJOR, OMVIRA_VERSION_MINOR));
            about->trigger(); // a second "About" while the box is up raises it and returns at once
            EXPECT_EQ(QApplication::activeModalWidget(), shown);
            shown->stVersion()->setText(QStringLiteral("changed"));
            shown->btnOk()->click();
        });
        about->trigger();
        EXPECT_NE(shown, nullptr);
    }
}

} // namespace
