// The due check's memory of time between passes: catch-up stretches and minutes seen again.
#include "alerts/MissedMinutes.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// What decides the minutes a reminder falls due in: all of its fields but the acknowledgement.
DueFields scheduleOf(const DueFields& row) {
    DueFields schedule = row;
    schedule.acknowledged = false;
    return schedule;
}

} // namespace

bool MissedMinutes::startsAfresh(qint64 minute) const {
    // Before the first pass, and after the clock went back further than rings are remembered, no
    // stretch is owed and nothing was seen.
    return !m_started || minute < m_latest - kSpanMinutes;
}

MissedMinutes::Plan MissedMinutes::plan(qint64 minute) const {
    Plan plan;
    if (startsAfresh(minute))
        return plan;
    if (minute > m_latest) {
        plan.first = std::max(m_latest + 1, minute - kSpanMinutes);
        plan.last = minute - 1;
        return plan;
    }
    // The latest minute itself is seen again only when the clock came back to it from before it;
    // passes that simply follow each other within a minute see it for the first time.
    plan.seenBefore = minute < m_latest || m_seeingAgain;
    return plan;
}

void MissedMinutes::rang(qint64 id, qint64 occurrence) {
    m_rings.insert({occurrence, id});
}

void MissedMinutes::rangForStretch(const Plan& plan, const DueFields& row) {
    if (m_caughtUp.empty() || m_caughtUp.back().first != plan.first)
        m_caughtUp.push_back({plan.first, plan.last, {}});
    m_caughtUp.back().rang.insert(row.id, scheduleOf(row));
}

bool MissedMinutes::rangBefore(const DueFields& row, qint64 minute) const {
    if (m_rings.count({minute, row.id}) != 0)
        return true;
    const auto after = std::upper_bound(m_caughtUp.begin(), m_caughtUp.end(), minute,
                                        [](qint64 m, const CaughtUp& stretch) { return m < stretch.first; });
    if (after == m_caughtUp.begin())
        return false;
    const CaughtUp& stretch = *std::prev(after);
    if (minute > stretch.last)
        return false;
    // Due now by the schedule it rang late with, so due in this minute of the stretch as well.
    const auto found = stretch.rang.constFind(row.id);
    return found != stretch.rang.constEnd() && *found == scheduleOf(row);
}

void MissedMinutes::passed(qint64 minute) {
    if (startsAfresh(minute)) {
        m_started = true;
        m_latest = minute;
        m_seeingAgain = false;
    } else if (minute > m_latest) {
        m_latest = minute;
        m_seeingAgain = false;
    } else if (minute < m_latest) {
        m_seeingAgain = true;
    }
    // Rings are kept for the minutes a clock set back may return to: the last kSpanMinutes up to the
    // latest minute (after a fresh start, those of the abandoned future go too).
    const qint64 oldest = m_latest - kSpanMinutes;
    m_rings.erase(m_rings.begin(), m_rings.lower_bound({oldest, std::numeric_limits<qint64>::min()}));
    m_rings.erase(m_rings.upper_bound({m_latest, std::numeric_limits<qint64>::max()}), m_rings.end());
    while (!m_caughtUp.empty() && m_caughtUp.front().last < oldest)
        m_caughtUp.pop_front();
    while (!m_caughtUp.empty() && m_caughtUp.back().last > m_latest)
        m_caughtUp.pop_back();
}
