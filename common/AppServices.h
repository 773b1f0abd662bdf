// What the windows need of the application object: the open connection, the database error
// report and quitting. App implements it and installs itself at start-up; tests install their own.
#pragma once

namespace platform {
class Database;
}

class AppServices {
public:
    virtual ~AppServices() = default;

    // The open connection, or none while the database is not connected.
    virtual platform::Database* database() = 0;
    // Shows the connection's last error ("Database error: …"), rolling back first when asked.
    virtual void DisplayDatabaseError(bool rollback) = 0;
    // Ends the event loop; the caller does nothing further.
    virtual void quit() = 0;

    // The installed services, or none (before start-up, and in tests that install nothing).
    static AppServices* current();
    // The installed services' open connection; none without services or while not connected.
    static platform::Database* currentDatabase();
    // Installs services (none uninstalls); the caller keeps ownership.
    static void install(AppServices* services);
};
