// Which local minutes the due check has looked at: the stretch a pass must catch up, and the minutes it sees again.
#pragma once

#include "alerts/DueRule.h"

#include <QHash>
#include <QtGlobal>
#include <deque>
#include <set>
#include <utility>

// The due check's memory of time between passes. A pass asks for its plan, rings what is due, notes
// each ring, and then says it passed. Minutes are local minute numbers (NowFields::minuteNumber).
//
// - Minutes that no pass saw (the computer asleep, the clock set forward, the gap when daylight
//   saving starts, a pass skipped on a busy database) form the stretch that the next pass catches
//   up, at most the last 24 hours of it. The start of the program is no such stretch.
// - Minutes seen before (the clock set back, the hour repeated when daylight saving ends) are seen
//   again: there a reminder that rang in that minute the first time does not ring again. A stretch
//   that a pass caught up counts as seen: its one late ring stands for every minute of the stretch
//   in which the reminder fell due.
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
    // A reminder that was due in the stretch the plan catches up rang in this pass (late, or for
    // this pass's own minute).
    void rangForStretch(const Plan& plan, const DueFields& row);
    // The reminder rang in this minute before: in a pass of the minute, or late for a stretch that
    // holds it while its schedule has stayed as it was then (a reminder edited or snoozed since
    // rings by its new schedule).
    bool rangBefore(const DueFields& row, qint64 minute) const;
    // The pass of this minute is done; a pass that did not run (the database busy or closed) is not.
    void passed(qint64 minute);

private:
    bool startsAfresh(qint64 minute) const;

    bool m_started = false;
    qint64 m_latest = 0; // the latest minute any pass saw
    bool m_seeingAgain = false;
    std::set<std::pair<qint64, qint64>> m_rings; // (minute, id), the last kSpanMinutes of them

    // One caught-up stretch and the schedules, by ID, of the reminders that rang for it. One entry a
    // ringing reminder rather than one a minute it was due in: an hourly one is due 24 times a day.
    struct CaughtUp {
        qint64 first = 0;
        qint64 last = 0;
        QHash<qint64, DueFields> rang; // acknowledged always false: no part of the schedule
    };
    std::deque<CaughtUp> m_caughtUp; // oldest first; stretches never overlap
};
