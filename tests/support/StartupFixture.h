// A test fixture for starting the application as a user would: fake environment, a tray that is there at once,
// and the main window deleted after each test.
#pragma once

#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace testing_support {

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The database file at the place the application opens by default.
    QString defaultDatabasePath() const;
    // Makes a database file at the default place with the table, locked with key when given.
    void makeDatabase(const QString& key);

    FakeEnvironment env;
};

} // namespace testing_support
