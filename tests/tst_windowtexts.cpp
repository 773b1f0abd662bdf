// Every window of fixed layout shows each caption whole, in every state it can show, with the longest texts it
// is given.
#include "alerts/ReminderWindow.h"
#include "app/DatabaseLogin.h"
#include "app/LogInWindow.h"
#include "common/AskWindow.h"
#include "common/DesignScale.h"
#include "common/NotifyBoxWindow.h"
#include "common/NotifyWindow.h"
#include "editor/Calendar.h"
#include "editor/EditWindow.h"
#include "editor/EditorFields.h"
#include "prefs/AboutWindow.h"
#include "prefs/ChangeMasterWindow.h"
#include "prefs/DatabaseMaintenance.h"
#include "prefs/PrefsWindow.h"
#include "prefs/RemoveMasterWindow.h"
#include "support/AppFixture.h"
#include "support/FakeFolderChooser.h"
#include "support/WholeTexts.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using platform::Date;
using testing_support::cutTexts;

namespace {

// The longest messages and questions of their windows.
const char* const kLongMessage = "This reminder no longer exists, so it cannot be saved. Cancel closes the editor.";
const char* const kLongQuestion = "Are you sure you want to delete the reminder \"Take the car in for its service\"?";

// Each window of fixed layout in the state it is checked in, with the longest texts it is given, handed to look.
using Look = std::function<void(QWidget&)>;
struct Row {
    const char* name;
    std::function<void(const Look&)> show;
};

class WindowTextsTest : public testing_support::AppFixture {
protected:
    void TearDown() override {
        PrefsWindow::destroyInstance();
        AppFixture::TearDown();
    }
    std::vector<Row> rows();
    testing_support::FakeFolderChooser chooser;
};

std::vector<Row> WindowTextsTest::rows() {
    const auto prefsTab = [this](int tab, const Look& look) {
        PrefsWindow* w = PrefsWindow::instance(
            PrefsWindow::Collaborators{app.DB(), app, chooser, env.sound, env.messages, QStringLiteral("/x/omvira")},
            nullptr);
        w->TabPanel1()->setCurrentIndex(tab);
        look(*w);
        PrefsWindow::destroyInstance();
    };
    const auto alert = [](void (ReminderWindow::*size)(), const Look& look) {
        ReminderWindow* w = ReminderWindow::instance();
        (w->*size)();
        look(*w);
        ReminderWindow::destroyInstance();
    };
    const auto message = [](auto&& window, const char* text, const Look& look) {
        window.stMsg()->setText(QString::fromLatin1(text));
        look(window);
    };
    return {
        {"editor",
         [this](const Look& look) {
             EditWindow w(EditWindow::Collaborators{&app, &env.clock, &env.launcher, &env.messages});
             w.load(-1, EditorFields::forNew(env.clock.now()));
             look(w);
         }},
        {"date picker, today a two-digit day",
         [this](const Look& look) {
             env.clock.set(Date::fromFields(2011, 3, 28, 9, 0, 0));
             Calendar w(env.clock);
             w.showMonthOf(env.clock.now());
             look(w);
         }},
        {"preferences, General tab", [=](const Look& look) { prefsTab(0, look); }},
        {"preferences, Database tab", [=](const Look& look) { prefsTab(1, look); }},
        {"set or change master password",
         [this](const Look& look) {
             ChangeMasterWindow w(app.DB(), env.messages);
             look(w);
         }},
        {"remove master password",
         [this](const Look& look) {
             RemoveMasterWindow w(app.DB(), env.messages);
             look(w);
         }},
        {"about box",
         [this](const Look& look) {
             AboutWindow w(env.launcher);
             look(w);
         }},
        {"alert window, large", [=](const Look& look) { alert(&ReminderWindow::LargeWindow, look); }},
        {"alert window, small", [=](const Look& look) { alert(&ReminderWindow::SmallWindow, look); }},
        {"log-in, unlocking",
         [](const Look& look) {
             LogInWindow w;
             w.StaticText1()->setText(QString::fromLatin1(DatabaseLogin::kUnlockPrompt));
             look(w);
         }},
        {"log-in, new database",
         [](const Look& look) {
             LogInWindow w;
             w.StaticText1()->setText(QString::fromLatin1(DatabaseLogin::kNewPasswordPrompt));
             look(w);
         }},
        {"message as a sheet", [=](const Look& look) { message(NotifyWindow(), kLongMessage, look); }},
        {"message in a movable window", [=](const Look& look) { message(NotifyBoxWindow(), kLongMessage, look); }},
        {"question, delete", [=](const Look& look) { message(AskWindow(), kLongQuestion, look); }},
        {"question, overwrite",
         [=](const Look& look) { message(AskWindow(), DatabaseMaintenance::kOverwriteQuestion, look); }},
    };
}

// Shows the window as it stands and reports each text it cuts.
void expectWholeTexts(QWidget& window) {
    window.show();
    EXPECT_EQ(cutTexts(&window).join(QLatin1Char('\n')).toStdString(), "");
}

// At the platform's own font, as the application gets it.
TEST_F(WindowTextsTest, EveryCaptionShowsWhole) {
    if (const QString font = qEnvironmentVariable("OMVIRA_DESKTOP_FONT"); !font.isEmpty()) {
        // Run on a desktop that names its font: the check is worth something only if that font arrived.
        const QFont platform = QApplication::font();
        ASSERT_EQ(QStringLiteral("%1 %2").arg(QFontInfo(platform).family()).arg(platform.pointSize()).toStdString(),
                  font.toStdString());
    }
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        row.show(expectWholeTexts);
    }
}

