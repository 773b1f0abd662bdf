// Which local minutes the due check has looked at: the stretch a pass must catch up, and the minutes it sees again.
#pragma once

#include <QtGlobal>
#include <set>
#include <utility>

// The due check's memory of time between passes. A pass asks for its plan, rings what is due, notes
// each ring, and then says it passed. Minutes are local minute numbers (NowFields::minuteNumber).
//
// - Minutes that no pass saw (the computer asleep, the clock set forward, the gap when daylight
//   saving starts, a pass skipped on a busy database) form the stretch that the next pass catches
//   up, at most the last 24 hours of it. The start of the program is no such stretch.
// - Minutes seen before (the clock set back, the hour repeated when daylight saving ends) are seen
//   again: there a reminder that rang in that minute the first time does not ring again.
class MissedMinutes {
public:
    // How far back a catch-up looks, and how long a ring is remembered for a repeated minute.
    static constexpr qint64 kSpanMinutes = 24 * 60;

    struct Plan {
        // The minutes before this pass's that no pass saw: first to last (empty when first > last).
        qint64 first = 0;
        qint64 last = -1;
        bool catchUp() const { return first <= last; }
        // This pass's minute was seen before: rings made in it then are not made again.
        bool seenBefore = false;
    };

    Plan plan(qint64 minute) const;
    // A reminder was handed to the alerts for the minute occurrence (this pass's or a missed one).
    void rang(qint64 id, qint64 occurrence);
    bool rangBefore(qint64 id, qint64 minute) const;
    // The pass of this minute is done; a pass that did not run (the database busy or closed) is not.
    void passed(qint64 minute);

private:
    bool startsAfresh(qint64 minute) const;

    bool m_started = false;
    qint64 m_latest = 0; // the latest minute any pass saw
    bool m_seeingAgain = false;
    std::set<std::pair<qint64, qint64>> m_rings; // (minute, id), the last kSpanMinutes of them
};
