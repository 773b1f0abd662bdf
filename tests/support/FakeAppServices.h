// Application services for window tests: a connection of the test's own, no application object.
#pragma once

#include "common/AppServices.h"
#include "platform/Database.h"

#include <QList>

namespace testing_support {

// Installs itself for its lifetime. Errors are reported as the application reports them, and each report's roll-back
// flag is kept; quit only counts.
class FakeAppServices final : public AppServices {
public:
    FakeAppServices();
    ~FakeAppServices() override;
    FakeAppServices(const FakeAppServices&) = delete;
    FakeAppServices& operator=(const FakeAppServices&) = delete;

    // The connection, open or not; tests point it at their file, close and reopen it.
    platform::Database& DB() { return m_db; }

    platform::Database* database() override;
    void DisplayDatabaseError(bool rollback) override;
    void quit() override { ++quits; }

    int quits = 0;
    QList<bool> rollbacks; // the roll-back flag of each error report, in order

private:
    platform::Database m_db;
};

} // namespace testing_support
