// Every window of fixed layout shows each caption whole, in every state it can show, with the longest texts it
// is given.
#include "alerts/ReminderWindow.h"
#include "app/DatabaseLogin.h"
#include "app/LogInWindow.h"
#include "common/AskWindow.h"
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

#include <QLabel>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using platform::Date;
using testing_support::cutTexts;

namespace {

// The longest messages and questions of their windows.
const char* const kLongMessage = "This reminder no longer exists, so it cannot be saved. Cancel closes the editor.";
const char* const kLongQuestion = "Are you sure you want to delete the reminder \"Take the car in for its service\"?";

class WindowTextsTest : public testing_support::AppFixture {
protected:
    void TearDown() override {
        PrefsWindow::destroyInstance();
        AppFixture::TearDown();
    }
    testing_support::FakeFolderChooser chooser;
};

TEST_F(WindowTextsTest, EveryCaptionShowsWhole) {
    // Shows the window as it stands and reports each text it cuts.
    const auto look = [](QWidget& window) {
        window.show();
        EXPECT_EQ(cutTexts(&window).join(QLatin1Char('\n')).toStdString(), "");
    };
    const auto prefsTab = [&](int tab) {
        PrefsWindow* w = PrefsWindow::instance(
            PrefsWindow::Collaborators{app.DB(), app, chooser, env.sound, env.messages, QStringLiteral("/x/omvira")},
            nullptr);
        w->TabPanel1()->setCurrentIndex(tab);
        look(*w);
        PrefsWindow::destroyInstance();
    };
    const auto alert = [&](void (ReminderWindow::*size)()) {
        ReminderWindow* w = ReminderWindow::instance();
        (w->*size)();
        look(*w);
        ReminderWindow::destroyInstance();
    };
    struct Row {
        const char* name;
        std::function<void()> show;
    };
    const Row rows[] = {
        {"editor",
         [&] {
             EditWindow w(EditWindow::Collaborators{&app, &env.clock, &env.launcher, &env.messages});
             w.load(-1, EditorFields::forNew(env.clock.now()));
             look(w);
         }},
        {"date picker, today a two-digit day",
         [&] {
             env.clock.set(Date::fromFields(2011, 3, 28, 9, 0, 0));
             Calendar w(env.clock);
             w.showMonthOf(env.clock.now());
             look(w);
         }},
        {"preferences, General tab", [&] { prefsTab(0); }},
        {"preferences, Database tab", [&] { prefsTab(1); }},
        {"set or change master password",
         [&] {
             ChangeMasterWindow w(app.DB(), env.messages);
             look(w);
         }},
        {"remove master password",
         [&] {
             RemoveMasterWindow w(app.DB(), env.messages);
             look(w);
         }},
        {"about box",
         [&] {
             AboutWindow w(env.launcher);
             look(w);
         }},
        {"alert window, large", [&] { alert(&ReminderWindow::LargeWindow); }},
        {"alert window, small", [&] { alert(&ReminderWindow::SmallWindow); }},
        {"log-in, unlocking",
         [&] {
             LogInWindow w;
             w.StaticText1()->setText(QString::fromLatin1(DatabaseLogin::kUnlockPrompt));
             look(w);
         }},
        {"log-in, new database",
         [&] {
             LogInWindow w;
             w.StaticText1()->setText(QString::fromLatin1(DatabaseLogin::kNewPasswordPrompt));
             look(w);
         }},
        {"message as a sheet",
         [&] {
             NotifyWindow w;
             w.stMsg()->setText(QString::fromLatin1(kLongMessage));
             look(w);
         }},
        {"message in a movable window",
         [&] {
             NotifyBoxWindow w;
             w.stMsg()->setText(QString::fromLatin1(kLongMessage));
             look(w);
         }},
        {"question, delete",
         [&] {
             AskWindow w;
             w.stMsg()->setText(QString::fromLatin1(kLongQuestion));
             look(w);
         }},
        {"question, overwrite",
         [&] {
             AskWindow w;
             w.stMsg()->setText(QString::fromLatin1(DatabaseMaintenance::kOverwriteQuestion));
             look(w);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.show();
    }
}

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
