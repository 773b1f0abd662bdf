// Small text helpers, the shared state's start values, and the message and question calls.
#include "common/GlobalsMessages.h"
#include "common/GlobalsState.h"
#include "common/GlobalsText.h"
#include "common/SupMisc.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

using Frame = platform::MessagePresenter::Frame;

// Only single quotes are doubled: "it's" becomes "it''s" and "''" becomes four quotes. Double
// quotes, semicolons and "--" pass through unchanged, and the empty string stays empty.
TEST(GlobalsText, EscapeSQLData) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},          {"plain", "plain"},
        {"it's", "it''s"}, {"'a' and 'b'", "''a'' and ''b''"},
        {"''", "''''"},    {"say \"hi\"; --", "say \"hi\"; --"},
    };
    for (const auto& [in, out] : cases) {
        // Labels each failure with the input text, so a failing case can be told apart within the
        // loop.
        SCOPED_TRACE(in);
        EXPECT_EQ(Globals::EscapeSQLData(in), out);
    }
}

// The minor number is padded to at least two digits ("2.03", "1.00") but never cut ("2.123"). The
// form with no arguments must equal the OMVIRA_VERSION_MAJOR and OMVIRA_VERSION_MINOR pair.
TEST(GlobalsText, GetVersionStr) {
    EXPECT_EQ(Globals::GetVersionStr(2, 3), "2.03");
    EXPECT_EQ(Globals::GetVersionStr(2, 12), "2.12");
    EXPECT_EQ(Globals::GetVersionStr(2, 123), "2.123");
    EXPECT_EQ(Globals::GetVersionStr(1, 0), "1.00");
    EXPECT_EQ(Globals::GetVersionStr(), Globals::GetVersionStr(OMVIRA_VERSION_MAJOR, OMVIRA_VERSION_MINOR));
}

TEST(SupMisc, QStrAndYesOrNo) {
    // The text is wrapped in double quotes even when it is empty.
    EXPECT_EQ(SupMisc::QStr(""), "\"\"");
    EXPECT_EQ(SupMisc::QStr("Buy milk"), "\"Buy milk\"");
    EXPECT_EQ(SupMisc::YesOrNo(true), "Yes");
    EXPECT_EQ(SupMisc::YesOrNo(false), "No");
}

TEST(GlobalsState, StartValues) {
    // Reads shared state, so it holds only while no earlier test in the same process has left
    // these values changed.
    EXPECT_FALSE(Globals::Yes);
    EXPECT_FALSE(Globals::DisplayingReminder);
    EXPECT_EQ(Globals::InputRecNo, -1);
    EXPECT_EQ(Globals::EditingRec, -1);
}

TEST(GlobalsMessages, NotifyUsesTheRightFrame) {
    testing_support::FakeEnvironment env;
    // The second argument becomes the alert flag of the shown message. NotifyUser uses a sheet
    // frame and NotifyBox uses a movable modal frame.
    Globals::NotifyUser("Saved.", false);
    Globals::NotifyBox("Database error: 1", true);
    ASSERT_EQ(env.messages.shown.size(), 2u);
    EXPECT_EQ(env.messages.shown[0].frame, Frame::Sheet);
    EXPECT_EQ(env.messages.shown[0].text, "Saved.");
    EXPECT_FALSE(env.messages.shown[0].alert);
    EXPECT_EQ(env.messages.shown[1].frame, Frame::MovableModal);
    EXPECT_EQ(env.messages.shown[1].text, "Database error: 1");
    EXPECT_TRUE(env.messages.shown[1].alert);
}

TEST(GlobalsMessages, AskUserKeepsTheAnswerInYes) {
    testing_support::FakeEnvironment env;
    // Yes is restored at the end so later tests still see its start value.
    const bool saved = Globals::Yes;
    // The answers are given out in order, one for each question asked.
    env.messages.answers = {true, false};
    bool yesWhileAsked = true;
    // Records the value of Yes at the moment the question is displayed.
    env.messages.onShow = [&](const QString&) { yesWhileAsked = Globals::Yes; };

    EXPECT_TRUE(Globals::AskUser("Delete?"));
    EXPECT_TRUE(Globals::Yes);
    EXPECT_FALSE(yesWhileAsked); // cleared before the question is shown

    EXPECT_FALSE(Globals::AskUser("Really?"));
    EXPECT_FALSE(Globals::Yes);
    EXPECT_FALSE(yesWhileAsked);
    // Every question text is kept, in the order it was asked.
    EXPECT_EQ(env.messages.questions, QStringList({"Delete?", "Really?"}));
    Globals::Yes = saved;
}
