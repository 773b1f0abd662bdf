// Lets statements fail at once with error 5 instead of waiting for another connection's lock.
#pragma once

#include "platform/Database.h"

namespace platform {

// While it lives, a lock held by another program makes the connection's statements fail at once;
// the usual wait comes back when it goes. For work on the interface thread that may simply try
// again later, such as the five-second due check.
class NoBusyWait {
public:
    explicit NoBusyWait(Database& db) : m_db(db), m_saved(db.busyTimeout()) { m_db.setBusyTimeout(0); }
    ~NoBusyWait() { m_db.setBusyTimeout(m_saved); }
    NoBusyWait(const NoBusyWait&) = delete;
    NoBusyWait& operator=(const NoBusyWait&) = delete;

private:
    Database& m_db;
    int m_saved;
};

} // namespace platform
