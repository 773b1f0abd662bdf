// A stand-in for the alert bridge that records what the due check hands it.
#pragma once

#include "alerts/AlertSink.h"

#include <QString>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace testing_support {

// Behaves like the alert bridge: an ID is added the first time only. Writes nothing.
class RecordingSink : public AlertSink {
public:
    struct Call {
        qint64 id;
        QString what;
        int hour;
        int minute;
        bool snoozing;
        friend bool operator==(const Call&, const Call&) = default;
    };
    void SetAck(qint64 id, bool value) override { acks.push_back({id, value}); }
    bool AddToReminderWindow(qint64 id, const QString& what, int hour, int minute, bool snoozing) override {
        calls.push_back({id, what, hour, minute, snoozing});
        if (onAdd)
            onAdd();
        return listed.insert(id).second;
    }
    void clear() {
        calls.clear();
        listed.clear();
        acks.clear();
    }

    std::vector<Call> calls;
    std::set<qint64> listed;
    std::vector<std::pair<qint64, bool>> acks;
    std::function<void()> onAdd;
};

} // namespace testing_support
