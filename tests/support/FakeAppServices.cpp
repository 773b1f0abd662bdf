// The window tests' application services.
#include "support/FakeAppServices.h"

#include "common/DatabaseErrors.h"

namespace testing_support {

// Becomes the current services as soon as it is built.
FakeAppServices::FakeAppServices() {
    AppServices::install(this);
}

// Uninstalls itself only while it is still the current services, so an instance installed after it
// stays in place.
FakeAppServices::~FakeAppServices() {
    if (AppServices::current() == this)
        AppServices::install(nullptr);
}

platform::Database* FakeAppServices::database() {
    // Null while the connection is closed, so code under test then sees no database.
    return m_db.isConnected() ? &m_db : nullptr;
}

// Records the flag first, then shows the error through the application's own display path.
void FakeAppServices::DisplayDatabaseError(bool rollback) {
    rollbacks << rollback;
    DatabaseErrors::display(m_db, rollback);
}

} // namespace testing_support