// The fonts the desktops give their applications: Debian's Xfce and MATE, KDE Plasma, GNOME, Ubuntu's size, and
// the larger sizes users choose.
struct DesktopFont {
    const char* family;
    int points;
};

class DesktopFontTest : public WindowTextsTest, public testing::WithParamInterface<DesktopFont> {
protected:
    void SetUp() override {
        WindowTextsTest::SetUp();
        m_platformFont = QApplication::font();
        QFont font(QString::fromLatin1(GetParam().family), GetParam().points);
        QApplication::setFont(font);
        // A family missing from the machine would be replaced without a word and the check would prove nothing.
        ASSERT_EQ(QFontInfo(QApplication::font()).family().toStdString(), GetParam().family);
    }
    void TearDown() override {
        QApplication::setFont(m_platformFont);
        WindowTextsTest::TearDown();
    }

private:
    QFont m_platformFont;
};

TEST_P(DesktopFontTest, EveryCaptionShowsWhole) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        row.show(expectWholeTexts);
    }
}

// Grown with a large desktop font, every window still fits a 1024x768 screen with its title bar.
TEST_P(DesktopFontTest, EveryWindowFitsASmallScreen) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        row.show([](QWidget& window) {
            window.show();
            EXPECT_LE(window.width(), 1024);
            EXPECT_LE(window.height(), 768 - 40);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, DesktopFontTest,
                         testing::Values(DesktopFont{"DejaVu Sans", 9}, DesktopFont{"DejaVu Sans", 10},
                                         DesktopFont{"DejaVu Sans", 11}, DesktopFont{"DejaVu Sans", 12},
                                         DesktopFont{"Noto Sans", 10}, DesktopFont{"Noto Sans", 11},
                                         DesktopFont{"Noto Sans", 12}, DesktopFont{"Cantarell", 11},
                                         DesktopFont{"Cantarell", 12}),
                         [](const testing::TestParamInfo<DesktopFont>& info) {
                             std::string name = std::string(info.param.family) + std::to_string(info.param.points);
                             std::erase(name, ' ');
                             return name;
                         });

// The design gives some texts their own size beside its 13-point system text. Each keeps that proportion to the
// platform's text in every window: one design size shows at one size everywhere, smaller than the window's text
// below 13 points and larger above.
TEST_F(WindowTextsTest, TheDesignsTextSizesFollowTheSystemTextAlikeInEveryWindow) {
    EditWindow editor(EditWindow::Collaborators{&app, &env.clock, &env.launcher, &env.messages});
    Calendar picker(env.clock);
    picker.showMonthOf(env.clock.now());
    PrefsWindow* prefs = PrefsWindow::instance(
        PrefsWindow::Collaborators{app.DB(), app, chooser, env.sound, env.messages, QStringLiteral("/x/omvira")},
        nullptr);
    ChangeMasterWindow change(app.DB(), env.messages);
    RemoveMasterWindow remove(app.DB(), env.messages);
    AboutWindow about(env.launcher);
    ReminderWindow* alert = ReminderWindow::instance();
    struct Sized {
        QWidget* window;
        const char* control;
        double designPoints;
    };
    const Sized sized[] = {
        {&editor, "btnChoose", 11},      {&editor, "btnOpen", 11},     {&editor, "btnNow", 11},
        {&editor, "btnNowDate", 11},     {&editor, "btnPick", 11},     {&picker, "PopupMonth", 10},
        {&picker, "PopupYear", 10},      {&picker, "PushButton3", 10}, {&picker, "StaticText1_0", 10},
        {&picker, "BevelButton1_0", 10}, {prefs, "btnPlay", 11},       {prefs, "btnSet", 11},
        {prefs, "btnRemove", 11},        {prefs, "StaticText8", 11},   {prefs, "StaticText6", 10},
        {prefs, "btnVacuum", 11},        {prefs, "StaticText7", 11},   {prefs, "btnBackup", 11},
        {prefs, "StaticText1", 11},      {&change, "cbShow", 11},      {&remove, "cbShow", 11},
        {&about, "stProgramName", 14},   {&about, "stVersion", 12},    {&about, "stCopyright", 12},
        {&about, "stEmail", 12},         {&about, "stURL", 12},        {alert, "cbDelete", 10},
        {alert, "StaticText2", 10},
    };
    const auto side = [](double size, double system) {
        return size < system ? "smaller" : size > system ? "larger" : "the same";
    };
    std::map<double, double> shownAt; // design size -> the first control's size in its window's text
    for (const Sized& s : sized) {
        const QString where = s.window->objectName() + QLatin1Char('.') + QLatin1String(s.control);
        SCOPED_TRACE(where.toStdString());
        const auto* control = s.window->findChild<QWidget*>(QLatin1String(s.control));
        ASSERT_NE(control, nullptr);
        const double ratio = control->font().pointSizeF() / s.window->font().pointSizeF();
        EXPECT_STREQ(side(ratio, 1), side(s.designPoints, 13)) << "at " << ratio << " of the window's text size";
        const auto [first, added] = shownAt.emplace(s.designPoints, ratio);
        EXPECT_DOUBLE_EQ(ratio, first->second) << s.designPoints << "-point text";
    }
}

} // namespace

namespace {

// Qt's bare default, Sans Serif 9, is DejaVu Sans or Noto Sans by what the machine has: the design holds as drawn
// at both, and only a larger text grows it.
TEST(DesignScaleTest, QtsDefaultFontKeepsTheDesignAndALargerTextGrowsIt) {
    for (const char* family : {"DejaVu Sans", "Noto Sans", "Cantarell"}) {
        SCOPED_TRACE(family);
        EXPECT_EQ(DesignScale(QFont(QString::fromLatin1(family), 9)).factor(), 1.0);
        EXPECT_GT(DesignScale(QFont(QString::fromLatin1(family), 11)).factor(), 1.05);
    }
    // Controls that touch in the design still touch when grown.
    const DesignScale grown(QFont(QStringLiteral("DejaVu Sans"), 12));
    EXPECT_EQ(grown.rect(13, 61, 24, 22).right() + 1, grown.rect(37, 61, 24, 22).left());
}

} // namespace
