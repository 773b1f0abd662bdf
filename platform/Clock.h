// Where "now" comes from: the system clock in the application, a set instant in tests.
#pragma once

#include "platform/Date.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date now() const = 0;
};

// Local time of the machine.
class SystemClock final : public Clock {
public:
    Date now() const override;
};

// An instant that tests set and move.
class FixedClock final : public Clock {
public:
    explicit FixedClock(Date instant = Date::fromFields(2011, 3, 5, 9, 0, 0)) : m_now(instant) {}
    Date now() const override { return m_now; }
    void set(const Date& instant) { m_now = instant; }
    void advanceSeconds(qint64 seconds) { m_now = Date::fromTotalSeconds(m_now.totalSeconds() + seconds); }

private:
    Date m_now;
};

} // namespace platform
