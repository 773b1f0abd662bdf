// A test fixture for the windows: fake environment, a fresh reminders database, application services connected
// to it and the alert side's link to the main window.
#pragma once

#include "listwindow/MainWindowAlertSink.h"
#include "support/FakeAppServices.h"
#include "support/Fakes.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace testing_support {

// Each test starts with no alert up and the global edit state cleared, and ends with the main and alert windows
// closed and deleted.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Removes the preferences file, so what a test reads next are the defaults.
    static void removePreferences();

    FakeEnvironment env; // the clock stands at Saturday 5 March 2011, 9:00:00
    TestDatabase tdb;
    FakeAppServices app;            // its DB() is tdb's file
    MainWindowAlertSink mainWindow; // installed as the alert window's link
};

} // namespace testing_support
